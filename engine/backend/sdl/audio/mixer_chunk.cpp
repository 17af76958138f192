#include "engine/backend/sdl/audio/mixer_chunk.h"

#include <SDL_mixer.h>

namespace engine {

namespace {

Mix_Chunk* ChunkOver(const std::vector<int16_t>& samples) {
  // SDL_mixer only reads a raw chunk's buffer.
  return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                           static_cast<Uint32>(samples.size() * sizeof(int16_t)));
}

}  // namespace

MixerChunk::MixerChunk(std::vector<int16_t> samples)
    : owned_(std::move(samples)), samples_(&owned_), chunk_(ChunkOver(owned_)) {}

MixerChunk::MixerChunk(const std::vector<int16_t>* borrowed) : samples_(borrowed), chunk_(ChunkOver(*borrowed)) {}

std::unique_ptr<MixerChunk> MixerChunk::Borrowing(const std::vector<int16_t>& samples) {
  return std::unique_ptr<MixerChunk>(new MixerChunk(&samples));
}

// A chunk made by Mix_QuickLoad_RAW does not own its buffer, so freeing it leaves the samples alone.
MixerChunk::~MixerChunk() { Mix_FreeChunk(chunk_); }

}  // namespace engine
