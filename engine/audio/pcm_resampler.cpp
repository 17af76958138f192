#include "engine/audio/pcm_resampler.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

// One output channel's sample of input frame `frame`: mono feeds every output channel, and stereo
// folds to mono as the mean of its two sides.
float ChannelSample(const AudioClip& clip, size_t frame, int outChannel, int outChannels) {
  const int16_t* at = clip.Samples().data() + frame * static_cast<size_t>(clip.Channels());
  if (clip.Channels() == 1) return at[0];
  if (outChannels == 1) return 0.5f * (static_cast<float>(at[0]) + static_cast<float>(at[1]));
  return at[std::min(outChannel, clip.Channels() - 1)];
}

}  // namespace

std::vector<int16_t> PcmResampler::Convert(const AudioClip& clip, int outRate, int outChannels, float pitch) {
  clip.Samples();  // a compressed clip is decoded first, which settles its length
  const size_t inFrames = clip.FrameCount();
  if (inFrames == 0) return {};
  const double step = static_cast<double>(clip.SampleRate()) * pitch / outRate;  // input frames per output frame
  const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(std::lround(static_cast<double>(inFrames) / step)));
  std::vector<int16_t> out(outFrames * static_cast<size_t>(outChannels));
  for (size_t i = 0; i < outFrames; ++i) {
    const double x = static_cast<double>(i) * step;
    const size_t before = std::min(static_cast<size_t>(x), inFrames - 1);
    const size_t after = std::min(before + 1, inFrames - 1);
    const float t = static_cast<float>(x - static_cast<double>(before));
    for (int c = 0; c < outChannels; ++c) {
      const float a = ChannelSample(clip, before, c, outChannels);
      const float b = ChannelSample(clip, after, c, outChannels);
      out[i * static_cast<size_t>(outChannels) + static_cast<size_t>(c)] =
          static_cast<int16_t>(std::lround(a + (b - a) * t));
    }
  }
  return out;
}

}  // namespace engine
