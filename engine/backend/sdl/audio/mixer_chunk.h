#pragma once
#include <cstdint>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound in the output device's own format, with the SDL_mixer chunk that plays it. The chunk
// only points at the samples, which this object owns; both go together.
class MixerChunk {
 public:
  explicit MixerChunk(std::vector<int16_t> samples);
  ~MixerChunk();
  MixerChunk(const MixerChunk&) = delete;
  MixerChunk& operator=(const MixerChunk&) = delete;

  Mix_Chunk* Get() const { return chunk_; }
  const std::vector<int16_t>& Samples() const { return samples_; }

 private:
  std::vector<int16_t> samples_;
  Mix_Chunk* chunk_;
};

}  // namespace engine
