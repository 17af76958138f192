#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Tween Tweens::Scale(Node* node, Vec3 end, float duration) {
  // The captured node is a raw pointer that keeps nothing alive; the life token To takes from the
  // node is what stops the tween once it dies.
  return To<Vec3>(
      node, [node] { return node->LocalScale(); }, [node](Vec3 v) { node->SetLocalScale(v); }, end, duration);
}

Tween Tweens::Scale(Node* node, float end, float duration) { return Scale(node, Vec3{end, end, end}, duration); }

Tween Tweens::Move(Node* node, Vec3 end, float duration) {
  return To<Vec3>(
      node, [node] { return node->Position(); }, [node](Vec3 v) { node->SetPosition(v); }, end, duration);
}

Tween Tweens::LocalMove(Node* node, Vec3 end, float duration) {
  return To<Vec3>(
      node, [node] { return node->LocalPosition(); }, [node](Vec3 v) { node->SetLocalPosition(v); }, end, duration);
}

Tween Tweens::AnchorPos(RectTransform* rect, Vec2 end, float duration) {
  return To<Vec2>(
      rect, [rect] { return rect->AnchoredPosition(); }, [rect](Vec2 p) { rect->SetAnchoredPosition(p); }, end,
      duration);
}

Tween Tweens::Fade(CanvasGroup* group, float end, float duration) {
  return To<float>(
      group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, end, duration);
}

Tween Tweens::Fade(Graphic* graphic, float end, float duration) {
  // Writes alpha alone, so other code can change red, green and blue during the fade.
  return To<float>(
      graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; }, end, duration);
}

Tween Tweens::Fade(AudioSource* source, float end, float duration) {
  return To<float>(
      source, [source] { return source->Volume(); }, [source](float v) { source->SetVolume(v); }, end, duration);
}

Tween Tweens::Fill(Image* image, float end, float duration) {
  // From 0, an end of 1.5 would reach full two thirds of the eased way along; clamped to 1, the
  // bar fills as the tween ends.
  return To<float>(
      image, [image] { return image->FillAmount(); }, [image](float f) { image->SetFillAmount(f); },
      std::clamp(end, 0.0f, 1.0f), duration);
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  auto tween = std::make_shared<ValueTween<float>>(
      nullptr, [from] { return from; }, std::move(onValue), to, duration);
  Play(tween);
  return Tween(std::move(tween));
}

Tween Tweens::Value(int from, int to, float duration, std::function<void(int)> onValue) {
  auto tween = std::make_shared<ValueTween<int>>(
      nullptr, [from] { return from; }, std::move(onValue), to, duration);
  Play(tween);
  return Tween(std::move(tween));
}

engine::Sequence Tweens::Sequence() {
  auto sequence = std::make_shared<TweenSequence>();
  Play(sequence);
  return engine::Sequence(std::move(sequence));
}

// A null target matches nothing, since BelongsTo rejects it.
void Tweens::Kill(const Object* target, bool complete) {
  if (auto* system = TweenSystem::Current()) system->Kill(target, complete);
}

bool Tweens::IsTweening(const Object* target) {
  auto* system = TweenSystem::Current();
  return system && system->IsTweening(target);
}

// The handle is returned even without a system, so the caller's chain of setters still reads
// right; the tween simply never moves.
void Tweens::Play(std::shared_ptr<Playable> playable) {
  if (auto* system = TweenSystem::Current())
    system->Add(std::move(playable));
  else
    Log::Error("tween started but the engine has no TweenSystem; it will not play");
}

}  // namespace engine
