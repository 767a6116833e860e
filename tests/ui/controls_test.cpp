// Buttons bound in a scene file, slider drags, image fill and text measuring.

#include <nlohmann/json.hpp>

#include "platform/engine/reflection.h"
#include "platform/engine/scene_file.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_layout.h"
#include "ui/ui_fixture.h"

namespace {

using engine::Vec2;

// Exercises controls both inside a running engine and as bare values. The button and slider tests
// use the fixture: one loads a scene from JSON, runs a frame and taps, the other sends pointer
// events straight to the UI and reads the slider back after each. The image and text tests need
// neither world nor canvas, so they build the object or call the layout function directly.
class ControlsTest : public uitest::UiTest {};

// What a scene's controller offers its buttons.
class ShopProbe : public engine::Component {
public:
    // Arguments in the order of the calls, so one comparison checks both their values and their
    // sequence.
    std::vector<int> bought;
    int opened = 0;
    void BuyGun(int index) { bought.push_back(index); }
    void OpenShop() { ++opened; }
};
// The scene JSON refers to the component and its methods by string, so the spellings here must
// match the ones in the test's document.
IRONCONVOY_COMPONENT(ShopProbe) {
    type.method("BuyGun", &ShopProbe::BuyGun).method("OpenShop", &ShopProbe::OpenShop);
}

TEST_F(ControlsTest, AButtonFromASceneFileCallsItsHandlersInOrderWithTheirArguments) {
    auto doc = nlohmann::json::parse(R"({ "objects": [
      { "id": "shop", "components": [ { "type": "ShopProbe" } ] },
      { "id": "canvas", "components": [ { "type": "Canvas" } ] },
      { "id": "buy", "parent": "canvas", "components": [
          { "type": "RectTransform", "fields": { "size_delta": [300, 80] } },
          { "type": "Image", "fields": { "color": "#3366CC" } },
          { "type": "Button", "fields": { "on_click": [
              { "target": "shop", "method": "BuyGun", "arg": 2 },
              { "target": "shop", "method": "OpenShop" },
              { "target": "shop", "method": "BuyGun", "arg": 5 } ] } } ] } ] })");
    engine::SceneFileLoad load = engine::load_scene_json(world.scene(), doc, "UiButtons.json");
    ASSERT_TRUE(load.loaded);
    EXPECT_EQ(load.problems, 0);
    world.frame();

    auto* shop = world.engine.find("shop")->get_component<ShopProbe>();
    EXPECT_TRUE(ui::tap(*world.engine.find("buy")));
    EXPECT_EQ(shop->bought, (std::vector<int>{2, 5}));
    EXPECT_EQ(shop->opened, 1);

    // The flag is read at tap time: the handlers stay bound, yet none runs and opened keeps its 1.
    world.engine.find("buy")->get_component<ui::Button>()->interactable = false;
    EXPECT_FALSE(ui::tap(*world.engine.find("buy")));
    EXPECT_EQ(shop->opened, 1);
}

TEST_F(ControlsTest, DraggingASliderFollowsThePointerWithinItsRange) {
    ui::Canvas* cv = canvas();
    // 420 wide with a 20 wide handle: the handle centre runs over x 440..840.
    engine::SceneObject& o = element(cv->object(), "volume", {0.5f, 0.5f}, {420, 30});
    auto* slider = o.add_component<ui::Slider>();
    slider->min_value = 0;
    slider->max_value = 10;

    // The slider is centred at (640, 360), so 540 lies 100 px along the 400 px travel: a quarter
    // of 0..10 is 2.5.
    ui.pointer_event({540, 360}, true);
    EXPECT_NEAR(slider->value, 2.5f, 1e-4f);
    ui.pointer_event({740, 300}, true); // leaving the rect keeps dragging
    EXPECT_NEAR(slider->value, 7.5f, 1e-4f);
    ui.pointer_event({2000, 300}, true);
    EXPECT_EQ(slider->value, 10.0f);
    ui.pointer_event({2000, 300}, false);
    // The earlier drag ended with the release above, so this press would have to start a new one,
    // and x 200 is left of the slider.
    ui.pointer_event({200, 300}, true); // a press elsewhere moves nothing
    EXPECT_EQ(slider->value, 10.0f);
    ui.pointer_event({200, 300}, false);

    slider->whole_numbers = true;
    // 116 of 400 px gives 2.9, which whole_numbers rounds to 3.
    ui.pointer_event({556, 360}, true);
    EXPECT_EQ(slider->value, 3.0f);
    ui.pointer_event({556, 360}, false);

    slider->interactable = false;
    // x 440 is the low end of the travel and would set 0 if the slider still listened.
    ui.pointer_event({440, 360}, true);
    EXPECT_EQ(slider->value, 3.0f);
}

// The range is kept in two places: the setter clamps what it stores, and effective_fill clamps
// what it reads, because the public field can be written past the setter.
TEST(ImageFill, TheFillAmountIsHeldBetweenZeroAndOne) {
    ui::Image image;
    image.image_type = ui::ImageType::Filled;
    image.set_fill_amount(1.5f);
    EXPECT_EQ(image.fill_amount, 1.0f);
    image.set_fill_amount(-0.2f);
    EXPECT_EQ(image.fill_amount, 0.0f);
    image.fill_amount = 3.0f; // as a scene file may set it
    EXPECT_EQ(image.effective_fill(), 1.0f);
    image.fill_amount = 0.25f;
    EXPECT_EQ(image.effective_fill(), 0.25f);
    image.image_type = ui::ImageType::Simple; // only filled images draw in part
    EXPECT_EQ(image.effective_fill(), 1.0f);
}

TEST(TextLayout, WrapsAtWordsToFitTheWidth) {
    const char* text = "Destroy the convoy before it reaches the bridge";
    // A width of 0 turns wrapping off, which gives the natural width to derive the narrow one
    // from.
    ui::TextLayout one_line = ui::layout_text(text, 20, false, 0);
    ASSERT_EQ(one_line.lines.size(), 1u);
    float full = one_line.width;

    ui::TextLayout narrow = ui::layout_text(text, 20, false, full / 2.5f);
    // Two lines could hold at most 0.8 of the full width, and a break saves no more than a space,
    // so a third is needed.
    EXPECT_GE(narrow.lines.size(), 3u);
    for (const ui::TextLine& line : narrow.lines) {
        EXPECT_LE(line.width, full / 2.5f);
        EXPECT_NE(line.text.front(), ' ');
        EXPECT_NE(line.text.back(), ' ');
    }
    EXPECT_FLOAT_EQ(narrow.height, narrow.line_height * static_cast<float>(narrow.lines.size()));

    // Explicit breaks, UTF-8 and a width too small for a single word.
    EXPECT_EQ(ui::layout_text("Level 1\nÜberfall – 3 km", 20, true, 0).lines.size(), 2u);
    // No glyph fits in 1 px, so each line takes one character. Ü is two bytes in UTF-8; splitting
    // by bytes would give five lines and a broken first one.
    ui::TextLayout squeezed = ui::layout_text("Ünit", 20, false, 1.0f);
    EXPECT_EQ(squeezed.lines.size(), 4u);
    EXPECT_EQ(squeezed.lines[0].text, "Ü");
    // Bigger text is wider.
    EXPECT_GT(ui::layout_text(text, 40, false, 0).width, full * 1.9f);
}

} // namespace
