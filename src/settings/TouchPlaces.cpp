#include "settings/TouchPlaces.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/device/preferences.h"
#include "platform/engine/engine.h"

namespace settings {

namespace {

std::string key_of(const shooter::TouchPlace& place, const char* part) {
    return "Settings.Touch." + std::string(place.name) + "." + part;
}

} // namespace

shooter::TouchPlace held_inside(shooter::TouchPlace place) {
    place.size = std::clamp(place.size, kTouchMinSize, kTouchMaxSize);
    place.x = std::clamp(place.x, 0.0f, kTouchReferenceWidth - place.size);
    place.y = std::clamp(place.y, 0.0f, kTouchReferenceHeight - place.size);
    return place;
}

void store_touch_place(int index, shooter::TouchPlace place) {
    if (index < 0 || index >= shooter::TouchLayout::kButtons) return;
    place = held_inside(place);
    device::preferences().set_ints({{key_of(place, "X"), static_cast<int>(std::lround(place.x))},
                                    {key_of(place, "Y"), static_cast<int>(std::lround(place.y))},
                                    {key_of(place, "Size"), static_cast<int>(std::lround(place.size))}});
    apply_touch_places();
}

void apply_touch_places() {
    const auto& defaults = shooter::TouchLayout::default_places();
    auto& places = shooter::TouchLayout::places();
    device::PreferenceStore& store = device::preferences();
    for (std::size_t i = 0; i < places.size(); ++i) {
        shooter::TouchPlace p = defaults[i];
        p.x = static_cast<float>(store.get_int(key_of(p, "X"), static_cast<int>(p.x)));
        p.y = static_cast<float>(store.get_int(key_of(p, "Y"), static_cast<int>(p.y)));
        p.size = static_cast<float>(store.get_int(key_of(p, "Size"), static_cast<int>(p.size)));
        places[i] = held_inside(p);
    }
    if (engine::Engine* engine = engine::Engine::current())
        for (shooter::TouchLayout* layout : engine->find_components<shooter::TouchLayout>(true)) layout->apply_places();
}

void reset_touch_places() {
    for (const shooter::TouchPlace& p : shooter::TouchLayout::default_places())
        device::preferences().set_ints({{key_of(p, "X"), static_cast<int>(p.x)},
                                        {key_of(p, "Y"), static_cast<int>(p.y)},
                                        {key_of(p, "Size"), static_cast<int>(p.size)}});
    apply_touch_places();
}

} // namespace settings
