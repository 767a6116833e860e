/*
 * Turns a camera's fields and transform into matrices, screen points and picking rays, and looks
 * up cameras through the current engine. World points pass through the view and projection
 * matrices to viewport fractions, then to pixels; screen_point_to_ray goes the other way with its
 * own trigonometry instead of inverting those matrices. The overloads without a size take it from
 * device::screen(). No matrix is cached, so a changed field counts from the next call.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/device/screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/render/render_quality.h"
#include "platform/engine/scene_object.h"
#include "platform/render/projection.h"

namespace render {

IRONCONVOY_ENUM(ClearFlags) {
    type.value("Color", ClearFlags::Color).value("Depth", ClearFlags::Depth).value("Nothing", ClearFlags::Nothing);
}

IRONCONVOY_COMPONENT(Camera) {
    type.field("field_of_view", &Camera::field_of_view)
        .field("near_clip_plane", &Camera::near_clip_plane)
        .field("far_clip_plane", &Camera::far_clip_plane)
        .field("depth", &Camera::depth)
        .field("clear_flags", &Camera::clear_flags)
        .field("background_color", &Camera::background_color)
        .field("viewport_x", &Camera::viewport_x)
        .field("viewport_y", &Camera::viewport_y)
        .field("viewport_width", &Camera::viewport_width)
        .field("viewport_height", &Camera::viewport_height)
        .field("culling_mask", &Camera::culling_mask);
}

using engine::Vec3;

Camera* Camera::main() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    // Asked every frame by whatever follows the camera: the buffer keeps its storage.
    static std::vector<engine::SceneObject*> tagged;
    e->find_all_with_tag("MainCamera", tagged);
    // A tagged object without an active, enabled camera is passed over and the search goes on with
    // the next one.
    for (engine::SceneObject* o : tagged)
        for (const auto& c : o->components())
            if (auto* camera = engine::component_cast<Camera>(c.get()); camera && camera->active_and_enabled())
                return camera;
    return nullptr;
}

std::vector<Camera*> Camera::all_by_depth() {
    std::vector<Camera*> cameras;
    all_by_depth(cameras);
    return cameras;
}

void Camera::all_by_depth(std::vector<Camera*>& out) {
    out.clear();
    // Without a current engine the list stays empty, having been cleared first.
    if (engine::Engine* e = engine::Engine::current()) e->find_components<Camera>(out);
    // Insertion sort: stable like the scene order it starts from, and no scratch buffer.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j - 1]->depth > out[j]->depth; --j) std::swap(out[j - 1], out[j]);
}

float Camera::aspect(float width, float height) const {
    float w = width * viewport_width, h = height * viewport_height;
    // An empty viewport yields 1 rather than a division by zero.
    return h > 0.0f && w > 0.0f ? w / h : 1.0f;
}

engine::Mat4 Camera::projection_matrix(float aspect_ratio) const {
    // The quality setting scales the far plane, but never below twice the near one, so a positive
    // near plane keeps a valid depth range.
    const float far = std::max(near_clip_plane * 2.0f, far_clip_plane * render_quality().view_distance);
    return perspective(field_of_view, aspect_ratio, near_clip_plane, far);
}

engine::Mat4 Camera::view_matrix() const {
    return render::view_matrix(transform().position(), transform().rotation());
}

Vec3 Camera::world_to_viewport_point(Vec3 world, float width, float height) const {
    return world_to_viewport(view_matrix(), projection_matrix(aspect(width, height)), world);
}

Vec3 Camera::world_to_screen_point(Vec3 world, float width, float height) const {
    Vec3 v = world_to_viewport_point(world, width, height);
    // With viewport_x and viewport_width both 0.5 on 1920 pixels, v.x = 0.5 lands at (0.5 + 0.25)
    // * 1920 = 1440. Depth passes through unscaled.
    return {(viewport_x + v.x * viewport_width) * width, (viewport_y + v.y * viewport_height) * height, v.z};
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
    const device::Screen& s = device::screen();
    return world_to_screen_point(world, static_cast<float>(s.width), static_cast<float>(s.height));
}

Ray Camera::screen_point_to_ray(engine::Vec2 pixel, float width, float height) const {
    // At least one pixel each way keeps the divisions below finite.
    float vw = std::max(width * viewport_width, 1.0f), vh = std::max(height * viewport_height, 1.0f);
    float nx = ((pixel.x - viewport_x * width) / vw) * 2.0f - 1.0f;
    float ny = ((pixel.y - viewport_y * height) / vh) * 2.0f - 1.0f;
    float tan_half = std::tan(field_of_view * engine::kDeg2Rad * 0.5f);
    // At z = 1 the half-height of the view is tan_half, about 0.577 for 60 degrees; the aspect
    // ratio widens x.
    Vec3 local{nx * tan_half * (vw / vh), ny * tan_half, 1.0f};
    Ray ray;
    ray.direction = (transform().rotation() * local).normalized();
    // Scaling the unnormalized vector gives every origin a local z of exactly near_clip_plane; the
    // unit direction would fall short towards the edges.
    ray.origin = transform().position() + transform().rotation() * (local * near_clip_plane); // on the near plane
    return ray;
}

Ray Camera::screen_point_to_ray(engine::Vec2 pixel) const {
    const device::Screen& s = device::screen();
    return screen_point_to_ray(pixel, static_cast<float>(s.width), static_cast<float>(s.height));
}

} // namespace render
