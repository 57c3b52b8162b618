# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads, for std::thread and
# std::mutex). The runtime is linked in statically, so dovrina.exe needs no DLL beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DOVRINA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DOVRINA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DOVRINA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${DOVRINA_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DOVRINA_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# mingw's own printf family: %Le formats the 80-bit long double exactly, as glibc does. The
# system runtime's would print a long double as a double.
set(CMAKE_C_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
