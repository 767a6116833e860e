/*
 * Draws a frame: collect() turns mesh renderers into a list of items, merging small ones into
 * batches, and render() takes that list through the cameras in depth order. For a camera,
 * draw_camera() culls and sorts the items, draws them, then has the particles drawn over them. The
 * picture goes straight to the window, or through an off-screen target when scaling or
 * multisampling asks for one. Items hold raw pointers to materials, meshes and batches, so the
 * list is rebuilt per frame. GL state carries over from step to step, so the order of calls
 * matters.
 */
#include "platform/render/render_system.h"
#include "platform/render/gl.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_settings.h"
#include "platform/render/shader_program.h"
#include "platform/render/window.h"

namespace render {

using engine::Mat4;
using engine::Vec3;


// program_ is built from what owned_program_ points to, so owned_program_ must be declared first
// in the class: members are initialised in declaration order.
RenderSystem::RenderSystem(Window& window)
    : window_(window), owned_program_(std::make_unique<SurfaceProgram>()), program_(*owned_program_) {}

RenderSystem::~RenderSystem() = default;

// Fills items_ for the frame, before culling, so the cameras share one list. Renderers without a
// mesh or triangles are left out.
void RenderSystem::collect() {
    items_.clear();
    batcher_.begin_frame();
    engine::find_components(renderers_);
    for (MeshRenderer* r : renderers_) {
        const std::shared_ptr<Mesh>& mesh = r->mesh();
        if (!mesh || mesh->triangles().empty()) continue;
        const auto& materials = r->materials();
        Mat4 world = r->transform().local_to_world();
        // A batch has one material and vertices moved to world space on the CPU, which is why just
        // small, single-material meshes go this way.
        if (r->batchable && materials.size() == 1 && mesh->vertex_count() <= MeshRenderer::kBatchVertexLimit) {
            batcher_.add(materials.front(), r->layer(), *mesh, world);
            ++stats_.batched_renderers;
            continue;
        }
        // The whole mesh becomes one item per material, so two materials draw the same triangles
        // twice.
        for (const auto& m : materials) {
            Item item;
            item.material = m.get();
            item.mesh = mesh.get();
            item.world = world;
            Bounds wb = r->world_bounds();
            item.center = wb.center;
            // The length of the half-extents gives a sphere around the whole box: extents (3, 4,
            // 0) give radius 5.
            item.radius = wb.extents.length();
            item.layer = r->layer();
            items_.push_back(item);
        }
    }
    // The batches must be finished before they are listed; from here on they are sorted and culled
    // like single meshes.
    batcher_.finish();
    stats_.batch_rebuilds = batcher_.rebuilds();
    for (const DynamicBatcher::Batch* b : batcher_.batches()) {
        Item item;
        item.material = b->material.get();
        item.batch = b;
        item.center = b->center;
        item.radius = b->radius;
        item.layer = b->layer;
        items_.push_back(item);
    }
}

void RenderSystem::render() {
    // Cleared ahead of the early returns, so a frame that draws nothing reports zeros.
    stats_ = {};
    if (!window_.is_open() || gl_generation() == 0) return;
    window_.refresh_drawable_size();
    const int width = window_.drawable_width(), height = window_.drawable_height();
    if (width <= 0 || height <= 0) return;

    collect();
    Camera::all_by_depth(cameras_);
    const std::vector<Camera*>& cameras = cameras_;
    // A clear obeys the scissor rectangle, so a leftover one would keep part of the window from
    // being cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    if (cameras.empty()) { // nothing to look through: a plain frame, not stale pixels
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (!program_.use()) return;
    const RenderQuality& quality = render_quality();
    // Out-of-range settings are pulled in: a scale of 0.1 becomes 0.25. Sample counts round down
    // to a supported step, so 3 gives 2, 8 gives 4 and 1 gives none.
    const float scale = std::clamp(quality.render_scale, 0.25f, 1.0f);
    const int samples = quality.antialiasing >= 4 ? 4 : quality.antialiasing >= 2 ? 2 : 0;
    const bool stretched = scale < 0.999f;
    // The fraction is cut off, so half of 1921 is 960; the floor of 1 keeps a tiny window from
    // asking for an empty target.
    const int view_w = stretched ? std::max(1, static_cast<int>(static_cast<float>(width) * scale)) : width;
    const int view_h = stretched ? std::max(1, static_cast<int>(static_cast<float>(height) * scale)) : height;
    // At full scale without samples no target is requested. If one cannot be made, the cameras
    // draw to the window at its full size.
    bool offscreen = (stretched || samples > 0) && prepare_target(view_, view_w, view_h, samples, true);
    // A multisampled view is resolved into a plain target of its own size and format first:
    // ES blits samples only between buffers of one format and size, which the window's is not.
    const bool resolve = offscreen && samples > 0;
    // Both targets are prepared before view_ is bound, because building one leaves the window's
    // framebuffer bound. A failure here also falls back to the window.
    if (resolve) offscreen = prepare_target(resolved_, view_w, view_h, 0, false);
    if (offscreen) glBindFramebuffer(GL_FRAMEBUFFER, view_.framebuffer.id);
    for (Camera* camera : cameras) draw_camera(*camera, offscreen ? view_w : width, offscreen ? view_h : height);
    stats_.cameras = static_cast<int>(cameras.size());
    if (offscreen) { // onto the window, under the UI
        // The last camera left its scissor rectangle on, and a blit is clipped by it.
        glDisable(GL_SCISSOR_TEST);
        GLuint source = view_.framebuffer.id;
        if (resolve) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer.id);
            glBlitFramebuffer(0, 0, view_w, view_h, 0, 0, view_w, view_h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            source = resolved_.framebuffer.id;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Smoothing is used just for a stretched picture; at equal size pixels are copied one to
        // one.
        glBlitFramebuffer(0, 0, view_w, view_h, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          stretched ? GL_LINEAR : GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Leave plain state for the UI pass.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The particle pass leaves depth writes off, which would also stop later depth clears.
    glDepthMask(GL_TRUE);
    // Unbinding keeps later element buffer binds from altering the last mesh's vertex array.
    glBindVertexArray(0);
    glUseProgram(0);
}

// Reuses the target while its size and samples match, otherwise rebuilds it. with_depth is not
// compared, so a given target must be requested with the same value each time, as view_ and
// resolved_ are. A rebuild ends with the window's framebuffer bound.
bool RenderSystem::prepare_target(ViewTarget& t, int w, int h, int samples, bool with_depth) {
    if (t.framebuffer.valid() && t.width == w && t.height == h && t.samples == samples) return true;
    if (t.framebuffer.valid()) {
        glDeleteFramebuffers(1, &t.framebuffer.id);
        glDeleteRenderbuffers(1, &t.color.id);
        if (t.depth.id) glDeleteRenderbuffers(1, &t.depth.id);
    }
    t = {};
    const int generation = gl_generation();
    // Colour and depth go through the same helper because a framebuffer is complete only if its
    // attachments have equal sample counts.
    auto storage = [&](GLenum format) {
        if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
        else glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    };
    glGenFramebuffers(1, &t.framebuffer.id);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer.id);
    glGenRenderbuffers(1, &t.color.id);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color.id);
    storage(GL_RGBA8);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color.id);
    if (with_depth) {
        glGenRenderbuffers(1, &t.depth.id);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth.id);
        storage(GL_DEPTH24_STENCIL8);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth.id);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    t.framebuffer.generation = t.color.generation = t.depth.generation = generation;
    t.width = w;
    t.height = h;
    t.samples = samples;
    // The status is that of the bound framebuffer, so it is read before unbinding.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        engine::log_warning("render: no " + std::to_string(w) + " x " + std::to_string(h) + " target with " +
                            std::to_string(samples) + " samples; drawing straight to the window");
        t.framebuffer.generation = 0; // asked again only when the size or samples change
    }
    return complete;
}

// width and height are those of the surface being drawn to, so the camera's fractional rectangle
// works for a scaled target as well as the window. An empty rectangle skips the camera.
void RenderSystem::draw_camera(Camera& camera, int width, int height) {
    int x = static_cast<int>(camera.viewport_x * static_cast<float>(width));
    int y = static_cast<int>(camera.viewport_y * static_cast<float>(height));
    int w = static_cast<int>(camera.viewport_width * static_cast<float>(width));
    int h = static_cast<int>(camera.viewport_height * static_cast<float>(height));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // The viewport does not limit a clear, but the scissor does; without it one camera's clear
    // would wipe its neighbours' part of the picture.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    // A depth clear does nothing while depth writes are off, and the previous camera's particles
    // leave them off.
    glDepthMask(GL_TRUE);
    if (camera.clear_flags == ClearFlags::Color) {
        engine::Color c = camera.background_color;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clear_flags == ClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    Vec3 eye = camera.transform().position();
    Mat4 view_projection = camera.projection_matrix(static_cast<float>(w) / static_cast<float>(h)) * camera.view_matrix();
    set_uniform(program_.view_projection, view_projection);
    set_uniform(program_.camera_position, eye);

    // Lighting and fog, once per camera.
    const RenderSettings& rs = RenderSettings::current();
    if (Light* light = Light::main()) {
        set_uniform(program_.light_direction, light->direction());
        set_uniform(program_.light_color, Vec3{light->color.r, light->color.g, light->color.b} * light->intensity);
    } else {
        // The light colour is zero here, so the direction is a mere placeholder.
        set_uniform(program_.light_direction, Vec3::down());
        set_uniform(program_.light_color, Vec3{});
    }
    set_uniform(program_.ambient, Vec3{rs.ambient_color.r, rs.ambient_color.g, rs.ambient_color.b});
    // Zero means no fog, so the modes are shifted up by one: Linear 1, Exponential 2,
    // ExponentialSquared 3.
    glUniform1i(program_.fog_mode, rs.fog ? static_cast<int>(rs.fog_mode) + 1 : 0);
    set_uniform(program_.fog_color, Vec3{rs.fog_color.r, rs.fog_color.g, rs.fog_color.b});
    glUniform3f(program_.fog_params, rs.fog_start, rs.fog_end, rs.fog_density);

    // The six planes of the view volume, from the rows of the matrix (-w <= x, y, z <= w).
    const Mat4& m = view_projection;
    float planes[6][4];
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 2; ++s) {
            float sign = s == 0 ? 1.0f : -1.0f;
            float* p = planes[i * 2 + s];
            // Row 3 gives w and row i gives x, y or z. Their sum is at least zero where -w <= x,
            // their difference where x <= w, so two signs on three axes give six planes facing
            // inwards.
            for (int c = 0; c < 4; ++c) p[c] = m.at(3, c) + sign * m.at(i, c);
            // Dividing by the normal's length makes the plane value a true distance, which can
            // then be compared with a radius.
            float len = Vec3{p[0], p[1], p[2]}.length();
            if (len > 0.0f)
                for (int c = 0; c < 4; ++c) p[c] /= len;
        }
    // An item goes when its sphere lies wholly outside one plane: at radius 2, a centre 1.5
    // outside stays and 2.5 outside is culled. A sphere near a corner may pass although it is out
    // of view.
    auto visible = [&](const Item& item) {
        for (const auto& p : planes)
            if (p[0] * item.center.x + p[1] * item.center.y + p[2] * item.center.z + p[3] < -item.radius)
                return false;
        return true;
    };

    order_.clear();
    for (Item& item : items_) {
        if (!camera.renders_layer(item.layer)) continue;
        if (!visible(item)) {
            ++stats_.culled;
            continue;
        }
        // Squared distance sorts the same as distance and saves the root. The value belongs to the
        // current camera and is overwritten for the next.
        item.distance = (item.center - eye).sqr_length();
        // These pointers lead into items_, so that list must not grow while a camera is being
        // drawn.
        order_.push_back(&item);
    }
    // Ties keep the order of items_ (their addresses), so an in-place sort stands in for a
    // stable one, which would take a scratch buffer every frame.
    std::sort(order_.begin(), order_.end(), [](const Item* a, const Item* b) {
        // The queue outranks distance and material, so a lower queue is drawn first however near
        // its items are.
        int qa = a->material->render_queue(), qb = b->material->render_queue();
        if (qa != qb) return qa < qb;
        if (a->material->transparent()) { // back to front
            if (a->distance != b->distance) return a->distance > b->distance;
        } else if (a->material != b->material) {
            return a->material < b->material; // fewer state changes
        }
        return a < b;
    });

    glEnable(GL_DEPTH_TEST);
    // Equality must pass, or the second material of an opaque mesh would fail against the depth
    // its first one wrote.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW); // our winding: clockwise seen from the front
    // Starting at null for each camera makes the first item bind its material afresh, replacing
    // the state and uniforms the particle pass changed.
    const Material* bound = nullptr;
    for (const Item* item : order_) {
        if (item->material != bound) {
            bind_material(*item->material);
            bound = item->material;
        }
        draw_item(*item);
    }
    // Runs last, with the program and camera uniforms still set, so particles are tested against
    // the depth of the surfaces already drawn.
    int particle_calls = particles_.draw(camera, program_);
    stats_.particle_draws += particle_calls;
    stats_.draw_calls += particle_calls;
}

// Both branches set blending, depth writes and culling, so nothing leaks from the material before.
void RenderSystem::bind_material(const Material& m) {
    if (m.transparent()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces still test depth but do not write it, so one does not hide another
        // drawn after it.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE); // decals and particles are seen from either side
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    set_uniform(program_.color, m.get_color("_Color"));
    set_uniform(program_.tint, m.get_color("_TintColor"));
    glUniform1i(program_.lit, m.shader() == ShaderKind::Lit ? 1 : 0);
    glUniform4f(program_.uv_transform, m.texture_scale.x, m.texture_scale.y, m.texture_offset.x, m.texture_offset.y);
    static std::shared_ptr<Texture> white = Texture::named("white");
    Texture* t = m.texture ? m.texture.get() : white.get();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t ? t->gl_id() : 0);
}

void RenderSystem::draw_item(const Item& item) {
    int count = 0;
    if (item.batch) {
        // Batched vertices are already in world space, so the model matrix must leave them alone.
        set_uniform(program_.model, Mat4::identity());
        set_normal_matrix(program_.normal_matrix, Mat4::identity());
        glBindVertexArray(item.batch->gpu.vao.id);
        count = item.batch->index_count;
        ++stats_.batches;
    } else {
        set_uniform(program_.model, item.world);
        set_normal_matrix(program_.normal_matrix, item.world);
        count = item.mesh->bind_for_draw();
    }
    // An empty index count skips the call and keeps it out of the draw count.
    if (count <= 0) return;
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    ++stats_.draw_calls;
}

} // namespace render
