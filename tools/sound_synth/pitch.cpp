#include "tools/sound_synth/pitch.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace synth {

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

int NoteMidi(std::string_view name) {
  static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const auto bad = [name] { return std::invalid_argument("not a note name: " + std::string(name)); };
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw bad();
  int semitone = kSemitoneOfLetter[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') throw bad();
  return 12 * (name[at] - '0' + 1) + semitone;
}

double NoteHz(std::string_view name) { return MidiToHz(NoteMidi(name)); }

}  // namespace synth
