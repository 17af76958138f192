#pragma once
#include <cstddef>
#include <vector>

#include "tools/sound_synth/audio_buffer.h"
#include "tools/sound_synth/music_score.h"
#include "tools/sound_synth/random_source.h"

namespace synth {

// Plays MusicScore as a calm stereo arrangement: marimba tune, soft pads, a round bass, a plucked
// arpeggio and light percussion, sharing one room. It renders two bars past the loop's end so
// every note and echo can ring out, then folds that tail onto the start: the result repeats
// without a seam.
class MusicLoop {
 public:
  MusicLoop();

  // The loop, exactly MusicScore's length, before mastering.
  AudioBuffer Render();

 private:
  static size_t FrameAt(double beat);
  static double Seconds(double beats);

  // Mixes a note into the dry stereo bus and, by `send`, into the room.
  void Place(const std::vector<float>& note, double beat, float gain, float pan, float send);

  void AddMelody();
  void AddPads();
  void AddBass();
  void AddArpeggio();
  void AddPercussion();

  AudioBuffer dry_;
  AudioBuffer room_;
  RandomSource random_;
};

}  // namespace synth
