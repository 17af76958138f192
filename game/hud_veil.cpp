/*
 * Looks for an open screen on each update and moves the group's alpha one step towards 0 or back
 * towards 1.
 */
#include "game/hud_veil.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "game/game_manager.h"

void HudVeil::Update() {
  auto* group = GetNode()->GetComponent<engine::CanvasGroup>();
  const GameManager* gm = GameManager::instance.Get();
  if (!group || !gm) return;
  const engine::Node* screens = gm->GetNode();
  bool open = false;
  // Child 0 is skipped: it can be active without hiding the HUD.
  for (int i = 1; i < screens->ChildCount() && !open; ++i) open = screens->GetChild(i)->ActiveSelf();
  const float step = engine::Time::UnscaledDeltaTime() / kFadeSeconds;
  group->alpha = std::clamp(group->alpha + (open ? -step : step), 0.0f, 1.0f);
}
