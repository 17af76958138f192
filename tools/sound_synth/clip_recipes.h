#pragma once
#include <string>
#include <vector>

#include "tools/sound_synth/audio_buffer.h"

namespace synth {

// A clip the game loads as "Audio/<name>" (the loader finds "<name>.ogg" or "<name>.wav").
struct ClipRecipe {
  const char* name;
  AudioBuffer (*render)();
  double peakDb;  // loudness by peak: quiet UI sounds, loud booms, music under the effects
  bool seamlessLoop;
  // Long clips go out as Ogg Vorbis, a tenth of their PCM; short effects stay WAV, where every
  // sample of a sharp attack is kept and there is little to save.
  bool compressed;
};

// The clip's file name in the content folder: its name and the extension of its format.
std::string ClipFileName(const ClipRecipe& recipe);

const std::vector<ClipRecipe>& ClipRecipes();

// Renders and masters one clip, ready to write.
AudioBuffer RenderClip(const ClipRecipe& recipe);

}  // namespace synth
