#include "scenes/piece_hint_layout.h"

#include "engine/core/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/piece_hints.h"
#include "scenes/dialog_palette.h"
#include "scenes/ui_factory.h"

using engine::Node;
using ui_factory::Centred;

namespace {

constexpr engine::Vec2 kCardSize{820, 250};
constexpr float kRingSize = PieceHints::kRingSize;
constexpr float kHandSize = PieceHints::kHandSize;
constexpr float kRingPulse = 1.15f;
constexpr float kRingHalfSeconds = 0.45f;

// The ring breathes on the unscaled clock: the level's own time stands still under the hint.
void Breathe(Node* ring) {
  engine::Tweens::Scale(ring, kRingPulse, kRingHalfSeconds)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(engine::Playable::kEndless, engine::LoopType::Yoyo)
      .SetUpdate(true);
}

Node* BuildPointer(Node* screen, PieceHints* hints) {
  Node* pointer = ui_factory::Rect(screen, "Pointer", Centred(0, 0, {kRingSize, kRingSize}));
  Node* ring = ui_factory::Decoration(pointer, "Ring", Centred(0, 0, {kRingSize, kRingSize}), engine::SpriteKind::Halo,
                                      dialog_palette::kWhite)
                   ->GetNode();
  Breathe(ring);
  // The hand node is the fingertip, which sits up and left of the picture's centre; the hint
  // moves and turns the fingertip.
  Node* fingertip = ui_factory::Rect(pointer, "Fingertip", Centred(0, 0, {1, 1}));
  ui_factory::Decoration(fingertip, "Hand", Centred(kHandSize * 0.09f, -kHandSize * 0.45f, {kHandSize, kHandSize}),
                         engine::SpriteKind::Hand, dialog_palette::kWhite);
  hints->hand = engine::Ref<Node>(fingertip);
  return pointer;
}

Node* BuildCard(Node* screen, PieceHints* hints) {
  Node* card = ui_factory::Decoration(screen, "Card", Centred(0, 0, kCardSize), engine::SpriteKind::Panel,
                                      dialog_palette::kCard, 40)
                   ->GetNode();
  engine::Text* line =
      ui_factory::Label(card, "Text", Centred(0, 28, {kCardSize.x - 60, 150}), "", 44, dialog_palette::kInk);
  line->shrinkToFit = true;
  hints->text = engine::Ref<engine::Text>(line);
  ui_factory::Label(card, "Continue", Centred(0, -82, {kCardSize.x - 60, 50}), "Tap anywhere to continue", 32,
                    dialog_palette::kWood, false);
  return card;
}

}  // namespace

Node* PieceHintLayout::Build(Node* canvas, PieceHints* hints) {
  Node* screen = ui_factory::FullRect(canvas, "PieceHint");
  // Clear, yet it takes the pointer: nothing under it (the board, the HUD) may act on the tap
  // that dismisses the hint.
  auto* catcher = screen->AddComponent<engine::Image>();
  catcher->sprite.kind = engine::SpriteKind::Rect;
  catcher->color = {0, 0, 0, 0};
  screen->AddComponent<engine::Button>()->onClick.AddListener([hints] { hints->Dismiss(); });
  hints->screen = engine::Ref<Node>(screen);
  hints->pointer = engine::Ref<Node>(BuildPointer(screen, hints));
  hints->card = engine::Ref<Node>(BuildCard(screen, hints));
  screen->SetActive(false);
  return screen;
}
