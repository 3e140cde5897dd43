# 64-bit Windows with MinGW-w64, run under Wine: the one build that compiles
# and runs the Windows path for the user's decimal symbol.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(cross_triple x86_64-w64-mingw32)
# A private, quiet Wine prefix in the build folder: nothing opens a window or
# fetches Mono and Gecko, and the home folder is left alone.
set(cross_runner env -u DISPLAY WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml= wine)
include(${CMAKE_CURRENT_LIST_DIR}/cross-common.cmake)

# The POSIX thread model: GoogleTest needs std::mutex and
# std::condition_variable, which the win32 model of GCC 12 lacks.
set(CMAKE_C_COMPILER ${cross_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${cross_triple}-g++-posix)

# Linked statically, so that Wine needs none of the compiler's DLLs on its path.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
