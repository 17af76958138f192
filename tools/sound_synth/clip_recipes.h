#pragma once
#include <vector>

#include "tools/sound_synth/audio_buffer.h"

namespace synth {

// A clip the game loads as "Audio/<name>" (the loader adds ".wav").
struct ClipRecipe {
  const char* name;
  AudioBuffer (*render)();
  double peakDb;  // loudness by peak: quiet UI sounds, loud booms, music under the effects
  bool seamlessLoop;
};

const std::vector<ClipRecipe>& ClipRecipes();

// Renders and masters one clip, ready to write.
AudioBuffer RenderClip(const ClipRecipe& recipe);

}  // namespace synth
