/*
 * Plays music and effects through SDL_mixer, with file names resolved by FileUtils. Playing and
 * preloading share one path: a name becomes a full path, and the decoded sound is loaded once into
 * a cache that the destructor frees. The constructor settles whether a mixer is open, and playback
 * calls check that flag before reaching the mixer. A music request whose file cannot be found is
 * remembered until playWaitingMusic retries it or another request or stop replaces it.
 */
#include "engine/audio/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

bool openMixer() {
    // A failed open undoes this init, so the second attempt starts the audio subsystem afresh and
    // reads the dummy driver hint.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int mixVolume(float v) {
    // Maps 0..1 to the mixer's 0..128 steps, rounding to nearest: 0.5 gives 64.
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioEngine::SdlAudioEngine() {
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    m_open = openMixer();
    if (!m_open) {
        // No sound card: the dummy driver keeps the game's timing and callbacks as they are.
        log(std::string("SdlAudioEngine: no audio device (") + Mix_GetError() +
            "), using the dummy driver");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        m_open = openMixer();
    }
    if (!m_open) {
        log(std::string("SdlAudioEngine: audio unavailable: ") + Mix_GetError());
        return;
    }
    if (const char* d = SDL_GetCurrentAudioDriver()) m_driver = d;
    Mix_AllocateChannels(16);
}

SdlAudioEngine::~SdlAudioEngine() {
    // Playback halts before the sounds it reads are freed, and they are freed before the device
    // closes.
    if (m_open) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    for (auto& [path, m] : m_music) Mix_FreeMusic(m);
    for (auto& [path, c] : m_effects) Mix_FreeChunk(c);
    if (m_open) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mix_Quit();
}

// Finds `file` through the search order and loads it once into `cache` with `load`.
template <class T, class Load>
T* SdlAudioEngine::loadOnce(std::map<std::string, T*>& cache, const std::string& file, Load load) {
    std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) {
        log("SdlAudioEngine: cannot find " + file);
        return nullptr;
    }
    // Keyed by full path, so two names for one file share a load. Failures are not cached; a later
    // call tries again.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    T* loaded = load(path.c_str());
    if (!loaded) {
        log("SdlAudioEngine: cannot load " + file + ": " + Mix_GetError());
        return nullptr;
    }
    return cache[path] = loaded;
}

_Mix_Music* SdlAudioEngine::music(const std::string& file) {
    return loadOnce(m_music, file, [](const char* p) { return Mix_LoadMUS(p); });
}

Mix_Chunk* SdlAudioEngine::effect(const std::string& file) {
    return loadOnce(m_effects, file, [](const char* p) { return Mix_LoadWAV(p); });
}

void SdlAudioEngine::playMusic(const std::string& file, bool loop) {
    m_waiting.reset();
    if (!m_open) return;
    if (Mix_Music* m = music(file)) {
        Mix_VolumeMusic(mixVolume(m_musicVolume));
        Mix_PlayMusic(m, loop ? -1 : 0);
    } else if (FileUtils::instance().fullPathForFilename(file).empty()) {
        m_waiting = WaitingMusic{file, loop};
    }
}

void SdlAudioEngine::playWaitingMusic() {
    if (!m_waiting || FileUtils::instance().fullPathForFilename(m_waiting->file).empty()) return;
    // A copy, because playMusic resets m_waiting before it uses the file name.
    const WaitingMusic waiting = *m_waiting;
    playMusic(waiting.file, waiting.loop);
}

void SdlAudioEngine::stopMusic() {
    m_waiting.reset();
    if (m_open) Mix_HaltMusic();
}

bool SdlAudioEngine::isMusicPlaying() const {
    // Paused music still counts as playing to Mix_PlayingMusic, hence the second check.
    return m_open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

int SdlAudioEngine::playEffect(const std::string& file, bool loop) {
    if (!m_open) return 0;
    Mix_Chunk* c = effect(file);
    if (!c) return 0;
    // Takes the first free of the 16 channels; when all are busy the effect is not played and the
    // answer is 0.
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return 0;
    Mix_Volume(channel, mixVolume(m_effectsVolume));
    // Shifted by one so that channel 0 gives id 1 and 0 can mean failure; stopEffect shifts back.
    return channel + 1;
}

void SdlAudioEngine::stopEffect(int id) {
    if (m_open && id > 0) Mix_HaltChannel(id - 1);
}

void SdlAudioEngine::stopAllEffects() {
    if (m_open) Mix_HaltChannel(-1);
}

void SdlAudioEngine::pauseAll() {
    if (!m_open) return;
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void SdlAudioEngine::resumeAll() {
    if (!m_open) return;
    Mix_ResumeMusic();
    Mix_Resume(-1);
}

void SdlAudioEngine::stopAll() {
    stopMusic();
    stopAllEffects();
}

void SdlAudioEngine::setMusicVolume(float v) {
    m_musicVolume = std::clamp(v, 0.0f, 1.0f);
    if (m_open) Mix_VolumeMusic(mixVolume(m_musicVolume));
}

void SdlAudioEngine::setEffectsVolume(float v) {
    m_effectsVolume = std::clamp(v, 0.0f, 1.0f);
    if (m_open) Mix_Volume(-1, mixVolume(m_effectsVolume));
}

void SdlAudioEngine::preloadMusic(const std::string& file) {
    if (m_open) music(file);
}

void SdlAudioEngine::preloadEffect(const std::string& file) {
    if (m_open) effect(file);
}

}  // namespace engine
