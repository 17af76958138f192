#include "engine/backend/sdl/audio/sdl_mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/pcm_resampler.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kChannelBatch = 32;          // mixer channels added whenever all are busy
constexpr int kDeviceBufferFrames = 1024;  // about 23 ms: low latency for taps without underruns

// The samples of a device-format sound from `frame` on. A looping voice wraps round to the start,
// so the copy loops exactly as the whole sound would from that point.
std::vector<int16_t> FromFrame(const std::vector<int16_t>& whole, size_t frame, bool wrap) {
  const auto at = whole.begin() + static_cast<std::ptrdiff_t>(frame * SdlMixerAudioBackend::kChannels);
  std::vector<int16_t> out(at, whole.end());
  if (wrap) out.insert(out.end(), whole.begin(), at);
  return out;
}

// The device frame a voice starts from; none when a one-shot voice starts at or past its end.
std::optional<size_t> StartFrame(const AudioVoice& voice, size_t frames) {
  const auto frame = static_cast<size_t>(std::lround(voice.startSeconds * SdlMixerAudioBackend::kRate / voice.pitch));
  if (frame < frames) return frame;
  if (voice.loop) return frame % frames;
  return std::nullopt;
}

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("No audio output, sounds are silent: ") + SDL_GetError());
    return nullptr;
  }
  // No format changes allowed: SDL converts if the device differs, so our chunks always match.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kDeviceBufferFrames, nullptr, 0) != 0) {
    Log::Warning(std::string("No audio output, sounds are silent: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend());
}

std::unique_ptr<AudioBackend> SdlMixerAudioBackend::OpenOrSilent() {
  if (auto mixer = Open()) return mixer;
  return std::make_unique<SilentAudioBackend>();
}

SdlMixerAudioBackend::SdlMixerAudioBackend()
    : channelVoice_(static_cast<size_t>(Mix_AllocateChannels(kChannelBatch)), 0) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
  // Silence every channel before any chunk it may be reading is freed.
  Mix_HaltChannel(-1);
  playing_.clear();
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioBackend::Start(int id, const AudioVoice& voice) {
  Stop(id);
  if (!voice.clip) return;
  const MixerChunk& whole = ChunkFor(voice.clip, voice.pitch);
  if (whole.Samples().empty()) return;  // its audio turned out damaged
  const auto frame = StartFrame(voice, whole.Samples().size() / kChannels);
  if (!frame) return;
  Playing playing{-1, voice.clip, nullptr};
  if (*frame > 0) playing.partialChunk = std::make_unique<MixerChunk>(FromFrame(whole.Samples(), *frame, voice.loop));
  Mix_Chunk* chunk = playing.partialChunk ? playing.partialChunk->Get() : whole.Get();
  playing.channel = TakeFreeChannel(id);
  Mix_Volume(playing.channel, MixerVolume(voice.volume));
  if (Mix_PlayChannel(playing.channel, chunk, voice.loop ? -1 : 0) < 0) {
    Log::Warning("Sound " + voice.clip->Name() + " did not play: " + Mix_GetError());
    channelVoice_[static_cast<size_t>(playing.channel)] = 0;
    return;
  }
  playing_[id] = std::move(playing);
}

void SdlMixerAudioBackend::SetVolume(int id, float volume) {
  if (auto it = playing_.find(id); it != playing_.end()) Mix_Volume(it->second.channel, MixerVolume(volume));
}

void SdlMixerAudioBackend::Stop(int id) {
  auto it = playing_.find(id);
  if (it == playing_.end()) return;
  Mix_HaltChannel(it->second.channel);
  channelVoice_[static_cast<size_t>(it->second.channel)] = 0;
  playing_.erase(it);
}

void SdlMixerAudioBackend::SetPaused(bool paused) {
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

void SdlMixerAudioBackend::EndFrame() {
  // A clip nobody holds any more can never play again: drop its converted copies.
  std::erase_if(chunks_, [](const auto& entry) { return entry.first.expired(); });
}

int SdlMixerAudioBackend::SoundingChannelCount() const { return Mix_Playing(-1); }

size_t SdlMixerAudioBackend::CachedChunkCount() const {
  size_t count = 0;
  for (const auto& [clip, pitched] : chunks_) count += pitched.size();
  return count;
}

size_t SdlMixerAudioBackend::CopiedSampleCount() const {
  size_t count = 0;
  for (const auto& [clip, pitched] : chunks_)
    for (const auto& [pitch, chunk] : pitched)
      if (chunk->OwnsSamples()) count += chunk->Samples().size();
  return count;
}

const MixerChunk& SdlMixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
  std::unique_ptr<MixerChunk>& chunk = chunks_[clip][pitch];
  if (chunk) return *chunk;
  // A clip already in the device's format (the music) plays from its own samples rather than
  // from a copy as large. The entry goes when the clip does, and a clip that is gone plays no more.
  const std::vector<int16_t>& samples = clip->Samples();
  if (pitch == 1.0f && clip->SampleRate() == kRate && clip->Channels() == kChannels) {
    chunk = MixerChunk::Borrowing(samples);
  } else {
    chunk = std::make_unique<MixerChunk>(PcmResampler::Convert(*clip, kRate, kChannels, pitch));
  }
  return *chunk;
}

// Channels are handed out by us rather than by SDL_mixer's "any free channel": a channel whose
// sound has just run out stays ours until the audio system stops its voice, so stopping it can
// never cut off another voice that took the channel meanwhile.
int SdlMixerAudioBackend::TakeFreeChannel(int id) {
  auto free = std::find(channelVoice_.begin(), channelVoice_.end(), 0);
  if (free == channelVoice_.end()) {
    const size_t busy = channelVoice_.size();
    channelVoice_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(busy) + kChannelBatch)), 0);
    free = channelVoice_.begin() + static_cast<std::ptrdiff_t>(busy);
  }
  *free = id;
  return static_cast<int>(free - channelVoice_.begin());
}

}  // namespace engine
