/*
 * Owns the scene objects and drives their callbacks through each frame. Creation appends to
 * objects_, components wait in pendingStarts_ for their Start, and the update phases then visit
 * the started ones in creation order. Destroy only queues; RunEndOfFrame runs the teardown and
 * frees the memory afterwards, so objects stay allocated while the earlier phases run.
 */
#include "engine/core/world.hpp"

#include <algorithm>

#include "engine/assets/assets.hpp"
#include "engine/log/trace.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

World::World()
    : assets_(std::make_unique<Assets>()),
      defaultPlatform_(std::make_unique<Platform>()),
      platform_(defaultPlatform_.get()) {
    // trace_ is read when the scale changes, so a trace set later is picked up.
    time_.OnTimeScaleChanged([this](float scale) {
        if (trace_) trace_->Write({{"timeScale", scale}});
    });
}

World::~World() {
    Clear();
}

void World::Clear() {
    // Components see a complete world while they are torn down: destroy objects first.
    for (auto& o : objects_)
        if (!o->transform().parent()) o->Kill();
    // Sequence frames go while the objects they may point to still exist; the systems go last.
    sequences_.StopAll();
    objects_.clear();
    systems_.clear();
}

void World::SetPlatform(Platform* platform) {
    // Only a plain pointer is kept, so the caller's platform must outlive its use here; null goes
    // back to the default.
    platform_ = platform ? platform : defaultPlatform_.get();
}

GameObject& World::CreateUninitialized(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *objects_.back();
    // Keeps the local defaults, so the child starts at the parent's origin.
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    GameObject& go = CreateUninitialized(std::move(name), parent);
    go.Initialize();
    return go;
}

void World::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0) {
        // Not marked as destroying yet, so searches still find it. With a delay of 2 at time 3.5
        // it is due at 5.5 and goes at the end of the first frame to reach that time.
        delayedDestroys_.push_back({Ref<GameObject>(&object), time_.time() + delaySeconds});
    } else {
        object.destroying_ = true;
        destroyQueue_.emplace_back(&object);
    }
}

void World::Destroy(Component& component) {
    componentDestroyQueue_.emplace_back(&component);
}

void World::DestroyImmediate(GameObject& object) {
    // Kill comes before the detach, so teardown runs with the object still under its parent.
    object.Kill();
    object.transform().DetachFromParent();
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root, so calling this for a child keeps its whole tree.
    object.transform().root()->gameObject().SetScene(GameObject::PersistentScene);
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (Searchable(*o, false) && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (Searchable(*o, false) && o->tag() == tag) out.push_back(o.get());
    return out;
}

GameObject* World::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (Searchable(*o, false) && o->name() == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->alive() && !o->destroying() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

void World::QueueStart(Component& component) {
    if (!component.started_) pendingStarts_.emplace_back(&component);
}

void World::RunPendingStarts() {
    // Start may enable further components; run until none is pending.
    while (!pendingStarts_.empty()) {
        // Start may queue more components, so the batch is moved out before it is walked.
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            // By now a component may have been started through a duplicate entry, destroyed or
            // disabled. A disabled one is dropped and starts only if queued again.
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            // Set before the call, so that QueueStart ignores the component if Start leads back to
            // it.
            c->started_ = true;
            c->Start();
        }
    }
}

// Calls f on every started, enabled component of an active object. Objects created during the
// pass wait for the next one.
template <class F>
void World::ForEachRunnable(F&& call) {
    // Indexes are used because a callback may create objects and reallocate the list; the objects
    // themselves stay put. The active test is repeated per component because an earlier one may
    // have deactivated the object.
    size_t count = objects_.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* o = objects_[i].get();
        if (!o->alive() || !o->activeInHierarchy()) continue;
        size_t n = o->components().size();
        for (size_t k = 0; k < n && k < o->components().size(); ++k) {
            Component& c = *o->components()[k];
            if (c.alive() && c.started_ && c.enabled_ && o->activeInHierarchy()) call(c);
        }
    }
}

void World::RunFrame(float unscaledDelta, const FrameHooks& hooks) {
    time_.BeginFrame(unscaledDelta);
    if (hooks.afterClock) hooks.afterClock();
    RunPendingStarts();
    for (int steps = 0; time_.TakeFixedStep(steps); ++steps)
        RunFixedStep();
    RunUpdate();
    RunSequences();
    RunLateUpdate();
    if (hooks.beforeEndOfFrame) hooks.beforeEndOfFrame();
    RunEndOfFrame();
}

void World::RunFixedStep() {
    time_.EnterFixedStep();
    RunPendingStarts();
    ForEachRunnable([](Component& c) { c.FixedUpdate(); });
    // A callback may create a system on first use, so the size is read afresh on each pass.
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->FixedStep(Time::FixedDeltaTime);
    time_.ExitFixedStep();
}

void World::RunUpdate() {
    RunPendingStarts();
    ForEachRunnable([](Component& c) { c.Update(); });
}

void World::RunSequences() {
    sequences_.Tick(time_);
}

void World::RunLateUpdate() {
    RunPendingStarts();
    ForEachRunnable([](Component& c) { c.LateUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->LateFrame();
}

void World::RunEndOfFrame() {
    // Delayed destructions that are due join this frame's queue.
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (!it->object) {
            it = delayedDestroys_.erase(it);
        } else if (it->due <= time_.time()) {
            destroyQueue_.push_back(it->object);
            it->object->destroying_ = true;
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy handlers may destroy more: drain until quiet.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Each round takes the whole queues, so requests made by handlers land in the next round.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            Component* c = ref.get();
            if (!c) continue;
            sequences_.StopOwnedBy(*c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awakened_) c->OnDestroy();
            // Marked dead last, so the handlers above still run on a live component; ReapDestroyed
            // frees it.
            c->MarkDead();
        }
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue)
            if (GameObject* o = ref.get()) {
                o->Kill();
                o->transform().DetachFromParent();
            }
    }
    // Memory is freed only once the queues are empty, since the loops above work through plain
    // pointers.
    ReapDestroyed();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->EndOfFrame();
}

void World::ReapDestroyed() {
    for (auto& o : objects_) {
        auto& list = o->components_;
        if (std::any_of(list.begin(), list.end(), [](auto& c) { return !c->alive(); }))
            list.erase(std::remove_if(list.begin(), list.end(), [](auto& c) { return !c->alive(); }),
                       list.end());
    }
    // remove_if keeps the survivors in order, which the searches and update passes follow.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->alive(); }),
                   objects_.end());
}

}  // namespace engine
