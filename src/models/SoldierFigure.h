#pragma once
// A soldier built from primitives when created: boots, legs, a uniform of `uniform_color`,
// a vest, a helmet and a rifle, in one of four poses. He faces his object's forward, feet
// on its origin, about 1.8 m tall. Standing poses breathe; "walk" swings arms and legs on
// the spot. Motion runs on unscaled time, so a paused menu still lives.

#include <string>

#include "models/ModelParts.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

class SoldierFigure : public engine::Component {
public:
    engine::Color uniform_color = model_parts::palette::kOlive;
    std::string pose = "stand"; // "stand", "salute", "aim", "walk"; anything else stands (logged)

    void on_created() override;
    void on_frame() override;
    // Builds the parts anew from the fields (code that changes them after creation).
    void rebuild();

private:
    void build_leg(engine::SceneObject& holder, int side);
    void build_arm(engine::SceneObject& upper, int side);
    void build_rifle(engine::SceneObject& parent, engine::Vec3 position, engine::Vec3 euler);
    void set_arm(int side, engine::Vec3 shoulder_euler, engine::Vec3 elbow_euler);

    engine::Ref<engine::SceneObject> upper_body_;
    engine::Ref<engine::SceneObject> hips_[2];
    engine::Ref<engine::SceneObject> shoulders_[2];
    engine::Ref<engine::SceneObject> elbows_[2];
    float clock_ = 0.0f; // seconds, starts at a per-figure offset so a squad is not in step
    bool walking_ = false;
};
