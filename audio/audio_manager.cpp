#include "audio/audio_manager.h"

#include <algorithm>

#include "audio/guid.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/tween/tweens.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Node;
using engine::Ref;

namespace {

const char* const kManagerName = "[AudioManager]";
// The name is the pool's free marker: GetSoundObj hands out any child called this, so a sound in
// use must carry another name.
const char* const kFreeName = "0";
const char* const kMusicPrefix = "Music_";

// The first entry of a keyed-music map that refers to `source`.
template <class Map>
auto FindBySource(Map& map, const AudioSource* source) {
  return std::find_if(map.begin(), map.end(), [&](const auto& entry) { return entry.second.Get() == source; });
}

// Gates effects only; keyed and background music start even when the listener is turned down, so
// they can be heard once it is turned up.
bool Audible() { return engine::AudioListener::Volume() >= AudioManager::kAudibleListenerVolume; }

}  // namespace

// ---- Creation

AudioManager* AudioManager::Instance() {
  if (m_instance) return m_instance.Get();
  return Node::Create("")->AddComponent<AudioManager>();
}

void AudioManager::Awake() {
  // A second manager removes its own node and leaves before it can replace the registered
  // instance.
  if (m_instance && m_instance.Get() != this) {
    Node::Destroy(GetNode());
    return;
  }
  GetNode()->SetName(kManagerName);
  m_instance = this;
  AudioSource* own = GetComponent<AudioSource>();
  if (!own) {
    own = GetNode()->AddComponent<AudioSource>();
    own->SetLoop(true);
    own->SetPlayOnAwake(false);
  }
  m_musicAS = own;
  Node::DontDestroyOnLoad(GetNode());
}

// ---- Volumes

AudioSource* AudioManager::BgmAudioSource() const { return m_musicAS.Get(); }

void AudioManager::SetSoundVolume(float volume) {
  // Kept as a factor for sounds started later: 0.5 here and a call volume of 0.8 play at 0.4. The
  // background source is skipped below because it has its own volume.
  _soundVolume = volume;
  for (AudioSource* source : GetNode()->GetComponentsInChildren<AudioSource>(true))
    if (source != m_musicAS.Get()) source->SetVolume(volume);
}

float AudioManager::BgMusicVolume() const { return m_musicAS ? m_musicAS->Volume() : 0.0f; }

void AudioManager::SetBgMusicVolume(float volume) {
  bgmVolume_ = volume;
  if (m_musicAS) m_musicAS->SetVolume(volume);
}

// ---- Effects

AudioSource* AudioManager::PlaySoundEffect(const std::string& resourcePath, float volume, float delay,
                                           bool useSearchPath) {
  if (!Audible() || loadPath != LoadPath::Resources) return nullptr;
  const std::string key = Prefix(useSearchPath) + resourcePath;
  auto cached = m_Clip.find(key);
  // A failed load is cached as null too, so later calls for that key warn again without another
  // load.
  if (cached == m_Clip.end()) cached = m_Clip.emplace(key, AudioClip::Load(key)).first;
  const std::shared_ptr<AudioClip>& clip = cached->second;
  if (!clip) {
    engine::Log::Warning("Sound not found: " + resourcePath);
    return nullptr;
  }
  // The clip's name becomes the child node's name, which is what StopSoundEffect searches.
  clip->SetName(resourcePath);
  return PlaySoundEffect(clip, volume, delay);
}

AudioSource* AudioManager::PlaySoundEffect(const std::shared_ptr<AudioClip>& clip, float volume, float delay) {
  if (!clip || !Audible()) return nullptr;
  AudioSource* source = PrepareChildSource(clip->Name());
  source->SetPlayOnAwake(false);
  source->SetLoop(false);
  source->SetVolume(_soundVolume * volume);
  source->SetClip(clip);
  source->SetPitch(1);
  StartCoroutine(DelayPlayAudio(source, delay, clip->Length() + kReleaseAfterClip, leases_[source]));
  return source;
}

// Waits, plays, waits for the clip to end and then releases the source. The source can be stopped,
// reused or destroyed during either wait, so the lease is checked after both.
engine::Routine AudioManager::DelayPlayAudio(Ref<AudioSource> source, float delay, float clipLength, unsigned lease) {
  co_await engine::WaitForSeconds{delay};
  if (!StillLeased(source, lease)) co_return;
  source->Play();
  co_await engine::WaitForSeconds{clipLength};
  if (StillLeased(source, lease)) DestorySoundAudio(source.Get());
}

// After StopSoundEffect a pooled object may already carry someone else's sound; a sequence only
// ever acts on the use it started.
bool AudioManager::StillLeased(const Ref<AudioSource>& source, unsigned lease) const {
  if (!source) return false;
  auto held = leases_.find(source.Get());
  return held != leases_.end() && held->second == lease;
}

// Releases at most one effect, the first found whose node name contains the given text, so part of
// a path is enough. The effect's coroutine is not cancelled here; it ends itself at its next lease
// check.
void AudioManager::StopSoundEffect(const std::string& resourcePath) {
  for (AudioSource* source : GetNode()->GetComponentsInChildren<AudioSource>()) {
    if (source == m_musicAS.Get() || source->Loop()) continue;
    if (source->GetNode()->Name().find(resourcePath) == std::string::npos) continue;
    DestorySoundAudio(source);
    return;
  }
}

// ---- The pool

Node* AudioManager::GetSoundObj(const std::string& name) {
  // Renaming a free child claims it at once. The pool has no limit at this point: when no child is
  // free a new one is made, and the surplus is trimmed on release.
  for (int i = 0; i < GetNode()->ChildCount(); ++i) {
    Node* child = GetNode()->GetChild(i);
    if (child->Name() != kFreeName) continue;
    child->SetName(name);
    return child;
  }
  return Node::Create(name, GetNode());
}

AudioSource* AudioManager::PrepareChildSource(const std::string& name) {
  Node* node = GetSoundObj(name);
  node->SetParent(GetNode());
  node->SetPosition({0, 0, 0});
  AudioSource* source = node->GetComponent<AudioSource>();
  if (!source) source = node->AddComponent<AudioSource>();
  leases_[source] = ++lastLease_;
  return source;
}

void AudioManager::DestorySoundAudio(AudioSource* source) {
  source->SetClip(nullptr);
  Forget(source);
  // Destroyed at once rather than at the end of the frame, so that the child count the pool rule
  // reads is always true and a doomed object is never handed out again as free.
  if (GetNode()->ChildCount() > soundsOpacity)
    Node::DestroyImmediate(source->GetNode());
  else
    source->GetNode()->SetName(kFreeName);
}

// ---- Keyed music

std::optional<std::string> AudioManager::PlayMusic(const std::string& resourcePath, float volume, bool isLoop,
                                                   bool dontDestroy, bool useSearchPath) {
  // A path has one source at a time. If it is already playing, the call changes nothing and
  // answers its GUID; if it has stopped, it restarts with the new loop setting but its old volume.
  if (AudioSource* playing = GetMusicByPath(resourcePath)) {
    if (!playing->IsPlaying()) {
      playing->SetLoop(isLoop);
      playing->SetPitch(1);
      playing->Play();
    }
    auto guid = FindBySource(m_musicAudio, playing);
    if (guid == m_musicAudio.end()) return std::nullopt;
    return guid->first;
  }
  if (loadPath != LoadPath::Resources) return std::nullopt;
  const std::shared_ptr<AudioClip> clip = LoadMusic(Prefix(useSearchPath) + resourcePath);
  if (!clip) return std::nullopt;
  const std::optional<std::string> guid = PlayMusic(clip, volume, isLoop, false);
  // The GUID is present because the other overload answers none only for a null clip, ruled out
  // above. Both maps now refer to the same source, so stopping by either key has to clear both.
  // The path is stored without its prefix, as the lookup above expects.
  m_musicPathAudio[resourcePath] = m_musicAudio[*guid];
  return guid;
}

// Starts a new source on each call, even for a clip that is already playing. No coroutine releases
// it; FixedUpdate does so after a non-looping track ends.
std::optional<std::string> AudioManager::PlayMusic(const std::shared_ptr<AudioClip>& clip, float volume, bool isLoop,
                                                   bool dontDestroy) {
  if (!clip) return std::nullopt;
  const std::string guid = Guid::NewText();
  AudioSource* source = PrepareChildSource(kMusicPrefix + guid);
  source->SetLoop(isLoop);
  source->SetVolume(_soundVolume * volume);
  source->SetClip(clip);
  source->SetPitch(1);
  source->Play();
  m_musicAudio[guid] = source;
  return guid;
}

AudioSource* AudioManager::GetMusicByGUID(const std::string& guid) const {
  auto it = m_musicAudio.find(guid);
  return it == m_musicAudio.end() ? nullptr : it->second.Get();
}

AudioSource* AudioManager::GetMusicByPath(const std::string& path) const {
  auto it = m_musicPathAudio.find(path);
  return it == m_musicPathAudio.end() ? nullptr : it->second.Get();
}

void AudioManager::StopMusicByGUID(const std::string& guid) {
  auto entry = m_musicAudio.find(guid);
  if (entry == m_musicAudio.end()) return;
  // The path entry is found through the source, so it has to be removed before the source returns
  // to the pool and takes on another sound.
  if (AudioSource* source = entry->second.Get()) {
    source->Stop();
    auto path = FindBySource(m_musicPathAudio, source);
    if (path != m_musicPathAudio.end()) m_musicPathAudio.erase(path);
    DestorySoundAudio(source);
  }
  m_musicAudio.erase(guid);
}

void AudioManager::StopMusicByPath(const std::string& path) {
  auto entry = m_musicPathAudio.find(path);
  if (entry == m_musicPathAudio.end()) return;
  if (AudioSource* source = entry->second.Get()) {
    source->Stop();
    auto guid = FindBySource(m_musicAudio, source);
    if (guid != m_musicAudio.end()) m_musicAudio.erase(guid);
    DestorySoundAudio(source);
  }
  m_musicPathAudio.erase(path);
}

void AudioManager::FixedUpdate() {
  if (m_musicAudio.empty()) return;
  // Collected first and stopped afterwards, because StopMusicByGUID erases from the map being
  // walked. Looping music stays until it is stopped or its source is gone.
  m_removeGuids.clear();
  for (const auto& [guid, source] : m_musicAudio)
    if (!source || (!source->Loop() && !source->IsPlaying())) m_removeGuids.push_back(guid);
  for (const std::string& guid : m_removeGuids) StopMusicByGUID(guid);
}

// Music that does not come would otherwise leave the game quiet without a word.
std::shared_ptr<AudioClip> AudioManager::LoadMusic(const std::string& path) {
  std::shared_ptr<AudioClip> clip = AudioClip::Load(path);
  if (!clip) engine::Log::Warning("Music not found: " + path);
  return clip;
}

// ---- Background music

void AudioManager::PlayBgMusic(const std::string& resourcePath, bool isLoop, bool isContinue, bool useSearchPath) {
  // Stored before anything can fail, so ResumeBgm retries this track even if loading it fails now.
  _bgmPath = resourcePath;
  // A fade still running would go on lowering the volume of the new track and then stop it.
  KillBgmFade();
  if (loadPath != LoadPath::Resources) return;
  const std::shared_ptr<AudioClip> clip = LoadMusic(Prefix(useSearchPath) + resourcePath);
  if (!clip || !m_musicAS) return;
  // Set before the continue check, so a track that plays on still takes the new loop setting.
  m_musicAS->SetLoop(isLoop);
  RestoreBgmVolume();
  if (!ContinuesBgm(clip, isContinue)) StartBgm(clip, isLoop);
}

// Leaves the remembered path alone, so ResumeBgm returns to the last track asked for by path.
void AudioManager::PlayBgMusic(const std::shared_ptr<AudioClip>& clip, bool isLoop, bool isContinue) {
  KillBgmFade();
  if (!clip || !m_musicAS) return;
  RestoreBgmVolume();
  if (!ContinuesBgm(clip, isContinue)) StartBgm(clip, isLoop);
}

// Compares clip pointers, not names. Like StartBgm, it needs a live music source, which both
// callers check first.
bool AudioManager::ContinuesBgm(const std::shared_ptr<AudioClip>& clip, bool isContinue) const {
  return isContinue && m_musicAS->Clip() == clip && m_musicAS->IsPlaying();
}

void AudioManager::StartBgm(const std::shared_ptr<AudioClip>& clip, bool isLoop) {
  m_musicAS->SetClip(clip);
  m_musicAS->SetLoop(isLoop);
  m_musicAS->SetPitch(1);
  m_musicAS->Play();
}

void AudioManager::RecordBgm() {
  if (m_musicAS) _bgmTime = m_musicAS->Time();
}

void AudioManager::ResumeBgm() {
  if (_bgmPath.empty()) return;
  // Continuing is off, so the track is started afresh, and only then moved to the time RecordBgm
  // saved.
  PlayBgMusic(_bgmPath, true, false, true);
  if (m_musicAS) m_musicAS->SetTime(_bgmTime);
}

// On the tween facility's default, scaled clock: the fade stands still while the game is paused.
void AudioManager::StopBgMusic() {
  if (!m_musicAS) return;
  const Ref<AudioSource> music = m_musicAS;
  engine::Tweens::Fade(music.Get(), 0, kBgmFadeSeconds).OnComplete([music] {
    if (music) music->Stop();
  });
  bgmFadedOut_ = true;
}

void AudioManager::KillBgmFade() {
  if (m_musicAS) engine::Tweens::Kill(m_musicAS.Get());
}

// A fade-out leaves the source silent; music that is asked for again comes back at the volume the
// music switch last set, instead of staying mute until the player toggles the switch.
void AudioManager::RestoreBgmVolume() {
  if (!bgmFadedOut_) return;
  bgmFadedOut_ = false;
  m_musicAS->SetVolume(bgmVolume_);
}

// ---- Everything

void AudioManager::StopAll(bool stopBgMusic) {
  for (const auto& [guid, source] : m_musicAudio) {
    if (!source) continue;
    source->Stop();
    Node::DestroyImmediate(source->GetNode());
  }
  m_musicAudio.clear();
  m_musicPathAudio.clear();
  std::vector<Ref<Node>> descendants;
  GetNode()->VisitSubtree(true, [&](Node& node) {
    if (&node != GetNode()) descendants.emplace_back(&node);
    return true;
  });
  // Refs, because destroying a child takes its own children with it.
  for (Ref<Node>& node : descendants)
    if (node) Node::DestroyImmediate(node.Get());
  leases_.clear();
  if (stopBgMusic) StopBgMusic();
}
