# The printed digits depend on IEEE arithmetic done exactly as written: no fused multiply-add, no
# fast-math reassociation. Used by the core, the form (its handlers multiply in extended precision)
# and the fuzz build, which compiles the core's sources itself.
# dovrina_exact_arithmetic(TARGET PRIVATE|PUBLIC)
function(dovrina_exact_arithmetic target scope)
    target_compile_options(${target} ${scope} -ffp-contract=off -fno-fast-math)
endfunction()
