# IBM Z Linux, run under qemu: a big-endian machine, so any part of the engine
# that reads a value through its bytes rather than its arithmetic shows.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(cross_triple s390x-linux-gnu)
set(cross_runner qemu-s390x -L /usr/${cross_triple})
include(${CMAKE_CURRENT_LIST_DIR}/cross-common.cmake)
