/*
 * Keeps the places of the touch buttons in the preference store as whole numbers and puts them in
 * force. The store is the source: a change is written there first, then apply_touch_places
 * rebuilds both live tables from defaults and stored values and passes them to the layouts.
 * held_inside runs on the way in and again on the way out, so a stored value outside the limits
 * can't reach the tables.
 */
#include "settings/TouchPlaces.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/device/preferences.h"
#include "platform/engine/engine.h"

namespace settings {

namespace {

// The name "Jump" and the part "X" give "Settings.Touch.Jump.X". Names must differ across both
// tables, or two buttons would share a stored position.
std::string key_of(const char* name, const char* part) { return "Settings.Touch." + std::string(name) + "." + part; }

// Rounds to the nearest, halves away from zero: 12.5 becomes 13.
int whole(float v) { return static_cast<int>(std::lround(v)); }

// The default is rounded as well, so a button never moved gets a whole-number place too.
float stored(device::PreferenceStore& store, const char* name, const char* part, float fallback) {
    return static_cast<float>(store.get_int(key_of(name, part), whole(fallback)));
}

void write(const shooter::TouchPlace& p) {
    device::preferences().set_ints({{key_of(p.name, "X"), whole(p.x)},
                                    {key_of(p.name, "Y"), whole(p.y)},
                                    {key_of(p.name, "Size"), whole(p.size)}});
}

void write(const DrivingTouchPlace& p) {
    device::preferences().set_ints({{key_of(p.name, "X"), whole(p.x)},
                                    {key_of(p.name, "Y"), whole(p.y)},
                                    {key_of(p.name, "W"), whole(p.width)},
                                    {key_of(p.name, "H"), whole(p.height)}});
}

} // namespace

// Size comes first, since the room left for x and y depends on it: a size of 100 allows x up to
// the reference width less 100. The largest size must not exceed either reference side, as
// std::clamp needs its lower bound to be no greater than its upper.
shooter::TouchPlace held_inside(shooter::TouchPlace place) {
    place.size = std::clamp(place.size, kTouchMinSize, kTouchMaxSize);
    place.x = std::clamp(place.x, 0.0f, kTouchReferenceWidth - place.size);
    place.y = std::clamp(place.y, 0.0f, kTouchReferenceHeight - place.size);
    return place;
}

DrivingTouchPlace held_inside(DrivingTouchPlace place) {
    place.width = std::clamp(place.width, kTouchMinSize, kTouchMaxSize);
    place.height = std::clamp(place.height, kTouchMinSize, kTouchMaxSize);
    place.x = std::clamp(place.x, 0.0f, kTouchReferenceWidth - place.width);
    place.y = std::clamp(place.y, 0.0f, kTouchReferenceHeight - place.height);
    return place;
}

// The index is only checked for range; the values are filed under place.name, so the caller must
// pass a place copied from that entry. An index out of range writes nothing.
void store_touch_place(int index, shooter::TouchPlace place) {
    if (index < 0 || index >= shooter::TouchLayout::kButtons) return;
    write(held_inside(place));
    apply_touch_places();
}

void store_driving_touch_place(int index, DrivingTouchPlace place) {
    if (index < 0 || index >= kDrivingTouchButtons) return;
    write(held_inside(place));
    apply_touch_places();
}

void apply_touch_places() {
    device::PreferenceStore& store = device::preferences();
    const auto& defaults = shooter::TouchLayout::default_places();
    auto& places = shooter::TouchLayout::places();
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Starts from the default, which supplies the name and label as well as the value for each
        // part not stored.
        shooter::TouchPlace p = defaults[i];
        p.x = stored(store, p.name, "X", p.x);
        p.y = stored(store, p.name, "Y", p.y);
        p.size = stored(store, p.name, "Size", p.size);
        places[i] = held_inside(p);
    }
    const DrivingTouchPlaces& driving_defaults = default_driving_touch_places();
    DrivingTouchPlaces& driving = driving_touch_places();
    for (std::size_t i = 0; i < driving.size(); ++i) {
        DrivingTouchPlace p = driving_defaults[i];
        p.x = stored(store, p.name, "X", p.x);
        p.y = stored(store, p.name, "Y", p.y);
        p.width = stored(store, p.name, "W", p.width);
        p.height = stored(store, p.name, "H", p.height);
        driving[i] = held_inside(p);
    }
    // Without a running engine the tables are still filled, and just the step that updates
    // existing layouts is skipped.
    if (engine::Engine* engine = engine::Engine::current())
        for (shooter::TouchLayout* layout : engine->find_components<shooter::TouchLayout>(true)) layout->apply_places();
    apply_driving_touch_places();
}

// Writes the defaults over the stored values rather than removing them, then applies them. The
// other page's stored places are read again but stay as they were.
void reset_touch_places(TouchPage page) {
    if (page == TouchPage::OnFoot)
        for (const shooter::TouchPlace& p : shooter::TouchLayout::default_places()) write(p);
    else
        for (const DrivingTouchPlace& p : default_driving_touch_places()) write(p);
    apply_touch_places();
}

void reset_touch_places() {
    reset_touch_places(TouchPage::OnFoot);
    reset_touch_places(TouchPage::Driving);
}

} // namespace settings
