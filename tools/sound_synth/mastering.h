#pragma once
#include <cstddef>

#include "tools/sound_synth/audio_buffer.h"

namespace synth {

// The last steps between a rendered clip and its file.

// Rounds off peaks with a tanh curve so a boom can be louder without hard clipping.
void Saturate(AudioBuffer& buffer, float drive);

// A one-shot effect: removes DC and rumble below hearing, fades the outermost milliseconds so it
// can neither start nor end with a click, and scales it to `peakDb` below full scale.
void FinishEffect(AudioBuffer& buffer, double peakDb);

// Folds a rendering that rings on past `loopFrames` back onto its start: the tail of the last bar
// then sounds under the first one, exactly as when the loop repeats, and the end runs into the
// start without a seam. The rendering's very end is faded first (it should be silent by then).
AudioBuffer FoldIntoLoop(const AudioBuffer& rendering, size_t loopFrames);

// A seamless loop: only whole-clip steps that keep the seam intact (no fades, no filters that
// start from rest): removes the mean and scales it to `peakDb` below full scale.
void FinishLoop(AudioBuffer& buffer, double peakDb);

}  // namespace synth
