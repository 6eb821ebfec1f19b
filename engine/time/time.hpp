#pragma once
// Frame and game clocks. Game time advances by the scaled frame time and stands still while
// the time scale is 0; real time advances by the unscaled frame time. Inside a physics step
// deltaTime() is the physics step and time() the physics clock, as components expect.

#include <functional>
#include <utility>

namespace engine {

class Time {
public:
    // Length of one physics step in seconds.
    static constexpr float FixedDeltaTime = 0.02f;
    // Longest frame time the game clock accepts, in seconds; a stall beyond it is dropped so
    // that catching up cannot spiral.
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;
    // Physics steps run per frame at most; scaled time beyond them is dropped.
    static constexpr int MaxStepsPerFrame = 8;

    float deltaTime() const { return inFixedStep_ ? FixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    float fixedDeltaTime() const { return FixedDeltaTime; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) {
        float previous = std::exchange(timeScale_, scale < 0 ? 0 : scale);
        if (timeScale_ != previous && timeScaleChanged_) timeScaleChanged_(timeScale_);
    }
    // Called with the new scale whenever it changes, whoever changes it (the world traces it).
    void OnTimeScaleChanged(std::function<void(float)> listener) { timeScaleChanged_ = std::move(listener); }
    long long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Driven by the main loop.
    void BeginFrame(float unscaledDelta) {
        ++frameCount_;
        unscaledDeltaTime_ = unscaledDelta;
        unscaledTime_ += unscaledDelta;
        float capped = unscaledDelta > MaximumDeltaTime ? MaximumDeltaTime : unscaledDelta;
        deltaTime_ = capped * timeScale_;
        time_ += deltaTime_;
        accumulator_ += deltaTime_;
    }
    // Whether another physics step is due in this frame; consumes it.
    bool TakeFixedStep(int stepsTaken) {
        if (stepsTaken >= MaxStepsPerFrame) {
            accumulator_ = 0;
            return false;
        }
        if (accumulator_ < FixedDeltaTime) return false;
        accumulator_ -= FixedDeltaTime;
        return true;
    }
    void EnterFixedStep() {
        inFixedStep_ = true;
        fixedTime_ += FixedDeltaTime;
    }
    void ExitFixedStep() { inFixedStep_ = false; }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double fixedTime_ = 0;
    double unscaledTime_ = 0;
    double accumulator_ = 0;
    float timeScale_ = 1;
    std::function<void(float)> timeScaleChanged_;
    long long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
