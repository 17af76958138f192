#include "engine/audio/audio_clip.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/audio/wav_decoder.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// Weak, so a clip nobody plays any more is freed; keyed by file so that different content roots
// never alias.
std::map<std::string, std::weak_ptr<AudioClip>>& LoadedClips() {
  static std::map<std::string, std::weak_ptr<AudioClip>> clips;
  return clips;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
  const std::string file = Resources::FindFile(resourcePath, {".wav"});
  if (file.empty()) return nullptr;
  std::weak_ptr<AudioClip>& cached = LoadedClips()[file];
  if (auto clip = cached.lock()) return clip;
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  if (!(bytes << in.rdbuf())) return nullptr;
  auto clip = FromWav(resourcePath, bytes.str());
  cached = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& name, std::string_view bytes) {
  std::string error;
  auto pcm = WavDecoder::Decode(bytes, error);
  if (!pcm) {
    Log::Warning("Audio clip " + name + " refused: " + error);
    return nullptr;
  }
  return std::make_shared<AudioClip>(name, pcm->sampleRate, pcm->channels, std::move(pcm->samples));
}

}  // namespace engine
