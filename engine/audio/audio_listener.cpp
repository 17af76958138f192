/*
 * Both calls forward to the current engine's audio system, which holds the volume and applies it.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"

namespace engine {

float AudioListener::Volume() { return AudioSystem::Current().ListenerVolume(); }

void AudioListener::SetVolume(float volume) { AudioSystem::Current().SetListenerVolume(volume); }

}  // namespace engine
