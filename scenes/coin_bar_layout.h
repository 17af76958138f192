#pragma once

namespace engine {
class Node;
}
class CoinBar;

// Builds the coin counter (a dark pill with the coin icon, the amount and an add-coins control)
// under `parent`, a full-screen UI node on the 1080 x 1920 reference canvas, anchored to its top
// centre, and wires every field of its CoinBar. The bar starts hidden: the screens that grant or
// spend coins show it, so `parent` should be drawn above those screens.
CoinBar* BuildCoinBar(engine::Node* parent);
