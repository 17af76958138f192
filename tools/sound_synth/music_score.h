#pragma once
#include <vector>

namespace synth {

// The background loop's score: sixteen bars in C major, 4/4, written bar by bar as note names
// with lengths in eighths ("E5/2" is a quarter note, "-/2" a quarter rest). A plays the tune over
// bass and shaker, A' adds the arpeggio and backbeat, B lifts to the subdominant with longer notes,
// and the last four bars turn through the dominant back to the top of the loop.
class MusicScore {
 public:
  static constexpr int kBeatsPerBar = 4;
  static constexpr int kEighthsPerBar = 2 * kBeatsPerBar;
  // 105 beats a minute makes a beat exactly 25200 samples at 44.1 kHz, so every bar line falls
  // on a whole sample and the loop is a whole number of bars long.
  static constexpr double kBeatsPerMinute = 105.0;

  struct Note {
    double beat;   // from the start of the loop
    double beats;  // written length
    int midi;
  };

  struct Bar {
    const char* melody;
    const char* chord;  // the pad's voicing, lowest note first
    const char* bass;
    bool arpeggio;
    bool backbeat;
  };

  static const std::vector<Bar>& Bars();
  static double LengthInBeats() { return static_cast<double>(Bars().size() * kBeatsPerBar); }

  // The notes of one bar's line, the bar starting at `barBeat`; rests leave gaps. Throws when the
  // line does not fill the bar exactly or names no note, since a score must be right to play.
  static std::vector<Note> ParseLine(const char* line, double barBeat);
  static std::vector<int> ParseChord(const char* chord);
};

}  // namespace synth
