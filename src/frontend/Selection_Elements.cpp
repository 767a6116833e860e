/*
 * Registers the record's members with reflection so that a scene file can fill them in by name; it
 * has no behaviour of its own.
 */
#include "frontend/Selection_Elements.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

IRONCONVOY_RECORD(Selection_Elements) {
    // The key strings are separate from the member pointers: renaming a C++ member needs just its
    // pointer changed, while a changed string registers the field under another name.
    type.field("LoadingScreen", &Selection_Elements::LoadingScreen)
        .field("Speed_Bar", &Selection_Elements::Speed_Bar)
        .field("Handling_Bar", &Selection_Elements::Handling_Bar)
        .field("Acceleration_Bar", &Selection_Elements::Acceleration_Bar)
        .field("InfoText", &Selection_Elements::InfoText)
        .field("InfoImage", &Selection_Elements::InfoImage)
        .field("RangeText", &Selection_Elements::RangeText)
        .field("AccuracyText", &Selection_Elements::AccuracyText)
        .field("DamageText", &Selection_Elements::DamageText)
        .field("PlayBtn", &Selection_Elements::PlayBtn)
        .field("NextBtn", &Selection_Elements::NextBtn)
        .field("PrevBtn", &Selection_Elements::PrevBtn)
        .field("backPanel", &Selection_Elements::backPanel);
}
