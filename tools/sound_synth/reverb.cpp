#include "tools/sound_synth/reverb.h"

#include <algorithm>

namespace synth {
namespace {

// Freeverb's delays in samples at 44.1 kHz: mutually prime-ish so the echoes never line up into a
// flutter; the stereo offset is added per channel.
constexpr size_t kCombDelays[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr size_t kAllpassDelays[] = {556, 441, 341, 225};
constexpr size_t kStereoSpread = 23;
constexpr float kInputGain = 0.015f;
constexpr float kAllpassFeedback = 0.5f;

// Feedback comb whose loop passes a one-pole low-pass, so high frequencies die sooner, as in a room.
void AddComb(const std::vector<float>& in, std::vector<float>& out, size_t delay, float feedback, float damping) {
  std::vector<float> line(delay, 0.0f);
  float lowpassed = 0.0f;
  for (size_t i = 0, at = 0; i < out.size(); ++i, at = (at + 1) % delay) {
    const float delayed = line[at];
    out[i] += delayed;
    lowpassed = delayed * (1.0f - damping) + lowpassed * damping;
    line[at] = (i < in.size() ? in[i] * kInputGain : 0.0f) + lowpassed * feedback;
  }
}

void ApplyAllpass(std::vector<float>& signal, size_t delay) {
  std::vector<float> line(delay, 0.0f);
  for (size_t i = 0, at = 0; i < signal.size(); ++i, at = (at + 1) % delay) {
    const float delayed = line[at];
    line[at] = signal[i] + delayed * kAllpassFeedback;
    signal[i] = delayed - signal[i];
  }
}

}  // namespace

Reverb::Reverb(double roomSize, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0))),
      damping_(static_cast<float>(0.4 * std::clamp(damping, 0.0, 1.0))) {}

std::vector<float> Reverb::Reverberate(const std::vector<float>& send, size_t frames, int spread) const {
  std::vector<float> wet(frames, 0.0f);
  for (size_t delay : kCombDelays) AddComb(send, wet, delay + spread * kStereoSpread, feedback_, damping_);
  for (size_t delay : kAllpassDelays) ApplyAllpass(wet, delay + spread * kStereoSpread);
  return wet;
}

void Reverb::AddTo(const std::vector<float>& send, AudioBuffer& target, float wet) const {
  for (int c = 0; c < target.ChannelCount(); ++c) {
    const std::vector<float> tail = Reverberate(send, target.FrameCount(), c);
    std::vector<float>& channel = target.Channel(c);
    for (size_t i = 0; i < channel.size(); ++i) channel[i] += wet * tail[i];
  }
}

}  // namespace synth
