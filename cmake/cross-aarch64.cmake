# 64-bit Arm Linux, run under qemu. There long double is a 128-bit quad, not
# the x87 80-bit format, so any hidden use of it in the engine changes its
# results.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(cross_triple aarch64-linux-gnu)
set(cross_runner qemu-aarch64 -L /usr/${cross_triple})
include(${CMAKE_CURRENT_LIST_DIR}/cross-common.cmake)
