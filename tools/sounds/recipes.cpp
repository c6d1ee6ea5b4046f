/*
 * Renders each clip by mixing tones, noise bursts and notes into a Buffer whose length is fixed at
 * the start. Layers are summed, so they may be added in any order, but Saturate has to come after
 * them and Finish comes last to set the loudness. One-shots lose what runs past their end, while
 * the two music loops wrap it round to their beginning. The table at the end pairs each function
 * with its clip name, and Recipes hands that table out.
 */
#include "tools/sounds/recipes.h"

#include <algorithm>
#include <array>

namespace sounds {
namespace {

// Used by Finish unless a recipe passes its own peak, as the quieter ticks, clicks and jumps do.
constexpr double kEffectPeak = 0.9;
constexpr double kMusicPeak = 0.7;  // under the effects, which must cut through

Envelope Env(double attack, double decay, double sustain, double release) { return {attack, decay, sustain, release}; }

// Times are in seconds. A toHz of 0 keeps the pitch steady. Instruments for AddNotes pass 440, 0
// and 0 because each note sets its own pitch and held time.
Tone MakeTone(Wave wave, double hz, double toHz, double held, Envelope envelope, double gain) {
  Tone tone;
  tone.wave = wave;
  tone.hz = hz;
  tone.toHz = toHz;
  tone.held = held;
  tone.envelope = envelope;
  tone.gain = gain;
  return tone;
}

// Works on a copy, so the tone passed in stays unfiltered. The default q gives a flat response
// without a peak at the cutoff.
Tone Filtered(Tone tone, FilterKind kind, double hz, double q = 0.707) {
  tone.filter = kind;
  tone.filterHz = hz;
  tone.filterQ = q;
  return tone;
}

// The values are listed in the order of Burst's fields. A fixed seed gives the same noise on each
// render, which keeps the written files unchanged between builds.
Burst MakeBurst(double held, Envelope envelope, double gain, FilterKind kind, double fromHz, double toHz, double q,
                uint32_t seed) {
  return {held, envelope, gain, kind, fromHz, toHz, q, seed};
}

Buffer Finish(Buffer buffer, double peak = kEffectPeak) {
  // Comes before the fade, which only lowers samples and so cannot push the clip above the peak.
  Normalize(buffer, peak);
  // A one-shot ends on silence whatever its last note did, or it clicks.
  if (!buffer.Loops()) {
    const size_t fade = std::min(buffer.Size(), Buffer::Index(0.01));
    auto samples = buffer.Samples();
    // Counts back from the last sample: with a fade of 4, the final four are scaled by 0.75, 0.5,
    // 0.25 and 0. A loop is left alone, since a fade would be heard as a gap at the seam.
    for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  return buffer;
}

// Drum voices shared by the music loops.
void Kick(Buffer& b, double at, double gain) { AddTone(b, at, MakeTone(Wave::Sine, 150, 42, 0.06, Env(0.001, 0.05, 0.6, 0.12), gain)); }
// Noise gives the rattle and a short falling tone at half the gain gives the body.
void Snare(Buffer& b, double at, double gain, uint32_t seed) {
  AddBurst(b, at, MakeBurst(0.04, Env(0.001, 0.04, 0.5, 0.12), gain, FilterKind::BandPass, 2200, 1500, 0.9, seed));
  AddTone(b, at, MakeTone(Wave::Triangle, 210, 160, 0.03, Env(0.001, 0.03, 0.3, 0.05), gain * 0.5));
}
// Equal start and end frequencies hold the filter still. The hit is over after 0.005 + 0.035 =
// 0.04 seconds.
void Hat(Buffer& b, double at, double gain, uint32_t seed) {
  AddBurst(b, at, MakeBurst(0.005, Env(0.001, 0.01, 0.3, 0.035), gain, FilterKind::HighPass, 7500, 7500, 0.8, seed));
}

Buffer KatanaSwing() {
  Buffer b(0.4);
  AddBurst(b, 0.0, MakeBurst(0.16, Env(0.07, 0.06, 0.6, 0.16), 0.9, FilterKind::BandPass, 350, 3200, 2.5, 11));
  AddBurst(b, 0.03, MakeBurst(0.1, Env(0.05, 0.05, 0.4, 0.12), 0.35, FilterKind::HighPass, 4000, 6000, 0.7, 12));
  return Finish(b);
}

Buffer Slice() {
  Buffer b(0.4);
  // A short bright burst marks the contact before the sweep takes over.
  AddBurst(b, 0.0, MakeBurst(0.02, Env(0.001, 0.02, 0.5, 0.04), 0.8, FilterKind::HighPass, 5000, 3000, 0.7, 21));
  // The resonant downward sweep is what makes it sound wet.
  AddBurst(b, 0.01, MakeBurst(0.12, Env(0.005, 0.08, 0.5, 0.15), 1.0, FilterKind::BandPass, 2600, 500, 5.0, 22));
  AddTone(b, 0.015, MakeTone(Wave::Sine, 190, 60, 0.07, Env(0.002, 0.05, 0.5, 0.1), 0.6));
  return Finish(b);
}

// A falling saw carries the cry over a noise thump and a low tone. The saw is the longest layer
// and ends at 0.3 + 0.2 = 0.5 seconds.
Buffer EnemyDeath() {
  Buffer b(0.6);
  AddTone(b, 0.0, Filtered(MakeTone(Wave::Saw, 320, 70, 0.3, Env(0.005, 0.1, 0.7, 0.2), 0.6), FilterKind::LowPass, 1400));
  AddBurst(b, 0.0, MakeBurst(0.05, Env(0.002, 0.05, 0.4, 0.12), 0.7, FilterKind::LowPass, 1200, 300, 0.9, 31));
  AddTone(b, 0.0, MakeTone(Wave::Sine, 110, 40, 0.1, Env(0.002, 0.08, 0.5, 0.15), 0.7));
  return Finish(b);
}

// The falling sine gives weight and the muffled noise gives the smack.
Buffer Hit() {
  Buffer b(0.22);
  AddTone(b, 0.0, MakeTone(Wave::Sine, 170, 55, 0.06, Env(0.001, 0.05, 0.5, 0.1), 0.9));
  AddBurst(b, 0.0, MakeBurst(0.03, Env(0.001, 0.03, 0.4, 0.06), 0.7, FilterKind::LowPass, 2200, 600, 0.8, 41));
  return Finish(b);
}

Buffer CoinPickup() {
  Buffer b(0.4);
  const Tone blip = Filtered(MakeTone(Wave::Square, 988, 0, 0.06, Env(0.002, 0.02, 0.8, 0.01), 0.4), FilterKind::LowPass, 5000);
  AddTone(b, 0.0, blip);
  // Copying the blip keeps its wave, filter and gain. The second note starts at 0.065, while the
  // first is still releasing between 0.06 and 0.07, so there is no gap between them.
  Tone high = blip;
  high.hz = 1319;
  high.held = 0.08;
  high.envelope = Env(0.002, 0.1, 0.5, 0.2);
  AddTone(b, 0.065, high);
  return Finish(b);
}

// Over after 0.04 seconds and held to a peak of 0.6.
Buffer CoinTick() {
  Buffer b(0.06);
  AddTone(b, 0.0, MakeTone(Wave::Triangle, 1760, 1700, 0.01, Env(0.001, 0.015, 0.3, 0.03), 0.8));
  return Finish(b, 0.6);
}

Buffer ButtonClick() {
  Buffer b(0.05);
  AddTone(b, 0.0, MakeTone(Wave::Sine, 1300, 700, 0.01, Env(0.001, 0.01, 0.4, 0.02), 0.8));
  AddBurst(b, 0.0, MakeBurst(0.004, Env(0.0005, 0.004, 0.3, 0.006), 0.4, FilterKind::HighPass, 4000, 4000, 0.7, 51));
  return Finish(b, 0.7);
}

Buffer Win() {
  Buffer b(1.8);
  constexpr double kBpm = 280;
  const std::array<Note, 5> lead{{{0, 1, 72}, {1, 1, 76}, {2, 1, 79}, {3, 1, 84}, {4, 2.5, 88}}};
  AddNotes(b, kBpm, lead, Filtered(MakeTone(Wave::Square, 440, 0, 0, Env(0.005, 0.05, 0.6, 0.25), 0.3), FilterKind::LowPass, 3500));
  const std::array<Note, 3> chord{{{4, 2.5, 72}, {4, 2.5, 76}, {4, 2.5, 79}}};
  Tone pad = MakeTone(Wave::Triangle, 440, 0, 0, Env(0.02, 0.2, 0.6, 0.4), 0.25);
  pad.vibratoHz = 5.5;
  pad.vibratoCents = 12;
  AddNotes(b, kBpm, chord, pad);
  return Finish(b);
}

// Four falling semitones, with the second voice an octave below the first. The last note ends at
// 1.125 + 0.45 + 0.3 = 1.875 seconds, just inside the clip.
Buffer Lose() {
  Buffer b(1.9);
  constexpr double kBpm = 160;
  const std::array<Note, 4> fall{{{0, 0.9, 67}, {1, 0.9, 66}, {2, 0.9, 65}, {3, 1.2, 64}}};
  Tone horn = Filtered(MakeTone(Wave::Saw, 440, 0, 0, Env(0.01, 0.1, 0.7, 0.3), 0.35), FilterKind::LowPass, 1500);
  horn.vibratoHz = 5;
  horn.vibratoCents = 20;
  AddNotes(b, kBpm, fall, horn);
  const std::array<Note, 4> low{{{0, 0.9, 55}, {1, 0.9, 54}, {2, 0.9, 53}, {3, 1.2, 52}}};
  AddNotes(b, kBpm, low, Filtered(MakeTone(Wave::Square, 440, 0, 0, Env(0.01, 0.1, 0.6, 0.3), 0.2), FilterKind::LowPass, 800));
  return Finish(b);
}

Buffer Explosion() {
  Buffer b(1.6);
  // The decay is longer than the held time, so the release begins at about 0.59, before the level
  // has come down to the sustain of 0.5.
  AddBurst(b, 0.0, MakeBurst(0.25, Env(0.002, 0.3, 0.5, 1.1), 1.0, FilterKind::LowPass, 3500, 120, 1.2, 61));
  AddTone(b, 0.0, MakeTone(Wave::Sine, 90, 28, 0.35, Env(0.002, 0.2, 0.7, 0.6), 0.9));
  AddBurst(b, 0.0, MakeBurst(0.01, Env(0.0005, 0.01, 0.5, 0.05), 0.8, FilterKind::HighPass, 2500, 2500, 0.7, 62));
  // Flattens the mixed layers together and thickens them. It must precede Finish, which brings the
  // changed level back to the wanted peak.
  Saturate(b, 2.2);
  return Finish(b);
}

// A sharp crack, a falling band of noise for the tail and a low thump, driven together less hard
// than the explosion. The tail ends at 0.34 seconds.
Buffer Gunshot() {
  Buffer b(0.45);
  AddBurst(b, 0.0, MakeBurst(0.01, Env(0.0005, 0.01, 0.6, 0.04), 1.0, FilterKind::HighPass, 3000, 3000, 0.7, 71));
  AddBurst(b, 0.0, MakeBurst(0.04, Env(0.001, 0.06, 0.4, 0.3), 0.8, FilterKind::BandPass, 2500, 500, 1.2, 72));
  AddTone(b, 0.0, MakeTone(Wave::Sine, 220, 55, 0.05, Env(0.001, 0.04, 0.5, 0.12), 0.9));
  Saturate(b, 1.8);
  return Finish(b);
}

// Narrow noise for the impact over a triangle tone that drops from 1100 to 420 Hz like a ricochet.
Buffer BulletHit() {
  Buffer b(0.2);
  AddBurst(b, 0.0, MakeBurst(0.02, Env(0.001, 0.02, 0.4, 0.05), 0.8, FilterKind::BandPass, 3000, 1800, 2.0, 81));
  AddTone(b, 0.0, MakeTone(Wave::Triangle, 1100, 420, 0.05, Env(0.001, 0.04, 0.4, 0.08), 0.5));
  return Finish(b);
}

// The pitch climbs through the held 0.14 seconds, then stays at 720 Hz during the release.
Buffer Jump() {
  Buffer b(0.25);
  AddTone(b, 0.0, Filtered(MakeTone(Wave::Square, 280, 720, 0.14, Env(0.003, 0.05, 0.7, 0.08), 0.4), FilterKind::LowPass, 2800));
  return Finish(b, 0.8);
}

// A falling low tone with dull noise, the downward counterpart of Jump.
Buffer Land() {
  Buffer b(0.2);
  AddTone(b, 0.0, MakeTone(Wave::Sine, 130, 45, 0.04, Env(0.001, 0.04, 0.5, 0.1), 0.9));
  AddBurst(b, 0.0, MakeBurst(0.03, Env(0.001, 0.03, 0.4, 0.07), 0.6, FilterKind::LowPass, 900, 300, 0.8, 91));
  return Finish(b, 0.8);
}

// A beat is 0.15 seconds, so the last note ends at 0.3 + 0.45 + 0.3 = 1.05, exactly the clip
// length. The shimmer doubles that note an octave up, 100 against 88.
Buffer KeyCardPickup() {
  Buffer b(1.05);
  constexpr double kBpm = 400;
  const std::array<Note, 3> notes{{{0, 1, 79}, {1, 1, 84}, {2, 3, 88}}};
  Tone bell = MakeTone(Wave::Sine, 440, 0, 0, Env(0.002, 0.1, 0.5, 0.3), 0.5);
  bell.vibratoHz = 7;
  bell.vibratoCents = 8;
  AddNotes(b, kBpm, notes, bell);
  const std::array<Note, 1> shimmer{{{2, 3, 100}}};
  AddNotes(b, kBpm, shimmer, MakeTone(Wave::Triangle, 440, 0, 0, Env(0.01, 0.1, 0.3, 0.3), 0.12));
  return Finish(b);
}

Buffer DoorOpen() {
  Buffer b(1.0);
  // Noise and hum share one envelope, so the slide starts and fades as one sound and is gone at
  // 0.75, just before the stop at 0.78.
  AddBurst(b, 0.0, MakeBurst(0.55, Env(0.08, 0.1, 0.8, 0.2), 0.7, FilterKind::BandPass, 280, 520, 3.0, 101));
  AddTone(b, 0.0, Filtered(MakeTone(Wave::Square, 65, 72, 0.55, Env(0.08, 0.1, 0.8, 0.2), 0.3), FilterKind::LowPass, 350));
  // The stop at the end of the slide.
  AddTone(b, 0.78, MakeTone(Wave::Sine, 160, 60, 0.03, Env(0.001, 0.03, 0.5, 0.1), 0.7));
  AddBurst(b, 0.78, MakeBurst(0.01, Env(0.001, 0.01, 0.4, 0.04), 0.5, FilterKind::LowPass, 1500, 800, 0.8, 102));
  return Finish(b);
}

// The glide covers two octaves while the sparkle notes enter over it. Their last one ends at 0.5 +
// 0.5 + 0.3 = 1.3 seconds, the full clip.
Buffer Revive() {
  Buffer b(1.3);
  Tone rise = MakeTone(Wave::Sine, 300, 1200, 0.6, Env(0.02, 0.1, 0.8, 0.3), 0.5);
  rise.vibratoHz = 9;
  rise.vibratoCents = 25;
  AddTone(b, 0.0, rise);
  constexpr double kBpm = 480;
  const std::array<Note, 4> sparkle{{{1, 1, 84}, {2, 1, 88}, {3, 1, 91}, {4, 4, 96}}};
  AddNotes(b, kBpm, sparkle, MakeTone(Wave::Triangle, 440, 0, 0, Env(0.002, 0.08, 0.4, 0.3), 0.25));
  return Finish(b);
}

// Am F C G, a bar of two beats each, with an arpeggio over a soft pad.
Buffer MenuMusic() {
  constexpr double kBpm = 96;
  constexpr int kBeats = 8;
  // Eight beats at 96 per minute make 5 seconds. The last pad chord starts at 3.75 and rings for
  // about 1.69, so its tail wraps onto the start and hides the seam.
  Buffer b(kBeats * 60.0 / kBpm, true);
  // MIDI notes, root first, since the bass takes entry 0 and drops it an octave.
  const std::array<std::array<double, 3>, 4> chords{{{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}};
  Tone pad = Filtered(MakeTone(Wave::Saw, 440, 0, 0, Env(0.25, 0.3, 0.7, 0.5), 0.12), FilterKind::LowPass, 900);
  Tone pluck = Filtered(MakeTone(Wave::Triangle, 440, 0, 0, Env(0.003, 0.15, 0.2, 0.2), 0.3), FilterKind::LowPass, 3000);
  Tone bass = Filtered(MakeTone(Wave::Sine, 440, 0, 0, Env(0.01, 0.2, 0.6, 0.2), 0.4), FilterKind::LowPass, 400);
  for (int bar = 0; bar < 4; ++bar) {
    const double at = bar * 2.0;
    for (double note : chords[bar]) {
      const std::array<Note, 1> held{{{at, 1.9, note}}};
      AddNotes(b, kBpm, held, pad);
    }
    const std::array<Note, 1> root{{{at, 1.8, chords[bar][0] - 12}}};
    AddNotes(b, kBpm, root, bass);
    for (int step = 0; step < 4; ++step) {
      // A chord has three notes, so the fourth step returns to the middle one: the first bar plays
      // 69, 72, 76, 72.
      const double pitch = step == 3 ? chords[bar][1] + 12 : chords[bar][step] + 12;
      const std::array<Note, 1> arp{{{at + step * 0.5, 0.4, pitch}}};
      AddNotes(b, kBpm, arp, pluck);
    }
  }
  const double beat = 60.0 / kBpm;
  for (int i = 0; i < kBeats; i += 2) Kick(b, i * beat, 0.35);
  // Two hats per beat, a quarter beat off the grid at 0.25, 0.75 and so on. Each gets its own
  // seed, so they do not sound like one copied sample.
  for (int i = 0; i < kBeats * 2; ++i) Hat(b, (i + 0.5) * beat * 0.5, 0.06, 200 + i);
  return Finish(b, kMusicPeak);
}

// A driving loop: eighth-note bass, four-on-the-floor, a pentatonic riff.
Buffer GameMusic() {
  constexpr double kBpm = 128;
  constexpr int kBeats = 16;
  Buffer b(kBeats * 60.0 / kBpm, true);
  const double beat = 60.0 / kBpm;
  const std::array<double, 4> roots{45, 45, 41, 43};  // A A F G, four beats each
  Tone bass = Filtered(MakeTone(Wave::Square, 440, 0, 0, Env(0.003, 0.08, 0.5, 0.05), 0.3), FilterKind::LowPass, 700, 1.5);
  for (int i = 0; i < kBeats * 2; ++i) {
    // Eight eighth notes stay on each root, and the fourth of each group of four jumps an octave:
    // 45, 45, 45, 57.
    const double root = roots[i / 8] + ((i % 4 == 3) ? 12 : 0);
    const std::array<Note, 1> note{{{i * 0.5, 0.4, root}}};
    AddNotes(b, kBpm, note, bass);
  }
  for (int i = 0; i < kBeats; ++i) {
    Kick(b, i * beat, 0.6);
    Hat(b, (i + 0.5) * beat, 0.12, 300 + i);
    // Counting from 0, odd beats carry the snare, which is the usual backbeat on two and four.
    if (i % 2 == 1) Snare(b, i * beat, 0.35, 400 + i);
  }
  // Start beat, length in beats, MIDI note. The last note stops at beat 15.5, leaving its short
  // release room before the loop restarts.
  const std::array<Note, 12> riff{{{0, 0.5, 69}, {0.75, 0.5, 72}, {1.5, 0.5, 74}, {2.5, 1, 76},
                                   {4, 0.5, 72}, {4.75, 0.5, 74}, {5.5, 1.5, 69},
                                   {8, 0.5, 65}, {8.75, 0.5, 69}, {9.5, 1.5, 72},
                                   {12, 1, 74}, {13.5, 2, 67}}};
  Tone lead = Filtered(MakeTone(Wave::Saw, 440, 0, 0, Env(0.005, 0.1, 0.5, 0.12), 0.16), FilterKind::LowPass, 2400, 1.2);
  lead.vibratoHz = 6;
  lead.vibratoCents = 10;
  AddNotes(b, kBpm, riff, lead);
  return Finish(b, kMusicPeak);
}

// The size must match the list: with fewer entries, the rest would have an empty name and a null
// render function.
constexpr std::array<Recipe, 19> kRecipes{{
    {"KatanaSwing", KatanaSwing},
    {"Slice", Slice},
    {"EnemyDeath", EnemyDeath},
    {"Hit", Hit},
    {"CoinPickup", CoinPickup},
    {"CoinTick", CoinTick},
    {"ButtonClick", ButtonClick},
    {"Win", Win},
    {"Lose", Lose},
    {"Explosion", Explosion},
    {"Gunshot", Gunshot},
    {"BulletHit", BulletHit},
    {"Jump", Jump},
    {"Land", Land},
    {"KeyCardPickup", KeyCardPickup},
    {"DoorOpen", DoorOpen},
    {"Revive", Revive},
    {"MenuMusic", MenuMusic},
    {"GameMusic", GameMusic},
}};

}  // namespace

// The table has static lifetime, so the span stays valid for as long as the program runs.
std::span<const Recipe> Recipes() { return kRecipes; }

}  // namespace sounds
