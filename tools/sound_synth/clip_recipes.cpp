/*
 * Holds the table of clips and turns an entry into finished audio. The entry's function pointer
 * renders raw samples, its loop flag picks the mastering chain, and its compressed flag decides
 * the file extension. Peaks are decibels relative to full scale, so -6.0 puts the loudest sample
 * near 0.5.
 */
#include "tools/sound_synth/clip_recipes.h"

#include "tools/sound_synth/effect_recipes.h"
#include "tools/sound_synth/mastering.h"
#include "tools/sound_synth/music_loop.h"

namespace synth {
namespace {

// The table stores plain function pointers, so the member call needs this free function around it.
AudioBuffer RenderMusic() { return MusicLoop().Render(); }

}  // namespace

const std::vector<ClipRecipe>& ClipRecipes() {
  static const std::vector<ClipRecipe> recipes = {
      {"Button", RenderButton, -8.0, false, false},
      {"Place", RenderPlace, -5.0, false, false},
      {"GetItem", RenderGetItem, -6.0, false, false},
      {"BoltExplosion", RenderBoltExplosion, -5.0, false, false},
      {"BombExplosion", RenderBombExplosion, -1.5, false, false},
      {"Confetti", RenderConfetti, -4.0, false, false},
      {"Lose", RenderLose, -6.0, false, false},
      {"GetReward", RenderGetReward, -4.0, false, false},
      {"Refused", RenderRefused, -12.0, false, false},
      {"Tick", RenderTick, -5.0, false, false},
      {"Music", RenderMusic, -9.0, true, true},
  };
  return recipes;
}

std::string ClipFileName(const ClipRecipe& recipe) {
  return std::string(recipe.name) + (recipe.compressed ? ".ogg" : ".wav");
}

AudioBuffer RenderClip(const ClipRecipe& recipe) {
  AudioBuffer clip = recipe.render();
  // Edge fades would put an audible dip at a loop's repeat.
  if (recipe.seamlessLoop)
    FinishLoop(clip, recipe.peakDb);
  else
    FinishEffect(clip, recipe.peakDb);
  return clip;
}

}  // namespace synth
