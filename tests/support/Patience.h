#pragma once
// How long a test waits for what must come before it calls the program
// hung: far past what any load makes of a step, well inside CTest's
// time-out. A test states the order of events (this came before that, this
// ended while that still held); this bound only keeps a hung program from
// hanging the run, and a wait that meets it is a failure whatever the load.
namespace Patience {
inline constexpr int kMs = 240000;
inline constexpr int kSeconds = kMs / 1000;
}
