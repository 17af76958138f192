#include "tools/level_gen/level_writer.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

// Coordinates sit on a grid of tenths, so one decimal reads back exactly as designed.
std::string Number(float value) {
  char text[32];
  // A value that would round to zero is set to 0 first, since -0.001 would otherwise print as
  // "-0.00".
  std::snprintf(text, sizeof text, "%.2f", std::fabs(value) < 0.005f ? 0.0f : value);
  // Trailing zeros then go, but one digit stays after the point: "2.50" becomes "2.5" and "3.00"
  // becomes "3.0".
  std::string s = text;
  while (s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s;
}

std::string Point(engine::Vec2 p) { return "[" + Number(p.x) + ", " + Number(p.y) + "]"; }

// Each flag brings its own leading comma, so the result goes straight after the "at" value, and a
// false flag is left out.
std::string Flags(bool locked, bool reward) {
  std::string s;
  if (locked) s += ", \"locked\": true";
  if (reward) s += ", \"reward\": true";
  return s;
}

// Comma-separated lines of a JSON list, each line already formatted.
std::string ListLines(const std::vector<std::string>& lines) {
  std::string s;
  // The last line gets no comma, as JSON forbids a trailing one; an empty list gives an empty
  // string.
  for (size_t i = 0; i < lines.size(); ++i) s += "    " + lines[i] + (i + 1 < lines.size() ? ",\n" : "\n");
  return s;
}

}  // namespace

std::string LevelWriter::TemplateJson(const LevelDesign& design) {
  std::vector<std::string> planks, bolts, holes, keys;
  for (const LevelDesign::Plank& p : design.planks) {
    std::string points;
    for (size_t i = 0; i < p.holes.size(); ++i) points += (i ? ", " : "") + Point(p.holes[i]);
    const std::string hanging =
        p.holes.size() == 1 ? ", \"length\": " + Number(p.length) + ", \"angle\": " + Number(p.angle) : "";
    planks.push_back("{ \"layer\": " + std::to_string(p.layer) + ", \"color\": \"" + p.color +
                     "\", \"order\": " + std::to_string(p.order) + ", \"holes\": [" + points + "]" + hanging + " }");
  }
  for (const LevelDesign::Bolt& b : design.bolts)
    bolts.push_back("{ \"at\": " + Point(b.at) + Flags(b.locked, false) + " }");
  for (const LevelDesign::Hole& h : design.holes)
    holes.push_back("{ \"at\": " + Point(h.at) + Flags(h.locked, h.reward) + " }");
  for (engine::Vec2 k : design.keys) keys.push_back("{ \"at\": " + Point(k) + " }");

  std::string json = "{\n  \"name\": \"" + design.name + "\",\n";
  json += "  \"planks\": [\n" + ListLines(planks) + "  ],\n";
  json += "  \"bolts\": [\n" + ListLines(bolts) + "  ],\n";
  json += "  \"holes\": [\n" + ListLines(holes) + "  ]";
  if (!keys.empty()) json += ",\n  \"keys\": [\n" + ListLines(keys) + "  ]";
  return json + "\n}\n";
}

std::string LevelWriter::Script(const std::string& title, const std::vector<Step>& plan, float frameTime) {
  std::ostringstream out;
  out << "# " << title << "\n";
  for (const Step& step : plan) {
    if (!step.comment.empty()) out << "# " << step.comment << "\n";
    if (step.isTap) {
      out << "tap " << Number(step.at.x) << " " << Number(step.at.y) << "\n";
    } else if (step.settle) {
      out << "settle\n";
    } else {
      // Whole frames written as seconds: the script turns them back into the same frame count.
      out << "wait " << Number(step.frames * frameTime) << "\n";
    }
  }
  return out.str();
}
