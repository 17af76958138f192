/*
 * Draws one sprite through a render system into a recording device and compares the recorded draws
 * at chosen values of the global shader time. Number of draws and summed tint alpha stand in for
 * the picture, so no pixels are examined. The time is set by hand before each frame, which makes
 * the highlight's phase exact.
 */
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/recording_device.h"
#include "engine/render/render_system.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "support/test_engine.h"

using engine::Material;
using engine::Node;
using engine::Shader;

namespace {

class MaterialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Node* cam = Node::Create("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    plank = Node::Create("Plank")->AddComponent<engine::SpriteRenderer>();
    plank->sprite = engine::Sprite{engine::SpriteKind::Plank, {3, 1}};
  }
  // Shader globals are static and outlive the fixture, so the time goes back to zero for the next
  // test.
  void TearDown() override { Shader::SetGlobalFloat("_UnscaledTime", 0); }

  // The draws of one frame with the global time at `t`.
  std::vector<engine::TextureDraw> DrawAt(float t) {
    // Must precede DrawFrame, since the frame is drawn with the time set here. The draws are
    // returned by value, so an earlier result can still be compared after later frames.
    Shader::SetGlobalFloat("_UnscaledTime", t);
    renderer.DrawFrame();
    return device.draws;
  }
  static float TotalAlpha(const std::vector<engine::TextureDraw>& draws) {
    float sum = 0;
    for (const auto& d : draws) sum += d.tint.a;
    return sum;
  }

  testing_support::TestEngine game;
  testing_support::RecordingDevice device;
  // Declared after the device it points to, so it is destroyed first.
  engine::RenderSystem renderer{&device};
  engine::SpriteRenderer* plank = nullptr;
};

TEST_F(MaterialTest, GlobalValuesReadBackAndDefaultToZero) {
  // Holds only while nothing else in the process sets this name.
  EXPECT_EQ(Shader::GetGlobalFloat("_NeverSet"), 0.0f);
  Shader::SetGlobalFloat("_Value", 2.5f);
  EXPECT_EQ(Shader::GetGlobalFloat("_Value"), 2.5f);
}

TEST_F(MaterialTest, NormalMaterialLooksTheSameAtAnyTime) {
  const auto early = DrawAt(0.0f);
  const auto late = DrawAt(0.4f);
  ASSERT_EQ(early.size(), late.size());
  EXPECT_EQ(TotalAlpha(early), TotalAlpha(late));
}

TEST_F(MaterialTest, HighlightAddsPassesThatShimmerWithTheGlobalTime) {
  const size_t plain = DrawAt(0.0f).size();
  plank->material = Material::CreateHighlight();
  const auto atRest = DrawAt(0.0f);
  // Half a period is the brightest point and time zero the dimmest; the 0.2 margin below rules out
  // rounding noise.
  const auto atPeak = DrawAt(plank->material->period * 0.5f);
  EXPECT_GT(atRest.size(), plain);
  EXPECT_GT(TotalAlpha(atPeak), TotalAlpha(atRest) + 0.2f);
  // One whole period later it looks as it did.
  EXPECT_FLOAT_EQ(TotalAlpha(DrawAt(plank->material->period * 3.0f)), TotalAlpha(atRest));
}

TEST_F(MaterialTest, PutsBackTheNormalMaterial) {
  plank->material = Material::CreateHighlight();
  plank->material = Material::DefaultSprite();
  EXPECT_EQ(plank->EffectiveMaterial().Kind(), engine::MaterialKind::Sprite);
  // A null material must resolve to the sprite kind too, not just an explicitly assigned default.
  plank->material = nullptr;
  EXPECT_EQ(plank->EffectiveMaterial().Kind(), engine::MaterialKind::Sprite);
}

}  // namespace
