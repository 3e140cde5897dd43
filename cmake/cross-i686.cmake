# 32-bit x86 Linux, run under qemu (a kernel need not run 32-bit programs
# itself): there is no __int128, so the engine's portable 128-bit steps are
# the ones built.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(cross_triple i686-linux-gnu)
set(cross_runner qemu-i386 -L /usr/${cross_triple})
include(${CMAKE_CURRENT_LIST_DIR}/cross-common.cmake)
