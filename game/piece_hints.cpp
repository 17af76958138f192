#include "game/piece_hints.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/game_data.h"
#include "engine/core/engine_state.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bar.h"
#include "game/board_hole.h"
#include "game/bolt.h"
#include "game/game_manager.h"
#include "game/level_template.h"

using engine::Node;
using engine::Vec2;

namespace {

using Piece = PieceHints::Piece;

// In the order a level explains them: the board's pieces before the tools below it.
constexpr Piece kPieces[] = {Piece::KeyLock,  Piece::RewardHole, Piece::SharedBolt,
                             Piece::SameMark, Piece::ScrewTool,  Piece::Bomb};

PrefBool& SeenFlag(Piece piece) {
  switch (piece) {
    case Piece::KeyLock: return GameData::HintKeyLock;
    case Piece::RewardHole: return GameData::HintRewardHole;
    case Piece::SharedBolt: return GameData::HintSharedBolt;
    case Piece::SameMark: return GameData::HintSameMark;
    case Piece::ScrewTool: return GameData::HintScrewTool;
    case Piece::Bomb: break;
  }
  return GameData::HintBomb;
}

Node* FindTagged(Node* node, const std::string& tag) {
  if (!node || !node->ActiveInHierarchy()) return nullptr;
  if (node->CompareTag(tag)) return node;
  for (int i = 0; i < node->ChildCount(); ++i)
    if (Node* found = FindTagged(node->GetChild(i), tag)) return found;
  return nullptr;
}

// The key is what a player tries to tap, so the hint points there; a level with padlocks and
// no key points at the first padlock.
Node* FindKeyOrLock(const GameManager& gm) {
  if (Node* key = FindTagged(gm._level.Get(), "Key")) return key;
  for (Bolt* bolt : Node::FindObjectsOfType<Bolt>())
    if (bolt->Locked) return bolt->GetNode();
  for (BoardHole* hole : Node::FindObjectsOfType<BoardHole>())
    if (hole->Locked) return hole->GetNode();
  return nullptr;
}

Node* FindRewardHole() {
  for (BoardHole* hole : Node::FindObjectsOfType<BoardHole>())
    if (hole->Reward) return hole->GetNode();
  return nullptr;
}

// A bolt through more than one plank: the one that wears the shared ring.
Node* FindSharedBolt() {
  const std::vector<Bar*> bars = Node::FindObjectsOfType<Bar>();
  for (Bolt* bolt : Node::FindObjectsOfType<Bolt>()) {
    const engine::Vec3 at = bolt->GetNode()->Position();
    const auto held = std::count_if(bars.begin(), bars.end(), [&](Bar* bar) {
      return bar->HasFasteningPointAt({at.x, at.y});
    });
    if (held > 1) return bolt->GetNode();
  }
  return nullptr;
}

// How far a plank's wood reaches left and right on the board.
std::pair<float, float> SpanAcross(const Bar& bar) {
  const Node* node = bar.GetNode();
  const Node* wood = node->FindChild("Wood");
  const auto* sprite = wood ? wood->GetComponent<engine::SpriteRenderer>() : nullptr;
  const float length = sprite ? sprite->sprite.size.x - LevelTemplate::kPlankWidth : 0;
  const float reach = 0.5f * length * std::abs(std::cos(node->EulerAngles().z * static_cast<float>(M_PI) / 180.0f)) +
                      0.5f * LevelTemplate::kPlankWidth;
  const float x = node->Position().x;
  return {x - reach, x + reach};
}

// Two planks of one layer, one above the other across more than half a plank's width: freed, the
// upper one falls onto the lower and can lie there. The hint points at the upper one.
Node* FindSameMarkStack() {
  const std::vector<Bar*> bars = Node::FindObjectsOfType<Bar>();
  for (size_t a = 0; a < bars.size(); ++a)
    for (size_t b = a + 1; b < bars.size(); ++b) {
      Node* p = bars[a]->GetNode();
      Node* q = bars[b]->GetNode();
      if (p->Layer() != q->Layer()) continue;
      const auto [pLow, pHigh] = SpanAcross(*bars[a]);
      const auto [qLow, qHigh] = SpanAcross(*bars[b]);
      if (std::min(pHigh, qHigh) - std::max(pLow, qLow) <= 0.5f * LevelTemplate::kPlankWidth) continue;
      return p->Position().y >= q->Position().y ? p : q;
    }
  return nullptr;
}

// A tool is met when its button is on the HUD: the first-level tutorial hides both.
Node* ShownButton(const engine::Ref<engine::Button>& button) {
  Node* node = button ? button->GetNode() : nullptr;
  return node && node->ActiveInHierarchy() ? node : nullptr;
}

// UI nodes stand at screen pixels already; board pieces are seen through the main camera.
Vec2 ScreenPointOf(const Node& node) {
  if (const auto* rect = node.GetComponent<engine::RectTransform>()) return rect->WorldRect().Center();
  const engine::Camera* camera = engine::Camera::Main();
  return camera ? camera->WorldToScreenPoint(node.Position()) : Vec2{};
}

// The ring fits a board piece as it is; a HUD button, larger, gets a ring a little wider than it.
float RingScaleFor(const Node& node) {
  const auto* rect = node.GetComponent<engine::RectTransform>();
  if (!rect) return 1.0f;
  return std::max(1.0f, std::max(rect->Size().x, rect->Size().y) * 1.2f / PieceHints::kRingSize);
}

}  // namespace

std::vector<PrefBool*> PieceHints::SeenFlags() {
  std::vector<PrefBool*> flags;
  for (Piece piece : kPieces) flags.push_back(&SeenFlag(piece));
  return flags;
}

std::string PieceHints::TextOf(Piece piece) {
  switch (piece) {
    case Piece::KeyLock: return "Padlocked pieces stay put.\nSwing a plank into the key to open them all.";
    case Piece::RewardHole: return "This hole opens after a short video.\nTap it when you need one more hole.";
    case Piece::SharedBolt: return "A ringed bolt holds two planks.\nMove it and both of them swing.";
    case Piece::SameMark: return "Planks with the same mark collide.\nOther planks pass through them.";
    case Piece::ScrewTool: return "Screw tool: takes out any bolt\nthat is not locked.";
    case Piece::Bomb: break;
  }
  return "Bomb: tap a plank to blast\nall of its bolts out.";
}

Node* PieceHints::Find(Piece piece) const {
  const GameManager* gm = GameManager::instance.Get();
  if (!gm) return nullptr;
  switch (piece) {
    case Piece::KeyLock: return FindKeyOrLock(*gm);
    case Piece::RewardHole: return FindRewardHole();
    case Piece::SharedBolt: return FindSharedBolt();
    case Piece::SameMark: return FindSameMarkStack();
    case Piece::ScrewTool: return ShownButton(gm->btnScrew);
    case Piece::Bomb: break;
  }
  return ShownButton(gm->btnBomb);
}

void PieceHints::HoldForThisRun() { engine::EngineState::Current<Run>().held = true; }

void PieceHints::Start() {
  if (engine::EngineState::Current<Run>().held) return;
  for (Piece piece : kPieces)
    if (!SeenFlag(piece) && Find(piece)) pending_.push_back(piece);
  // At once, so that not one frame of the countdown runs before the first hint.
  Update();
}

void PieceHints::Update() {
  if (!Showing() && !pending_.empty() && BoardFree()) ShowNext();
}

bool PieceHints::Showing() const { return screen && screen->ActiveSelf(); }

// A hint waits for the board: the daily gift or another screen goes first, and a hint never
// opens over an armed tool or a finished level.
bool PieceHints::BoardFree() const {
  const GameManager* gm = GameManager::instance.Get();
  return gm && !gm->isGameFinished && gm->ToolState() == Enums::GameToolState::None && !gm->AnyScreenOpen();
}

bool PieceHints::ShowNext() {
  while (!pending_.empty()) {
    const Piece piece = pending_.front();
    pending_.pop_front();
    Node* target = Find(piece);
    if (!target || !screen) continue;  // gone since the level started (a key already touched)
    current_ = piece;
    if (text) text->text = TextOf(piece);
    screen->SetActive(true);
    PlaceAt(ScreenPointOf(*target), RingScaleFor(*target));
    return true;
  }
  return false;
}

void PieceHints::Dismiss() {
  if (!Showing()) return;
  SeenFlag(current_) = true;
  // The next hint takes over in the same frame, so the clock never runs between the two.
  if (!ShowNext()) screen->SetActive(false);
}

// The pointer sits on the piece. The hand points up at it from below, or down from above when
// the piece is near the bottom (the tool buttons); the card takes the other side when it can,
// and always stays inside the screen.
void PieceHints::PlaceAt(Vec2 at, float ringScale) {
  pointedAt_ = at;
  const auto* screenRect = screen->GetComponent<engine::RectTransform>();
  if (!pointer || !screenRect) return;
  pointer->SetPosition({at.x, at.y, 0});
  pointer->SetLocalScale({ringScale, ringScale, 1});
  const float scale = screen->LossyScale().x;
  const engine::Rect bounds = screenRect->WorldRect();
  // From the piece's centre past the ring and the hand, in canvas units.
  // The card keeps clear of the pieces right beside the one it explains.
  const float ring = kRingSize * ringScale * 0.5f + kCardClearance;
  const float past = (kRingSize * 0.5f + kHandSize * 1.1f) * ringScale + kCardMargin;
  const bool fromBelow = at.y - past * scale >= bounds.YMin();
  PlaceHand(fromBelow);
  const float cardHeight = card ? card->GetComponent<engine::RectTransform>()->Size().y : 0;
  const bool roomAbove = at.y + (ring + cardHeight + kCardMargin) * scale <= bounds.YMax();
  if (!fromBelow || roomAbove)
    PlaceCard(at, fromBelow ? ring : past, true);
  else
    PlaceCard(at, past, false);
}

void PieceHints::PlaceHand(bool fromBelow) {
  if (!hand) return;
  const float rim = kRingSize * 0.22f;
  hand->SetLocalPosition({fromBelow ? rim : -rim, fromBelow ? -rim : rim, 0});
  hand->SetLocalEulerAngles({0, 0, fromBelow ? 0.0f : 180.0f});
}

void PieceHints::PlaceCard(Vec2 at, float reach, bool above) {
  const auto* cardRect = card ? card->GetComponent<engine::RectTransform>() : nullptr;
  if (!cardRect) return;
  const float scale = screen->LossyScale().x;
  const engine::Rect bounds = screen->GetComponent<engine::RectTransform>()->WorldRect();
  const Vec2 half{cardRect->Size().x * scale * 0.5f, cardRect->Size().y * scale * 0.5f};
  const float offset = reach * scale + half.y;
  const float margin = kCardMargin * scale;
  const float left = bounds.XMin() + half.x + margin;
  const float x = std::clamp(at.x, left, std::max(left, bounds.XMax() - half.x - margin));
  card->SetPosition({x, above ? at.y + offset : at.y - offset, 0});
}
