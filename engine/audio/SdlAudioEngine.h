#pragma once
// SdlAudioEngine: SDL_mixer playback of the game's mp3 (and wav, ogg) files. Without a
// sound card it falls back to SDL's dummy driver, which still mixes in real time, so
// everything behaves as with sound. Loaded music and effects are kept by full path.
#include <map>
#include <optional>
#include <string>

#include "engine/audio/AudioEngine.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class SdlAudioEngine : public AudioEngine {
public:
    SdlAudioEngine();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    // False when not even the dummy driver could be opened (every call then does nothing).
    bool isOpen() const { return m_open; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& getDriverName() const { return m_driver; }

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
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
    void playWaitingMusic() override;

private:
    _Mix_Music* music(const std::string& file);
    Mix_Chunk* effect(const std::string& file);
    template <class T, class Load>
    static T* loadOnce(std::map<std::string, T*>& cache, const std::string& file, Load load);

    bool m_open = false;
    std::string m_driver;
    std::map<std::string, _Mix_Music*> m_music;
    struct WaitingMusic {
        std::string file;
        bool loop;
    };
    std::optional<WaitingMusic> m_waiting;  // asked for before its file was there
    std::map<std::string, Mix_Chunk*> m_effects;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
};

}  // namespace engine
