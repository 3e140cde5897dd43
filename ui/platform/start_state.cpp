#include "ui/platform/start_state.h"

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

#ifdef _WIN32
#include <windows.h>
#endif

#include <optional>

namespace airintake::ui {

namespace {

// The show requests that ask for a start state, by their documented values,
// which Linux needs too for the tests.
constexpr unsigned kShowMinimized = 2;
constexpr unsigned kShowMaximized = 3;
constexpr unsigned kMinimize = 6;
constexpr unsigned kShowMinimizedWithoutActivating = 7;
constexpr unsigned kForceMinimize = 11;
#ifdef _WIN32
static_assert(kShowMinimized == SW_SHOWMINIMIZED && kShowMaximized == SW_SHOWMAXIMIZED &&
              kMinimize == SW_MINIMIZE && kShowMinimizedWithoutActivating == SW_SHOWMINNOACTIVE &&
              kForceMinimize == SW_FORCEMINIMIZE);
#endif

// The show request Windows hands every program it starts: from a shortcut's
// "Run" setting, `start /max` or `start /min`; one for the normal state
// counts as none. Linux has no such request.
std::optional<StartState> windowsStartRequest() {
#ifdef _WIN32
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0) {
        const StartState state = startStateForShowRequest(startup.wShowWindow);
        if (state != StartState::Normal) {
            return state;
        }
    }
#endif
    return std::nullopt;
}

} // namespace

StartState startStateForShowRequest(unsigned showRequest) {
    switch (showRequest) {
    case kShowMaximized:
        return StartState::Maximized;
    case kShowMinimized:
    case kMinimize:
    case kShowMinimizedWithoutActivating:
    case kForceMinimize:
        return StartState::Minimized;
    default:
        return StartState::Normal;
    }
}

StartState requestedStartState() {
    if (const std::optional<StartState> request = windowsStartRequest()) {
        return *request;
    }
    const QString request = qEnvironmentVariable("AIRINTAKE_START_STATE");
    if (request == QLatin1String("maximized")) {
        return StartState::Maximized;
    }
    if (request == QLatin1String("minimized")) {
        return StartState::Minimized;
    }
    return StartState::Normal;
}

} // namespace airintake::ui
