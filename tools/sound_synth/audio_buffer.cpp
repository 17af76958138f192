/*
 * Holds float samples in channels of equal, fixed length and mixes single-channel sounds into
 * them. Mixing adds to what is there and never clips, so overlapping sounds can pass 1.0; Peak
 * shows by how much and Scale can bring them down.
 */
#include "tools/sound_synth/audio_buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

AudioBuffer::AudioBuffer(int channelCount, size_t frameCount)
    : channels_(static_cast<size_t>(std::max(channelCount, 1)), std::vector<float>(frameCount, 0.0f)) {}

size_t AudioBuffer::Frames(double seconds) {
  // Rounds to the nearest frame; negative times become frame 0.
  return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * kSampleRate));
}

void AudioBuffer::MixAtFrame(const std::vector<float>& samples, size_t frame, float gain, float pan) {
  // Also keeps the subtraction below from wrapping round; a sound running past the end is cut off.
  if (frame >= FrameCount()) return;
  const size_t count = std::min(samples.size(), FrameCount() - frame);
  // Equal-power panning: -1 gives gains 1 and 0, the centre about 0.707 each, so the squares
  // always add up to 1.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
  const float sideGains[2] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
  for (int c = 0; c < ChannelCount(); ++c) {
    // A single channel ignores pan; further channels alternate between the two gains.
    const float channelGain = gain * (ChannelCount() == 1 ? 1.0f : sideGains[c % 2]);
    float* out = channels_[c].data() + frame;
    for (size_t i = 0; i < count; ++i) out[i] += samples[i] * channelGain;
  }
}

void AudioBuffer::Mix(const std::vector<float>& samples, double seconds, float gain, float pan) {
  MixAtFrame(samples, Frames(seconds), gain, pan);
}

void AudioBuffer::Scale(float gain) {
  for (auto& channel : channels_)
    for (float& s : channel) s *= gain;
}

float AudioBuffer::Peak() const {
  float peak = 0.0f;
  for (const auto& channel : channels_)
    for (float s : channel) peak = std::max(peak, std::fabs(s));
  return peak;
}

// Taken over all channels together: samples 0.6 and 0.8 give the root of 0.5, about 0.707. An
// empty buffer gives 0.
double AudioBuffer::Rms() const {
  double sum = 0.0;
  size_t count = 0;
  for (const auto& channel : channels_) {
    for (float s : channel) sum += static_cast<double>(s) * s;
    count += channel.size();
  }
  return count == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(count));
}

}  // namespace synth
