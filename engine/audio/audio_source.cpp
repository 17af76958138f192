/*
 * Keeps a source's settings and its stopped, playing or paused state, and has the audio system
 * start, stop or re-level the matching voice. Volume and mute changes adjust a sounding voice in
 * place, while pitch, loop and time changes start it again from position_. The audio system moves
 * position_ on, so Pause leaves it alone and UnPause picks it up.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

// State, position and voice id keep their defaults, so the copy gets a voice id of its own when
// first played.
AudioSource::AudioSource(const AudioSource& other)
    : CloneableComponent(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (IsPlaying()) AudioSystem::Current().UpdateVolume(*this);
}

void AudioSource::SetPitch(float pitch) {
  const float held = std::clamp(pitch, kMinPitch, kMaxPitch);
  if (held == pitch_) return;
  pitch_ = held;
  RestartIfPlaying();
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  RestartIfPlaying();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (IsPlaying()) AudioSystem::Current().UpdateVolume(*this);
}

void AudioSource::Play() {
  // An empty clip has no end to run to; treat it like no clip.
  if (!clip_ || clip_->FrameCount() == 0) return;
  if (!IsActiveAndEnabled()) {
    Log::Warning("An audio source on an inactive node cannot play: " + GetNode()->Name());
    return;
  }
  state_ = State::Playing;
  position_ = 0;
  AudioSystem::Current().StartVoice(*this);
}

void AudioSource::Stop() {
  // A paused source has already given up its voice, so only its state and position are reset.
  if (IsPlaying()) AudioSystem::Current().StopVoice(*this);
  state_ = State::Stopped;
  position_ = 0;
}

void AudioSource::Pause() {
  if (!IsPlaying()) return;
  AudioSystem::Current().StopVoice(*this);
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (!IsPaused()) return;
  state_ = State::Playing;
  AudioSystem::Current().StartVoice(*this);
}

void AudioSource::SetTime(float seconds) {
  if (!clip_) return;
  // In a 2-second clip, 5 is held to 2 and -1 to 0. A paused source takes up the new position at
  // UnPause.
  position_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip_->Length()));
  RestartIfPlaying();
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::RestartIfPlaying() {
  if (IsPlaying()) AudioSystem::Current().StartVoice(*this);
}

}  // namespace engine
