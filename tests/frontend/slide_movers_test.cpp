// The slide movers: where a panel starts, how it blends home and when the mover leaves.

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "frontend/SlideCurve.h"
#include "frontend/curveMove.h"
#include "frontend/offcurve.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"

namespace {

using engine::Vec3;

// Compares each axis to a thousandth, which leaves room for float rounding after rotations and
// repeated blends.
void expect_near(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// Adds a mover with a flat curve, so that every frame closes the same share of the distance. By
// the time this returns the object has already jumped aside and its old place is the target, so
// callers must position it beforehand.
curveMove* add_mover(engine::SceneObject& o, float curve_value, float speed) {
    engine::ConstructionBatch batch(o.scene().engine());
    auto* m = o.add_component<curveMove>();
    m->curve = SlideCurve::Constant(curve_value);
    m->speed = speed;
    return m;
}

TEST(SlideCurve, BlendsBetweenKeysAndHoldsTheEnds) {
    // Values between keys are blended in a straight line: 0.75 lies halfway from 1 to 0.5 and
    // gives 0.75. Times outside the keys take the nearest end's value, and a curve with no keys
    // gives 0.
    const SlideCurve c{{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.5f}}};
    EXPECT_FLOAT_EQ(c.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 0.75f);
    EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 0.5f);
    EXPECT_FLOAT_EQ(SlideCurve{}.Evaluate(0.3f), 0.0f);
}

TEST(CurveMove, JumpsAsideInItsOwnAxesAndKeepsWhereItStoodAsTarget) {
    enginetest::World w;
    engine::SceneObject& o = w.object("panel");
    o.transform().set_position({10, 5, 0});
    o.transform().set_euler_angles({0, 90, 0});
    // The quarter turn about the vertical swings the sideways offset onto the z axis. A mover that
    // jumped along the world's x axis instead would fail here.
    const Vec3 aside = o.transform().transform_direction({-200, 0, 0});
    auto* m = add_mover(o, 0.0f, 1.0f);
    expect_near(m->targetToReach, {10, 5, 0});
    expect_near(o.transform().position(), Vec3{10, 5, 0} + aside);
}

// Each frame closes the curve value's share of what is left; speed sets when it ends.
TEST(CurveMove, ClosesTheCurveShareOfTheRestAndLeavesWhenTheStepReachesOne) {
    struct Case {
        const char* name;
        float curve_value;
        float speed;
        double frame;
        int frames_to_finish;
        float x_after_first_frame;
    };
    // The step grows by speed times frame time: 2 * 0.25 = 0.5 reaches one in 2 frames, 1 * 0.25
    // in 4. The curve value decides only the distance: half of 200 leaves -100, while a value of 1
    // arrives at once yet the mover stays its full time.
    const Case cases[] = {
        {"half per frame, speed 2 ends after half a second", 0.5f, 2.0f, 0.25, 2, -100.0f},
        {"a curve of 1 arrives on the first frame", 1.0f, 1.0f, 0.25, 4, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::World w;
        engine::SceneObject& o = w.object("panel");
        add_mover(o, c.curve_value, c.speed);
        w.frame(c.frame);
        EXPECT_NEAR(o.transform().position().x, c.x_after_first_frame, 1e-3f);
        // Together with the frame above this makes one frame less than the finish, so the mover
        // must still be there and leave on exactly the next one.
        w.frames(c.frames_to_finish - 2, c.frame);
        EXPECT_NE(o.get_component<curveMove>(), nullptr);
        w.frame(c.frame);
        EXPECT_EQ(o.get_component<curveMove>(), nullptr);
        // A curve of a half ends at -50, short of the target, as a plain transform is not snapped
        // into place. The check only rules out overshooting.
        EXPECT_TRUE(o.transform().position().x <= 0.0f); // stays where it got to
    }
}

TEST(CurveMove, AnObjectEnabledAgainAfterTheSlideStaysPut) {
    enginetest::World w;
    engine::SceneObject& o = w.object("panel");
    add_mover(o, 1.0f, 4.0f);
    w.frames(2, 0.25);
    ASSERT_EQ(o.get_component<curveMove>(), nullptr);
    o.set_active(false);
    // The jump aside belongs to enabling the mover. With the mover gone, enabling the object has
    // nothing left to replay.
    o.set_active(true);
    w.frame(0.25);
    expect_near(o.transform().position(), {0, 0, 0});
}

TEST(CurveMove, ReplaysTheSlideOnEveryEnablingWhileItRuns) {
    enginetest::World w;
    engine::SceneObject& o = w.object("panel");
    // A curve of 0 closes nothing, so the panel is still at -200 when it is enabled again. That
    // place becomes the new target and the jump goes a further 200 to -400.
    auto* m = add_mover(o, 0.0f, 1.0f);
    w.frame(0.25);
    o.set_active(false);
    o.set_active(true);
    expect_near(o.transform().position(), {-400, 0, 0});
    expect_near(m->targetToReach, {-200, 0, 0});
}

// The UI layout places an element by its rect, so that is what slides; the transform stays.
TEST(CurveMove, SlidesAUiElementByItsAnchoredPositionAndEndsWhereItStood) {
    enginetest::World w;
    engine::SceneObject& o = w.object("panel");
    auto* rect = o.add_component<ui::RectTransform>();
    rect->anchored_position = {30, -40};
    add_mover(o, 0.5f, 2.0f);
    EXPECT_NEAR(rect->anchored_position.x, -170.0f, 1e-3f);
    EXPECT_NEAR(rect->anchored_position.y, -40.0f, 1e-3f);
    w.frame(0.25);
    EXPECT_NEAR(rect->anchored_position.x, -70.0f, 1e-3f);
    // Half of the rest would give only -20. A UI element is put exactly on its target when the
    // mover leaves, so it ends at 30.
    w.frame(0.25);
    EXPECT_EQ(o.get_component<curveMove>(), nullptr);
    EXPECT_NEAR(rect->anchored_position.x, 30.0f, 1e-3f);
    expect_near(o.transform().position(), {0, 0, 0});
}

TEST(OffCurve, BlendsFromTheTargetTowardsWhereItStands) {
    struct Case {
        const char* name;
        float curve_value;
        float x;
    };
    // The curve works the other way round from curveMove: its value is the share of the offset
    // that is kept, not the share that is closed.
    const Case cases[] = {
        {"0 puts it at the target", 0.0f, 0.0f},
        {"1 leaves it aside", 1.0f, -200.0f},
        {"a half goes halfway back", 0.5f, -100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::World w;
        engine::SceneObject& o = w.object("panel");
        auto* m = o.add_component<offcurve>();
        m->curve = SlideCurve::Constant(c.curve_value);
        // This mover sets itself up on its first frame, so the curve can be assigned after adding
        // it without a construction batch.
        expect_near(o.transform().position(), {0, 0, 0}); // nothing until its first frame
        w.frame(0.1);
        EXPECT_NEAR(o.transform().position().x, c.x, 1e-3f);
    }
}

TEST(OffCurve, SetsUpOnceAndNotOnEveryEnabling) {
    enginetest::World w;
    engine::SceneObject& o = w.object("panel");
    auto* m = o.add_component<offcurve>();
    // A curve of 1 keeps the panel fully aside, so a second set-up would be plain to see: it would
    // take -200 as the target and end at -400.
    m->curve = SlideCurve::Constant(1.0f);
    w.frame(0.1);
    o.set_active(false);
    o.set_active(true);
    w.frame(0.1);
    expect_near(o.transform().position(), {-200, 0, 0});
    expect_near(m->targetToReach, {0, 0, 0});
}

// With game time frozen the step stands still: the movers keep blending and never leave.
TEST(SlideMovers, UnderTimeScaleZeroKeepBlendingAndNeverLeave) {
    enginetest::World w;
    engine::SceneObject& in = w.object("in");
    engine::SceneObject& out = w.object("out");
    add_mover(in, 0.5f, 1.0f);
    auto* off = out.add_component<offcurve>();
    off->curve = SlideCurve::Constant(0.5f);
    w.engine.time().set_time_scale(0.0f);
    w.frames(3);
    // The blend is per frame and does not depend on time, so three frames halve 200 to 100, 50 and
    // 25 even with the clock stopped.
    EXPECT_NEAR(in.transform().position().x, -25.0f, 1e-3f);
    EXPECT_NEAR(out.transform().position().x, -25.0f, 1e-3f);
    // Many more frames bring the panels ever closer, but the step gains nothing at time scale zero
    // and so never reaches the one that removes a mover.
    w.frames(20);
    ASSERT_NE(in.get_component<curveMove>(), nullptr);
    ASSERT_NE(out.get_component<offcurve>(), nullptr);
    EXPECT_FLOAT_EQ(in.get_component<curveMove>()->incrementStep, 0.0f);
    EXPECT_FLOAT_EQ(off->incrementStep, 0.0f);
}

} // namespace
