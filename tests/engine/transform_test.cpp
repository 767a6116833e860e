/*
 * Pins down how a transform hierarchy behaves: world values composed through parents, reparenting,
 * refusal of cycles, child lookup, movement, and what a change of parent does to activity and
 * scene. The tests build small hierarchies through the fixture's make() and compare the engine's
 * answers with poses worked out by hand. gtest constructs a new fixture, and with it a new World,
 * for each test, so no objects carry over and sibling indexes among scene roots can be stated
 * exactly.
 */
#include "engine_fixture.h"
#include "platform/engine/log.h"

namespace enginetest {
namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Space;
using engine::Transform;
using engine::Vec3;

void expect_near(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// Compares by the angle between the two, because q and -q are the same rotation although their
// components differ.
void expect_same_rotation(const Quat& a, const Quat& b) { EXPECT_LT(engine::angle(a, b), 0.01f); }

class TransformTest : public ::testing::Test {
protected:
    World w;
    SceneObject& make(const char* name, Transform* parent = nullptr) {
        return w.scene().create_object(name, parent);
    }
};

TEST_F(TransformTest, WorldValuesGoThroughTheParentChain) {
    Transform& parent = make("parent").transform();
    parent.set_local_position({1, 2, 3});
    parent.set_local_euler_angles({0, 90, 0});
    parent.set_local_scale({2, 2, 2});
    Transform& child = make("child", &parent).transform();
    child.set_local_position({1, 0, 0});
    child.set_local_euler_angles({0, 90, 0});

    // Yaw 90 turns +X to -Z; the parent's scale doubles the offset.
    expect_near(child.position(), {1, 2, 1});
    expect_same_rotation(child.rotation(), Quat::euler(0, 180, 0));
    expect_near(child.lossy_scale(), {2, 2, 2});
    expect_near(child.forward(), Vec3::back());
    expect_near(parent.inverse_transform_point(child.position()), {1, 0, 0});
    // Vectors take scale and rotation but not position: (0,0,1) doubles to (0,0,2), then yaw 90
    // turns +Z to +X. Directions take rotation only, so the next result keeps length 1.
    expect_near(parent.transform_vector({0, 0, 1}), {2, 0, 0});
    expect_near(parent.inverse_transform_direction(Vec3::right()), Vec3::forward());

    // Setting world values writes the matching local ones.
    child.set_position({5, 2, 3});
    // The world offset from the parent is (4,0,0); undoing the yaw gives (0,0,4) and undoing the
    // scale (0,0,2).
    expect_near(child.local_position(), {0, 0, 2});
    child.set_rotation(Quat::identity());
    // An identity world rotation needs a local one that cancels the parent's yaw of 90.
    expect_same_rotation(child.local_rotation(), Quat::euler(0, -90, 0));
    expect_near(child.position(), {5, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNot) {
    Transform& a = make("a").transform();
    a.set_position_and_rotation({3, 0, 0}, Quat::euler(10, 45, 0));
    a.set_local_scale({2, 1, 1});
    Transform& b = make("b").transform();
    b.set_position_and_rotation({-1, 4, 2}, Quat::euler(0, -30, 20));
    b.set_local_scale({3, 3, 3});

    b.set_parent(&a);
    expect_near(b.position(), {-1, 4, 2});
    expect_same_rotation(b.rotation(), Quat::euler(0, -30, 20));
    expect_near(b.lossy_scale(), {3, 3, 3});

    b.set_parent(nullptr);
    expect_near(b.position(), {-1, 4, 2});
    expect_near(b.local_scale(), {3, 3, 3}, 1e-3f);

    Vec3 local = b.local_position();
    // With false the local values stay and the world pose may jump. The child count of 1 also
    // shows that the earlier detach left no stale entry under a.
    b.set_parent(&a, false);
    expect_near(b.local_position(), local);
    EXPECT_EQ(a.child_count(), 1);
}

TEST_F(TransformTest, CyclesAreRefusedAndLogged) {
    engine::LogCapture log;
    Transform& top = make("top").transform();
    Transform& mid = make("mid", &top).transform();
    Transform& low = make("low", &mid).transform();
    // Both moves would close a loop: low is a descendant of top, and the second names top itself.
    // A refused call leaves the hierarchy as it was, so top stays a root.
    top.set_parent(&low);
    top.set_parent(&top);
    EXPECT_EQ(top.parent(), nullptr);
    EXPECT_EQ(log.count_containing("\"top\" cannot be put under \"low\""), 1);
    EXPECT_EQ(log.count_containing("\"top\" cannot be put under \"top\""), 1);
    EXPECT_TRUE(low.is_child_of(top));
    EXPECT_EQ(&low.root(), &top);
}

TEST_F(TransformTest, ChildrenByIndexNameAndPath) {
    Transform& root = make("root").transform();
    Transform& a = make("a", &root).transform();
    Transform& b = make("b", &root).transform();
    Transform& deep = make("deep", &b).transform();
    EXPECT_EQ(root.find("b/deep"), &deep);
    EXPECT_EQ(root.find("a/deep"), nullptr);
    EXPECT_EQ(root.find("b"), &b);
    EXPECT_EQ(root.child(1), &b);
    EXPECT_EQ(root.child(2), nullptr);
    b.set_sibling_index(0);
    EXPECT_EQ(root.child(0), &b);
    EXPECT_EQ(a.sibling_index(), 1);

    Transform& other_root = make("other").transform();
    // Roots are siblings of each other in the scene's root list: root holds 0, so this one starts
    // at 1.
    EXPECT_EQ(other_root.sibling_index(), 1);
    other_root.set_sibling_index(0);
    EXPECT_EQ(w.scene().root_objects().front(), &other_root.object());
}

TEST_F(TransformTest, MovingRotatingAndLooking) {
    Transform& t = make("t").transform();
    t.set_euler_angles({0, 90, 0});
    t.translate({0, 0, 1}); // own forward is +X
    expect_near(t.position(), {1, 0, 0});
    t.translate({0, 0, 1}, Space::World);
    expect_near(t.position(), {1, 0, 1});

    t.set_rotation(Quat::identity());
    t.rotate({30, 0, 0});
    t.rotate({0, 90, 0}, Space::World);
    // A turn in own space multiplies on the right and a world turn on the left, so the later yaw
    // stands first.
    expect_same_rotation(t.rotation(), Quat::euler(0, 90, 0) * Quat::euler(30, 0, 0));

    t.set_position({0, 0, 0});
    t.look_at({0, 0, -5});
    expect_near(t.forward(), Vec3::back());
    t.set_position({2, 0, 0});
    t.rotate_around({0, 0, 0}, Vec3::up(), 90);
    expect_near(t.position(), {0, 0, -2});
}

TEST_F(TransformTest, ReparentingFollowsActivityAndScenes) {
    SceneObject& off = make("off");
    off.set_active(false);
    SceneObject& o = make("o");
    Probe* p = w.probe(o, "P");
    // Drops the events from setup, so the next take() holds only what the reparenting caused.
    w.take();
    o.transform().set_parent(&off.transform());
    EXPECT_FALSE(o.active_in_hierarchy());
    EXPECT_EQ(w.take(), (Events{"P.disabled"}));

    SceneObject& kept = w.engine.persistent_scene().create_object("kept");
    o.transform().set_parent(&kept.transform());
    EXPECT_EQ(&o.scene(), &w.engine.persistent_scene()) << "a parent in another scene takes it along";
    EXPECT_TRUE(p->active_and_enabled());
}

} // namespace
} // namespace enginetest
