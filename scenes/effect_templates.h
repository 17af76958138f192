#pragma once

// The particle effects the game creates by template path: "Effects/Confetti" for a won level and
// "Effects/Blast" for a bolt blown out by the bomb.
class EffectTemplates {
 public:
  static void Register();
  static constexpr int kEffectSortingOrder = 600;
};
