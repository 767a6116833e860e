// The text size reaches every text the UI draws: each retained text of every scene (its
// layout is made at the new size on the next frame, or, for a larger size, as large as its
// box allows where the full step would spill out of it), the immediate-mode GUI and the HUD.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <imgui.h>

#include "app/platform_systems.h"
#include "app/scene_catalogue.h"
#include "frontend/FrontEndSounds.h"
#include "platform/audio/synth_sounds.h"
#include "platform/device/application.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/hud_drawing.h"
#include "platform/ui/gui.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_system.h"
#include "scene_fixture.h"
#include "settings/Settings.h"
#include "support/display.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using settingstest::kAssets;

std::vector<std::string> scene_names() {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(kAssets / "scenes"))
        if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Height of the vertices added to `list` since `from`.
float height_since(const ImDrawList& list, int from) {
    float top = 1e9f, bottom = -1e9f;
    for (int i = from; i < list.VtxBuffer.Size; ++i) {
        top = std::min(top, list.VtxBuffer[i].pos.y);
        bottom = std::max(bottom, list.VtxBuffer[i].pos.y);
    }
    return bottom > top ? bottom - top : 0.0f;
}

// Draws one line through the immediate-mode GUI and one through the HUD's drawing, and
// measures how tall each came out.
class TextProbe : public engine::Component {
public:
    float gui_height = 0, hud_height = 0;
    void on_gui() override {
        ImDrawList* list = ui::UiSystem::current()->gui_draw_list();
        gui::Style style = gui::label_style();
        style.font_size = 60.0f;
        int from = list->VtxBuffer.Size;
        gui::label({10, 10, 400, 150}, "GUI", style);
        gui_height = height_since(*list, from);
        from = list->VtxBuffer.Size;
        shooter::hud::text({10, 200}, 60.0f, "HUD", engine::Color::white(), false);
        hud_height = height_since(*list, from);
    }
};

using TextSize = settingstest::ReturningPlayer;

} // namespace

IRONCONVOY_COMPONENT(TextProbe) {}

TEST_F(TextSize, EveryTextOfEverySceneIsLaidOutAtTheChosenSize) {
    for (const std::string& name : scene_names()) {
        SCOPED_TRACE(name);
        engine::VirtualClock clock;
        engine::Engine eng(&clock);
        app::PlatformSystems systems(eng, nullptr);
        UseGameScenes(eng);
        ASSERT_TRUE(eng.load_scene_now(name));
        auto frame = [&] {
            clock.advance(1.0 / 60.0);
            eng.run_frame();
        };
        for (int choice : {0, 2}) {
            settings::set(settings::keys::TextSize, 1);
            for (int i = 0; i < 3; ++i) frame();
            std::map<const ui::Text*, float> normal;
            for (ui::Text* t : eng.find_components<ui::Text>())
                if (const float size = ui::laid_out_size(t->layout_cache()); size > 0) normal[t] = size;
            settings::set(settings::keys::TextSize, choice);
            frame();
            const float scale = settings::text_scale_for(choice);
            int checked = 0, fitted = 0;
            for (ui::Text* t : eng.find_components<ui::Text>()) {
                auto before = normal.find(t);
                if (before == normal.end()) continue;
                const float got = ui::laid_out_size(t->layout_cache());
                if (t->layout_cache().fitted()) {
                    // Grown as far as its box allows: larger than before, short of the full step.
                    EXPECT_GT(scale, 1.0f) << "only a larger size is held to the box";
                    EXPECT_GT(got, before->second - 0.01f) << "\"" << t->text << "\" on " << t->object().name();
                    EXPECT_LT(got, before->second * scale) << "\"" << t->text << "\" on " << t->object().name();
                    ++fitted;
                } else {
                    EXPECT_NEAR(got, before->second * scale, 0.01f) << "\"" << t->text << "\" on " << t->object().name();
                }
                ++checked;
            }
            if (fitted > 0) std::printf("%s at %.2f: %d of %d texts held to their boxes\n", name.c_str(), scale, fitted, checked);
            bool has_text = false;
            for (ui::Text* t : eng.find_components<ui::Text>()) has_text |= !t->text.empty();
            if (has_text) {
                EXPECT_GT(checked, 0) << "no text was drawn";
            }
        }
        eng.reset_to_empty_scene("Shutdown");
    }
}

// The HUD draws only where something is shown, so this one runs with a (hidden) window.
TEST_F(TextSize, TheImmediateGuiAndTheHudDrawAtTheChosenSize) {
    render::Window window;
    TESTSUPPORT_NEEDS(testsupport::open_hidden_window(window, 640, 360));
    engine::VirtualClock clock;
    engine::Engine eng(&clock);
    app::PlatformSystems systems(eng, &window);
    TextProbe* probe = eng.active_scene().create_object("Probe").add_component<TextProbe>();
    auto heights = [&] {
        clock.advance(1.0 / 60.0);
        eng.run_frame();
        return std::pair{probe->gui_height, probe->hud_height};
    };
    settings::set(settings::keys::TextSize, 1);
    const auto [gui_normal, hud_normal] = heights();
    ASSERT_GT(gui_normal, 0);
    ASSERT_GT(hud_normal, 0);
    settings::set(settings::keys::TextSize, 2);
    const auto [gui_large, hud_large] = heights();
    EXPECT_NEAR(gui_large / gui_normal, 1.2f, 0.05f);
    EXPECT_NEAR(hud_large / hud_normal, 1.2f, 0.05f);
}
