#include "engine/backend/sdl/audio/mixer_chunk.h"

#include <SDL_mixer.h>

namespace engine {

MixerChunk::MixerChunk(std::vector<int16_t> samples)
    : samples_(std::move(samples)),
      chunk_(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples_.data()),
                               static_cast<Uint32>(samples_.size() * sizeof(int16_t)))) {}

// A chunk made by Mix_QuickLoad_RAW does not own its buffer, so freeing it leaves the samples alone.
MixerChunk::~MixerChunk() { Mix_FreeChunk(chunk_); }

}  // namespace engine
