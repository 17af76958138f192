#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class AudioClip;
class AudioSource;
class Node;
}  // namespace engine

// The game's one owner of sound, kept for the whole process on "[AudioManager]": one-shot effects
// on pooled child objects, the background music on the manager's own source, and any number of
// keyed music sources registered under a fresh GUID and their resource path.
class AudioManager : public engine::Component {
 public:
  enum class LoadPath { Resources = 0, StreamingAssets = 1 };

  // The live manager, created on first use.
  static AudioManager* Instance();

  // Where clips come from; in StreamingAssets mode nothing is ever loaded.
  LoadPath loadPath = LoadPath::Resources;
  // Put before a resource path when a call asks for it.
  std::string searchPath;
  // A released sound object is destroyed rather than pooled while the manager has more children.
  int soundsOpacity = 20;

  engine::AudioSource* BgmAudioSource() const;
  float SoundVolume() const { return _soundVolume; }
  // Re-levels every source on the children at once (not the background music).
  void SetSoundVolume(float volume);
  float BgMusicVolume() const;
  void SetBgMusicVolume(float volume);

  // Effects. The source is returned before it plays: it starts in a following frame.
  engine::AudioSource* PlaySoundEffect(const std::string& resourcePath, float volume = 1, float delay = 0,
                                       bool useSearchPath = true);
  engine::AudioSource* PlaySoundEffect(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1,
                                       float delay = 0);
  void StopSoundEffect(const std::string& resourcePath);

  // Keyed music; the answer is the GUID text it is registered under.
  std::optional<std::string> PlayMusic(const std::string& resourcePath, float volume = 1, bool isLoop = true,
                                       bool dontDestroy = false, bool useSearchPath = true);
  std::optional<std::string> PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1,
                                       bool isLoop = true, bool dontDestroy = false);
  void StopMusicByGUID(const std::string& guid);
  void StopMusicByPath(const std::string& path);
  engine::AudioSource* GetMusicByGUID(const std::string& guid) const;
  engine::AudioSource* GetMusicByPath(const std::string& path) const;

  // Background music. With isContinue, asking for the clip that is already playing changes nothing.
  void PlayBgMusic(const std::string& resourcePath, bool isLoop = true, bool isContinue = true,
                   bool useSearchPath = true);
  void PlayBgMusic(const std::shared_ptr<engine::AudioClip>& clip, bool isLoop = true, bool isContinue = true);
  void RecordBgm();
  void ResumeBgm();
  // Fades the background music out over 0.2 s of game time, then stops it.
  void StopBgMusic();

  // Destroys every child source (the pool too); optionally stops the background music.
  void StopAll(bool stopBgMusic = false);

  void Awake() override;
  void FixedUpdate() override;

  static constexpr float kReleaseAfterClip = 0.5f;
  static constexpr float kBgmFadeSeconds = 0.2f;
  // Below this listener volume effects are not even created.
  static constexpr float kAudibleListenerVolume = 0.01f;

 private:
  static std::shared_ptr<engine::AudioClip> LoadMusic(const std::string& path);
  engine::Node* GetSoundObj(const std::string& name);
  void DestorySoundAudio(engine::AudioSource* source);
  engine::Routine DelayPlayAudio(engine::Ref<engine::AudioSource> source, float delay, float clipLength,
                                 unsigned lease);

  bool StillLeased(const engine::Ref<engine::AudioSource>& source, unsigned lease) const;
  engine::AudioSource* PrepareChildSource(const std::string& name);
  std::string Prefix(bool useSearchPath) const { return useSearchPath ? searchPath : std::string(); }
  bool ContinuesBgm(const std::shared_ptr<engine::AudioClip>& clip, bool isContinue) const;
  void StartBgm(const std::shared_ptr<engine::AudioClip>& clip, bool isLoop);
  void KillBgmFade();
  void RestoreBgmVolume();
  void Forget(const engine::AudioSource* source) { leases_.erase(source); }

  static inline engine::Ref<AudioManager> m_instance;

  engine::Ref<engine::AudioSource> m_musicAS;
  std::map<std::string, engine::Ref<engine::AudioSource>> m_musicAudio;
  std::map<std::string, engine::Ref<engine::AudioSource>> m_musicPathAudio;
  std::vector<std::string> m_removeGuids;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> m_Clip;  // null: known missing
  float _soundVolume = 1;
  std::string _bgmPath;
  float _bgmTime = 0;

  // The music volume last asked for (the music switch), which the music returns to when it
  // starts again after a fade-out.
  float bgmVolume_ = 1;
  bool bgmFadedOut_ = false;
  // Each use of a child source gets a new lease, so that a timed sequence only ever releases the
  // use it started, never a later sound that took the same pooled object.
  std::map<const engine::AudioSource*, unsigned> leases_;
  unsigned lastLease_ = 0;
};
