// The running program's mark for its installer and uninstaller, which replace
// or remove its files only while no copy runs: a mutex named
// AIRINTAKE_RUNNING_MARK, held from before main() until the process ends, in
// the global namespace (seen from every session, as an installer for every
// user needs) and in the session's own (where a global name is refused). The
// system closes the handles as the process ends, however it ends, so the mark
// never outlives the program.
#include <windows.h>

namespace {

struct RunningMark {
    RunningMark() {
        CreateMutexW(nullptr, FALSE, L"Global\\" AIRINTAKE_RUNNING_MARK);
        CreateMutexW(nullptr, FALSE, L"Local\\" AIRINTAKE_RUNNING_MARK);
    }
};

const RunningMark runningMark;

} // namespace
