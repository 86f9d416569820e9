#pragma once
// AudioEngine: one music channel (looping or once) and short effects beside it, with
// volumes, pause and resume, preloading and stop-all. Files are names found through the
// search order. SdlAudioEngine plays them; RecordingAudioEngine only records what was
// asked, for headless runs and tests.
#include <string>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // Replaces whatever music plays.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    // Answers an effect id (0 when it could not play).
    virtual int playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void stopAllEffects() = 0;

    // Pause and resume the music and every effect.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void stopAll() = 0;

    // 0 (silent) to 1 (full).
    virtual void setMusicVolume(float volume) = 0;
    virtual float getMusicVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

    virtual void preloadMusic(const std::string& file) = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    // Music asked for while its file was not there yet (a browser fetching it) starts now
    // if the file has come and nothing else was asked for since.
    virtual void playWaitingMusic() {}
};

}  // namespace engine
