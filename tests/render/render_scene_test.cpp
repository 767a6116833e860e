// Pixels of a rendered frame: the clear colour around, the lit box in the middle, and what
// light, fog, colour properties, layers and several cameras change.

#include <stb_image.h>

#include "gl_fixture.h"
#include "support/temp_dir.h"

namespace rendertest {
namespace {

using engine::Color;

TEST_F(GlScene, ClearColourAtTheCornersAndTheLitBoxInTheMiddle) {
    render::Image image = frame();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_TRUE(near_color(image.pixel(x, y), kClear)) << x << "," << y << " " << image.pixel(x, y);
    Color lit = image.pixel(kWidth / 2, kHeight / 2);

    light->intensity = 0.0f; // ambient only
    Color ambient = frame().pixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(brightness(ambient), 0.2f, 0.03f) << ambient;
    // The face towards the camera faces the light too: fully lit, far above ambient.
    EXPECT_GT(brightness(lit), 0.9f) << lit;
}

TEST_F(GlScene, ColourPropertiesTintTheSurface) {
    box->material()->set_color("_Color", Color::red());
    Color red = frame().pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(red.r, 0.9f) << red;
    EXPECT_LT(red.g, 0.3f) << red;

    box->material()->set_color("_TintColor", {0.5f, 0.5f, 0.5f, 1.0f});
    Color tinted = frame().pixel(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(tinted.r, 0.6f, 0.05f) << tinted; // 0.5 * (ambient 0.2 + light 1)
}

TEST_F(GlScene, FogFadesDistantSurfacesToTheFogColour) {
    auto& fog = render::RenderSettings::current();
    fog.fog = true;
    fog.fog_color = {1.0f, 0.0f, 1.0f, 1.0f};
    fog.fog_mode = render::FogMode::Linear;
    fog.fog_start = 1.0f;
    fog.fog_end = 3.0f; // the box face is 4.5 away: all fog
    EXPECT_TRUE(near_color(frame().pixel(kWidth / 2, kHeight / 2), fog.fog_color));

    fog.fog_start = 50.0f;
    fog.fog_end = 100.0f; // well inside the clear range
    EXPECT_GT(brightness(frame().pixel(kWidth / 2, kHeight / 2)), 0.9f);
}

TEST_F(GlScene, PositiveXIsOnTheRightOfTheScreenAndUpIsUp) {
    box->transform().set_position({1.5f, 1.0f, 0.0f});
    render::Image image = frame();
    // The box centre projects to the right of and above the middle (rows count from the top).
    engine::Vec3 screen = camera->world_to_screen_point({1.5f, 1.0f, -0.5f}, kWidth, kHeight);
    int px = static_cast<int>(screen.x), py = kHeight - 1 - static_cast<int>(screen.y);
    EXPECT_GT(px, kWidth / 2);
    EXPECT_LT(py, kHeight / 2);
    EXPECT_FALSE(near_color(image.pixel(px, py), kClear)) << image.pixel(px, py);
    EXPECT_TRUE(near_color(image.pixel(kWidth - 1 - px, kHeight - 1 - py), kClear)); // mirrored spot: empty
}

TEST_F(GlScene, SurfacesOutsideTheViewAreSkipped) {
    for (bool batchable : {true, false}) {
        box->batchable = batchable;
        box->transform().set_position({0, 0, -10}); // behind the camera
        frame();
        EXPECT_EQ(system->last_frame_stats().culled, 1) << batchable;
        EXPECT_EQ(system->last_frame_stats().draw_calls, 0) << batchable;
        box->transform().set_position({3.3f, 0, 0}); // just inside the right edge
        frame();
        EXPECT_EQ(system->last_frame_stats().culled, 0) << batchable;
        EXPECT_EQ(system->last_frame_stats().draw_calls, 1) << batchable;
    }
}

TEST_F(GlScene, CamerasRenderByDepthIntoTheirViewportsAndMasks) {
    box->object().set_layer(3);
    auto& second = scene().create_object("Overlay Camera");
    second.transform().set_position({0, 0, -5});
    auto* overlay = second.add_component<render::Camera>();
    overlay->depth = 1; // after the main camera: its clear wins on the right half
    overlay->viewport_x = 0.5f;
    overlay->viewport_width = 0.5f;
    overlay->background_color = {1, 1, 0, 1};
    overlay->culling_mask = ~(1 << 3); // does not see the box's layer

    render::Image image = frame();
    EXPECT_TRUE(near_color(image.pixel(2, 2), kClear));
    EXPECT_TRUE(near_color(image.pixel(kWidth - 3, 2), overlay->background_color));
    // The box straddles the middle: the main camera's left half shows it, the overlay's
    // right half does not.
    EXPECT_GT(brightness(image.pixel(kWidth / 2 - 4, kHeight / 2)), 0.9f);
    EXPECT_TRUE(near_color(image.pixel(kWidth / 2 + 4, kHeight / 2), overlay->background_color));
    EXPECT_EQ(system->last_frame_stats().cameras, 2);

    // Clearing depth only keeps what the main camera drew; nothing keeps even that.
    for (render::ClearFlags flags : {render::ClearFlags::Depth, render::ClearFlags::Nothing}) {
        overlay->clear_flags = flags;
        image = frame();
        EXPECT_TRUE(near_color(image.pixel(kWidth - 3, 2), kClear));
        EXPECT_GT(brightness(image.pixel(kWidth / 2 + 4, kHeight / 2)), 0.9f);
    }
}

TEST_F(GlScene, ScreenshotWritesAPngOfTheFrame) {
    testsupport::TempDir dir;
    frame();
    auto path = dir.path() / "shots" / "frame.png";
    ASSERT_TRUE(render::save_screenshot(path));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // Top-left is the clear colour; the centre the bright box (flipped the right way).
    EXPECT_NEAR(data[0], 0, 8);
    EXPECT_NEAR(data[2], 255, 8);
    std::size_t centre = (static_cast<std::size_t>(h / 2) * w + w / 2) * 4;
    EXPECT_GT(data[centre], 220);
    stbi_image_free(data);
}

} // namespace
} // namespace rendertest
