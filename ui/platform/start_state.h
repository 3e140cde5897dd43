#pragma once

namespace airintake::ui {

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
