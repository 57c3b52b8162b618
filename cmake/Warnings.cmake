# Warnings for every target of ours; errors too when DOVRINA_WERROR is on.
function(dovrina_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(DOVRINA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
