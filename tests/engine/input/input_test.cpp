#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "support/test_engine.h"

using engine::Input;
using engine::Key;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

namespace {

class InputTest : public ::testing::Test {
 protected:
  InputTest() { game.Get().AddSystem<engine::InputSystem>(); }

  // Samples the three states of button 0 together. A press frame reads {true, true, false}; a
  // release frame reads {false, false, true}, since the button no longer counts as held in the
  // frame it goes up.
  struct Primary {
    bool down, held, up;
    bool operator==(const Primary&) const = default;
  };
  static Primary PrimaryNow() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)};
  }
  // Lists the ids in the order GetTouch reports them, so comparisons against it check the order as
  // well as the set.
  static std::vector<int> FingerIds() {
    std::vector<int> ids;
    for (int i = 0; i < Input::TouchCount(); ++i) ids.push_back(Input::GetTouch(i).fingerId);
    return ids;
  }

  testing_support::TestEngine game;
};

TEST_F(InputTest, MousePressIsDownForExactlyOneFrameThenHeldUntilReleased) {
  Input::FeedMouseButton(true, {100, 200});
  EXPECT_EQ(PrimaryNow(), (Primary{false, false, false})) << "fed events wait for the next frame";
  game.Step();
  EXPECT_EQ(PrimaryNow(), (Primary{true, true, false}));
  EXPECT_EQ(Input::MousePosition(), (Vec2{100, 200}));
  // Nothing is fed before this step: the down edge clears by itself while the held state stays
  // until a release arrives.
  game.Step();
  EXPECT_EQ(PrimaryNow(), (Primary{false, true, false}));
  Input::FeedMouseButton(false, {110, 210});
  game.Step();
  EXPECT_EQ(PrimaryNow(), (Primary{false, false, true}));
  EXPECT_EQ(Input::MousePosition(), (Vec2{110, 210}));
  game.Step();
  EXPECT_EQ(PrimaryNow(), (Primary{false, false, false}));
}

TEST_F(InputTest, PressAndReleaseArrivingTogetherSpanTwoFrames) {
  // Queues both press and release before any frame runs. The release is held back for the second
  // step; if both were applied at once, code polling once a frame would miss the tap.
  Input::ScriptTap({5, 6});
  game.Step();
  EXPECT_EQ(PrimaryNow(), (Primary{true, true, false}));
  game.Step();
  EXPECT_EQ(PrimaryNow(), (Primary{false, false, true}));
  EXPECT_EQ(Input::MousePosition(), (Vec2{5, 6}));
  game.Step();
  EXPECT_EQ(PrimaryNow(), (Primary{false, false, false}));
}

TEST_F(InputTest, TwoTapsQueuedTogetherGiveTwoSeparatePresses) {
  Input::ScriptTap({1, 1});
  Input::ScriptTap({2, 2});
  std::vector<Primary> frames;
  for (int i = 0; i < 5; ++i) {
    game.Step();
    frames.push_back(PrimaryNow());
  }
  // Each edge takes a frame of its own: press and release of the first tap, press and release of
  // the second, then idle. The second press follows the first release without an empty frame
  // between them.
  EXPECT_EQ(frames, (std::vector<Primary>{{true, true, false},
                                          {false, false, true},
                                          {true, true, false},
                                          {false, false, true},
                                          {false, false, false}}));
  EXPECT_EQ(Input::MousePosition(), (Vec2{2, 2}));
}

TEST_F(InputTest, OnlyButtonZeroExists) {
  Input::FeedMouseButton(true, {0, 0});
  game.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, MovingTheMouseChangesThePositionButPressesNothing) {
  Input::FeedMouseMove({30, 40});
  game.Step();
  EXPECT_EQ(Input::MousePosition(), (Vec2{30, 40}));
  EXPECT_EQ(PrimaryNow(), (Primary{false, false, false}));
}

TEST_F(InputTest, TouchGoesThroughItsPhasesAndDrivesThePrimaryPointer) {
  Input::FeedTouch(3, TouchPhase::Began, {10, 10});
  game.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(PrimaryNow(), (Primary{true, true, false}));
  EXPECT_EQ(Input::MousePosition(), (Vec2{10, 10}));

  game.Step();
  // With no new event for the finger, Began gives way to Stationary after one frame.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  Input::FeedTouch(3, TouchPhase::Moved, {14, 13});
  Input::FeedTouch(3, TouchPhase::Moved, {16, 10});
  game.Step();
  Touch t;
  // Looks the touch up by finger id, whereas GetTouch takes an index into the current touches; the
  // two need not agree, as finger 3 sits at index 0 here.
  ASSERT_TRUE(Input::FindTouch(3, t));
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, (Vec2{16, 10}));
  // From (10, 10) the moves add (4, 3) and then (2, -3), which makes (6, 0). Keeping only the last
  // move would give (2, -3).
  EXPECT_EQ(t.deltaPosition, (Vec2{6, 0})) << "moves within one frame add up";
  EXPECT_EQ(Input::MousePosition(), (Vec2{16, 10}));

  Input::FeedTouch(3, TouchPhase::Ended, {16, 10});
  game.Step();
  ASSERT_EQ(Input::TouchCount(), 1) << "an ended touch is still reported in the frame it ends";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(PrimaryNow(), (Primary{false, false, true}));

  game.Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::FindTouch(3, t));
}

TEST_F(InputTest, QuickTouchShowsItsBeganPhaseForAWholeFrame) {
  Input::FeedTouch(0, TouchPhase::Began, {1, 2});
  // Both events are queued before the step, yet the end must wait a frame, as with a mouse tap.
  Input::FeedTouch(0, TouchPhase::Ended, {1, 2});
  game.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  game.Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, MultiTouchOnTracksEveryFingerAndTheFirstStaysPrimary) {
  Input::FeedTouch(0, TouchPhase::Began, {1, 1});
  game.Step();
  Input::FeedTouch(1, TouchPhase::Began, {500, 500});
  game.Step();
  // Both fingers are listed, but the pointer stays with finger 0, so the position checked below
  // does not jump to (500, 500).
  EXPECT_EQ(FingerIds(), (std::vector<int>{0, 1}));
  EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a second finger is not a new primary press";
  EXPECT_EQ(Input::MousePosition(), (Vec2{1, 1}));
}

TEST_F(InputTest, MultiTouchOffIgnoresASecondFingerForItsWholeLife) {
  Input::multiTouchEnabled = false;
  Input::FeedTouch(0, TouchPhase::Began, {1, 1});
  game.Step();
  Input::FeedTouch(1, TouchPhase::Began, {500, 500});
  game.Step();
  EXPECT_EQ(FingerIds(), (std::vector<int>{0}));

  // Lifting the first finger does not promote the second one.
  Input::FeedTouch(0, TouchPhase::Ended, {1, 1});
  // Finger 0 is still reported as ended after this step; the next step removes it, which is why
  // the count is checked only after that one.
  game.Step();
  Input::FeedTouch(1, TouchPhase::Moved, {600, 600});
  game.Step();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The pointer keeps the place where the tracked finger lifted; the move of the ignored finger to
  // (600, 600) must not reach it.
  EXPECT_EQ(Input::MousePosition(), (Vec2{1, 1}));

  // Once the ignored finger is gone, the next finger down is tracked again.
  Input::FeedTouch(1, TouchPhase::Ended, {600, 600});
  // Queued in the same frame as the ignored finger's end, so the end has to be handled first for
  // finger 2 to be accepted without losing a frame.
  Input::FeedTouch(2, TouchPhase::Began, {7, 8});
  game.Step();
  EXPECT_EQ(FingerIds(), (std::vector<int>{2}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), (Vec2{7, 8}));
}

TEST_F(InputTest, KeysAndTextLastOneFrameAndKeepTheirOrder) {
  Input::FeedText("ab");
  Input::FeedKey(Key::Backspace);
  Input::FeedText("c");
  Input::FeedKey(Key::Enter);
  Input::FeedKey(Key::F11);
  game.Step();
  // Backspace and Enter join the text as '\b' and '\n' at the point where they were pressed, while
  // F11 adds no character.
  EXPECT_EQ(Input::InputString(), "ab\bc\n");
  EXPECT_TRUE(Input::GetKeyDown(Key::F11));
  EXPECT_TRUE(Input::GetKeyDown(Key::Enter));
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  game.Step();
  EXPECT_EQ(Input::InputString(), "");
  EXPECT_FALSE(Input::GetKeyDown(Key::F11));
}

// Uses a bare engine because the InputTest fixture would install InputSystem, and this test needs
// a step in which nothing takes up the queue.
TEST(InputWithoutSystem, NothingIsPressedAndFedEventsAreDropped) {
  testing_support::TestEngine game;
  Input::ScriptTap({1, 1});
  Input::FeedKey(Key::Escape);
  game.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
