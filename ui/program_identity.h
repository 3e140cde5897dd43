#pragma once

class TApplication;

namespace airintake::ui {

// Gives the application object what the desktop knows the program by: its
// icon, compiled in, and the name of its installed desktop entry.
void giveProgramIdentity(TApplication& application);

} // namespace airintake::ui
