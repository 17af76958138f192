#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math_types.h"
#include "engine/core/object.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class PrefBool;

// Explains a piece the first time a player meets it: padlocks and keys, reward holes, shared
// bolts, planks of one layer (one mark) stacked so that one can land on the other, and the two tools each get a pointer
// and a short line on the first level that has them, once per player. While a hint is open the level stands still (the
// level controller counts it as an open screen) and any tap dismisses it; two pieces new on one level are explained one
// after the other.
class PieceHints : public engine::Component {
 public:
  // Wired by the scene layout. `screen` catches every tap while shown; `pointer` marks the
  // piece with a ring and `hand`, whose fingertip is the hand node's own position; `card`
  // carries `text`.
  engine::Ref<engine::Node> screen;
  engine::Ref<engine::Node> pointer;
  engine::Ref<engine::Node> hand;
  engine::Ref<engine::Node> card;
  engine::Ref<engine::Text> text;

  enum class Piece { KeyLock, RewardHole, SharedBolt, SameMark, ScrewTool, Bomb };

  void Start() override;
  void Update() override;
  void Dismiss();

  bool Showing() const;
  // The piece of the open hint; meaningless while none is shown.
  Piece Current() const { return current_; }
  // Where the open hint points, in screen pixels.
  engine::Vec2 PointedAt() const { return pointedAt_; }
  // The stored flags, one per piece: set them to play as a returning player.
  static std::vector<PrefBool*> SeenFlags();
  // No hint opens in this run, and none is marked seen: a script plays its taps on the board
  // from the first frame, whatever the player of the store has met.
  static void HoldForThisRun();
  static std::string TextOf(Piece piece);

  // Canvas units: the ring round a piece, the hand, and the margin kept to the screen's edges.
  static constexpr float kRingSize = 190;
  static constexpr float kHandSize = 170;
  static constexpr float kCardMargin = 24;
  static constexpr float kCardClearance = 100;

 private:
  struct Run {
    bool held = false;
  };
  bool BoardFree() const;
  bool ShowNext();
  void PlaceAt(engine::Vec2 screenPoint, float ringScale);
  // Turns the hand to point up from below the piece, or down from above it.
  void PlaceHand(bool fromBelow);
  void PlaceCard(engine::Vec2 at, float reach, bool above);
  engine::Node* Find(Piece piece) const;

  std::deque<Piece> pending_;
  Piece current_ = Piece::KeyLock;
  engine::Vec2 pointedAt_;
};
