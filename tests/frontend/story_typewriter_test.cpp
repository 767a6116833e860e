// The mission briefing typewriter: which text each level types, the pace of one frame plus
// the letter pause per character, and the "call" at the end.

#include <string>
#include <vector>

#include "frontend/TypeWriter.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/engine/engine.h"
#include "platform/ui/text.h"
#include "story_fixture.h"

namespace {

class StoryTypeWriter : public storytest::StoryTest {
protected:
    ui::Text* text = nullptr;

    TypeWriter* typewriter(int level, std::string message, float pause) {
        GameManager::Instance().CurrentLevel = level;
        engine::SceneObject& o = world.object("Briefing");
        text = o.add_component<ui::Text>();
        text->text = "left over from the scene";
        auto* t = o.add_component<TypeWriter>();
        t->message = std::move(message);
        t->letterPause = pause;
        return t;
    }
};

TEST_F(StoryTypeWriter, EachLevelTypesItsBriefingOrTheScenesMessage) {
    struct Case {
        int level;
        std::string typed;
    };
    const Case cases[] = {
        {0, "Fallback briefing."},
        {20, "Fallback briefing."},
        {1, "Alpha 1!!  This is your Driving Test pick some passeger and drop them in City so Let's Go."},
        // The two trailing spaces are typed too.
        {7, "OFFICER!! are going other City  but some enimies are in the Army Campu go shoot them and drop "
            "them other City by flying  "},
        {19, "Colonel!! Its your last war win or lose now in your hands. Do your best to save your Nation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        log.clear();
        TypeWriter* t = typewriter(c.level, "Fallback briefing.", 0.0f);
        // A zero pause still waits a frame: two frames a character.
        world.frames(2 * static_cast<int>(c.typed.size()) + 1, 0.02);
        EXPECT_EQ(text->text, c.typed);
        EXPECT_EQ(log.count("call"), 1);
        t->object().destroy();
        world.frame();
    }
}

// Each character is followed by one frame and then the letter pause of scaled time; the
// first one shows on the first frame, and "call" comes only after the last one's pause.
TEST_F(StoryTypeWriter, EachCharacterWaitsOneFramePlusTheLetterPause) {
    typewriter(0, "abc", 0.05f);
    constexpr double kFrame = 0.01;
    std::vector<double> shown_at; // scaled time at which the text reached each length
    double call_at = -1.0;
    for (int i = 0; i < 40; ++i) {
        world.frame(kFrame);
        if (i == 0) {
            EXPECT_EQ(text->text, "a"); // the first frame shows the first character
        }
        const double now = world.engine.time().time();
        while (shown_at.size() < text->text.size()) shown_at.push_back(now);
        if (call_at < 0.0 && log.count("call") == 1) call_at = now;
    }
    ASSERT_EQ(text->text, "abc");
    ASSERT_EQ(shown_at.size(), 3u);
    const double moments[] = {shown_at[0], shown_at[1], shown_at[2], call_at};
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        const double gap = moments[i] - moments[i - 1];
        // One frame, then at least 0.05 s on the frames' own grid.
        EXPECT_GE(gap, kFrame + 0.05 - 1e-6);
        EXPECT_LE(gap, 2 * kFrame + 0.05 + 1e-6);
    }
}

TEST_F(StoryTypeWriter, TheLetterPauseStandsStillWhileTheGameIsPaused) {
    typewriter(0, "ab", 0.05f);
    world.frame(0.01);
    world.engine.time().set_time_scale(0.0f);
    world.frames(30, 0.01);
    EXPECT_EQ(text->text, "a");
    world.engine.time().set_time_scale(1.0f);
    world.frames(10, 0.01);
    EXPECT_EQ(text->text, "ab");
}

TEST_F(StoryTypeWriter, AnEmptyMessageTypesNothingAndCallsAtOnce) {
    typewriter(0, "", 1.0f);
    world.frame();
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(log.count("call"), 1);
}

TEST_F(StoryTypeWriter, ClicksThroughASourceItAddsWhenTheObjectHasNone) {
    audio::register_clip("test/story_click", audio::make_clip("click", std::vector<float>(64, 0.1f), 22050));
    TypeWriter* t = typewriter(0, "ab", 0.05f);
    t->sound = engine::AssetPath{"test/story_click"};
    world.frame();
    auto* source = t->object().get_component<audio::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->play_on_awake);
    EXPECT_TRUE(source->is_playing());
}

} // namespace
