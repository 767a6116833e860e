// Cameras without GL: where world points land on screen in our left-handed frame, rays
// back through the screen, and which camera is the main one.

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/render/projection.h"

namespace {

using engine::Quat;
using engine::Vec3;

// Places cameras in a scene on a virtual clock and checks their projection arithmetic, with no
// window involved. The tests call camera_at to create an object with a camera, then pass screen
// sizes in by hand. Cameras stay in the fixture's engine until the test ends, so those made
// earlier in a test still exist beside later ones.
class CameraMath : public ::testing::Test {
protected:
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    render::Camera* camera_at(Vec3 position, Quat rotation, std::string name = "cam") {
        auto& o = engine.active_scene().create_object(std::move(name));
        o.transform().set_position_and_rotation(position, rotation);
        return o.add_component<render::Camera>();
    }
};

TEST_F(CameraMath, PointsLandWhereALeftHandedCameraSeesThem) {
    struct Case {
        const char* what;
        Quat rotation;
        Vec3 point;
        float x, y; // expected side: -1 left/below, 0 centre, +1 right/above
    };
    const Quat yaw90 = Quat::euler(0, 90, 0); // forward becomes +X, right becomes -Z
    const Case cases[] = {
        {"ahead", Quat::identity(), {0, 0, 10}, 0, 0},
        {"right", Quat::identity(), {2, 0, 10}, 1, 0},
        {"up", Quat::identity(), {0, 2, 10}, 0, 1},
        {"left and down", Quat::identity(), {-2, -2, 10}, -1, -1},
        {"turned: ahead", yaw90, {10, 0, 0}, 0, 0},
        {"turned: right", yaw90, {10, 0, -2}, 1, 0},
    };
    for (const Case& c : cases) {
        render::Camera* cam = camera_at({}, c.rotation);
        Vec3 v = cam->world_to_viewport_point(c.point, 800, 600);
        // Viewport coordinates run from 0 to 1 with the middle at 0.5, so the offset from 0.5
        // reduces to -1, 0 or +1.
        auto side = [](float t) { return std::fabs(t - 0.5f) < 1e-4f ? 0.0f : (t > 0.5f ? 1.0f : -1.0f); };
        EXPECT_EQ(side(v.x), c.x) << c.what << " x=" << v.x;
        EXPECT_EQ(side(v.y), c.y) << c.what << " y=" << v.y;
        // The z result is the distance along the viewing direction, 10 in every case, and not a
        // clip depth.
        EXPECT_NEAR(v.z, 10.0f, 1e-3f) << c.what;
    }
}

TEST_F(CameraMath, NearAndFarPlanesMapToTheEndsOfClipDepth) {
    engine::Mat4 p = render::perspective(60, 4.0f / 3.0f, 0.5f, 100.0f);
    for (auto [z, ndc] : {std::pair{0.5f, -1.0f}, {100.0f, 1.0f}}) {
        // The point lies on the view axis, so x and y are 0 and only the z column and the
        // translation column contribute.
        float clip_z = p.at(2, 2) * z + p.at(2, 3);
        float clip_w = p.at(3, 2) * z + p.at(3, 3);
        EXPECT_NEAR(clip_z / clip_w, ndc, 1e-4f);
    }
    // The top of the field of view is the top of the screen.
    render::Camera* cam = camera_at({}, Quat::identity());
    // Half of a 60 degree vertical field of view at distance 10, about 5.77 up. The camera's field
    // of view is left at its default, so this relies on that being 60.
    float top = std::tan(30.0f * engine::kDeg2Rad) * 10.0f;
    EXPECT_NEAR(cam->world_to_viewport_point({0, top, 10}, 800, 600).y, 1.0f, 1e-4f);
}

TEST_F(CameraMath, ScreenRaysPassThroughTheWorldPointsTheyCameFrom) {
    render::Camera* cam = camera_at({3, 2, -7}, Quat::euler(15, 40, 0));
    cam->viewport_x = 0.25f; // a viewport that is not the whole screen
    cam->viewport_width = 0.5f;
    for (Vec3 world : {Vec3{3, 2, 5}, Vec3{10, -1, 4}, Vec3{-2, 6, 12}}) {
        Vec3 screen = cam->world_to_screen_point(world, 1000, 500);
        // Both directions must apply the viewport's offset and width, here pixels 250 to 750 of
        // 1000, or the ray would miss the point.
        render::Ray ray = cam->screen_point_to_ray({screen.x, screen.y}, 1000, 500);
        Vec3 to_point = world - ray.origin;
        // Removing the part along the ray leaves the perpendicular distance, which is correct only
        // if the direction has unit length.
        Vec3 off_ray = to_point - ray.direction * engine::dot(to_point, ray.direction);
        EXPECT_LT(off_ray.length(), 1e-3f) << world.x << "," << world.y << "," << world.z;
    }
}

TEST_F(CameraMath, MainCameraIsTheTaggedOneAndCamerasSortByDepth) {
    render::Camera* a = camera_at({}, Quat::identity(), "a");
    render::Camera* b = camera_at({}, Quat::identity(), "b");
    render::Camera* c = camera_at({}, Quat::identity(), "c");
    a->depth = 2;
    b->depth = -1;
    c->depth = 2;
    // Untagged cameras are no fallback, and a tagged camera that is disabled does not count
    // either.
    EXPECT_EQ(render::Camera::main(), nullptr);
    c->object().set_tag("MainCamera");
    EXPECT_EQ(render::Camera::main(), c);
    c->set_enabled(false);
    EXPECT_EQ(render::Camera::main(), nullptr);
    c->set_enabled(true);
    // Lowest depth comes first. a and c tie at 2, and a, created earlier, stays ahead.
    EXPECT_EQ(render::Camera::all_by_depth(), (std::vector<render::Camera*>{b, a, c}));
}

} // namespace
