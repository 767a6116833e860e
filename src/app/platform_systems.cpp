/*
 * Creates the engine systems of one run, registers them with the engine and takes them out again
 * at the end. The engine gets raw pointers while ownership stays here, so the destructor
 * unregisters each system before any is freed. The engine must therefore outlive this object,
 * because the destructor calls back into it. Without a window the renderer is left null and the UI
 * gets no GL state.
 */
#include "app/platform_systems.h"

#include "platform/adsdk/simulation.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"

namespace app {

// Members are destroyed in reverse order of declaration, so moving one changes which systems are
// still alive when another goes.
struct PlatformSystems::Systems {
    std::unique_ptr<input::InputSystem> input;
    std::unique_ptr<physics::PhysicsSystem> physics;
    std::unique_ptr<nav::NavigationSystem> nav;
    std::unique_ptr<anim::AnimationSystem> anim;
    std::unique_ptr<audio::AudioSystem> audio;
    std::unique_ptr<render::RenderSystem> render;
    std::unique_ptr<ui::UiSystem> ui;
    std::unique_ptr<adsdk::AdSdkSystem> ads; // last: it unhooks from the UI when it goes
};

PlatformSystems::PlatformSystems(engine::Engine& engine, render::Window* window)
    : engine_(engine), systems_(std::make_unique<Systems>()) {
    Systems& s = *systems_;
    s.input = std::make_unique<input::InputSystem>(engine);
    s.physics = std::make_unique<physics::PhysicsSystem>(engine);
    s.nav = std::make_unique<nav::NavigationSystem>(engine);
    s.anim = std::make_unique<anim::AnimationSystem>(engine);
    s.audio = std::make_unique<audio::AudioSystem>(engine);
    if (window) s.render = std::make_unique<render::RenderSystem>(*window);
    s.ui = std::make_unique<ui::UiSystem>(engine);
    if (window) s.ui->attach_gl();
    s.ads = std::make_unique<adsdk::AdSdkSystem>(engine); // draws over the UI it finds

    // Registration order is separate from construction order: ads is built last but registered
    // second.
    engine.add_system(s.input.get());
    engine.add_system(s.ads.get()); // after input: its overlays read the pointer and back key
    engine.add_system(s.physics.get());
    engine.add_system(s.nav.get());
    engine.add_system(s.anim.get());
    engine.add_system(s.audio.get());
    if (s.render) engine.add_system(s.render.get());
    engine.add_system(s.ui.get());
}

PlatformSystems::~PlatformSystems() {
    Systems& s = *systems_;
    // The exact reverse of the order of registration. The casts give the list one element type,
    // and the null check skips the renderer of a headless run.
    for (engine::System* system : {static_cast<engine::System*>(s.ui.get()),
                                   static_cast<engine::System*>(s.render.get()),
                                   static_cast<engine::System*>(s.audio.get()),
                                   static_cast<engine::System*>(s.anim.get()),
                                   static_cast<engine::System*>(s.nav.get()),
                                   static_cast<engine::System*>(s.physics.get()),
                                   static_cast<engine::System*>(s.ads.get()),
                                   static_cast<engine::System*>(s.input.get())})
        if (system) engine_.remove_system(system);
    // Runs in the destructor body, before systems_ is freed, so the renderer still exists while
    // the UI lets go of its GL state.
    if (s.ui && s.ui->gl_attached()) s.ui->detach_gl();
}

} // namespace app
