#pragma once
// RecordingAudioEngine: plays nothing; keeps what was asked as lines such as
// "music res/music/main.mp3 loop", "effect res/music/btn.mp3", "stop music", "pause",
// "resume", "stop all", "music volume 0.5", so a test can assert what played.
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

class RecordingAudioEngine : public AudioEngine {
public:
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return !m_music.empty() && !m_paused; }
    int playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;
    void stopAll() override;
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return m_musicVolume; }
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return m_effectsVolume; }
    void preloadMusic(const std::string& file) override;
    void preloadEffect(const std::string& file) override;

    const std::vector<std::string>& getLog() const { return m_log; }
    void clearLog() { m_log.clear(); }
    // The music file playing (or paused), "" when none.
    const std::string& getMusic() const { return m_music; }

private:
    std::vector<std::string> m_log;
    std::string m_music;
    bool m_paused = false;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    int m_nextEffect = 0;
};

}  // namespace engine
