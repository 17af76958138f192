#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/renderer_choice.h"
#include "support/test_engine.h"

using engine::RendererChoice;

namespace {

TEST(RendererChoiceTest, TheSwitchForcesEitherRendererOrLeavesTheChoiceToTheMachine) {
  struct Case {
    const char* value;
    RendererChoice::Kind kind;
    bool known;
  };
  for (const Case& c :
       {Case{"gpu", RendererChoice::Kind::Gpu, true}, Case{"GPU", RendererChoice::Kind::Gpu, true},
        Case{"software", RendererChoice::Kind::Software, true}, Case{"Software", RendererChoice::Kind::Software, true},
        Case{"auto", RendererChoice::Kind::Automatic, true}, Case{"", RendererChoice::Kind::Automatic, true},
        Case{"opengl", RendererChoice::Kind::Automatic, false}, Case{"soft", RendererChoice::Kind::Automatic, false}}) {
    bool known = !c.known;
    EXPECT_EQ(RendererChoice::Parse(c.value, known), c.kind) << c.value;
    EXPECT_EQ(known, c.known) << c.value;
  }
}

TEST(RendererChoiceTest, AnUnknownSwitchValueIsLoggedAndIgnored) {
  // The engine is created before the first FromEnvironment call, so that the logged message can be
  // looked up through it.
  testing_support::TestEngine game;
  // The final 1 replaces a value already set in the shell that runs the tests.
  setenv("BOLTFALL_RENDERER", "vulkan", 1);
  EXPECT_EQ(RendererChoice::FromEnvironment(), RendererChoice::Kind::Automatic);
  EXPECT_TRUE(game.Logged("BOLTFALL_RENDERER=vulkan is neither gpu nor software"));
  setenv("BOLTFALL_RENDERER", "software", 1);
  EXPECT_EQ(RendererChoice::FromEnvironment(), RendererChoice::Kind::Software);
  // This covers the unset case and also keeps the forced renderer from reaching later tests in the
  // same process.
  unsetenv("BOLTFALL_RENDERER");
  EXPECT_EQ(RendererChoice::FromEnvironment(), RendererChoice::Kind::Automatic);
}

// GL drivers that rasterise on the CPU are told apart from GPUs by the name they give.
TEST(RendererChoiceTest, GlDriversThatDrawOnTheCpuAreRecognised) {
  struct Case {
    const char* name;
    bool software;
  };
  for (const Case& c :
       {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true}, Case{"Software Rasterizer", true},
        Case{"Mesa X11 swrast", true}, Case{"Google SwiftShader", true},
        Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        Case{"AMD Radeon RX 6600 (radeonsi)", false}, Case{"", false}}) {
    EXPECT_EQ(RendererChoice::IsSoftwareGlName(c.name), c.software) << c.name;
  }
}

}  // namespace
