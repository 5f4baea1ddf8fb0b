// Cost of the prefs store at the sizes the game uses: a whole save (two values per stage for
// 1000 stages plus two globals) written and committed in one frame, read back, and opened.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/prefs/sqlite_store.hpp"

namespace {

// The 2002 in the benchmark names is 2 * 1000 + 2, so changing this count means renaming them too.
constexpr int kStages = 1000;

// Per-stage keys come first in two runs of kStages, then the two globals; fill derives each value
// from a key's index in this order.
std::vector<std::string> saveKeys() {
    std::vector<std::string> keys;
    keys.reserve(2 * kStages + 2);
    for (int i = 0; i < kStages; ++i) keys.push_back("_starInStage" + std::to_string(i));
    for (int i = 0; i < kStages; ++i) keys.push_back("_bestMoveInStage" + std::to_string(i));
    keys.emplace_back("_lockStage");
    keys.emplace_back("_gold");
    return keys;
}

// Owns a directory named after the process id and the given name, so benchmarks in one run don't
// share files. Declare it before any store opened inside it: locals are destroyed in reverse
// order, so the store goes before its folder is removed.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("ck-prefs-bench-" + std::to_string(::getpid()) + "-" + name)) {
        // Clears what an earlier process with the same id may have left, so the databases start
        // out new. The error_code overloads report failure without throwing, which matters in the
        // destructor as well.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
        std::filesystem::create_directories(path_, error);
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    // A copy would remove the same directory a second time, possibly while the other object still
    // uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] std::filesystem::path file(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// On failure the benchmark is already marked as skipped when null comes back, so callers only have
// to return.
std::unique_ptr<ck::SqlitePrefsStore> openOrFail(const std::filesystem::path& file, benchmark::State& state) {
    auto opened = ck::SqlitePrefsStore::open(file);
    if (!opened.ok()) {
        state.SkipWithError(opened.error().c_str());
        return nullptr;
    }
    return std::move(opened.value().store);
}

// Values repeat every 97 keys: with seed 0, key 100 gets 3, and with seed 1 it gets 4. Raising the
// seed by one therefore changes every key's value.
void fill(ck::PrefsStore& store, const std::vector<std::string>& keys, std::int32_t seed) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        store.setInt(keys[i], seed + static_cast<std::int32_t>(i % 97));
}

// Every key already stored, every value changed: the frame after a full save is loaded.
void BM_CommitFrameUpdating2002Keys(benchmark::State& state) {
    const auto keys = saveKeys();
    const ScratchFolder folder("update");
    auto store = openOrFail(folder.file("progress.db"), state);
    if (!store) return;
    fill(*store, keys, 0);
    if (!store->commit().ok()) return state.SkipWithError("first commit failed");
    // Starts at 1 because the untimed fill used 0; the first timed pass must already change every
    // value.
    std::int32_t seed = 1;
    for (auto _ : state) {
        fill(*store, keys, seed++);
        const ck::Status saved = store->commit();
        if (!saved.ok()) return state.SkipWithError(saved.error().c_str());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_CommitFrameUpdating2002Keys)->Unit(benchmark::kMillisecond);

// An empty database receiving the whole save at once, as on a first run.
void BM_CommitFrameInserting2002Keys(benchmark::State& state) {
    const auto keys = saveKeys();
    const ScratchFolder folder("insert");
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new file name per iteration (progress0.db, progress1.db) keeps each commit an insert
        // into an empty database. Opening stays outside the timing.
        auto store = openOrFail(folder.file("progress" + std::to_string(run++) + ".db"), state);
        if (!store) return;
        state.ResumeTiming();
        fill(*store, keys, 0);
        const ck::Status saved = store->commit();
        if (!saved.ok()) return state.SkipWithError(saved.error().c_str());
        state.PauseTiming();
        // Destroys the store while the clock is stopped, so only the fill and commit are measured.
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_CommitFrameInserting2002Keys)->Unit(benchmark::kMillisecond);

void BM_Read2002Keys(benchmark::State& state) {
    const auto keys = saveKeys();
    const ScratchFolder folder("read");
    auto store = openOrFail(folder.file("progress.db"), state);
    if (!store) return;
    fill(*store, keys, 0);
    if (!store->commit().ok()) return state.SkipWithError("commit failed");
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const auto& key : keys) sum += store->getInt(key);
        // Using the sum keeps the compiler from dropping the reads.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_Read2002Keys)->Unit(benchmark::kMicrosecond);

// Start-up: integrity check plus loading every row.
void BM_Open2002Keys(benchmark::State& state) {
    const auto keys = saveKeys();
    const ScratchFolder folder("open");
    const auto file = folder.file("progress.db");
    {
        // The inner scope destroys this store before the timed loop opens the same file.
        auto store = openOrFail(file, state);
        if (!store) return;
        fill(*store, keys, 0);
        if (!store->commit().ok()) return state.SkipWithError("commit failed");
    }
    for (auto _ : state) {
        // The store lives for one iteration, so its destruction is timed along with the open.
        auto store = openOrFail(file, state);
        if (!store) return;
        benchmark::DoNotOptimize(store->getInt("_gold"));
    }
}
BENCHMARK(BM_Open2002Keys)->Unit(benchmark::kMillisecond);

}  // namespace
