#pragma once

namespace testing_support {

// Two planks on two bolts each, on layers 9 and 10, one above the other, and two spare holes at
// the top: a level won by moving four bolts, for tests of what happens around a level.
inline constexpr const char* kTwoPlankLevel = R"({
  "planks": [ { "layer": 9, "order": 0, "holes": [[-1.5, 1.0], [1.5, 1.0]] },
              { "layer": 10, "order": 2, "holes": [[-1.5, -2.0], [1.5, -2.0]] } ],
  "bolts": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [-1.5, -2.0] }, { "at": [1.5, -2.0] } ],
  "holes": [ { "at": [-1.5, 1.0] }, { "at": [1.5, 1.0] }, { "at": [-1.5, -2.0] }, { "at": [1.5, -2.0] },
             { "at": [-3.0, 5.0] }, { "at": [3.0, 5.0] } ]
})";

}  // namespace testing_support
