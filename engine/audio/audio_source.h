#pragma once
#include <memory>

#include "engine/core/component.h"

namespace engine {

class AudioClip;

// Plays a clip on its node: volume, pitch, loop and mute, play/stop/pause, and the playback
// position. The audio system moves the position on with real (unscaled) time, so sounds carry on
// while the game is paused by a time scale of 0; while the game is suspended they are held. A source stops when its
// node is disabled or destroyed, and a source that does not loop stops by itself at the end of its clip.
class AudioSource : public CloneableComponent<AudioSource> {
 public:
  AudioSource() = default;
  // A copy takes the settings; it starts out stopped.
  AudioSource(const AudioSource& other);

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  // Another clip stops the source: what was playing is no longer its sound.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float Volume() const { return volume_; }
  void SetVolume(float volume);  // held to 0..1
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);  // playback speed, held to kMinPitch..kMaxPitch
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

  // From the start of the clip, also when already playing. Needs a non-empty clip and an active
  // source.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // False while paused.
  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsPaused() const { return state_ == State::Paused; }
  // Playback position in seconds of the clip; 0 when stopped.
  float Time() const { return static_cast<float>(position_); }
  void SetTime(float seconds);  // held within the clip

  void OnEnable() override;
  void OnDisable() override;

  // Far enough apart for any effect; the limits keep a pitched copy of a clip a sensible size.
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 8.0f;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };

  // A voice already sounding starts again from where it is with the current settings.
  void RestartIfPlaying();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;
  State state_ = State::Stopped;
  double position_ = 0;  // double: a long loop adds up many small frame steps
  int voiceId_ = 0;      // given by the audio system on first play
};

}  // namespace engine
