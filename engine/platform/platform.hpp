#pragma once
// Facts about the machine the game runs on and the display calls the settings need. The
// presentation layer installs a window-backed Display; without one (headless, tests) a
// recording display stands in with a 1920x1080 native size.

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

class Display {
public:
    virtual ~Display() = default;
    virtual Size nativeSize() const { return native_; }
    // The output's size in pixels (on a high-density screen more than the window's points).
    virtual Size size() const { return size_; }
    // Output pixels per window point: pointer events come in points.
    virtual float pixelsPerPoint() const { return 1; }
    virtual bool fullscreen() const { return fullscreen_; }
    virtual void SetResolution(int width, int height, bool fullscreen) {
        size_ = {width, height};
        fullscreen_ = fullscreen;
    }
    virtual void SetFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }
    virtual void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    int targetFrameRate() const { return targetFrameRate_; }

    void SetNativeSize(Size s) { native_ = s; }

protected:
    Size native_{1920, 1080};
    Size size_{1280, 720};
    bool fullscreen_ = false;
    int targetFrameRate_ = 60;
};

// What the game runs on; the phones differ in which authored items they show.
enum class PlatformKind { Desktop, Android, iOS };

class Platform {
public:
    Platform() : display_(std::make_unique<Display>()) {}

    const std::vector<std::string>& arguments() const { return arguments_; }
    void SetArguments(std::vector<std::string> args) { arguments_ = std::move(args); }
    bool HasArgument(const std::string& arg) const;

    // Desktop player (Linux, Windows, macOS) or phone.
    PlatformKind kind() const { return kind_; }
    bool isDesktop() const { return kind_ == PlatformKind::Desktop; }
    void SetKind(PlatformKind kind) { kind_ = kind; }

    Display& display() { return *display_; }
    void SetDisplay(std::unique_ptr<Display> display) { display_ = std::move(display); }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    std::vector<std::string> arguments_;
    PlatformKind kind_ = PlatformKind::Desktop;
    bool quitRequested_ = false;
    std::unique_ptr<Display> display_;
};

}  // namespace engine
