#include "tools/sound_synth/effect_recipes.h"

#include <cmath>

#include "tools/sound_synth/fm_voice.h"
#include "tools/sound_synth/mastering.h"
#include "tools/sound_synth/modal_voice.h"
#include "tools/sound_synth/noise_voice.h"
#include "tools/sound_synth/pitch.h"
#include "tools/sound_synth/random_source.h"
#include "tools/sound_synth/reverb.h"
#include "tools/sound_synth/swept_tone.h"
#include "tools/sound_synth/synth_voice.h"

namespace synth {
namespace {

using Type = Biquad::Type;

AudioBuffer MonoClip(double seconds) { return AudioBuffer(1, AudioBuffer::Frames(seconds)); }

// Puts the clip in a small room; short effects only want a hint of one.
void AddRoom(AudioBuffer& clip, double roomSize, float wet) {
  const std::vector<float> send = clip.Channel(0);
  Reverb(roomSize, 0.5).AddTo(send, clip, wet);
}

// Glockenspiel bar: the inharmonic modes of a free bar, the upper ones short-lived.
ModalVoice Glockenspiel(double ring) {
  return ModalVoice({{1.0, 1.0, ring}, {2.76, 0.45, ring * 0.45}, {5.40, 0.22, ring * 0.2}, {8.93, 0.1, ring * 0.1}});
}

// A small coin: a thin disc's crowded high modes give the jingle its shimmer.
ModalVoice Coin(double ring) {
  return ModalVoice({{1.0, 1.0, ring},
                     {1.47, 0.7, ring * 0.8},
                     {2.09, 0.5, ring * 0.6},
                     {2.56, 0.35, ring * 0.45},
                     {3.13, 0.2, ring * 0.3}});
}

// A dry, quick tick of band-passed noise: ratchet clicks, mallet contact, paper crackle.
std::vector<float> Tick(double hz, double q, double decay, uint32_t seed) {
  return NoiseVoice({.filter = Type::Bandpass,
                     .startHz = hz,
                     .endHz = hz,
                     .q = q,
                     .envelope = Envelope::Struck(0.0003, decay)})
      .Render(seed);
}

}  // namespace

AudioBuffer RenderButton() {
  AudioBuffer clip = MonoClip(0.09);
  clip.Mix(
      SweptTone({.startHz = 1150, .endHz = 520, .glideSeconds = 0.012, .envelope = Envelope::Struck(0.0015, 0.016)})
          .Render(),
      0.0, 1.0f);
  clip.Mix(Tick(3200, 1.5, 0.004, 11), 0.0, 0.25f);
  return clip;
}

AudioBuffer RenderPlace() {
  AudioBuffer clip = MonoClip(0.3);
  // The bolt's head landing on wood: a low knock with a woody band of noise and a faint metal tick.
  clip.Mix(SweptTone({.startHz = 260, .endHz = 150, .glideSeconds = 0.02, .envelope = Envelope::Struck(0.001, 0.04)})
               .Render(),
           0.0, 1.0f);
  clip.Mix(Tick(850, 3.0, 0.016, 21), 0.0, 0.7f);
  clip.Mix(ModalVoice({{1.0, 1.0, 0.05}, {2.76, 0.5, 0.025}, {5.4, 0.25, 0.012}}).Strike(2350), 0.002, 0.16f);
  // Then a quick quarter turn home: ratchet clicks closing up and rising, over thread friction.
  clip.Mix(NoiseVoice({.filter = Type::Bandpass,
                       .startHz = 1600,
                       .endHz = 3600,
                       .q = 2.0,
                       .envelope = Envelope(0.03, 0.05, 0.6, 0.025),
                       .gate = 0.1})
               .Render(22),
           0.085, 0.07f);
  const double clickTimes[] = {0.09, 0.125, 0.155, 0.18, 0.2};
  for (int i = 0; i < 5; ++i) clip.Mix(Tick(2600 + 350 * i, 6.0, 0.005, 23 + i), clickTimes[i], 0.42f - 0.05f * i);
  return clip;
}

AudioBuffer RenderGetItem() {
  AudioBuffer clip = MonoClip(0.45);
  const ModalVoice bar = Glockenspiel(0.075);
  const FmVoice sparkle({.ratio = 3.5,
                         .indexStart = 1.2,
                         .indexEnd = 0.0,
                         .indexDecay = 0.04,
                         .envelope = Envelope::Struck(0.001, 0.05)});
  const char* notes[] = {"C6", "G6", "C7"};
  for (int i = 0; i < 3; ++i) {
    clip.Mix(bar.Strike(NoteHz(notes[i])), 0.055 * i, 0.8f);
    clip.Mix(sparkle.Play(2.0 * NoteHz(notes[i])), 0.055 * i, 0.12f);
  }
  AddRoom(clip, 0.35, 0.25f);
  return clip;
}

AudioBuffer RenderBoltExplosion() {
  AudioBuffer clip = MonoClip(0.45);
  // The bolt springs free: a snap, a bright inharmonic ping as the steel rings, and the air it
  // rushes through, rising as it flies off.
  clip.Mix(SweptTone({.startHz = 700, .endHz = 180, .glideSeconds = 0.008, .envelope = Envelope::Struck(0.0008, 0.01)})
               .Render(),
           0.0, 0.6f);
  clip.Mix(ModalVoice({{1.0, 1.0, 0.11}, {1.48, 0.6, 0.08}, {2.35, 0.4, 0.05}, {3.12, 0.25, 0.03}}).Strike(1760), 0.003,
           0.55f);
  clip.Mix(NoiseVoice({.filter = Type::Bandpass,
                       .startHz = 450,
                       .endHz = 4200,
                       .q = 1.4,
                       .envelope = Envelope(0.12, 0.06, 0.0, 0.06),
                       .gate = 0.14})
               .Render(31),
           0.015, 0.9f);
  AddRoom(clip, 0.3, 0.2f);
  return clip;
}

AudioBuffer RenderBombExplosion() {
  AudioBuffer clip = MonoClip(1.1);
  // A deep falling thump for the punch, a crack on top, and a rumble that darkens as it settles.
  clip.Mix(
      SweptTone({.startHz = 120, .endHz = 36, .glideSeconds = 0.1, .envelope = Envelope::Struck(0.002, 0.22)}).Render(),
      0.0, 1.0f);
  clip.Mix(NoiseVoice({.filter = Type::Lowpass,
                       .startHz = 7000,
                       .endHz = 2500,
                       .q = 0.7,
                       .envelope = Envelope::Struck(0.0005, 0.03)})
               .Render(41),
           0.0, 0.9f);
  clip.Mix(
      NoiseVoice(
          {.filter = Type::Lowpass, .startHz = 2400, .endHz = 160, .q = 0.9, .envelope = Envelope::Struck(0.006, 0.2)})
          .Render(42),
      0.0, 1.1f);
  Saturate(clip, 2.0f);
  AddRoom(clip, 0.55, 0.3f);
  return clip;
}

AudioBuffer RenderConfetti() {
  AudioBuffer clip = MonoClip(2.2);
  RandomSource random(51);
  // The popper: a sharp crack with a little low thump, then shreds of paper rustling as they
  // flutter, thinning out.
  clip.Mix(NoiseVoice({.filter = Type::Bandpass,
                       .startHz = 2200,
                       .endHz = 1200,
                       .q = 0.8,
                       .envelope = Envelope::Struck(0.0005, 0.012)})
               .Render(52),
           0.0, 1.0f);
  clip.Mix(SweptTone({.startHz = 320, .endHz = 90, .glideSeconds = 0.02, .envelope = Envelope::Struck(0.001, 0.03)})
               .Render(),
           0.0, 0.6f);
  for (int i = 0; i < 45; ++i) {
    const double at = 0.02 + 0.75 * std::pow(random.Uniform(0.0, 1.0), 2.0);
    clip.Mix(Tick(random.Uniform(3000, 7500), 2.0, random.Uniform(0.0015, 0.004), 60 + i), at,
             static_cast<float>(random.Uniform(0.08, 0.2) * (1.0 - at)));
  }
  // The celebration: a major arpeggio climbing two octaves, crowned by a ringing chord and a few
  // twinkles high above it.
  const ModalVoice bar = Glockenspiel(0.3);
  const char* arpeggio[] = {"G5", "C6", "E6", "G6", "C7", "E7", "G7"};
  for (int i = 0; i < 7; ++i) clip.Mix(bar.Strike(NoteHz(arpeggio[i])), 0.16 + 0.075 * i, 0.3f + 0.03f * i);
  for (const char* note : {"C7", "E7", "G7"}) clip.Mix(Glockenspiel(0.28).Strike(NoteHz(note)), 0.7, 0.22f);
  for (int i = 0; i < 6; ++i)
    clip.Mix(Glockenspiel(0.12).Strike(NoteHz("C7") * random.Uniform(1.5, 2.6)),
             0.85 + 0.12 * i + random.Uniform(0, 0.05), 0.12f - 0.015f * i);
  AddRoom(clip, 0.6, 0.35f);
  return clip;
}

AudioBuffer RenderLose() {
  AudioBuffer clip = MonoClip(1.35);
  // Three soft falling notes; the last one droops and wavers, like a sympathetic "aww".
  const SynthVoice voice({.waveform = Waveform::Saw,
                          .unison = 2,
                          .detuneCents = 8,
                          .cutoffHz = 1100,
                          .q = 1.6,
                          .envelope = Envelope(0.035, 0.2, 0.75, 0.09),
                          .vibratoHz = 5.2,
                          .vibratoCents = 22,
                          .vibratoDelay = 0.12});
  clip.Mix(voice.Play(NoteHz("G4"), 0.24), 0.0, 0.8f);
  clip.Mix(voice.Play(NoteHz("F#4"), 0.24), 0.27, 0.8f);
  clip.Mix(voice.Play(NoteHz("F4"), NoteHz("E4") * 0.985, 0.6), 0.54, 0.9f);
  AddRoom(clip, 0.5, 0.25f);
  return clip;
}

AudioBuffer RenderGetReward() {
  AudioBuffer clip = MonoClip(1.2);
  RandomSource random(71);
  // Coins tumbling out: quick at first, then a few stragglers, each its own size and pitch.
  constexpr int kCoins = 20;
  for (int i = 0; i < kCoins; ++i) {
    const double progress = static_cast<double>(i) / (kCoins - 1);
    const double at = 0.9 * std::pow(progress, 1.5) + random.Uniform(0.0, 0.02);
    const ModalVoice coin = Coin(random.Uniform(0.05, 0.11));
    clip.Mix(coin.Strike(random.Uniform(2300, 3700)), at,
             static_cast<float>(random.Uniform(0.5, 0.8) * (1.0 - 0.4 * progress)));
    clip.Mix(Tick(6000, 1.0, 0.002, 80 + i), at, 0.1f);
  }
  AddRoom(clip, 0.4, 0.22f);
  return clip;
}

AudioBuffer RenderRefused() {
  AudioBuffer clip = MonoClip(0.22);
  // A muffled "uh-uh": two soft, falling knocks on wood, the second lower, with no metal in them,
  // so a refusal never sounds like a bolt going in.
  const double knocks[][2] = {{0.0, 330}, {0.1, 240}};
  for (int i = 0; i < 2; ++i) {
    clip.Mix(SweptTone({.startHz = knocks[i][1],
                        .endHz = knocks[i][1] * 0.7,
                        .glideSeconds = 0.03,
                        .envelope = Envelope::Struck(0.002, 0.035)})
                 .Render(),
             knocks[i][0], 1.0f);
    clip.Mix(Tick(700 - 150 * i, 2.0, 0.01, 81 + i), knocks[i][0], 0.35f);
  }
  return clip;
}

AudioBuffer RenderTick() {
  AudioBuffer clip = MonoClip(0.09);
  // A clock's tick: a bright, dry click over a short woody body that carries it above the music.
  clip.Mix(Tick(4200, 4.0, 0.006, 91), 0.0, 1.0f);
  clip.Mix(SweptTone({.startHz = 1300, .endHz = 850, .glideSeconds = 0.01, .envelope = Envelope::Struck(0.0005, 0.022)})
               .Render(),
           0.0, 0.8f);
  return clip;
}

}  // namespace synth
