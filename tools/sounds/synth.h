#pragma once
// Small synthesis kit for the game's sounds: oscillators, seeded noise,
// envelopes, resonant filters and note sequencing into a mono buffer. Every
// step is plain arithmetic in a fixed order, so a recipe renders the same
// samples on every run.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sounds {

inline constexpr int kSampleRate = 22050;

// Mono samples, nominally -1..1. A looping buffer wraps what runs past its end
// onto its start, so a music loop joins without a click.
class Buffer {
 public:
  explicit Buffer(double seconds, bool loops = false);
  size_t Size() const { return samples_.size(); }
  double Seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
  bool Loops() const { return loops_; }
  // Index of a time in seconds (may be past the end, see Add).
  static size_t Index(double seconds);
  void Add(size_t index, double value);
  std::span<const float> Samples() const { return samples_; }
  std::span<float> Samples() { return samples_; }

 private:
  std::vector<float> samples_;
  bool loops_;
};

// xorshift32: cheap, and the same stream everywhere for a seed.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  double Next();  // -1..1

 private:
  uint32_t state_;
};

// Attack, decay to sustain, hold until `held` seconds, release; all in seconds.
struct Envelope {
  double attack = 0.005;
  double decay = 0.05;
  double sustain = 0.7;  // level 0..1
  double release = 0.1;
  double At(double t, double held) const;
  double Length(double held) const { return held + release; }
};

enum class FilterKind { None, LowPass, HighPass, BandPass };

// Second-order filter; coefficients can be changed per sample for sweeps.
class Filter {
 public:
  void Set(FilterKind kind, double hz, double q);
  double Process(double x);

 private:
  FilterKind kind_ = FilterKind::None;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

enum class Wave { Sine, Square, Saw, Triangle };

// One pitched note; the pitch glides exponentially from `hz` to `toHz`.
struct Tone {
  Wave wave = Wave::Sine;
  double hz = 440.0;
  double toHz = 0.0;  // 0: no glide
  double held = 0.1;  // seconds before the release starts
  Envelope envelope;
  double gain = 0.5;
  double vibratoHz = 0.0;
  double vibratoCents = 0.0;
  FilterKind filter = FilterKind::None;
  double filterHz = 4000.0;
  double filterQ = 0.707;
};

// Filtered noise; the filter's centre glides from `fromHz` to `toHz`.
struct Burst {
  double held = 0.1;
  Envelope envelope;
  double gain = 0.5;
  FilterKind filter = FilterKind::LowPass;
  double fromHz = 2000.0;
  double toHz = 2000.0;
  double q = 0.707;
  uint32_t seed = 1;
};

void AddTone(Buffer& buffer, double at, const Tone& tone);
void AddBurst(Buffer& buffer, double at, const Burst& burst);

double MidiToHz(double note);

// A note of a sequence: start and length in beats, pitch as a MIDI number.
struct Note {
  double beat;
  double beats;
  double midi;
};

// Plays each note with `instrument` (its hz and held are replaced).
void AddNotes(Buffer& buffer, double bpm, std::span<const Note> notes, const Tone& instrument);

// Soft clipping; drive above 1 thickens.
void Saturate(Buffer& buffer, double drive);
// Scales so the loudest sample is `peak`.
void Normalize(Buffer& buffer, double peak);

}  // namespace sounds
