// Skid marks, bump values and crash sounds.

#include <array>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/synth.h"
#include "platform/physics/collision.h"
#include "platform/physics/colliders.h"
#include "platform/render/particle_emitter.h"
#include "vehicles/collisionSound.h"
#include "vehicles/skidMarks.h"
#include "vehicles/vehicle_fixture.h"

namespace {

using engine::Vec3;
using vehicletest::Vehicle;

// A wheel marks when its sideways slip reaches the threshold in either direction, or when a rear
// wheel on the ground turns slower than the rpm limit under throttle. The slip limit is inclusive
// and the rpm limit is not: 5.5 marks and 5.49 does not, 149 marks and 150 does not. Rpm counts by
// size, so -149 marks while -400 does not.
TEST(SkidMarks, WhichWheelsMarkTheGround) {
    struct Case {
        const char* name;
        float slip, rpm, vertical;
        bool rear, on_collider, marks;
    };
    const Case cases[] = {
        {"sideways slip exactly at the threshold", 5.5f, 900, 0, false, true, true},
        {"sideways slip just under it", 5.49f, 900, 0, false, true, false},
        {"sliding the other way", -6.0f, 900, 0, false, true, true},
        {"front wheel at pull-away", 0.0f, 20, 1, false, true, false},
        {"rear wheel spinning at pull-away", 0.0f, 149, 1, true, true, true},
        {"rear wheel at 150 rpm", 0.0f, 150, 1, true, true, false},
        {"rear wheel without throttle", 0.0f, 20, 0, true, true, false},
        {"rear wheel in the air", 0.0f, 20, 1, true, false, false},
        {"rear wheel rolling backwards fast under throttle", 0.0f, -400, 1, true, true, false},
        {"rear wheel rolling backwards slowly under throttle", 0.0f, -149, 1, true, true, true},
    };
    // The last two arguments are the slip threshold and the rpm limit that the rows are built
    // around.
    for (const Case& c : cases)
        EXPECT_EQ(skidMarks::marks_ground(c.slip, c.rpm, c.vertical, c.rear, c.on_collider, 5.5f, 150.0f), c.marks)
            << c.name;
}

// A wheel's skidMarks fed with hand-made contacts.
struct MarkingWheel : Vehicle {
    skidMarks* marks = nullptr;
    physics::BoxCollider* ground = nullptr;
    MarkingWheel() : Vehicle(false) {
        marks = wheels[3]->object().add_component<skidMarks>();
        marks->car1 = drive;
        marks->rear = true;
        engine::SceneObject& mat = object("skid material");
        // An inactive object that only holds the renderer skidMaterial points to.
        mat.set_active(false);
        marks->skidMaterial = mat.add_component<render::MeshRenderer>();
        ground = object("ground").add_component<physics::BoxCollider>();
        // The component's fields are filled in by now, so this first frame can start it before the
        // tests call step by hand.
        frame();
        drive->controlled = false; // the test feeds the contacts; frames only pass time
    }
    // The load is the same by default from one contact to the next, so tests about marks see no
    // load drop and therefore no bump.
    physics::WheelHit contact(Vec3 point, float sideways_slip, float load = 3000.0f) const {
        physics::WheelHit h;
        h.point = point;
        h.sideways_slip = sideways_slip;
        h.force = load;
        h.collider = ground;
        return h;
    }
    // The other three arguments stay fixed, so only the contact differs from one step to the next.
    void step(const physics::WheelHit& h) { marks->step(h, 600.0f, 0.0f, 10.0f); }
    // Corners 0 and 1 are the edge where a quad starts, 2 and 3 the edge where it ends. They run
    // around the outline, so corner 3 of one quad meets corner 0 of the next, and corner 2 meets
    // corner 1.
    std::array<Vec3, 4> corners(int i) const { return marks->marks().quad(i); }
};

TEST(SkidMarks, QuadsJoinEdgeToEdgeAndVanishAfterFiveSeconds) {
    MarkingWheel w;
    const Vec3 p0{1, 0, 2}, p1{1, 0, 2.5f};
    w.step(w.contact(p0, 7.0f));
    ASSERT_EQ(w.marks->marks().live_count(), 1);
    EXPECT_TRUE(w.marks->skid);
    // The first quad has no length: it only opens the chain at the contact's edge.
    const auto first = w.corners(0);
    // The edges lie 0.2 to either side of the contact, turned with the wheel, which makes a mark
    // 0.4 wide. It is raised by 0.01 above the contact point.
    const Vec3 a0 = p0 + w.wheels[3]->transform().rotation() * Vec3{-0.2f, 0.01f, 0};
    const Vec3 b0 = p0 + w.wheels[3]->transform().rotation() * Vec3{0.2f, 0.01f, 0};
    EXPECT_NEAR(engine::distance(first[0], b0), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::distance(first[1], a0), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::distance(first[2], a0), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::distance(first[3], b0), 0.0f, 1e-5f);

    w.step(w.contact(p1, 7.0f));
    ASSERT_EQ(w.marks->marks().live_count(), 2);
    const auto second = w.corners(1);
    // It starts at the first quad's trailing edge and ends at the new contact's edge.
    EXPECT_NEAR(engine::distance(second[0], first[3]), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::distance(second[1], first[2]), 0.0f, 1e-5f);
    EXPECT_NEAR(second[2].z, 2.5f, 1e-5f);
    EXPECT_NEAR(second[3].z, 2.5f, 1e-5f);
    const auto uv = w.marks->marks().quad_uvs(1);
    EXPECT_EQ(uv[0].x, 1.0f); // U across the mark, V along it
    EXPECT_EQ(uv[2].y, 1.0f);

    // A frame without sliding closes the chain: the next mark starts afresh.
    w.step(w.contact(p1, 0.0f));
    EXPECT_FALSE(w.marks->chain_open());
    EXPECT_FALSE(w.marks->skid);

    // Both marks are still there after 4.8 seconds and gone after 5.2. Frames only pass time while
    // the vehicle is not controlled, so a step without slip follows each wait before the marks are
    // counted. Closing the chain removes nothing by itself.
    w.run(4.8);
    w.step(w.contact(p1, 0.0f));
    EXPECT_EQ(w.marks->marks().live_count(), 2);
    w.run(0.4);
    w.step(w.contact(p1, 0.0f));
    EXPECT_EQ(w.marks->marks().live_count(), 0);
    EXPECT_EQ(w.marks->marks().visible_chunks(), 0); // hidden, kept for the next marks
    EXPECT_TRUE(w.engine.find("Marks") == nullptr);
}

TEST(SkidMarks, AFullPoolRecyclesTheOldestMark) {
    MarkingWheel w;
    // Each contact adds one quad, the first one included, so five more than the capacity push out
    // the five oldest. The last contact has index capacity + 4.
    for (int i = 0; i < SkidMarkPool::kCapacity + 5; ++i)
        w.step(w.contact({0, 0, 0.05f * static_cast<float>(i)}, 7.0f));
    EXPECT_EQ(w.marks->marks().live_count(), SkidMarkPool::kCapacity);
    // Oldest first: the newest quad ends at the last contact.
    const auto newest = w.corners(SkidMarkPool::kCapacity - 1);
    EXPECT_NEAR(newest[2].z, 0.05f * static_cast<float>(SkidMarkPool::kCapacity + 4), 1e-4f);
}

TEST(SkidMarks, NothingWhileTheVehicleIsNotDriven) {
    MarkingWheel w;
    // The slip limit is inclusive, so with a threshold of 0 even a wheel without slip qualifies.
    // Only the controlled flag can then hold the marks back.
    w.marks->skidAt = 0.0f; // would mark every frame, airborne or not
    w.frames(3);
    EXPECT_EQ(w.marks->marks().live_count(), 0);
    w.drive->controlled = true;
    w.frames(3);
    // One mark for each controlled frame. Dropping control afterwards adds none and leaves these
    // three in place.
    EXPECT_EQ(w.marks->marks().live_count(), 3);
    w.drive->controlled = false;
    w.frames(3);
    EXPECT_EQ(w.marks->marks().live_count(), 3);
}

// A bump is a fall in load between two contacts in a row. Its pitch is the drop's place between
// 4000 and 18000: (11000 - 4000) / 14000 = 0.5. A drop of 20000 is clamped to pitch 1.
TEST(SkidMarks, BumpValuesFromASuddenLoadDrop) {
    struct Case {
        float before, after;
        bool bump;
        float pitch, volume;
    };
    const Case cases[] = {
        {15000, 4000, true, 0.5f, 0.4f},     // a drop of 11000: halfway between 4000 and 18000
        {20000, 0, true, 1.0f, 0.6f},        // beyond the maximum: clamped
        {5000, 4000, false, 0.0f, 0.0f},     // a small drop
        {4000, 15000, false, 0.0f, 0.0f},    // the load rises
    };
    for (const Case& c : cases) {
        MarkingWheel w;
        // The first contact only sets the load that the second is compared with. Each row has a
        // new wheel, so the rows without a bump still show pitch and volume at zero.
        w.step(w.contact({}, 0.0f, c.before));
        w.step(w.contact({}, 0.0f, c.after));
        EXPECT_EQ(w.marks->bump, c.bump) << c.before << " -> " << c.after;
        EXPECT_NEAR(w.marks->bumpPitch, c.pitch, 1e-5f);
        EXPECT_NEAR(w.marks->bumpVolume, c.volume, 1e-5f);
    }
    // No bump keeps the last values.
    MarkingWheel w;
    w.step(w.contact({}, 0.0f, 15000));
    w.step(w.contact({}, 0.0f, 4000));
    // The load rises here, which clears the bump flag, while the pitch of the earlier drop stays.
    w.step(w.contact({}, 0.0f, 9000));
    EXPECT_FALSE(w.marks->bump);
    EXPECT_NEAR(w.marks->bumpPitch, 0.5f, 1e-5f);
}

// Here the contacts come from the physics and not from the test, so the vehicle has to be
// controlled and driven up to speed first.
TEST(SkidMarks, AHandBrakeTurnOnTheFloorLaysMarksAndSmokes) {
    Vehicle v;
    skidMarks* rear = v.wheels[3]->object().add_component<skidMarks>();
    rear->car1 = v.drive;
    rear->rear = true;
    engine::SceneObject& mat = v.object("skid material");
    mat.set_active(false);
    rear->skidMaterial = mat.add_component<render::MeshRenderer>();
    engine::SceneObject& smoke = v.child("smoke", {0.9f, -0.5f, -1.4f});
    // Emission starts switched off, so finding it on at the end shows that the skid turned it on.
    smoke.add_component<render::ParticleEmitter>()->emission_enabled = false;
    rear->skidSmoke = &smoke;
    input::set_scripted_axis("Vertical", 1.0f);
    // Six seconds outlast a mark's five, so marks from a rear wheel spinning in the first moments
    // of pull-away have expired before the count.
    v.run(6.0);
    EXPECT_EQ(rear->marks().live_count(), 0); // rolling straight leaves nothing
    input::set_scripted_axis("Horizontal", 1.0f);
    input::set_scripted_button("Jump", true);
    // One second of full steering with the hand brake on, in steps of 1/60 s.
    v.frames(60, 1.0 / 60.0);
    EXPECT_GT(rear->marks().live_count(), 5);
    EXPECT_TRUE(smoke.get_component<render::ParticleEmitter>()->emission_enabled);
}

// A vehicle body with collisionSound and two clip sets told apart by name.
struct Crashing : Vehicle {
    collisionSound* sound = nullptr;
    engine::SceneObject* wall = nullptr;
    engine::SceneObject* own_part = nullptr;
    Crashing() : Vehicle(false) {
        // The clips are registered before the component that names their paths is added and
        // started. The names "medium" and "heavy" belong to the clips themselves and are what
        // playing() returns.
        audio::register_clip("test/medium", audio::synth::to_clip(audio::synth::tone(440, 0.1f), "medium"));
        audio::register_clip("test/heavy", audio::synth::to_clip(audio::synth::tone(220, 0.1f), "heavy"));
        sound = body_object->add_component<collisionSound>();
        sound->middleSound = {engine::AssetPath{"test/medium"}};
        sound->greatSound = {engine::AssetPath{"test/heavy"}};
        wall = &box("wall", {0, 0, 30}, {5, 5, 1});
        // Made a child of the body, so a hit on it is the vehicle touching itself.
        own_part = &box("bumper", {0, 0, 2.2f}, {1.8f, 0.3f, 0.3f}, 0, body_object);
        frames(2);
    }
    // The clip library is shared and not part of the fixture, so it is emptied here to keep these
    // clips out of later tests.
    ~Crashing() { audio::clear_clip_library(); }
    // A collision of `contacts` points with `other` at `speed` m/s head on.
    void hit(engine::SceneObject& other, int contacts, float speed) {
        // Needs at least one contact, because the collision takes its collider from the first
        // point.
        std::vector<physics::ContactPoint> points(static_cast<std::size_t>(contacts));
        for (auto& p : points) {
            p.this_collider = body_object->get_component<physics::Collider>();
            p.other_collider = other.get_component<physics::Collider>();
        }
        physics::Collision c;
        c.relative_velocity = {0, 0, speed};
        c.collider = points[0].other_collider;
        c.contacts = points;
        sound->on_collision_begin(c);
    }
    // Frames until the sum is sampled (at most three); the sampled impact.
    float sample() {
        // Impacts are gathered first and sampled in a later frame. The loop stops at the first
        // frame that shows one, and the result is 0 if three frames bring none.
        for (int i = 0; i < 3; ++i) {
            frame(0.05);
            if (sound->impact_speed() > 0.0f) break;
        }
        return sound->impact_speed();
    }
    // Tells which clip is set on the source, or an empty string without one; it does not ask
    // whether the sound is still running.
    std::string playing() const { return sound->colAudio->clip ? sound->colAudio->clip->name() : ""; }
};

// Impacts strictly between 20 and 100 play the medium clip at a volume of 0.4 + (impact - 20) /
// 80: 30 gives 0.525 and 90 gives 1.275, so the volume may exceed 1. Above 100 the heavy clip
// plays at 1. At exactly 20 or 100 nothing plays and the volume stays at 1.
TEST(CollisionSound, SampledImpactsChooseTheClipAndItsVolume) {
    struct Case {
        const char* name;
        int collisions, contacts;
        float speed, impact;
        const char* clip; // "" for none played
        float volume;
    };
    const Case cases[] = {
        {"one contact at 30 m/s", 1, 1, 30, 30, "medium", 0.525f},
        {"two contacts weigh three times", 1, 2, 30, 90, "medium", 1.275f},
        {"two collisions add up", 2, 1, 15, 30, "medium", 0.525f},
        {"exactly the heavy threshold plays nothing", 1, 1, 100, 100, "", 1.0f},
        {"just over it is heavy at full volume", 1, 1, 100.5f, 100.5f, "heavy", 1.0f},
        {"at the medium threshold nothing", 1, 1, 20, 20, "", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Crashing w;
        ASSERT_TRUE(w.sound->colAudio);
        w.sound->colAudio->clip = nullptr; // so "nothing played" shows
        // The hits all land before the sample is taken, so two at 15 m/s count as one impact of
        // 30.
        for (int i = 0; i < c.collisions; ++i) w.hit(*w.wall, c.contacts, c.speed);
        EXPECT_NEAR(w.sample(), c.impact, 1e-3f);
        EXPECT_EQ(w.playing(), c.clip);
        EXPECT_NEAR(w.sound->colAudio->volume, c.volume, 1e-4f);
    }
}

TEST(CollisionSound, OwnPartsAndWheelsNeverCount) {
    Crashing w;
    w.hit(*w.own_part, 3, 80);
    engine::SceneObject& other_wheel = w.object("other wheel");
    // The box gives the contact a collider to name, while the wheel collider on the same object is
    // what marks it as a wheel.
    other_wheel.add_component<physics::BoxCollider>();
    other_wheel.add_component<physics::WheelCollider>();
    w.hit(other_wheel, 2, 80);
    // Checked before sampling: these hits must never enter the sum, not merely fail to make a
    // sound.
    EXPECT_EQ(w.sound->pending_impact(), Vec3{});
    w.sample();
    EXPECT_FLOAT_EQ(w.sound->impact_speed(), 0.0f);
}

TEST(CollisionSound, ARealCrashIntoAWallSounds) {
    Vehicle v;
    auto* sound = v.body_object->add_component<collisionSound>();
    v.box("wall", {0, 1.5f, 14}, {8, 3, 1});
    input::set_scripted_axis("Vertical", 1.0f);
    float loudest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        v.frame(0.05);
        // The highest value is kept because the impact is a momentary reading that may have
        // dropped again by the last frame.
        loudest = std::max(loudest, sound->impact_speed());
    }
    // Getting past z 10 shows that the vehicle reached the wall centred at z 14, so a quiet result
    // could not be blamed on a short drive.
    EXPECT_GT(v.body_object->transform().position().z, 10.0f) << v.body->velocity().z;
    EXPECT_GT(loudest, sound->middleDamage);
}

} // namespace
