#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/backend/sdl/audio/mixer_chunk.h"

namespace engine {

// Real sound through SDL2_mixer: each voice plays on a mixer channel. Clips are converted to the
// device's format once per pitch they are played at and kept until the clip itself is freed.
// SDL_mixer cannot say how far a channel has got, so positions come from the audio system's clock
// like everywhere else; a voice that starts mid-clip plays a copy that begins there.
class SdlMixerAudioBackend : public AudioBackend {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // Opens the output device (SDL_AUDIODRIVER, e.g. "dummy", chooses the driver as usual); null,
  // after one log line, when there is none.
  static std::unique_ptr<SdlMixerAudioBackend> Open();
  // Open(), or else the silent backend, so the game still runs on a machine without sound.
  static std::unique_ptr<AudioBackend> OpenOrSilent();

  ~SdlMixerAudioBackend() override;
  SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
  SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

  void Start(int id, const AudioVoice& voice) override;
  void SetVolume(int id, float volume) override;
  void Stop(int id) override;
  void EndFrame() override;
  void SetPaused(bool paused) override;

  // Mixer channels sounding now, and converted clips held: for diagnostics and tests.
  int SoundingChannelCount() const;
  size_t CachedChunkCount() const;
  // Samples held in converted copies (a clip already in the device's format needs none).
  size_t CopiedSampleCount() const;

 private:
  struct Playing {
    int channel = -1;
    std::shared_ptr<const AudioClip> clip;     // kept alive: its chunk is in use
    std::unique_ptr<MixerChunk> partialChunk;  // set when the voice started mid-clip
  };
  using PitchedChunks = std::map<float, std::unique_ptr<MixerChunk>>;

  SdlMixerAudioBackend();
  const MixerChunk& ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
  int TakeFreeChannel(int id);

  std::map<std::weak_ptr<const AudioClip>, PitchedChunks, std::owner_less<>> chunks_;
  std::map<int, Playing> playing_;
  std::vector<int> channelVoice_;  // voice id per mixer channel, 0 when free
};

}  // namespace engine
