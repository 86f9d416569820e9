/*
 * Checks two audio engines: one that turns calls into lines of text, and an SDL one that plays a
 * generated WAV file. The SDL tests write the tone into a scratch folder, add that folder to the
 * shared FileUtils search paths and ask for music or effects by bare file name. Search paths and
 * the log sink are shared by the whole process, so each test puts back what it changed. The engine
 * lives in an inner block and is destroyed before its folder is removed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/audio/SdlAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using namespace engine;

namespace {

// A 0.5 s mono 16-bit tone as a WAV file.
void writeTone(const std::string& path) {
    // Half a second is 11025 samples of two bytes, so the data chunk holds 22050 bytes and the
    // RIFF size is 36 more, 22086.
    const uint32_t rate = 22050, samples = rate / 2;
    std::ofstream f(path, std::ios::binary);
    // The integers are written in the machine's own byte order, which fits WAV on a little-endian
    // machine.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f << "RIFF";
    u32(36 + samples * 2);
    f << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f << "data";
    u32(samples * 2);
    // A square wave: 25 samples high and 25 low make a period of 50, which at 22050 samples a
    // second is 441 Hz.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t((i % 50) < 25 ? 8000 : -8000));
}

}  // namespace

// The volume of 1.5 is logged as 1, so the engine clamps before it records. Stopping everything
// also clears the name of the current music.
TEST(RecordingAudioEngine, RecordsWhatPlayed) {
    RecordingAudioEngine audio;
    audio.playMusic("music/main.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.playEffect("music/btn.mp3");
    audio.pauseAll();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeAll();
    audio.setMusicVolume(1.5f);
    audio.stopAll();
    EXPECT_EQ(audio.getLog(),
              (std::vector<std::string>{"music music/main.mp3 loop", "effect music/btn.mp3",
                                        "pause", "resume", "music volume 1", "stop all"}));
    EXPECT_EQ(audio.getMusic(), "");
}

TEST(SdlAudioEngine, PlaysOnTheDummyDriverAndReportsMissingFiles) {
    auto dir =
        std::filesystem::temp_directory_path() / ("tintmoor-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    writeTone((dir / "tone.wav").string());
    auto& files = FileUtils::instance();
    auto saved = files.getSearchPaths();
    files.addSearchPath(dir.string() + "/", true);
    std::vector<std::string> logged;
    // The sink writes into the local `logged`, so the previous sink must be back before this test
    // returns.
    auto previous = setLogSink([&](std::string_view l) { logged.emplace_back(l); });
    {
        SdlAudioEngine audio;
        ASSERT_TRUE(audio.isOpen());
        audio.playMusic("tone.wav", true);
        EXPECT_TRUE(audio.isMusicPlaying());
        audio.pauseAll();
        EXPECT_FALSE(audio.isMusicPlaying());
        audio.resumeAll();
        EXPECT_TRUE(audio.isMusicPlaying());
        EXPECT_GT(audio.playEffect("tone.wav"), 0);
        audio.setEffectsVolume(0.5f);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.5f);
        audio.stopAll();
        EXPECT_FALSE(audio.isMusicPlaying());
        // Zero means that no effect started; one that plays has a positive id, as checked above.
        EXPECT_EQ(audio.playEffect("missing.mp3"), 0);
    }
    setLogSink(previous);
    files.setSearchPaths(saved);
    std::filesystem::remove_all(dir);
    EXPECT_NE(std::find(logged.begin(), logged.end(), "SdlAudioEngine: cannot find missing.mp3"),
              logged.end());
}

TEST(SdlAudioEngine, MusicAskedForBeforeItsFileCameStartsWhenItComesUnlessReplacedOrStopped) {
    auto dir = std::filesystem::temp_directory_path() /
               ("tintmoor-audio-waiting-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto& files = FileUtils::instance();
    auto saved = files.getSearchPaths();
    files.addSearchPath(dir.string() + "/", true);
    {
        SdlAudioEngine audio;
        ASSERT_TRUE(audio.isOpen());
        audio.playMusic("late.wav", true);
        // An attempt while the file is still missing must keep the request, or the same call after
        // the file is written would start nothing.
        audio.playWaitingMusic();  // not there yet
        EXPECT_FALSE(audio.isMusicPlaying());
        writeTone((dir / "late.wav").string());
        audio.playWaitingMusic();
        EXPECT_TRUE(audio.isMusicPlaying());

        audio.playMusic("later.wav", true);
        // Ends the track now playing and drops the waiting request too. The final check fails if
        // either survives.
        audio.stopMusic();  // a track stopped before it came
        writeTone((dir / "later.wav").string());
        audio.playWaitingMusic();
        EXPECT_FALSE(audio.isMusicPlaying());
    }
    files.setSearchPaths(saved);
    std::filesystem::remove_all(dir);
}
