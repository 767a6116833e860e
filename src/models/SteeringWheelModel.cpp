/*
 * Assembles the wheel from boxes and rods under one holder, on creation and again on each
 * rebuild() call. The scale field is read only there, so a change to it needs another rebuild.
 */
#include "models/SteeringWheelModel.h"

#include <cmath>
#include <string>

#include "models/ModelParts.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace pal = model_parts::palette;

void SteeringWheelModel::on_created() { rebuild(); }

void SteeringWheelModel::rebuild() {
    using namespace model_parts;
    engine::SceneObject& w = fresh_holder(object(), "SteeringWheel");
    constexpr int kSegments = 16;
    const float r = kRimRadius * scale;
    // A sixteenth of the circumference plus 8% so neighbouring boxes overlap: at scale 1 the arc
    // is about 0.079 and the box about 0.085.
    const float seg = 2.0f * engine::kPi * r / static_cast<float>(kSegments) * 1.08f;
    for (int k = 0; k < kSegments; ++k) {
        const float a = 2.0f * engine::kPi * static_cast<float>(k) / static_cast<float>(kSegments);
        // Each segment lies along the rim's tangent in the XZ plane.
        add_box(w, "Rim" + std::to_string(k), {r * std::cos(a), 0, r * std::sin(a)}, {0.035f, 0.035f, seg},
                pal::kBlack, {0, -a * engine::kRad2Deg, 0});
    }
    // A box of length r centred at r/2 reaches from the axis to the rim. The third spoke, at 270
    // degrees, points along -Z.
    for (float deg : {0.0f, 180.0f, 270.0f}) {
        const float a = deg * engine::kDeg2Rad;
        add_box(w, "Spoke", {r * 0.5f * std::cos(a), -0.01f, r * 0.5f * std::sin(a)}, {r, 0.02f, 0.04f},
                pal::kSteelDark, {0, -deg, 0});
    }
    add_rod(w, "Hub", {0, -0.01f, 0}, 0.09f * scale, 0.05f, pal::kSteelDark, false);
    add_rod(w, "Column", {0, -0.2f, 0}, 0.05f, 0.35f, pal::kSteelDark, false);
}

IRONCONVOY_COMPONENT(SteeringWheelModel) {
    type.field("scale", &SteeringWheelModel::scale).method("rebuild", &SteeringWheelModel::rebuild);
}
