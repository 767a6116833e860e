// Finding by type, tag and name answers from the engine's indexes: they must follow every
// change that could leave a stale entry (retagging, renaming, destruction, a component type
// first seen after a query) and keep the scene order the old scene walk gave.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/engine/scene_object.h"

namespace {

using enginetest::World;

// No test adds a plain Weapon, so a Weapon query can succeed only through Rifle or Pistol. Crate
// is the unrelated type that must stay out of the results.
class Weapon : public engine::Component {};
class Rifle : public Weapon {};
class Pistol : public Weapon {};
class Crate : public engine::Component {};

TEST(Finding, ByTypeSeesDerivedTypesInSceneOrderWhateverTheyArrivedAs) {
    World w;
    // Before any Weapon exists: the query must learn of types that appear later.
    EXPECT_EQ(w.engine.find_component<Weapon>(), nullptr);
    engine::SceneObject& first = w.object("first");
    engine::SceneObject& second = w.object("second");
    auto* pistol = second.add_component<Pistol>();
    auto* rifle = first.add_component<Rifle>(); // added later, but on the earlier object
    w.object("crate").add_component<Crate>();

    EXPECT_EQ(w.engine.find_component<Weapon>(), rifle);
    EXPECT_EQ(w.engine.find_components<Weapon>(), (std::vector<Weapon*>{rifle, pistol}));
    // Asking for the derived type narrows the answer: the rifle is a Weapon too, but not a Pistol.
    EXPECT_EQ(w.engine.find_components<Pistol>(), (std::vector<Pistol*>{pistol}));

    // Three entries against two results, so a leftover null would show up in the comparison.
    std::vector<Weapon*> buffer{nullptr, nullptr, nullptr};
    w.engine.find_components(buffer);
    EXPECT_EQ(buffer, (std::vector<Weapon*>{rifle, pistol})) << "the caller's buffer is cleared first";
}

TEST(Finding, ByTypeFollowsEnablingActivityAndDestruction) {
    struct Case {
        const char* what;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing; whatever a change needs comes in as an argument.
        void (*change)(World&, engine::SceneObject&, Rifle&);
        // Expected from the default query, which skips disabled components and inactive objects.
        // The next field is for the query that includes them; destroyed ones appear in neither.
        bool found_active;
        bool found_with_inactive;
    };
    const Case cases[] = {
        {"untouched", [](World&, engine::SceneObject&, Rifle&) {}, true, true},
        {"component disabled", [](World&, engine::SceneObject&, Rifle& r) { r.set_enabled(false); }, false, true},
        {"object inactive", [](World&, engine::SceneObject& o, Rifle&) { o.set_active(false); }, false, true},
        {"component destroyed", [](World& w, engine::SceneObject&, Rifle& r) { w.engine.destroy(r); }, false, false},
        {"object destroyed and freed", [](World& w, engine::SceneObject& o, Rifle&) {
             o.destroy();
             // The frame frees the object, so `o` and `rifle` dangle from here on and the checks
             // after the change ask only the engine.
             w.frame();
         }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        engine::SceneObject& o = w.object();
        Rifle& rifle = *o.add_component<Rifle>();
        c.change(w, o, rifle);
        EXPECT_EQ(w.engine.find_component<Weapon>() != nullptr, c.found_active);
        EXPECT_EQ(w.engine.find_components<Weapon>(true).size(), c.found_with_inactive ? 1u : 0u);
    }
}

// Both objects start with the same name and tag, so each lookup has a second candidate to fall
// back on when the first one changes.
TEST(Finding, ByTagAndNameFollowRetaggingRenamingAndDestruction) {
    World w;
    engine::SceneObject& a = w.object("Sentry");
    engine::SceneObject& b = w.object("Sentry");
    a.set_tag("Enemy");
    b.set_tag("Enemy");
    EXPECT_EQ(w.engine.find_with_tag("Enemy"), &a);
    EXPECT_EQ(w.engine.find("Sentry"), &a);

    // The old keys must now lead to `b` and the new ones to `a`; an index that kept the old entry
    // would still answer `a` for Enemy or Sentry.
    a.set_tag("Friend");
    a.set_name("Guard");
    EXPECT_EQ(w.engine.find_with_tag("Enemy"), &b);
    EXPECT_EQ(w.engine.find_with_tag("Friend"), &a);
    EXPECT_EQ(w.engine.find("Guard"), &a);
    EXPECT_EQ(w.engine.find("Sentry"), &b);

    engine::SceneObject& late = w.object("Late");
    late.set_tag("Enemy");
    EXPECT_EQ(w.engine.find_all_with_tag("Enemy"), (std::vector<engine::SceneObject*>{&b, &late}));

    b.destroy();
    EXPECT_EQ(w.engine.find_with_tag("Enemy"), &late) << "marked for destruction: already gone from finding";
    w.frame();
    // No Sentry is left: `a` became Guard and `b` has been destroyed.
    EXPECT_EQ(w.engine.find("Sentry"), nullptr);
    EXPECT_EQ(w.engine.find_all_with_tag("Enemy"), (std::vector<engine::SceneObject*>{&late}));
}

// The first Rig has no children, so a lookup that settled on the first root with a matching name
// would miss the arm under the second.
TEST(Finding, PathsPickTheFirstRootThatHasTheChild) {
    World w;
    engine::SceneObject& empty_root = w.object("Rig");
    engine::SceneObject& root = w.object("Rig");
    engine::SceneObject& arm = w.scene().create_object("Arm", &root.transform());
    (void)empty_root;
    EXPECT_EQ(w.engine.find("Rig/Arm"), &arm);
    // A missing last part gives null, not the part of the path that did match.
    EXPECT_EQ(w.engine.find("Rig/Leg"), nullptr);
}

TEST(Finding, StructureVersionMovesWithStructureOnly) {
    World w;
    engine::SceneObject& parent = w.object("parent");
    engine::SceneObject& child = w.object("child");
    // Reports only whether the version differs after the change, so a change may raise it by more
    // than one.
    auto moved = [&](auto&& change) {
        const std::uint64_t before = w.engine.structure_version();
        change();
        return w.engine.structure_version() != before;
    };
    EXPECT_TRUE(moved([&] { child.transform().set_parent(&parent.transform()); }));
    EXPECT_TRUE(moved([&] { child.add_component<Crate>(); }));
    EXPECT_TRUE(moved([&] { w.object("new"); }));
    EXPECT_FALSE(moved([&] { child.set_active(false); })) << "activity is read each frame, not rebuilt for";
    // Measured across both the call and the frame that frees the child, so either of them may move
    // the version.
    EXPECT_TRUE(moved([&] {
        child.destroy();
        w.frame();
    }));
}

} // namespace
