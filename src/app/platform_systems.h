#pragma once
// The platform's engine systems of one run, created in the order their phases must run in
// (input first, so the UI and the game see this frame's input; UI last in the UI pass).

#include <memory>

namespace engine {
class Engine;
}
namespace render {
class Window;
}

namespace app {

class PlatformSystems {
public:
    // `window` null: a headless run (no renderer; the UI still lays out and takes taps).
    PlatformSystems(engine::Engine& engine, render::Window* window);
    ~PlatformSystems();
    PlatformSystems(const PlatformSystems&) = delete;
    PlatformSystems& operator=(const PlatformSystems&) = delete;

private:
    struct Systems;
    engine::Engine& engine_;
    std::unique_ptr<Systems> systems_;
};

} // namespace app
