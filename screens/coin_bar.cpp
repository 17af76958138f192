#include "screens/coin_bar.h"

#include <string>

#include "audio/audio_manager.h"
#include "data/game_data.h"
#include "data/util.h"
#include "engine/core/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

void CoinBar::Awake() {
  if (!Util::HaveNotch()) return;
  if (auto* rect = GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, kNotchY});
}

// Reloaded on every showing, so that a screen which shows the bar before adding coins sees the
// award count up from the old balance.
void CoinBar::OnEnable() {
  _coin = GameData::CoinCount;
  ShowCount(_coin);
}

void CoinBar::UpdateCoin(float delay, bool useTween) {
  // An interrupted count stops where it stands; _coin keeps the value it reached.
  _highTween.Kill();
  _highTween = {};
  if (!useTween) {
    ShowCount(GameData::CoinCount);
    return;
  }
  // Tied to this bar: should the bar die first, the count stops without calling back.
  _highTween =
      engine::Tweens::To<int>(
          this, [this] { return _coin; }, [this](int coin) { _coin = coin; }, GameData::CoinCount, kCountDuration)
          .SetDelay(delay)
          .SetUpdate(true)
          .OnUpdate([this] { ShowCount(_coin); })
          .OnComplete([this] {
            _highTween = {};
            // The balance may have moved again while the count ran.
            ShowCount(GameData::CoinCount);
          });
}

void CoinBar::FlyCoin(engine::Vec3 worldPos) {
  AudioManager::Instance()->PlaySoundEffect("Audio/GetReward", 1, 0, true);
  if (coinTemplate)
    for (int i = 0; i < kFlyingCoins; ++i) LaunchCoin(i, worldPos);
  UpdateCoin(kCountDelay, true);
}

void CoinBar::LaunchCoin(int index, engine::Vec3 worldPos) {
  engine::Node* coin = engine::Node::Instantiate(*coinTemplate, GetNode());
  coin->SetPosition(worldPos);
  coin->SetLocalScale(coinTemplate->LocalScale());
  coin->SetLocalEulerAngles({0, 0, 0});
  // Removed when its flight ends, on the same unscaled clock: the game is paused while the
  // screens that grant coins are open, so a removal on game time would leave every coin behind.
  engine::Tweens::LocalMove(coin, coinTemplate->LocalPosition(), kCoinFlight)
      .SetDelay(index * kCoinStagger)
      .SetUpdate(true)
      .OnComplete([coin = engine::Ref<engine::Node>(coin)] { engine::Node::Destroy(coin); });
}

void CoinBar::ShowCount(int count) {
  if (coinText) coinText->text = std::to_string(count);
}
