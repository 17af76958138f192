#pragma once
#include <string>
#include <vector>

#include "tools/level_gen/level_design.h"

// Writes designs and plans in the game's own file formats: a level template (docs/levels.md)
// and a play script (harness/play_script.h).
class LevelWriter {
 public:
  // One step of a plan: a tap at a board point, a pause of whole frames, or (isTap false, frames
  // 0, settle set) a wait for the board to be still.
  struct Step {
    bool isTap = true;
    engine::Vec2 at;
    int frames = 0;
    std::string comment;  // written above the step when not empty
    bool settle = false;
  };

  static std::string TemplateJson(const LevelDesign& design);
  static std::string Script(const std::string& title, const std::vector<Step>& plan, float frameTime);
};
