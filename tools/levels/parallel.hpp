// Runs independent jobs on a fixed number of threads. Jobs write their results into their own slots, so
// the outcome never depends on the thread count or on scheduling.
#pragma once

#include <cstddef>
#include <functional>

namespace ck::levels {

// Calls job(i) once for every i in [0, count), on `threads` threads (0: one per hardware thread).
void parallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& job);

[[nodiscard]] unsigned threadCount(unsigned requested) noexcept;

}  // namespace ck::levels
