#pragma once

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

} // namespace airintake::ui
