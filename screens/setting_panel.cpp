#include "screens/setting_panel.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/game_data.h"
#include "data/setting_data.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "game/editor_session.h"
#include "platform/sdk_util.h"

namespace {

constexpr float kPopDuration = 0.35f;
constexpr float kPopInDelay = 0.1f;
constexpr int kGameScene = 1;
constexpr int kEditorScene = EditorSession::kScene;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The whole text as a 32-bit signed integer: white space around it and one leading sign are
// allowed, anything else (letters, a second sign, an empty text, a value out of range) is not.
std::optional<int> ParseWholeInt32(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // An unsigned parse takes digits only, so a sign or space left here fails it.
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  if (magnitude > static_cast<std::uint64_t>(limit)) return std::nullopt;
  return static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude));
}

}  // namespace

void SettingPanel::Start() {
  btnMusic->onValueChanged.AddListener([this](bool flag) { OnMusicChanged(flag); });
  btnSfx->onValueChanged.AddListener([this](bool flag) { OnSFXChanged(flag); });
  btnVibrate->onValueChanged.AddListener([this](bool flag) { OnVibrateChanged(flag); });
  if (btnEditor) btnEditor->onClick.AddListener([this] { OnClickEditor(); });
  // Decided once for the life of the screen: a release build never offers the level jump.
  const bool debug = SDKUtil::Instance()->IsNativeDebug();
  gmPanel->SetActive(debug);
  if (!debug) return;
  btnLvGo->onClick.AddListener([this] { OnClickLvGo(); });
  btnNextLv->onClick.AddListener([this] { OnClickNextLv(); });
}

void SettingPanel::OnEnable() {
  PopIn();
  ShowSettings();
}

void SettingPanel::PopIn() {
  block->SetActive(true);
  // A pop-out still running from an earlier showing would hide the dialog just opened.
  engine::Tweens::Kill(container.Get());
  container->SetLocalScale({0, 0, 0});
  engine::Tweens::Scale(container.Get(), 1.0f, kPopDuration)
      .SetEase(engine::Ease::OutBack)
      .SetDelay(kPopInDelay)
      .SetUpdate(true)
      .OnComplete([block = block] {
        if (block) block->SetActive(false);
      });
}

// A toggle that already shows the setting stays quiet; one that differs calls its handler, which
// writes the same value back.
void SettingPanel::ShowSettings() {
  btnMusic->SetIsOn(SettingData::MusicEnable);
  btnSfx->SetIsOn(SettingData::SoundEnable);
  btnVibrate->SetIsOn(SettingData::VibrateEnable);
}

void SettingPanel::OnMusicChanged(bool flag) { SettingData::MusicEnable = flag; }
void SettingPanel::OnSFXChanged(bool flag) { SettingData::SoundEnable = flag; }
void SettingPanel::OnVibrateChanged(bool flag) { SettingData::VibrateEnable = flag; }

void SettingPanel::OnClickClose() {
  block->SetActive(true);
  engine::Tweens::Scale(container.Get(), 0.0f, kPopDuration)
      .SetEase(engine::Ease::InBack)
      .SetUpdate(true)
      .OnComplete([self = engine::Ref<SettingPanel>(this)] {
        if (self) self->GetNode()->SetActive(false);
      });
}

void SettingPanel::OnClickLvGo() {
  const std::optional<int> typed = ParseWholeInt32(lvIpt->GetText());
  if (!typed) return;
  JumpToLevel(std::clamp(*typed, kFirstLevel, kLastLevel));
}

void SettingPanel::OnClickNextLv() { JumpToLevel(GameData::CurrLevent + 1); }

void SettingPanel::OnClickEditor() {
  GetNode()->SetActive(false);
  engine::Engine::Current().LoadScene(kEditorScene);
}

void SettingPanel::JumpToLevel(int level) {
  GameData::CurrLevent = level;
  GetNode()->SetActive(false);
  engine::Engine::Current().LoadScene(kGameScene);
}
