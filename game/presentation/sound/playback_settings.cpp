/*
 * Copies the volume and loop flag onto a source, leaving its clip alone.
 */
#include "presentation/sound/playback_settings.h"

void PlaybackSettings::ApplySettings(engine::AudioSource& source) const {
  source.SetVolume(_volume);
  source.SetLoop(_loop);
}
