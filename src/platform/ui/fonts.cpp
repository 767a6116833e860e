/*
 * Loads two weights at two sizes into one font atlas and hands out the font closest to a wanted
 * size. Everything hangs on one function-local static, so the first call to either public function
 * does the loading and later calls reuse it. Missing files are logged and their slots filled from
 * what did load, which spares callers a null check for an absent weight.
 */
#include "platform/ui/fonts.h"

#include <filesystem>
#include <string>

#include "platform/engine/log.h"

namespace ui {

namespace {

constexpr float kSizes[] = {18.0f, 48.0f};

// Latin with its extensions, general punctuation (dashes, quotes, ellipsis), the euro sign
// and arrows: what our texts use.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2027,
                                0x20AC, 0x20AC, 0x2190, 0x2193, 0};

struct Fonts {
    ImFontAtlas atlas;
    ImFont* regular[2] = {nullptr, nullptr};
    ImFont* bold[2] = {nullptr, nullptr};

    Fonts() {
        load(kRegularFontFile, regular);
        load(kBoldFontFile, bold);
        if (!regular[0] && !bold[0]) {
            ImFont* fallback = atlas.AddFontDefault();
            regular[0] = regular[1] = bold[0] = bold[1] = fallback;
        } else {
            for (int i = 0; i < 2; ++i) {
                // With one weight missing, the other stands in at the same size, so bold text may
                // come out regular.
                if (!regular[i]) regular[i] = bold[i];
                if (!bold[i]) bold[i] = regular[i];
            }
        }
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        // Called for its effect: it makes ImGui build the atlas now. The returned pixels stay
        // owned by the atlas.
        atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    }

    void load(const char* file, ImFont* (&out)[2]) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            engine::log_error(std::string("UI font \"") + file + "\" is missing; using the built-in font");
            return;
        }
        for (int i = 0; i < 2; ++i) {
            ImFontConfig config;
            config.OversampleH = 2;
            config.OversampleV = 1;
            // ImGui keeps the pointer to the glyph ranges until the atlas is built, so that array
            // must not be a local.
            out[i] = atlas.AddFontFromFileTTF(file, kSizes[i], &config, kGlyphRanges);
        }
    }
};

Fonts& fonts() {
    static Fonts instance;
    return instance;
}

} // namespace

ImFontAtlas& font_atlas() { return fonts().atlas; }

ImFont* font_for(float pixel_size, bool bold) {
    ImFont* const* set = bold ? fonts().bold : fonts().regular;
    // The small font serves up to 18 x 1.2 = 21.6 pixels; 22 already uses the large one, scaled
    // down.
    return pixel_size <= kSizes[0] * 1.2f ? set[0] : set[1];
}

} // namespace ui
