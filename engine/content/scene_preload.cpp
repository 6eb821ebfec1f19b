/*
 * Runs a queue of units on one worker thread, starting with the scene file. Walking its JSON
 * queues a unit for each new template and each field that can load ahead, and those units may
 * queue more. The mutex guards the queue, counters and flags; the parsed scene, its error and the
 * visited templates belong to the worker, so they are read elsewhere only after the work is seen
 * to be finished.
 */
#include "engine/content/scene_preload.hpp"

#include "engine/content/template_asset.hpp"
#include "engine/json/content_error.hpp"
#include "engine/reflect/registry.hpp"

namespace engine {

ScenePreload::ScenePreload(std::string name, const Assets& assets, std::unique_ptr<PreloadStage> stage)
    : name_(std::move(name)),
      file_("scenes/" + name_ + ".json"),
      assets_(assets),
      stage_(std::move(stage)),
      allowed_(0),
      worker_([this] { Work(); }) {
    // The worker is already waiting, but with an allowance of 0 it leaves this unit queued until
    // Allow or AllowAll.
    Add([this] { ReadScene(); });
}

ScenePreload::~ScenePreload() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss it between testing its condition and going
        // to sleep. A running unit is finished, queued ones are dropped.
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void ScenePreload::Add(std::function<void()> unit) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(unit));
        // Units call this from the worker too, so known_ can grow while the load runs.
        ++known_;
    }
    changed_.notify_all();
}

void ScenePreload::Allow(int units) {
    {
        std::lock_guard lock(mutex_);
        // The allowance is a running total: two calls with 16 allow 32 units in all, and what is
        // not used carries over. After AllowAll there is no limit left to raise.
        if (allowed_) *allowed_ += units;
    }
    changed_.notify_all();
}

void ScenePreload::AllowAll() {
    {
        std::lock_guard lock(mutex_);
        allowed_.reset();
    }
    changed_.notify_all();
}

bool ScenePreload::Idle() const {
    // With 16 units allowed, 16 done and 4 still queued the worker is idle, yet WaitIdle returns
    // false.
    return !running_ && (queue_.empty() || (allowed_ && done_ >= *allowed_));
}

bool ScenePreload::WaitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return Idle(); });
    return queue_.empty();
}

void ScenePreload::WaitFinished() {
    AllowAll();
    WaitIdle();
}

bool ScenePreload::finished() const {
    std::lock_guard lock(mutex_);
    // An empty queue is not enough: the last unit taken may still be running and add more.
    return !running_ && queue_.empty();
}

float ScenePreload::progress() const {
    std::lock_guard lock(mutex_);
    // The constructor queues a unit, so known_ is at least 1. The value can fall: at 4 of 5 it is
    // 0.8, and if the fifth unit queues 5 more it ends at 5 of 10, or 0.5.
    return static_cast<float>(done_) / static_cast<float>(known_);
}

const nlohmann::json& ScenePreload::scene() const {
    // Read without the lock, hence the need to be finished first.
    if (sceneError_) std::rethrow_exception(sceneError_);
    return scene_;
}

void ScenePreload::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock,
                      [&] { return stopping_ || (!queue_.empty() && (!allowed_ || done_ < *allowed_)); });
        if (stopping_) return;
        std::function<void()> unit = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is released, or finished() could see the emptied queue and report
        // the end too early.
        running_ = true;
        lock.unlock();
        try {
            // Run without the lock, because a unit that calls Add takes the same mutex.
            unit();
        } catch (...) {
            // Loading ahead only saves time: the build does the work again and reports what fails.
        }
        lock.lock();
        running_ = false;
        // Failed units count as done as well, so progress still reaches 1.
        ++done_;
        changed_.notify_all();
    }
}

void ScenePreload::ReadScene() {
    try {
        scene_ = assets_.ReadJson(file_);
    } catch (const ContentError&) {
        // Kept for scene() to throw on the thread that asks for it.
        sceneError_ = std::current_exception();
        return;
    }
    if (scene_.is_object() && scene_.contains("objects") && scene_["objects"].is_array())
        for (const nlohmann::json& object : scene_["objects"])
            Visit(object);
}

// Queues the loads an object description names: its template, its components' assets and
// templates, the assets of the fields its overrides set, and those of its children.
void ScenePreload::Visit(const nlohmann::json& object) {
    if (!object.is_object()) return;
    if (auto it = object.find("template"); it != object.end() && it->is_string()) LoadTemplate(*it);
    if (auto it = object.find("components"); it != object.end() && it->is_array())
        for (const nlohmann::json& component : *it)
            if (component.is_object() && component.contains("type") && component["type"].is_string())
                if (const TypeInfo* type = Registry::Find(component["type"].get<std::string>()))
                    VisitFields(*type, component);
    // Two levels deep: each entry of "overrides" maps component type names to the fields it sets.
    if (auto it = object.find("overrides"); it != object.end() && it->is_object())
        for (const nlohmann::json& values : *it)
            if (values.is_object())
                for (auto entry = values.begin(); entry != values.end(); ++entry)
                    if (const TypeInfo* type = Registry::Find(entry.key()); type && entry->is_object())
                        VisitFields(*type, *entry);
    if (auto it = object.find("children"); it != object.end() && it->is_array())
        for (const nlohmann::json& child : *it)
            Visit(child);
}

void ScenePreload::VisitFields(const TypeInfo& type, const nlohmann::json& fields) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        // Unknown fields and those with nothing to load ahead are passed over.
        if (!field || !field->loadAhead) continue;
        const nlohmann::json& value = *it;  // lives in the scene or in a template of the cache
        Add([this, field, &value] {
            std::vector<AssetKey> loaded;
            field->loadAhead(assets_, value, loaded);
            Loaded(loaded);
        });
    }
}

void ScenePreload::LoadTemplate(const std::string& path) {
    // Marked before it is queued, so templates that name each other, or one named many times, are
    // visited once and the walk ends.
    if (!templates_.insert(path).second) return;
    Add([this, path] {
        if (!assets_.Exists(path)) return;
        try {
            Visit(assets_.Load<TemplateAsset>(path)->root);
        } catch (const ContentError&) {
        }
    });
}

void ScenePreload::Loaded(const std::vector<AssetKey>& assets) {
    for (const AssetKey& key : assets) {
        // A template a component instantiates is built with the scene, as one it instances.
        if (key.type == typeid(TemplateAsset) && templates_.insert(key.path).second)
            Visit(assets_.Find<TemplateAsset>(key.path)->root);
        // The stage gets this object as its PreloadWork, so its units join the same queue,
        // allowance and progress.
        if (stage_) stage_->Found(key, assets_, *this);
    }
}

}  // namespace engine
