// The tools and the guides of the level controller.
#include <string>

#include "data/game_data.h"
#include "engine/core/node.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/bar.h"
#include "game/bolt.h"
#include "game/game_manager.h"

using engine::Node;

namespace {

// A count of zero shows a plus sign, matching the buttons, which then open the shop instead of
// arming the tool.
std::string CountLabel(int count) { return count == 0 ? "+" : std::to_string(count); }

bool TutorialRunning() { return GameData::CurrLevent == 1 && !GameData::Guide; }

void SetActive(const engine::Ref<Node>& node, bool active) {
  if (node) node->SetActive(active);
}

// Pops a node in from nothing on the unscaled clock, so it plays while the board is frozen.
void PopIn(Node* node, float duration, float delay) {
  // An earlier pop still running on this node would go on writing its scale, so it is stopped
  // before the new one starts from zero. The node always ends at scale 1.
  engine::Tweens::Kill(node);
  node->SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(node, 1.0f, duration).SetEase(engine::Ease::OutBack).SetDelay(delay).SetUpdate(true);
}

// The guide hand and its pointer (the first child's first child) are switched on together.
void ShowHand(Node* guide) {
  guide->SetActive(true);
  if (Node* holder = guide->GetChild(0))
    if (Node* pointer = holder->GetChild(0)) pointer->SetActive(true);
}

}  // namespace

void GameManager::UpdateToolText() {
  if (ScrewToolText) ScrewToolText->text = CountLabel(GameData::ScrewCount);
  if (bombToolText) bombToolText->text = CountLabel(GameData::BombCount);
}

// Without an active bolt the tool would have no target, so the tap does nothing and doesn't even
// offer the shop. Arming only checks the count; it takes nothing off it.
void GameManager::ScrewButton() {
  if (!_level || isGameFinished) return;
  if (!FirstActiveBolt()) return;
  if (GameData::ScrewCount <= 0) {
    SetActive(screwShopPanel, true);
    return;
  }
  SetTool(GameToolState::Screw);
}

void GameManager::BombButton() {
  if (!_level || isGameFinished) return;
  if (!LevelHasEnabledBar()) return;
  if (GameData::BombCount <= 0) {
    SetActive(bombShopPanel, true);
    return;
  }
  SetTool(GameToolState::Bomb);
}

// Arms the tool straight after the purchase, without the target and count checks of ScrewButton.
void GameManager::OnBoughtScrew() {
  if (isGameFinished) return;
  UpdateToolText();
  SetTool(GameToolState::Screw);
}

void GameManager::OnBoughtBomb() {
  if (isGameFinished) return;
  UpdateToolText();
  SetTool(GameToolState::Bomb);
}

void GameManager::OnClickCancelTool() { SetTool(GameToolState::None); }

void GameManager::SetTool(GameToolState state) {
  toolState_ = state;
  switch (state) {
    case GameToolState::Screw:
      ArmTool(btnScrew.Get(), screwBar.Get(), bombBar.Get());
      if (!GameData::GuideToolScrew && toolGuide) {
        ShowHand(toolGuide.Get());
        MoveGuideToFirstBolt();
      }
      break;
    case GameToolState::Bomb:
      ArmTool(btnBomb.Get(), bombBar.Get(), screwBar.Get());
      if (!GameData::GuideToolBomb) ShowBarGuide();
      break;
    case GameToolState::None: DisarmTool(); break;
  }
}

void GameManager::ArmTool(engine::Button* source, Node* banner, Node* otherBanner) {
  // A bolt picked up earlier is put down, so the first tap with the tool doesn't act as the second
  // half of a normal move.
  if (Bolt* selected = SelectedBolt.Get()) {
    selected->Deselect();
    SelectedBolt = engine::Ref<Bolt>();
  }
  SetActive(GamePanel, false);
  SetActive(toolPop, true);
  if (otherBanner) otherBanner->SetActive(false);
  if (banner) {
    banner->SetActive(true);
    PopIn(banner, 0.35f, 0);
  }
  if (!source || !toolPop) return;
  // Going from one tool to the other without cancelling leaves the previous icon in place, so it
  // is removed before the new copy is made.
  if (_toolIcon) Node::Destroy(_toolIcon.Get());
  Node* icon = Node::Instantiate(*source->GetNode(), toolPop.Get());
  _toolIcon = engine::Ref<Node>(icon);
  // Starts 0.15 s after the banner and ends at 0.45 s, just after the banner's 0.35 s.
  PopIn(icon, 0.3f, 0.15f);
  // The copy is only a picture of the button: no count label, no click.
  if (Node* badge = icon->GetChild(0)) Node::Destroy(badge);
  if (auto* button = icon->GetComponent<engine::Button>()) Node::Destroy(button);
}

// Can be called with no tool armed: each step copes with a missing node, and the plank material is
// put back only if a guide has changed it.
void GameManager::DisarmTool() {
  if (_toolIcon) Node::Destroy(_toolIcon.Get());
  _toolIcon = engine::Ref<Node>();
  SetActive(toolPop, false);
  SetActive(screwBar, false);
  SetActive(bombBar, false);
  SetActive(GamePanel, true);
  SetActive(toolGuide, false);
  if (guideBar) {
    guideBar->material = spriteMat;
    guideBar = engine::Ref<engine::SpriteRenderer>();
  }
}

// During the tutorial the tools, restart and settings are hidden, leaving the board and the hand
// that points at a bolt. ApplyHoleRule hides the hand once a bolt has been placed.
void GameManager::ShowGuide() {
  if (!TutorialRunning()) return;
  if (btnBomb) btnBomb->GetNode()->SetActive(false);
  if (btnScrew) btnScrew->GetNode()->SetActive(false);
  if (GamePanel) {
    for (const char* name : {"Restart Button", "Settings Button"})
      if (Node* button = GamePanel->FindChild(name)) button->SetActive(false);
  }
  if (!toolGuide) return;
  ShowHand(toolGuide.Get());
  MoveGuideToFirstBolt();
}

void GameManager::MoveGuideToFirstBolt() {
  Node* bolt = FirstActiveBolt();
  if (!bolt || !toolGuide) return;
  const engine::Vec3 at = bolt->Position();
  toolGuide->SetPosition({at.x, at.y, toolGuide->Position().z});
}

// Inactive nodes are left out of the search, so a bolt that has been switched off is neither
// pointed at nor counted as a target for the screw tool.
Node* GameManager::FirstActiveBolt() const {
  if (!_level) return nullptr;
  Bolt* bolt = _level->GetComponentInChildren<Bolt>();
  return bolt ? bolt->GetNode() : nullptr;
}

bool GameManager::LevelHasEnabledBar() const {
  if (!_level) return false;
  for (Bar* bar : _level->GetComponentsInChildren<Bar>())
    if (bar->IsEnable) return true;
  return false;
}

// Highlights the enabled plank drawn on top, the one with the highest sorting order. Starting from
// -1 lets order 0 qualify, and on a tie the first found stays: of 2, 5 and 5 it is the first 5.
// Planks without a sorting group or with a negative order are skipped.
void GameManager::ShowBarGuide() {
  Bar* best = nullptr;
  int bestOrder = -1;
  for (Bar* bar : Node::FindObjectsOfType<Bar>()) {
    auto* group = bar->GetNode()->GetComponent<engine::SortingGroup>();
    if (!group || !bar->IsEnable || group->sortingOrder < 0) continue;
    if (group->sortingOrder > bestOrder) {
      best = bar;
      bestOrder = group->sortingOrder;
    }
  }
  if (!best) return;
  Node* plank = best->GetNode();
  for (int i = 0; i < plank->ChildCount(); ++i) {
    if (auto* sprite = plank->GetChild(i)->GetComponent<engine::SpriteRenderer>()) {
      sprite->material = lightMat;
      guideBar = engine::Ref<engine::SpriteRenderer>(sprite);
    }
  }
}
