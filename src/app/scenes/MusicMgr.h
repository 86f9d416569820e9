#pragma once
// The audio functions of the game over the engine's audio (one music channel, effects beside
// it). Music obeys the player's music switch (`music_bg`), effects the effect switch
// (`music_eff`); screens never talk to the audio engine directly. The engine is installed by
// start-up and owned by it; with none installed every call does nothing.
#include <optional>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {
class AudioEngine;
}

// Installs the audio engine the functions play through (null: none) and answers the old one.
engine::AudioEngine* setAudioEngine(engine::AudioEngine* audio);
engine::AudioEngine* getAudioEngine();

// Plays `music` on the music channel in place of whatever plays, looping unless `notLoop` is
// given; nothing when the music switch is 0 or less.
void play_music(std::string_view music, const engine::Value& notLoop = engine::Value());
// Stops the music channel, whatever the switches say.
void stop_music();
// Plays `effect` (AllEffect.btn when absent), looping only when `isLoop` is given; nothing when
// the effect switch is 0 or less.
void play_effect(std::optional<std::string_view> effect = std::nullopt,
                 const engine::Value& isLoop = engine::Value());

void pause_music();
void resume_music();
// Volumes in percent; the engine gets the value times 0.01.
void set_MusicVolume(const engine::Value& volume);
void set_SoundsVolume(const engine::Value& volume);
// The engine's fraction (0 to 1); 0 without an engine.
float get_MusicVolume();
float get_SoundsVolume();
// Preloads every track of AllMusic and every effect of AllEffect.
void loadAllMusic();
// Stops all effects and the music.
void stop_allMusicAndEffect();
