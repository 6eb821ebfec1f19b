#pragma once
// A scene loaded ahead on a worker thread: the scene file read and parsed, every template it
// instances (directly, through overrides or through template fields of its components) and
// every asset its components' fields name, loaded into a copy of the asset cache; and whatever
// a subsystem above adds for the assets found (a PreloadStage: the renderer's first rasters).
// The main thread builds the scene from it, once it is finished, after adopting the assets.
//
// The work is a queue of units (one file, one raster). The worker may be let run freely, or be
// given a number of units at a time, so that a headless run, which waits for them at fixed
// frames, sees the same progress every time. Progress is the share of the units known so far
// that are done. Problems with a template or an asset are left for the build to report where
// they are named; a scene file that cannot be read or parsed is reported when it is taken.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/assets.hpp"

namespace engine {

struct TypeInfo;

// Where a PreloadStage queues more units of work.
class PreloadWork {
public:
    virtual ~PreloadWork() = default;
    virtual void Add(std::function<void()> unit) = 0;
};

// A subsystem's part of loading a scene ahead.
class PreloadStage {
public:
    virtual ~PreloadStage() = default;
    // On the worker, for each asset the scene names once it is in the load's cache.
    virtual void Found(const AssetKey& asset, const Assets& assets, PreloadWork& work) = 0;
};

// The subsystem that makes stages and takes back what they made (the renderer).
class ScenePreloader {
public:
    virtual ~ScenePreloader() = default;
    // On the main thread, as a load is requested.
    virtual std::unique_ptr<PreloadStage> NewStage() = 0;
    // On the main thread, once the scene is built; `assets` is the world's cache.
    virtual void Take(PreloadStage& stage, Assets& assets) = 0;
};

class ScenePreload : private PreloadWork {
public:
    // Starts the worker on a copy of the cache; it runs nothing until allowed.
    ScenePreload(std::string name, const Assets& assets, std::unique_ptr<PreloadStage> stage);
    ~ScenePreload() override;
    ScenePreload(const ScenePreload&) = delete;
    ScenePreload& operator=(const ScenePreload&) = delete;

    const std::string& name() const { return name_; }
    // Lets the worker run that many more units, or all there are.
    void Allow(int units);
    void AllowAll();
    // Waits until the worker has done what it is allowed to; whether everything is done.
    bool WaitIdle();
    // Waits until everything is done.
    void WaitFinished();
    // Whether everything is done, without waiting.
    bool finished() const;
    // Done units over known units: 1 once finished.
    float progress() const;

    // Once finished: the scene file's text parsed; throws the ContentError of a scene file
    // that could not be read or parsed.
    const nlohmann::json& scene() const;
    const std::string& file() const { return file_; }
    const Assets& assets() const { return assets_; }
    PreloadStage* stage() const { return stage_.get(); }

private:
    void Add(std::function<void()> unit) override;
    void Work();
    bool Idle() const;  // the lock held

    // Units of work, and what they discover.
    void ReadScene();
    void Visit(const nlohmann::json& object);
    void VisitFields(const TypeInfo& type, const nlohmann::json& fields);
    void LoadTemplate(const std::string& path);
    void Loaded(const std::vector<AssetKey>& assets);

    const std::string name_;
    const std::string file_;
    Assets assets_;  // only the worker touches it until it is finished
    std::unique_ptr<PreloadStage> stage_;
    nlohmann::json scene_;
    std::exception_ptr sceneError_;
    std::set<std::string> templates_;  // visited

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    bool running_ = false;  // a unit is being done
    long done_ = 0;
    long known_ = 0;
    std::optional<long> allowed_;  // units that may be done in all; none: every unit
    bool stopping_ = false;
    std::thread worker_;  // last: it starts once the rest is ready
};

}  // namespace engine
