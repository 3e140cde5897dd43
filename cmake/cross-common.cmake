# What every cross build here shares: Debian's cross compiler for
# `cross_triple`, its libraries under /usr/<triple>, and the tests started
# through `cross_runner` (an emulator, Wine, or the target's own loader).
# A machine's toolchain file sets those two, CMAKE_SYSTEM_NAME and
# CMAKE_SYSTEM_PROCESSOR, then includes this.
set(CMAKE_C_COMPILER ${cross_triple}-gcc)
set(CMAKE_CXX_COMPILER ${cross_triple}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${cross_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest and gtest_discover_tests start every test binary through this.
set(CMAKE_CROSSCOMPILING_EMULATOR ${cross_runner})
