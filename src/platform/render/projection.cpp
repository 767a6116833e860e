/*
 * Pure matrix arithmetic with no OpenGL calls: one function builds the lens, one the camera's
 * inverse placement, and the last runs a single point through both on the CPU.
 */
#include "platform/render/projection.h"

#include <cmath>

namespace render {

using engine::Mat4;
using engine::Vec3;

Mat4 perspective(float fov_y_degrees, float aspect, float near_plane, float far_plane) {
    float f = 1.0f / std::tan(fov_y_degrees * engine::kDeg2Rad * 0.5f);
    if (aspect <= 0.0f) aspect = 1.0f;
    if (far_plane <= near_plane) far_plane = near_plane + 1e-3f;
    Mat4 m;
    m.at(0, 0) = f / aspect;
    m.at(1, 1) = f;
    // z_clip = a z + b, w_clip = +z: near -> -1, far -> +1 with no handedness flip.
    m.at(2, 2) = (far_plane + near_plane) / (far_plane - near_plane);
    // With near 1 and far 3, a is 2 and b is -3: depth 1 gives (2 - 3) / 1 = -1 and depth 3 gives
    // (6 - 3) / 3 = 1.
    m.at(2, 3) = -2.0f * far_plane * near_plane / (far_plane - near_plane);
    m.at(3, 2) = 1.0f;
    m.at(3, 3) = 0.0f;
    return m;
}

Mat4 view_matrix(Vec3 position, const engine::Quat& rotation) {
    return Mat4::trs(position, rotation, Vec3::one()).inverse();
}

Vec3 world_to_viewport(const Mat4& view, const Mat4& projection, Vec3 world) {
    Vec3 v = view.multiply_point(world);
    const Mat4& p = projection;
    float x = p.at(0, 0) * v.x + p.at(0, 1) * v.y + p.at(0, 2) * v.z + p.at(0, 3);
    float y = p.at(1, 0) * v.x + p.at(1, 1) * v.y + p.at(1, 2) * v.z + p.at(1, 3);
    float w = p.at(3, 0) * v.x + p.at(3, 1) * v.y + p.at(3, 2) * v.z + p.at(3, 3);
    if (std::fabs(w) < 1e-12f) w = 1e-12f;
    // For a perspective matrix w is the view depth, so a point behind the camera comes out
    // mirrored but finite; check z before using x and y.
    return {0.5f + 0.5f * x / w, 0.5f + 0.5f * y / w, v.z};
}

} // namespace render
