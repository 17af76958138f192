#pragma once

namespace engine {
class Node;
}

class PieceHints;

// The first-meeting hint: an invisible catcher over the whole canvas (any tap dismisses the
// hint), a ring and a pointing hand at the piece, and a small card with the line. Wires the
// hint's references; the hint itself places the pointer and the card.
namespace PieceHintLayout {

engine::Node* Build(engine::Node* canvas, PieceHints* hints);

}  // namespace PieceHintLayout
