#pragma once

#include <functional>

namespace airintake::ui {

// Starts the program, in the order its start needs: what Qt reads once is
// set before the first Qt object (prepareProcess), an unusable
// QT_SCALE_FACTOR is dropped, the application object is made while a missing
// display is watched for, seeing only the program's name of the command line,
// and it is given the program's icon and desktop entry. Then runs `body` and
// returns what it returns; the application object ends with the call. The
// entry runs the program in it and the window's tests run theirs, so that
// both start the same way.
int startProgram(int argc, char* argv[], const std::function<int()>& body);

} // namespace airintake::ui
