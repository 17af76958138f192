#include "tools/sound_synth/music_loop.h"

#include <cmath>

#include "tools/sound_synth/fm_voice.h"
#include "tools/sound_synth/mastering.h"
#include "tools/sound_synth/modal_voice.h"
#include "tools/sound_synth/noise_voice.h"
#include "tools/sound_synth/pitch.h"
#include "tools/sound_synth/reverb.h"
#include "tools/sound_synth/swept_tone.h"
#include "tools/sound_synth/synth_voice.h"

namespace synth {
namespace {

// Room for notes and reverb to ring past the last bar. The final pads need about 3 s of it, and
// two four-beat bars give about 4.57 s.
constexpr double kTailBeats = 2.0 * MusicScore::kBeatsPerBar;
// Fixes the tempo at 60 * 44100 / 25200 = 105 beats per minute; change it together with the
// score's tempo.
constexpr size_t kFramesPerBeat = 25200;
static_assert(kFramesPerBeat * MusicScore::kBeatsPerMinute == 60.0 * AudioBuffer::kSampleRate,
              "bar lines must fall on whole samples");

// Velocity varies a little from note to note, as a player's does; accents fall on the beat.
float Accent(double beat) { return beat == static_cast<int>(beat) ? 1.0f : 0.82f; }

}  // namespace

// Both buffers have equal length, tail included, so a frame means the same moment in each. The
// fixed seed makes every build render the same variations.
MusicLoop::MusicLoop()
    : dry_(2, FrameAt(MusicScore::LengthInBeats() + kTailBeats)),
      room_(1, FrameAt(MusicScore::LengthInBeats() + kTailBeats)),
      random_(105) {}

// Rounds from the absolute beat, so errors never add up along the piece. Beat 0.5 is frame 12600.
size_t MusicLoop::FrameAt(double beat) { return static_cast<size_t>(std::llround(beat * kFramesPerBeat)); }

double MusicLoop::Seconds(double beats) { return beats * 60.0 / MusicScore::kBeatsPerMinute; }

void MusicLoop::Place(const std::vector<float>& note, double beat, float gain, float pan, float send) {
  dry_.MixAtFrame(note, FrameAt(beat), gain, pan);
  // The send scales with the note's gain, so a quieter note also excites the room less.
  room_.MixAtFrame(note, FrameAt(beat), gain * send);
}

// Notes are added to what the buffers already hold, so a second call would stack another
// performance on the first. The order of the parts matters too: melody, arpeggio and percussion
// draw from one random sequence, and an extra melody note shifts the later draws.
AudioBuffer MusicLoop::Render() {
  AddPads();
  AddBass();
  AddMelody();
  AddArpeggio();
  AddPercussion();
  // Reverb comes before folding, so its tail also wraps under the first bar.
  Reverb(0.72, 0.55).AddTo(room_.Channel(0), dry_, 1.0f);
  return FoldIntoLoop(dry_, FrameAt(MusicScore::LengthInBeats()));
}

void MusicLoop::AddMelody() {
  // A tuned marimba bar: overtones at four and ten times the note, short-lived, over a warm
  // fundamental that rings for a second or so.
  const ModalVoice marimba({{1.0, 1.0, 0.42}, {4.0, 0.3, 0.09}, {10.0, 0.08, 0.025}}, 0.0015);
  for (size_t bar = 0; bar < MusicScore::Bars().size(); ++bar) {
    // Passing the bar's first beat makes note.beat a position in the whole piece, which Place()
    // expects.
    for (const MusicScore::Note& note : MusicScore::ParseLine(MusicScore::Bars()[bar].melody, bar * 4.0)) {
      const float velocity = Accent(note.beat) * static_cast<float>(random_.Uniform(0.88, 1.0));
      Place(marimba.Strike(MidiToHz(note.midi)), note.beat, 0.42f * velocity, -0.2f, 0.3f);
    }
  }
}

void MusicLoop::AddPads() {
  const SynthVoice pad({.waveform = Waveform::Saw,
                        .unison = 3,
                        .detuneCents = 14,
                        .cutoffHz = 850,
                        .q = 0.6,
                        .envelope = Envelope(0.5, 0.9, 0.7, 0.45),
                        .vibratoHz = 0.3,
                        .vibratoCents = 4});
  const double gate = Seconds(MusicScore::kBeatsPerBar) - 0.1;
  for (size_t bar = 0; bar < MusicScore::Bars().size(); ++bar) {
    const std::vector<int> chord = MusicScore::ParseChord(MusicScore::Bars()[bar].chord);
    for (size_t i = 0; i < chord.size(); ++i) {
      const float pan = chord.size() == 1 ? 0.0f : -0.45f + 0.9f * static_cast<float>(i) / (chord.size() - 1);
      Place(pad.Play(MidiToHz(chord[i]), gate), bar * 4.0, 0.075f, pan, 0.6f);
    }
  }
}

void MusicLoop::AddBass() {
  const SynthVoice bass(
      {.waveform = Waveform::Triangle, .cutoffHz = 600, .q = 0.7, .envelope = Envelope(0.006, 0.3, 0.55, 0.07)});
  for (size_t bar = 0; bar < MusicScore::Bars().size(); ++bar) {
    for (const MusicScore::Note& note : MusicScore::ParseLine(MusicScore::Bars()[bar].bass, bar * 4.0))
      Place(bass.Play(MidiToHz(note.midi), Seconds(note.beats) * 0.85), note.beat, 0.5f * Accent(note.beat), 0.0f,
            0.04f);
  }
}

void MusicLoop::AddArpeggio() {
  // A soft FM pluck climbing and falling through the chord an octave above the pad.
  const FmVoice pluck({.ratio = 1.0,
                       .indexStart = 2.0,
                       .indexEnd = 0.15,
                       .indexDecay = 0.06,
                       .envelope = Envelope::Struck(0.002, 0.22)});
  static constexpr int kPattern[MusicScore::kEighthsPerBar] = {0, 1, 2, 3, 2, 1, 2, 1};
  for (size_t bar = 0; bar < MusicScore::Bars().size(); ++bar) {
    if (!MusicScore::Bars()[bar].arpeggio) continue;
    std::vector<int> tones = MusicScore::ParseChord(MusicScore::Bars()[bar].chord);
    tones.push_back(tones.front() + 12);
    for (int step = 0; step < MusicScore::kEighthsPerBar; ++step) {
      const double beat = bar * 4.0 + step * 0.5;
      const float velocity = Accent(beat) * static_cast<float>(random_.Uniform(0.85, 1.0));
      Place(pluck.Play(MidiToHz(tones[kPattern[step]] + 12)), beat, 0.14f * velocity, 0.4f, 0.5f);
    }
  }
}

void MusicLoop::AddPercussion() {
  const std::vector<float> kick =
      SweptTone({.startHz = 140, .endHz = 48, .glideSeconds = 0.025, .envelope = Envelope::Struck(0.001, 0.11)})
          .Render();
  const NoiseVoice shaker({.filter = Biquad::Type::Highpass,
                           .startHz = 7000,
                           .endHz = 5500,
                           .q = 0.7,
                           .envelope = Envelope::Struck(0.004, 0.022)});
  const std::vector<float> block = ModalVoice({{1.0, 1.0, 0.035}, {2.72, 0.35, 0.012}}).Strike(1250);
  for (size_t bar = 0; bar < MusicScore::Bars().size(); ++bar) {
    const double start = bar * 4.0;
    Place(kick, start, 0.55f, 0.0f, 0.03f);
    Place(kick, start + 2.0, 0.45f, 0.0f, 0.03f);
    for (int step = 0; step < MusicScore::kEighthsPerBar; ++step) {
      // Offbeats louder: the shaker's lilt is what keeps the groove light.
      const float level = step % 2 == 1 ? 0.07f : 0.04f;
      Place(shaker.Render(static_cast<uint32_t>(1000 + bar * 8 + step)), start + step * 0.5,
            level * static_cast<float>(random_.Uniform(0.8, 1.0)), 0.3f, 0.25f);
    }
    if (!MusicScore::Bars()[bar].backbeat) continue;
    Place(block, start + 1.0, 0.16f, -0.3f, 0.35f);
    Place(block, start + 3.0, 0.16f, -0.3f, 0.35f);
  }
}

}  // namespace synth
