/*
 * Selects the music or the effects side of the pools and database.
 */
#pragma once

enum class ClipType { AudioTrack = 0, Sfx = 1 };
