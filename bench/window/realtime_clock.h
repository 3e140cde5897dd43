#pragma once

#include <ctime>

namespace airintake::perf {

// CLOCK_REALTIME in microseconds: the clock bash's EPOCHREALTIME reads, so
// that a probe's times compare with the time a script took just before it
// started the program.
inline long long realtimeMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

} // namespace airintake::perf
