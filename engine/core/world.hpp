#pragma once
// The World holds every live scene object and runs the frame: lifecycle calls, physics-step
// and per-frame calls, timed sequences, deferred destruction and scene replacement. It also
// carries the services components use (time, input, random numbers, assets, platform, trace) and the
// systems made on first use (physics, rendering, audio, scene loading).
//
// Frame order (driven by Runtime::RunFrame):
//   1. input events of the frame
//   2. pending Start calls
//   3. physics steps, each: every FixedUpdate, then the systems' FixedStep (the simulation,
//      then contact and trigger callbacks)
//   4. pending Start calls, every Update
//   5. timed sequences
//   6. every LateUpdate, then the systems' LateFrame
//   7. rendering
//   8. deferred destruction, then a requested scene load

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/sequence_runner.hpp"
#include "engine/input/input.hpp"
#include "engine/random/random.hpp"
#include "engine/time/time.hpp"

namespace engine {

class Assets;
class Platform;
class Trace;

// A subsystem that runs beside the components (physics, rendering, audio).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Each physics step, after every FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    // Each frame, after every LateUpdate.
    virtual void LateFrame() {}
    // Each frame, after deferred destruction (scene replacement happens here).
    virtual void EndOfFrame() {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Assets& assets() { return *assets_; }
    Platform& platform() { return *platform_; }
    void SetPlatform(Platform* platform);
    Trace* trace() const { return trace_; }
    void SetTrace(Trace* trace) { trace_ = trace; }

    // A live, empty object (Awake of components added later runs at once).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // An object for loaders: its components wake up when the loader calls Initialize.
    GameObject& CreateUninitialized(std::string name, Transform* parent = nullptr);

    // Destruction is deferred to the end of the frame (or until the delay of game time has
    // passed); destroyed objects are skipped by every search meanwhile.
    void Destroy(GameObject& object, float delaySeconds = 0);
    void Destroy(Component& component);
    // OnDestroy runs at once; the memory is released at the end of the frame.
    void DestroyImmediate(GameObject& object);
    // Destroys every object and system at once (the runtime's shutdown, before the
    // presentation closes: components may hold its textures until then).
    void Clear();
    // Makes a root object survive scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Searches over active objects in creation order (includeInactive widens them).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (!Searchable(*o, includeInactive)) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (Searchable(*o, includeInactive))
                for (T* t : o->GetComponents<T>())
                    out.push_back(t);
        return out;
    }
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Systems, created on first use.
    template <class T>
    T& system() {
        if (T* s = findSystem<T>()) return *s;
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* findSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    SequenceRunner& sequences() { return sequences_; }

    // One whole frame of the given real length, in the order above. The runtime passes hooks
    // for the user interface's input (after the clocks advance) and for rendering.
    struct FrameHooks {
        std::function<void()> afterClock;
        std::function<void()> beforeEndOfFrame;
    };
    void RunFrame(float unscaledDelta, const FrameHooks& hooks = {});

    // Frame phases (see the order above).
    void RunPendingStarts();
    void RunFixedStep();
    void RunUpdate();
    void RunSequences();
    void RunLateUpdate();
    void RunEndOfFrame();
    // Releases objects and components that have been destroyed.
    void ReapDestroyed();

    // Bookkeeping called by GameObject and Component.
    void QueueStart(Component& component);
    int NextInstanceId() { return nextInstanceId_--; }

private:
    static bool Searchable(const GameObject& o, bool includeInactive) {
        return o.alive() && !o.destroying() && (includeInactive || o.activeInHierarchy());
    }
    template <class F>
    void ForEachRunnable(F&& call);

    Time time_;
    Input input_;
    Random random_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Platform> defaultPlatform_;
    Platform* platform_ = nullptr;
    Trace* trace_ = nullptr;
    SequenceRunner sequences_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<Ref<Component>> pendingStarts_;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    int nextInstanceId_ = -1000;
};

}  // namespace engine
