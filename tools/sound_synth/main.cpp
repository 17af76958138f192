// boltfall_sound_synth <output-dir> [clip ...]
// Renders the game's sounds into <output-dir> (long ones as Ogg Vorbis, the rest as WAV); with
// clip names, only those.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/sound_synth/clip_recipes.h"
#include "tools/sound_synth/ogg_writer.h"
#include "tools/sound_synth/wav_writer.h"

namespace {

double Decibels(double level) { return level > 0.0 ? 20.0 * std::log10(level) : -200.0; }

// Music heard under the effects, from a phone's speaker as often as not: about 80 kbit/s, a
// sixteenth of the PCM, keeps it clean where a higher setting only adds size to the download.
constexpr float kOggQuality = 0.1f;

// A clip left from a build when it had the other format would ship beside the new one.
bool WriteClip(const std::filesystem::path& path, const synth::ClipRecipe& recipe, const synth::AudioBuffer& clip) {
  std::error_code ignored;
  std::filesystem::remove(std::filesystem::path(path).replace_extension(recipe.compressed ? ".wav" : ".ogg"), ignored);
  return recipe.compressed ? synth::OggWriter::Write(path.string(), clip, kOggQuality)
                           : synth::WavWriter::Write(path.string(), clip);
}

bool Wanted(const char* name, int argc, char** argv) {
  if (argc <= 2) return true;
  for (int i = 2; i < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output-dir> [clip ...]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path outputDir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(outputDir, error);
  int written = 0;
  for (const synth::ClipRecipe& recipe : synth::ClipRecipes()) {
    if (!Wanted(recipe.name, argc, argv)) continue;
    const synth::AudioBuffer clip = synth::RenderClip(recipe);
    const std::filesystem::path path = outputDir / synth::ClipFileName(recipe);
    if (!WriteClip(path, recipe, clip)) {
      std::fprintf(stderr, "sound synth: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%-14s %6.3f s  %d ch  peak %6.1f dBFS  rms %6.1f dBFS\n", recipe.name, clip.Seconds(),
                clip.ChannelCount(), Decibels(clip.Peak()), Decibels(clip.Rms()));
    ++written;
  }
  if (written == argc - 2 || argc == 2) return 0;
  std::fprintf(stderr, "sound synth: unknown clip name among the arguments\n");
  return 1;
}
