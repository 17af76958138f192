#pragma once
#include <cstdint>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound in the output device's own format, with the SDL_mixer chunk that plays it. The chunk
// only points at the samples, which this object owns, or which belong to a clip already in the
// device's format; both go together.
class MixerChunk {
 public:
  explicit MixerChunk(std::vector<int16_t> samples);
  // Plays `samples` where they are: whoever owns them keeps them alive and unchanged while the
  // chunk may play.
  static std::unique_ptr<MixerChunk> Borrowing(const std::vector<int16_t>& samples);
  ~MixerChunk();
  MixerChunk(const MixerChunk&) = delete;
  MixerChunk& operator=(const MixerChunk&) = delete;

  Mix_Chunk* Get() const { return chunk_; }
  const std::vector<int16_t>& Samples() const { return *samples_; }
  bool OwnsSamples() const { return samples_ == &owned_; }

 private:
  explicit MixerChunk(const std::vector<int16_t>* borrowed);

  std::vector<int16_t> owned_;
  const std::vector<int16_t>* samples_;
  Mix_Chunk* chunk_;
};

}  // namespace engine
