#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/quality_settings.h"
#include "engine/render/sprite_painter.h"

using engine::QualitySettings;

namespace {

// The level belongs to an engine: each test starts from a new one's.
class QualitySettingsTest : public ::testing::Test {
 protected:
  engine::Engine engine_;
};

TEST_F(QualitySettingsTest, LevelsOutsideTheListAreClamped) {
  struct Case {
    int asked, got;
  };
  // -1 comes back as 0 and 7 as 2, the highest level; the three levels between pass unchanged.
  for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{7, 2}}) {
    QualitySettings::SetQualityLevel(c.asked);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.got) << c.asked;
  }
  EXPECT_EQ(QualitySettings::Names().size(), static_cast<size_t>(QualitySettings::kLevelCount));
}

TEST_F(QualitySettingsTest, LowLevelPaintsPlainWood) {
  engine::Sprite plank{engine::SpriteKind::Plank, {4, 1}};
  // The level reaches the painter only through the global setting; sprite, size and variant stay
  // the same, so a difference in pixels is the level's.
  auto paint = [&](int level) {
    QualitySettings::SetQualityLevel(level);
    return engine::SpritePainter::Paint(plank, 200, 50, engine::SpriteVariant::Body).image.pixels;
  };
  const auto low = paint(0);
  EXPECT_EQ(paint(0), low);  // painting is deterministic
  EXPECT_NE(paint(1), low);  // grain only above the low level
}

}  // namespace
