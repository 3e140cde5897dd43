#pragma once

#include <QString>

#include <string>

namespace airintake::ui {

// What the platform layer needs in place before the first Qt object exists:
// the font rendering the layouts were measured with, and no scaling by Qt
// itself (a form scales its own layout). The entry calls it first; a setting
// the user made in the environment is left alone.
void prepareProcess();

// Qt scales every window by QT_SCALE_FACTOR; a value that is not a positive
// finite number ("0", "-1", "abc") leaves no visible window at all. Such a
// value is taken out of the environment, with one line on standard error
// naming `programName`, so the program starts at the normal scale. Run
// before the first Qt object, like prepareProcess(); an empty or a usable
// value is left alone.
void ignoreUnusableScaleFactor(const std::string& programName);

// Watches the application object connect to the display while it lives.
// Without a display Qt ends the program with an abort and advice to
// reinstall; instead the program says in one line what it needs and how to
// run it without one, and exits with status 1. Whatever else Qt says
// meanwhile is passed on once the watch ends. One watch at a time.
class DisplayWatch {
public:
    explicit DisplayWatch(std::string programName);
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;
};

// The program's title made from its executable's file name: cut at the first
// full stop, every character after the first in lower case.
//   "SAMPLE.EXE" -> "Sample"    "airintake" -> "airintake"    "ÁGUA.bin" -> "Água"
QString programTitle(const QString& executableFileName);

// How the program was asked to show its window. On Windows the starter's
// request counts first (a shortcut set to run maximised or minimised,
// `start /max`, `start /min`). Linux launchers pass no such request, so it
// comes from AIRINTAKE_START_STATE: "maximized" or "minimized"; anything else
// (or nothing) is the normal state.
enum class StartState { Normal, Maximized, Minimized };
StartState requestedStartState();

// The state a Windows show request (the SW_ value a starter hands the
// program) asks for: each of the four minimised requests, activating or not,
// opens the window minimised; the maximised one, maximised; any other, such
// as the default or a request to hide, the normal state.
//   7 (SW_SHOWMINNOACTIVE) -> Minimized    3 (SW_SHOWMAXIMIZED) -> Maximized
//   10 (SW_SHOWDEFAULT) -> Normal
StartState startStateForShowRequest(unsigned showRequest);

} // namespace airintake::ui
