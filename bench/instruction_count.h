#pragma once

namespace airintake::bench {

// Each runs the default estimate ("100" km/h, "70" HP, full stop) `calls`
// times and drops the texts. They live in their own file under their own names, so
// that callgrind's --toggle-collect can count the instructions of one of them
// (bench/count_instructions.sh).
void engineDefaultCalls(int calls);
void naiveDefaultCalls(int calls);

} // namespace airintake::bench
