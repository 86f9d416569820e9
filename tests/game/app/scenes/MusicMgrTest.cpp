/*
 * Checks that music and effects reach the audio engine only when the matching switch in USER_DATA
 * is on, and that volumes given in percent arrive as fractions. A recording engine stands in for
 * real sound and writes each request as a line of text, which the tests compare in order. The
 * engine and USER_DATA are shared by the whole program, so the fixture sets both up before a test
 * and detaches the engine after it.
 */
#include <gtest/gtest.h>

#include "app/scenes/GameConfig.h"
#include "app/scenes/MusicMgr.h"
#include "app/scenes/UserData.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "support/TestSupport.h"

namespace {

class MusicMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        USER_DATA = UserData();
        USER_DATA.init();
        setAudioEngine(&audio);
    }
    // The engine is a member of the fixture and dies with it, so the global pointer must be
    // cleared first.
    void TearDown() override { setAudioEngine(nullptr); }
    using Log = std::vector<std::string>;

    testsupport::ScratchWritable dir;
    engine::RecordingAudioEngine audio;
};

TEST_F(MusicMgrTest, TheSwitchesGateMusicAndEffectsAndTwoCountsAsOn) {
    const struct {
        int music, effects;
        Log heard;
    } table[] = {
        {1, 1, {"music res/music/main.mp3 loop", "effect res/music/btn.mp3"}},
        {2, 2, {"music res/music/main.mp3 loop", "effect res/music/btn.mp3"}},
        {0, 1, {"effect res/music/btn.mp3"}},
        {1, 0, {"music res/music/main.mp3 loop"}},
        {-1, -1, {}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::to_string(row.music) + "/" + std::to_string(row.effects));
        audio.clearLog();
        USER_DATA.setBgMusic(row.music);
        USER_DATA.setEffMusic(row.effects);
        play_music(AllMusic::main);
        play_effect();
        EXPECT_EQ(audio.getLog(), row.heard);
    }
}

// The switch is read when a track starts, not while it plays. The second play_music is refused and
// logs nothing, and draw goes on until stop_music.
TEST_F(MusicMgrTest, AStoppedSwitchLeavesAPlayingTrackUntilStopMusic) {
    play_music(AllMusic::draw, true);
    USER_DATA.setBgMusic(0);
    play_music(AllMusic::main);
    EXPECT_EQ(audio.getMusic(), "res/music/draw.mp3");
    stop_music();
    EXPECT_EQ(audio.getLog(), (Log{"music res/music/draw.mp3 once", "stop music"}));
}

TEST_F(MusicMgrTest, EffectsLoopOnlyWhenAskedAndVolumesAreInPercent) {
    // The flag means opposite things in the two calls: true makes an effect loop, but makes music
    // play once.
    play_effect(AllEffect::page, true);
    set_MusicVolume(50);
    set_SoundsVolume("25");
    EXPECT_FLOAT_EQ(get_MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(get_SoundsVolume(), 0.25f);
    loadAllMusic();
    stop_allMusicAndEffect();
    // Only the first and last entries are fixed, so preloading may log what it likes in between.
    ASSERT_FALSE(audio.getLog().empty());
    EXPECT_EQ(audio.getLog().front(), "effect res/music/page.mp3 loop");
    EXPECT_EQ(audio.getLog().back(), "stop music");
}

TEST_F(MusicMgrTest, WithoutAnEngineNothingHappens) {
    setAudioEngine(nullptr);
    play_music(AllMusic::main);
    play_effect();
    stop_allMusicAndEffect();
    EXPECT_EQ(get_MusicVolume(), 0);
    EXPECT_TRUE(audio.getLog().empty());
}

}  // namespace
