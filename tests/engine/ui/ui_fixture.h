#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/node.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/test_engine.h"

namespace ui_testing {

// An engine with input and the event system on a 1080 x 1920 screen, where screen pixels and
// canvas units coincide; helpers build canvases and widgets the way scene code does.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    engine::Screen::SetResolution(1080, 1920);
    game.Get().AddSystem<engine::InputSystem>();
    game.Get().AddSystem<engine::EventSystem>();
  }

  static engine::Node* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    engine::Node* node = engine::Node::Create(name);
    node->SetLayer(5);
    node->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
    return node;
  }

  // A node centred on the canvas point `centre` (canvas units from the bottom-left corner).
  static engine::Node* MakeRect(engine::Node* parent, const std::string& name, engine::Vec2 centre, engine::Vec2 size) {
    engine::Node* node = engine::Node::Create(name, parent);
    auto* rt = node->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return node;
  }

  static engine::Image* MakeImage(engine::Node* parent, const std::string& name, engine::Vec2 centre,
                                  engine::Vec2 size = {200, 100}) {
    return MakeRect(parent, name, centre, size)->AddComponent<engine::Image>();
  }

  // A button that counts its clicks into `clicks`.
  static engine::Button* MakeButton(engine::Node* parent, const std::string& name, engine::Vec2 centre, int& clicks,
                                    engine::Vec2 size = {200, 100}) {
    engine::Node* node = MakeImage(parent, name, centre, size)->GetNode();
    auto* button = node->AddComponent<engine::Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  // Press in one frame, release in the next.
  void Tap(engine::Vec2 screen) {
    engine::Input::ScriptTap(screen);
    game.Step(2);
  }
  void Press(engine::Vec2 screen) {
    engine::Input::FeedMouseButton(true, screen);
    game.Step();
  }
  void Release(engine::Vec2 screen) {
    engine::Input::FeedMouseButton(false, screen);
    game.Step();
  }

  static std::string TopHit(engine::Vec2 screen) {
    auto hits = engine::EventSystem::Current()->RaycastAll(screen);
    return hits.empty() ? "" : hits.front()->GetNode()->Name();
  }

  testing_support::TestEngine game;
};

}  // namespace ui_testing
