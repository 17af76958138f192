#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioSystem::AudioSystem() : AudioSystem(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  for (auto& source : sounding_)
    if (source) backend_->Stop(source->voiceId_);
}

AudioSystem& AudioSystem::Current() {
  Engine& engine = Engine::Current();
  if (auto* system = engine.GetSystem<AudioSystem>()) return *system;
  return engine.AddSystem<AudioSystem>();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  for (auto& source : sounding_)
    if (source) backend_->Stop(source->voiceId_);
  backend_ = std::move(backend);
  for (auto& source : sounding_)
    if (source) backend_->Start(source->voiceId_, VoiceOf(*source));
  backend_->SetPaused(paused_);
}

void AudioSystem::OnApplicationPause(bool paused) {
  paused_ = paused;
  backend_->SetPaused(paused);
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (auto& source : sounding_)
    if (source) UpdateVolume(*source);
}

void AudioSystem::BeginFrame() {
  if (paused_) return;  // held voices keep their places
  const double seconds = Engine::Current().GetClocks().unscaledDeltaTime;
  // A copy: a source that ends leaves the list while we walk it.
  const auto playing = sounding_;
  for (auto& source : playing)
    if (source) Advance(*source, seconds);
  sounding_.erase(std::remove(sounding_.begin(), sounding_.end(), nullptr), sounding_.end());
}

// Positions are in clip seconds: at pitch 2 a frame of 0.5 s adds 1. A loop keeps the remainder,
// so 1.75 + 1 in a 2-second clip gives 0.75. The backend is not told of the wrap; it got the loop
// flag at the start.
void AudioSystem::Advance(AudioSource& source, double seconds) {
  const double length = source.clip_->Length();
  const double position = source.position_ + seconds * source.pitch_;
  // Tested before the loop case, where fmod by a zero length would give NaN.
  if (length <= 0) {
    source.Stop();  // a clip whose audio turned out damaged when it was first played
  } else if (position < length) {
    source.position_ = position;
  } else if (source.loop_) {
    source.position_ = std::fmod(position, length);
  } else {
    source.Stop();
  }
}

void AudioSystem::StartVoice(AudioSource& source) {
  // Ids count up from 1, so 0 means none given yet, and a source keeps its id across restarts.
  if (source.voiceId_ == 0) source.voiceId_ = ++lastVoiceId_;
  // A restart finds the source already listed; a second entry would advance it twice a frame.
  if (std::find(sounding_.begin(), sounding_.end(), &source) == sounding_.end()) sounding_.emplace_back(&source);
  backend_->Start(source.voiceId_, VoiceOf(source));
}

void AudioSystem::StopVoice(AudioSource& source) {
  sounding_.erase(std::remove(sounding_.begin(), sounding_.end(), &source), sounding_.end());
  backend_->Stop(source.voiceId_);
}

void AudioSystem::UpdateVolume(const AudioSource& source) {
  backend_->SetVolume(source.voiceId_, EffectiveVolume(source));
}

AudioVoice AudioSystem::VoiceOf(AudioSource& source) const {
  return AudioVoice{Ref<AudioSource>(&source), source.clip_, source.position_, source.pitch_, source.loop_,
                    EffectiveVolume(source)};
}

float AudioSystem::EffectiveVolume(const AudioSource& source) const {
  return source.mute_ ? 0.0f : source.volume_ * listenerVolume_;
}

}  // namespace engine
