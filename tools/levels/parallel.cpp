/*
 * Hands out indexes from a shared atomic counter, so a thread that gets short jobs simply takes
 * more of them.
 */
#include "levels/parallel.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace ck::levels {

unsigned threadCount(unsigned requested) noexcept {
    if (requested > 0) return requested;
    // hardware_concurrency may return 0, hence the minimum of one.
    return std::max(1u, std::thread::hardware_concurrency());
}

void parallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& job) {
    const unsigned workers = static_cast<unsigned>(std::min<std::size_t>(threadCount(threads), count));
    if (workers <= 1) {
        for (std::size_t i = 0; i < count; ++i) job(i);
        return;
    }
    // Declared before the pool, so the pool is destroyed first: its jthreads join while the
    // counter still exists.
    std::atomic<std::size_t> next{0};
    std::vector<std::jthread> pool;
    pool.reserve(workers);
    for (unsigned w = 0; w < workers; ++w) {
        pool.emplace_back([&] {
            for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) job(i);
        });
    }
}

}  // namespace ck::levels
