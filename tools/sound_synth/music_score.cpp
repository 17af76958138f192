#include "tools/sound_synth/music_score.h"

#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/sound_synth/pitch.h"

namespace synth {

const std::vector<MusicScore::Bar>& MusicScore::Bars() {
  static const std::vector<Bar> bars = {
      // A
      {"E5/2 G5/1 C6/1 B5/2 G5/2", "G3 C4 E4", "C3/3 C3/1 G2/2 C3/2", false, false},
      {"A5/3 G5/1 E5/2 C5/2", "A3 C4 E4", "A2/3 A2/1 E2/2 A2/2", false, false},
      {"F5/2 A5/1 C6/1 A5/2 F5/2", "A3 C4 F4", "F2/3 F2/1 C3/2 F2/2", false, false},
      {"G5/3 F5/1 E5/1 D5/1 B4/2", "B3 D4 G4", "G2/3 G2/1 D3/2 G2/2", false, false},
      // A'
      {"E5/2 G5/1 C6/1 D6/2 C6/2", "G3 C4 E4", "C3/3 C3/1 G2/2 C3/2", true, true},
      {"E6/3 D6/1 C6/2 A5/2", "A3 C4 E4", "A2/3 A2/1 E2/2 A2/2", true, true},
      {"F5/1 G5/1 A5/1 C6/1 A5/2 G5/2", "A3 C4 F4", "F2/3 F2/1 C3/2 F2/2", true, true},
      {"G5/2 A5/1 B5/1 D6/4", "B3 D4 G4", "G2/3 G2/1 D3/2 G2/2", true, true},
      // B
      {"A5/4 C6/2 A5/2", "A3 C4 F4", "F2/4 C3/2 F2/2", true, false},
      {"B5/4 D6/2 B5/2", "B3 D4 G4", "G2/4 D3/2 G2/2", true, false},
      {"G5/2 B5/2 E6/2 D6/2", "B3 E4 G4", "E2/4 B2/2 E2/2", true, false},
      {"C6/3 B5/1 A5/4", "A3 C4 E4", "A2/4 E2/2 A2/2", true, false},
      // turnaround
      {"F5/2 A5/1 D6/1 C6/2 A5/2", "A3 D4 F4", "D3/3 D3/1 A2/2 D3/2", true, true},
      {"B5/2 D6/1 G6/1 F6/2 D6/2", "B3 D4 G4", "G2/3 G2/1 D3/2 G2/2", true, true},
      {"E6/3 D6/1 C6/2 G5/2", "G3 C4 E4", "C3/3 C3/1 G2/2 C3/2", true, true},
      {"D6/2 B5/2 G5/1 A5/1 B5/1 D5/1", "B3 D4 G4", "G2/3 G2/1 D3/2 B2/2", true, true},
  };
  return bars;
}

std::vector<MusicScore::Note> MusicScore::ParseLine(const char* line, double barBeat) {
  std::vector<Note> notes;
  std::istringstream tokens(line);
  std::string token;
  int eighths = 0;
  while (tokens >> token) {
    const size_t slash = token.find('/');
    if (slash == std::string::npos) throw std::invalid_argument("score: note without a length: " + token);
    const int length = std::stoi(token.substr(slash + 1));
    const std::string name = token.substr(0, slash);
    if (name != "-") notes.push_back({barBeat + eighths * 0.5, length * 0.5, NoteMidi(name)});
    eighths += length;
  }
  if (eighths != kEighthsPerBar) throw std::invalid_argument(std::string("score: bar does not add up: ") + line);
  return notes;
}

std::vector<int> MusicScore::ParseChord(const char* chord) {
  std::vector<int> notes;
  std::istringstream names(chord);
  std::string name;
  while (names >> name) notes.push_back(NoteMidi(name));
  return notes;
}

}  // namespace synth
