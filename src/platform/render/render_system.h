#pragma once
// The 3D pass: every active camera, by depth, draws the mesh renderers its culling mask
// takes: opaque surfaces grouped by material, then transparent ones back to front, then
// particle emitters as camera-facing quads. Small meshes sharing a material go through the
// DynamicBatcher. Register it with Engine::add_system; it draws into the window it was
// given (nothing without a context).

#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/dynamic_batcher.h"
#include "platform/render/gl_name.h"
#include "platform/render/particle_drawer.h"

namespace render {

class Window;
class MeshRenderer;
class Camera;
class SurfaceProgram;

struct RenderStats {
    int cameras = 0;
    int draw_calls = 0;
    int batches = 0;          // batch draws count in draw_calls too
    int batched_renderers = 0;
    int batch_rebuilds = 0;
    int particle_draws = 0;   // emitters drawn (also in draw_calls)
    int culled = 0;           // draws skipped: outside a camera's view
};

class RenderSystem : public engine::System {
public:
    explicit RenderSystem(Window& window);
    ~RenderSystem() override;
    void render() override;
    const RenderStats& last_frame_stats() const { return stats_; }

private:
    // One draw: a mesh with one of its renderer's materials, or a whole batch.
    struct Item {
        Material* material = nullptr;
        Mesh* mesh = nullptr;                         // a single draw
        const DynamicBatcher::Batch* batch = nullptr; // or a batch, already in world space
        engine::Mat4 world;
        engine::Vec3 center{};
        float radius = 0.0f; // of a sphere around it, for culling
        int layer = 0;
        float distance = 0.0f; // squared, per camera, for transparent sorting
    };
    void collect();
    void draw_camera(Camera& camera, int width, int height);
    void draw_item(const Item& item);
    void bind_material(const Material& material);

    Window& window_;
    std::unique_ptr<SurfaceProgram> owned_program_; // held here: it is OpenGL's business
    SurfaceProgram& program_;
    DynamicBatcher batcher_;
    ParticleDrawer particles_;
    RenderStats stats_;
    // Where the 3D view goes under a render scale below 1 or with anti-aliasing: a target
    // of the view's size (multisampled for anti-aliasing, then resolved into a plain one),
    // copied onto the window.
    struct ViewTarget {
        GlName framebuffer, color, depth;
        int width = 0, height = 0, samples = 0;
    };
    ViewTarget view_, resolved_;
    // Makes (or remakes) `t` for `w` x `h` with `samples`; false (logged) when the driver
    // cannot, and the view is then drawn straight to the window.
    static bool prepare_target(ViewTarget& t, int w, int h, int samples, bool with_depth);
    std::vector<Item> items_;
    std::vector<const Item*> order_;
    // What it serves, from the engine's index by type; kept to reuse their storage.
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
};

} // namespace render
