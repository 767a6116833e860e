// The rotation conventions and the smoothing and angle helpers of the math header.
#include <gtest/gtest.h>

#include "platform/engine/math.h"

namespace {

using engine::Quat;
using engine::Vec3;

void expect_near(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, RotationConventions) {
    // Positive yaw turns forward towards +X; positive pitch looks down.
    expect_near(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    expect_near(Quat::euler(30, 0, 0) * Vec3::forward(), {0, -0.5f, 0.8660254f});
    // Positive roll tips up towards -X (clockwise seen from behind, left-handed).
    expect_near(Quat::euler(0, 0, 90) * Vec3::up(), Vec3::left());

    // Roll, then pitch, then yaw: pitch 90 sends up to forward, yaw 90 then to right.
    expect_near(Quat::euler(90, 90, 0) * Vec3::up(), Vec3::right());
    Quat yaw = Quat::angle_axis(40, Vec3::up()), pitch = Quat::angle_axis(-25, Vec3::right()),
         roll = Quat::angle_axis(70, Vec3::forward());
    Vec3 v{0.3f, -1.2f, 2.0f};
    expect_near(Quat::euler(-25, 40, 70) * v, yaw * (pitch * (roll * v)));

    // a * b applies b first.
    expect_near((yaw * pitch) * v, yaw * (pitch * v));
    expect_near((Quat::euler(0, 90, 0) * Quat::euler(90, 0, 0)) * Vec3::up(), Vec3::right());
}

TEST(MathTest, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {
        {0, 0, 0},     {10, 20, 30},   {-10, -20, -30}, {45, 180, 0},  {89, 10, 5},
        {90, 30, 0},   {-90, 0, 0},    {0, 370, 0},     {179, 0, 0},   {30, 250, 340},
    };
    for (Vec3 e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        Quat q = Quat::euler(e);
        Vec3 back = q.euler_angles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // The same rotation, even where the angles differ (gimbal lock, pitch past 90).
        EXPECT_LT(engine::angle(q, Quat::euler(back)), 0.05f);
    }
    expect_near(Quat::euler(10, 20, 30).euler_angles(), {10, 20, 30}, 1e-3f);
}

TEST(MathTest, SmoothDampReachesWithoutOvershoot) {
    float velocity = 0.0f, x = 0.0f;
    float furthest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        x = engine::smooth_damp(x, 10.0f, velocity, 0.3f, 0.02f);
        furthest = std::max(furthest, x);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_LE(furthest, 10.0f);

    // dt 0 stays put (and stays finite); a speed limit bounds the step.
    velocity = 0.0f;
    EXPECT_EQ(engine::smooth_damp(1.0f, 5.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_TRUE(std::isfinite(velocity));
    velocity = 0.0f;
    float step = engine::smooth_damp(0.0f, 100.0f, velocity, 1.0f, 0.1f, 2.0f);
    EXPECT_LE(step, 2.0f * 0.1f + 1e-4f);
    // A zero smoothing time does not divide by zero.
    velocity = 0.0f;
    EXPECT_TRUE(std::isfinite(engine::smooth_damp(0.0f, 1.0f, velocity, 0.0f, 0.02f)));

    // The angle form goes the short way round.
    velocity = 0.0f;
    float a = 350.0f;
    for (int i = 0; i < 200; ++i) a = engine::smooth_damp_angle(a, 10.0f, velocity, 0.2f, 0.02f);
    EXPECT_NEAR(a, 370.0f, 1e-2f);
}

TEST(MathTest, ScalarHelpersAtTheirEdges) {
    struct Case {
        const char* name;
        float got, want;
    };
    const Case cases[] = {
        {"move_towards stops at the target", engine::move_towards(0.0f, 1.0f, 5.0f), 1.0f},
        {"move_towards steps by max_delta", engine::move_towards(0.0f, -1.0f, 0.25f), -0.25f},
        {"repeat of a negative value", engine::repeat(-1.0f, 360.0f), 359.0f},
        {"repeat of a whole length", engine::repeat(360.0f, 360.0f), 0.0f},
        {"repeat past two lengths", engine::repeat(725.0f, 360.0f), 5.0f},
        {"inverse_lerp of an empty range", engine::inverse_lerp(2.0f, 2.0f, 7.0f), 0.0f},
        {"inverse_lerp clamps above", engine::inverse_lerp(0.0f, 10.0f, 15.0f), 1.0f},
        {"inverse_lerp of a reversed range", engine::inverse_lerp(10.0f, 0.0f, 2.5f), 0.75f},
        {"delta_angle across zero", engine::delta_angle(350.0f, 10.0f), 20.0f},
        {"delta_angle backwards across zero", engine::delta_angle(10.0f, 350.0f), -20.0f},
        {"delta_angle of a half turn", engine::delta_angle(0.0f, 180.0f), 180.0f},
        {"delta_angle of minus a half turn", engine::delta_angle(0.0f, -180.0f), 180.0f},
        {"delta_angle past a turn", engine::delta_angle(0.0f, 540.0f), 180.0f},
        {"delta_angle just past a half turn", engine::delta_angle(0.0f, 190.0f), -170.0f},
        {"move_towards_angle the short way", engine::move_towards_angle(350.0f, 20.0f, 10.0f), 360.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.got, c.want, 1e-4f);
    }
    engine::Vec3 from{0, 0, 0}, to{3, 4, 0};
    expect_near(engine::move_towards(from, to, 1.0f), {0.6f, 0.8f, 0});
    expect_near(engine::move_towards(from, to, 10.0f), to);
}

TEST(MathTest, LookRotationAndMatrices) {
    Quat q = Quat::look_rotation({1, 0, 0});
    expect_near(q * Vec3::forward(), Vec3::right());
    expect_near(q * Vec3::up(), Vec3::up());
    // Straight up still gives a rotation (up is replaced).
    expect_near(Quat::look_rotation(Vec3::up()) * Vec3::forward(), Vec3::up());

    engine::Mat4 m = engine::Mat4::trs({1, 2, 3}, Quat::euler(0, 90, 0), {2, 2, 2});
    expect_near(m.multiply_point({0, 0, 1}), {3, 2, 3});
    expect_near(m.inverse().multiply_point(m.multiply_point({0.5f, -1, 4})), {0.5f, -1, 4});
}

} // namespace
