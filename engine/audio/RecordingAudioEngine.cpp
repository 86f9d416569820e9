/*
 * Stands in for real playback: each call here appends one line to the log in the order made, while
 * the play, pause, stop and volume calls also update the small state that the getters read.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

std::string volumeText(float v) {
    char buf[32];
    // %g drops trailing zeros, so a half is logged as 0.5 and full volume as 1.
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

}  // namespace

void RecordingAudioEngine::playMusic(const std::string& file, bool loop) {
    m_music = file;
    // A pause does not carry over to new music; without this, isMusicPlaying() would stay false
    // after pauseAll().
    m_paused = false;
    m_log.push_back("music " + file + (loop ? " loop" : " once"));
}

void RecordingAudioEngine::stopMusic() {
    m_music.clear();
    m_log.push_back("stop music");
}

int RecordingAudioEngine::playEffect(const std::string& file, bool loop) {
    m_log.push_back("effect " + file + (loop ? " loop" : ""));
    // Ids count up from 1, so none is the 0 that means failure.
    return ++m_nextEffect;
}

void RecordingAudioEngine::stopEffect(int id) {
    m_log.push_back("stop effect " + std::to_string(id));
}
void RecordingAudioEngine::stopAllEffects() {
    m_log.push_back("stop effects");
}

void RecordingAudioEngine::pauseAll() {
    m_paused = true;
    m_log.push_back("pause");
}

void RecordingAudioEngine::resumeAll() {
    m_paused = false;
    m_log.push_back("resume");
}

void RecordingAudioEngine::stopAll() {
    m_music.clear();
    m_log.push_back("stop all");
}

void RecordingAudioEngine::setMusicVolume(float v) {
    // Clamped before it is logged, so a request for 1.5 is kept and logged as 1.
    m_musicVolume = std::clamp(v, 0.0f, 1.0f);
    m_log.push_back("music volume " + volumeText(m_musicVolume));
}

void RecordingAudioEngine::setEffectsVolume(float v) {
    m_effectsVolume = std::clamp(v, 0.0f, 1.0f);
    m_log.push_back("effects volume " + volumeText(m_effectsVolume));
}

void RecordingAudioEngine::preloadMusic(const std::string& file) {
    m_log.push_back("preload music " + file);
}
void RecordingAudioEngine::preloadEffect(const std::string& file) {
    m_log.push_back("preload effect " + file);
}

}  // namespace engine
