#include "tools/sound_synth/mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sound_synth/biquad.h"

namespace synth {
namespace {

constexpr double kEffectFadeIn = 0.002;
constexpr double kEffectFadeOut = 0.02;
constexpr double kFoldFade = 0.25;
constexpr double kDcCutoffHz = 20.0;

// Raised-cosine gain for `x` in [0, 1] running from silence to unity.
float FadeGain(double x) {
  return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)));
}

void FadeEdges(AudioBuffer& buffer, double fadeIn, double fadeOut) {
  const size_t frames = buffer.FrameCount();
  const size_t inFrames = std::min(AudioBuffer::Frames(fadeIn), frames);
  const size_t outFrames = std::min(AudioBuffer::Frames(fadeOut), frames);
  for (int c = 0; c < buffer.ChannelCount(); ++c) {
    std::vector<float>& channel = buffer.Channel(c);
    for (size_t i = 0; i < inFrames; ++i) channel[i] *= FadeGain(static_cast<double>(i) / inFrames);
    // Counts back from the end, so the very last sample gets gain zero.
    for (size_t i = 0; i < outFrames; ++i) channel[frames - 1 - i] *= FadeGain(static_cast<double>(i) / outFrames);
  }
}

void NormalisePeak(AudioBuffer& buffer, double peakDb) {
  const float peak = buffer.Peak();
  // Silence is left alone, which avoids dividing by zero.
  if (peak > 0.0f) buffer.Scale(static_cast<float>(std::pow(10.0, peakDb / 20.0)) / peak);
}

}  // namespace

void Saturate(AudioBuffer& buffer, float drive) {
  // Keeps full scale at full scale: with drive 2, an input of 1 stays 1 while 0.5 rises to about
  // 0.79. Drive must not be zero.
  const float norm = 1.0f / std::tanh(drive);
  for (int c = 0; c < buffer.ChannelCount(); ++c)
    for (float& s : buffer.Channel(c)) s = std::tanh(drive * s) * norm;
}

void FinishEffect(AudioBuffer& buffer, double peakDb) {
  for (int c = 0; c < buffer.ChannelCount(); ++c) {
    // A new filter for each channel keeps one channel's state out of the next.
    Biquad highpass(Biquad::Type::Highpass, kDcCutoffHz, 0.707);
    for (float& s : buffer.Channel(c)) s = highpass.Process(s);
  }
  FadeEdges(buffer, kEffectFadeIn, kEffectFadeOut);
  NormalisePeak(buffer, peakDb);
}

AudioBuffer FoldIntoLoop(const AudioBuffer& rendering, size_t loopFrames) {
  AudioBuffer faded = rendering;
  FadeEdges(faded, 0.0, kFoldFade);
  AudioBuffer loop(rendering.ChannelCount(), loopFrames);
  for (int c = 0; c < rendering.ChannelCount(); ++c) {
    const std::vector<float>& in = faded.Channel(c);
    std::vector<float>& out = loop.Channel(c);
    // Frame loopFrames + 100 lands on frame 100, and a longer tail wraps repeatedly. loopFrames
    // must be above zero.
    for (size_t i = 0; i < in.size(); ++i) out[i % loopFrames] += in[i];
  }
  return loop;
}

void FinishLoop(AudioBuffer& buffer, double peakDb) {
  for (int c = 0; c < buffer.ChannelCount(); ++c) {
    std::vector<float>& channel = buffer.Channel(c);
    double sum = 0.0;
    for (float s : channel) sum += s;
    const float mean = static_cast<float>(sum / static_cast<double>(channel.size()));
    // Subtracting one constant leaves the step between the last and first samples unchanged.
    for (float& s : channel) s -= mean;
  }
  NormalisePeak(buffer, peakDb);
}

}  // namespace synth
