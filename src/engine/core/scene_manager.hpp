// Scenes by build index, loaded asynchronously.
//
// A scene definition describes its build as a list of main-thread steps and background jobs.
// loadAsync() builds the new scene's objects step by step over the following frames (staged: not
// live yet) while the background jobs run on a worker thread; progress rises from 0 to 0.9 and
// the load reports done once all work is finished. The switch happens in that same frame, after
// the load's update: the old scene's objects are destroyed, persistent objects stay, and the new
// scene's components wake in creation order.
//
// A load asked for while the world walks its components (from an Awake, Update or OnDestroy) or
// from a build step waits for a safe point: it starts at the next update(), which in the engine's
// frame comes after the components, invokes and tweens of that same frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ck {

class World;

class SceneBuild {
public:
    // Main-thread work; each step runs in one frame's slice of the load.
    void step(std::function<void()> work) { steps_.push_back(std::move(work)); }
    // Work for a worker thread (decoding assets); it must not touch scene objects.
    void background(std::function<void()> job) { jobs_.push_back(std::move(job)); }

private:
    friend class SceneManager;
    std::vector<std::function<void()>> steps_;
    std::vector<std::function<void()>> jobs_;
};

struct SceneDefinition {
    std::string name;
    std::function<void(SceneBuild&)> describe;
};

// Shared view of one load for the code that started it.
struct LoadProgress {
    int sceneIndex = -1;
    float progress = 0;  // 0 to 0.9 until done
    bool done = false;
};

struct LoadPacing {
    int maxStepsPerFrame = 1;
    double maxMillisecondsPerFrame = 0;  // 0 = no time budget, only the step count
    bool threadedJobs = false;           // false: jobs run as steps (deterministic headless runs)
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    void registerScene(int index, SceneDefinition definition);
    void setPacing(LoadPacing pacing) { pacing_ = pacing; }

    // Builds and switches to the scene at once (the first scene at launch).
    void loadNow(int index);
    // Starts a load; a load already under way is abandoned for the new one. The progress is the
    // new load's even when it waits for a safe point (a later request replaces a waiting one).
    std::shared_ptr<const LoadProgress> loadAsync(int index);
    // Advances the load under way and switches scenes when it is done.
    void update();

    [[nodiscard]] int activeIndex() const noexcept { return activeIndex_; }
    [[nodiscard]] std::string activeName() const;
    [[nodiscard]] bool loading() const noexcept { return current_ != nullptr || requested_ != nullptr; }
    [[nodiscard]] bool hasScene(int index) const;

private:
    struct Load;
    void finishJobs();
    void start(std::shared_ptr<LoadProgress> progress);
    void advance();

    World& world_;
    std::vector<SceneDefinition> scenes_;
    LoadPacing pacing_;
    std::unique_ptr<Load> current_;
    std::shared_ptr<LoadProgress> requested_;  // waits for the next update()
    int activeIndex_ = -1;
    bool stepping_ = false;
};

}  // namespace ck
