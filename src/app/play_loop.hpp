// The two ways to run the game: in a window with real time and sound, or headless with fixed
// 1/60 s frames driven by console commands (and an offscreen renderer for screenshots).
#pragma once

#include <iosfwd>

#include "app/options.hpp"
#include "app/stop_signals.hpp"

namespace ck {

// Both return the process exit code: 0 after a normal quit, 1 when the game cannot start, and
// stop.exitCode() when a stop signal ended it (progress committed as for a quit).
int runWindow(const Options& options, const StopSignals& stop);
int runHeadless(const Options& options, std::istream& in, std::ostream& out, const StopSignals& stop);

}  // namespace ck
