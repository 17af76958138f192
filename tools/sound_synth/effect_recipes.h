#pragma once

#include "tools/sound_synth/audio_buffer.h"

namespace synth {

// One recipe per sound effect: each renders its clip, mono, before mastering.

AudioBuffer RenderButton();         // soft UI pop
AudioBuffer RenderPlace();          // a bolt seated in a hole: thock and a short screw twist
AudioBuffer RenderGetItem();        // bright pickup chime
AudioBuffer RenderBoltExplosion();  // a bolt popped out: metallic ping and whoosh
AudioBuffer RenderBombExplosion();  // punchy boom with a noise tail
AudioBuffer RenderConfetti();       // party-popper burst and a rising sparkle arpeggio
AudioBuffer RenderLose();           // gentle descending sigh
AudioBuffer RenderGetReward();      // cascade of jingling coins
AudioBuffer RenderRefused();        // a tap the rules refuse: two soft falling knocks
AudioBuffer RenderTick();           // one second of the last few: a clock tick

}  // namespace synth
