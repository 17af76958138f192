#pragma once
#include <string_view>

namespace synth {

// Equal temperament with A4 = 440 Hz; MIDI numbering (C4 = 60).
double MidiToHz(double midi);
// "C4", "F#5", "Bb3" as a MIDI number. Note names are written into recipes and the score, so a
// bad one is a programming error: it throws std::invalid_argument.
int NoteMidi(std::string_view name);
double NoteHz(std::string_view name);

}  // namespace synth
