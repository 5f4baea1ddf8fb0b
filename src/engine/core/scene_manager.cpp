/*
 * Builds one scene at a time over successive updates, then swaps it in for the active one.
 * loadAsync() starts a load or parks it in requested_; update() takes a parked request first, then
 * advance() runs jobs and staged steps within the pacing limits. The caller and the load share one
 * LoadProgress. The worker uses the Load through a raw pointer, so finishJobs() must come before
 * current_ is released.
 */
#include "engine/core/scene_manager.hpp"

#include <atomic>
#include <chrono>
#include <utility>

#include "engine/core/assert.hpp"
#include "engine/core/world.hpp"

namespace ck {

struct SceneManager::Load {
    std::shared_ptr<LoadProgress> progress;
    SceneBuild build;
    std::size_t nextStep = 0;
    std::size_t nextInlineJob = 0;
    // Atomic because the worker raises it while the main thread reads it.
    std::atomic<std::size_t> jobsDone{0};
    std::thread worker;

    [[nodiscard]] std::size_t totalWork() const { return build.steps_.size() + build.jobs_.size(); }
};

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() {
    finishJobs();
}

// Blocks until the worker has run all its jobs, since nothing cancels them. Destroying a
// std::thread that is still joinable would terminate the program.
void SceneManager::finishJobs() {
    if (current_ && current_->worker.joinable()) current_->worker.join();
}

void SceneManager::registerScene(int index, SceneDefinition definition) {
    CK_ASSERT(index >= 0, "negative scene index");
    // Indices may come in any order: registering 3 first leaves 0 to 2 without a describe, and
    // hasScene() reports those as absent.
    if (scenes_.size() <= static_cast<std::size_t>(index))
        scenes_.resize(static_cast<std::size_t>(index) + 1);
    scenes_[static_cast<std::size_t>(index)] = std::move(definition);
}

bool SceneManager::hasScene(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < scenes_.size() &&
           scenes_[static_cast<std::size_t>(index)].describe != nullptr;
}

std::string SceneManager::activeName() const {
    return hasScene(activeIndex_) ? scenes_[static_cast<std::size_t>(activeIndex_)].name : std::string{};
}

void SceneManager::loadNow(int index) {
    loadAsync(index);
    const LoadPacing saved = pacing_;
    pacing_ = {1 << 30, 0, false};
    update();
    pacing_ = saved;
}

std::shared_ptr<const LoadProgress> SceneManager::loadAsync(int index) {
    CK_ASSERT(hasScene(index), "load of an unregistered scene index");
    auto progress = std::make_shared<LoadProgress>();
    progress->sceneIndex = index;
    // Abandoning the load under way frees its staged objects and its build steps: not while the
    // world or a step may still be using them.
    if (world_.locked() || stepping_) {
        requested_ = progress;
    } else {
        // An older request still waiting would otherwise replace this load at the next update().
        requested_.reset();
        start(progress);
    }
    return progress;
}

void SceneManager::start(std::shared_ptr<LoadProgress> progress) {
    if (current_) {
        finishJobs();
        world_.discardStaged();
    }
    current_ = std::make_unique<Load>();
    current_->progress = std::move(progress);
    // Runs before the worker starts, so the job list is complete when the worker walks it.
    scenes_[static_cast<std::size_t>(current_->progress->sceneIndex)].describe(current_->build);
    if (pacing_.threadedJobs && !current_->build.jobs_.empty()) {
        Load* load = current_.get();
        load->worker = std::thread([load] {
            for (auto& job : load->build.jobs_) {
                job();
                load->jobsDone.fetch_add(1, std::memory_order_release);
            }
        });
    }
    // An empty build counts as done at once, but the switch still waits for update().
    if (current_->totalWork() == 0) current_->progress->done = true;
}

void SceneManager::update() {
    CK_ASSERT(!world_.locked() && !stepping_,
              "scene update or loadNow from a component hook or a build step");
    if (requested_) start(std::exchange(requested_, nullptr));
    if (current_) advance();
}

void SceneManager::advance() {
    Load& load = *current_;
    const auto start = std::chrono::steady_clock::now();
    auto withinBudget = [&](int done) {
        if (done >= pacing_.maxStepsPerFrame) return false;
        // The first unit of work ignores the time budget, so a tight budget cannot stall the load.
        if (pacing_.maxMillisecondsPerFrame <= 0 || done == 0) return true;
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        return spent.count() < pacing_.maxMillisecondsPerFrame;
    };
    int done = 0;
    while (withinBudget(done)) {
        if (!pacing_.threadedJobs && load.nextInlineJob < load.build.jobs_.size()) {
            load.build.jobs_[load.nextInlineJob++]();
            load.jobsDone.fetch_add(1, std::memory_order_release);
        } else if (load.nextStep < load.build.steps_.size()) {
            world_.beginStaging();
            // While this is set, loadAsync() parks its request instead of freeing the build whose
            // step is running.
            stepping_ = true;
            load.build.steps_[load.nextStep++]();
            stepping_ = false;
            world_.endStagingStep();
        } else {
            break;
        }
        ++done;
    }
    // The acquire pairs with the worker's release, making the finished jobs' results visible here.
    // With 3 steps and 1 job, 3 finished units give 0.9 * 3 / 4 = 0.675.
    const std::size_t finished = load.nextStep + load.jobsDone.load(std::memory_order_acquire);
    const std::size_t total = load.totalWork();
    load.progress->progress =
        total == 0 ? 0.9f : 0.9f * static_cast<float>(finished) / static_cast<float>(total);
    if (finished < total) return;
    load.progress->done = true;
    finishJobs();
    const int index = load.progress->sceneIndex;
    world_.beginStaging();  // a scene without steps still gets a fresh tag
    world_.endStagingStep();
    auto keepAlive = current_->progress;
    // Cleared before the switch, so code that runs during it finds the new index and no current
    // load.
    current_.reset();
    activeIndex_ = index;
    world_.switchToStaged();
}

}  // namespace ck
