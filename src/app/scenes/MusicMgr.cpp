/*
 * Forwards the game's sound requests to one installed audio engine, held as a plain pointer that
 * this code never deletes. The play functions read the player's switches at the moment of the
 * call, so turning a switch off does not stop what already plays; that takes a stop call.
 * Stopping, pausing, volume and preloading ignore the switches and need only an engine.
 */
#include "app/scenes/MusicMgr.h"

#include <string>

#include "app/scenes/GameConfig.h"
#include "app/scenes/UserData.h"
#include "engine/audio/AudioEngine.h"

namespace {

engine::AudioEngine*& installed() {
    static engine::AudioEngine* audio = nullptr;
    return audio;
}

// "Given" follows the caller's intent: any value but absent (null) or false.
bool isGiven(const engine::Value& flag) {
    // A number counts as given even when it is 0, so play_music(track, 0) plays once without
    // looping.
    return !flag.is_null() && !(flag.is_boolean() && !flag.get<bool>());
}

}  // namespace

engine::AudioEngine* setAudioEngine(engine::AudioEngine* audio) {
    engine::AudioEngine* previous = installed();
    installed() = audio;
    return previous;
}

engine::AudioEngine* getAudioEngine() {
    return installed();
}

void play_music(std::string_view music, const engine::Value& notLoop) {
    if (USER_DATA.getBgMusic() <= 0 || !installed()) return;
    installed()->playMusic(std::string(music), !isGiven(notLoop));
}

void stop_music() {
    if (installed()) installed()->stopMusic();
}

void play_effect(std::optional<std::string_view> effect, const engine::Value& isLoop) {
    if (USER_DATA.getEffMusic() <= 0 || !installed()) return;
    installed()->playEffect(std::string(effect.value_or(AllEffect::btn)), isGiven(isLoop));
}

void pause_music() {
    if (installed()) installed()->pauseAll();
}

void resume_music() {
    if (installed()) installed()->resumeAll();
}

void set_MusicVolume(const engine::Value& volume) {
    // The percentage is not clamped here: 50 becomes 0.5 and 150 becomes 1.5.
    if (installed()) installed()->setMusicVolume(float(engine::toNumber(volume) * 0.01));
}

void set_SoundsVolume(const engine::Value& volume) {
    if (installed()) installed()->setEffectsVolume(float(engine::toNumber(volume) * 0.01));
}

float get_MusicVolume() {
    return installed() ? installed()->getMusicVolume() : 0.0f;
}

float get_SoundsVolume() {
    return installed() ? installed()->getEffectsVolume() : 0.0f;
}

void loadAllMusic() {
    if (!installed()) return;
    // These lists are written out by hand, so a new track or effect must be added here to be
    // preloaded.
    for (auto track : {AllMusic::main, AllMusic::draw})
        installed()->preloadMusic(std::string(track));
    for (auto effect : {AllEffect::btn, AllEffect::page})
        installed()->preloadEffect(std::string(effect));
}

void stop_allMusicAndEffect() {
    if (!installed()) return;
    installed()->stopAllEffects();
    installed()->stopMusic();
}
