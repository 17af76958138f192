#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include "engine/audio/ogg_decoder.h"
#include "engine/audio/wav_decoder.h"
#include "engine/core/engine_state.h"
#include "engine/core/log.h"
#include "engine/resources/content_source.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// Long clips ship compressed, short ones as PCM; a WAV left from before a clip was compressed
// loses to the .ogg beside it.
const std::vector<std::string>& Extensions() {
  static const std::vector<std::string> extensions = {".ogg", ".wav"};
  return extensions;
}

// Weak, so a clip nobody plays any more is freed; keyed by file so that different content roots
// never alias.
struct ClipCache {
  std::map<std::string, std::weak_ptr<AudioClip>> clips;
};
std::map<std::string, std::weak_ptr<AudioClip>>& LoadedClips() { return EngineState::Current<ClipCache>().clips; }

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, const OggDecoder::Format& format, std::string bytes)
    : name_(std::move(name)),
      sampleRate_(format.sampleRate),
      channels_(format.channels),
      declaredFrames_(format.frames),
      compressed_(std::move(bytes)) {}

size_t AudioClip::FrameCount() const {
  return compressed_.empty() ? samples_.size() / static_cast<size_t>(channels_) : declaredFrames_;
}

const std::vector<int16_t>& AudioClip::Samples() const {
  if (compressed_.empty()) return samples_;
  std::string error;
  std::optional<WavDecoder::Pcm> pcm = OggDecoder::Decode(compressed_, error);
  std::string().swap(compressed_);
  if (pcm) {
    samples_ = std::move(pcm->samples);
  } else {
    Log::Warning("Audio clip " + name_ + " plays silent: " + error);
  }
  return samples_;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
  const std::string file = Resources::FindFile(resourcePath, Extensions());
  if (file.empty()) {
    ReportNonFile(resourcePath);
    return nullptr;
  }
  std::weak_ptr<AudioClip>& cached = LoadedClips()[file];
  if (auto clip = cached.lock()) return clip;
  const std::optional<std::string> bytes = ReadFile(resourcePath, file);
  if (!bytes) return nullptr;
  auto clip = Decode(resourcePath, file, *bytes);
  cached = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& name, std::string_view bytes) {
  return Decode(name, "", bytes);
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& name, const std::string& file, std::string_view bytes) {
  std::string error;
  const auto refused = [&] {
    Log::Warning("Audio clip " + name + " refused: " + error + (file.empty() ? "" : " (" + file + ")"));
    return nullptr;
  };
  if (OggDecoder::LooksLikeOgg(bytes)) {
    const std::optional<OggDecoder::Format> format = OggDecoder::ReadFormat(bytes, error);
    if (!format) return refused();
    return std::make_shared<AudioClip>(name, *format, std::string(bytes));
  }
  auto pcm = WavDecoder::Decode(bytes, error);
  if (!pcm) return refused();
  return std::make_shared<AudioClip>(name, pcm->sampleRate, pcm->channels, std::move(pcm->samples));
}

// A sound file that exists but gives nothing would otherwise be as silent as a missing one.
std::optional<std::string> AudioClip::ReadFile(const std::string& name, const std::string& file) {
  const std::string about = "Audio clip " + name + ": " + file;
  std::unique_ptr<std::istream> in = Resources::Source().Open(file);
  if (!in) {
    Log::Warning(about + " cannot be opened");
    return std::nullopt;
  }
  std::stringstream bytes;
  bytes << in->rdbuf();
  if (in->bad()) {
    Log::Warning(about + " cannot be read");
    return std::nullopt;
  }
  if (bytes.str().empty()) {
    Log::Warning(about + " is empty");
    return std::nullopt;
  }
  return bytes.str();
}

// Where the sound should be there may be a folder or something else that is not a file: say so,
// since the caller only learns that there is no clip.
void AudioClip::ReportNonFile(const std::string& resourcePath) {
  if (resourcePath.empty() || resourcePath[0] == '/' || resourcePath.find("..") != std::string::npos) return;
  for (const std::string& root : Resources::SearchRoots()) {
    for (const std::string& extension : Extensions()) {
      const std::filesystem::path candidate = std::filesystem::path(root) / (resourcePath + extension);
      std::error_code ec;
      const std::filesystem::file_status status = std::filesystem::status(candidate, ec);
      if (ec || !std::filesystem::exists(status)) continue;
      const char* what = std::filesystem::is_directory(status) ? "is a folder" : "is not a regular file";
      Log::Warning("Audio clip " + resourcePath + ": " + candidate.string() + " " + what + ", not a sound file");
      return;
    }
  }
}

}  // namespace engine
