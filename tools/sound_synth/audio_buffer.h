#pragma once
#include <cstddef>
#include <vector>

namespace synth {

// Planar float audio at the one rate every clip uses. Voices render notes as mono sample runs and
// the buffer mixes them in at a frame; whatever falls past the end is dropped, so callers may
// schedule notes without measuring them.
class AudioBuffer {
 public:
  static constexpr int kSampleRate = 44100;

  AudioBuffer(int channelCount, size_t frameCount);

  static size_t Frames(double seconds);

  int ChannelCount() const { return static_cast<int>(channels_.size()); }
  size_t FrameCount() const { return channels_.front().size(); }
  double Seconds() const { return static_cast<double>(FrameCount()) / kSampleRate; }

  std::vector<float>& Channel(int channel) { return channels_[channel]; }
  const std::vector<float>& Channel(int channel) const { return channels_[channel]; }

  // Adds `samples` × gain starting at `frame`. `pan` places the sound between the left (-1) and
  // right (+1) speaker by equal power, so it keeps its loudness wherever it sits; a mono buffer
  // ignores it.
  void MixAtFrame(const std::vector<float>& samples, size_t frame, float gain, float pan = 0.0f);
  void Mix(const std::vector<float>& samples, double seconds, float gain, float pan = 0.0f);

  void Scale(float gain);
  float Peak() const;
  double Rms() const;

 private:
  std::vector<std::vector<float>> channels_;
};

}  // namespace synth
