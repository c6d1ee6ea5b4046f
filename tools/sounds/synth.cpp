/*
 * Generates samples for tones, notes and filtered noise and mixes them into a Buffer. AddTone and
 * AddBurst work sample by sample: a source goes through a Filter, is shaped by the Envelope and is
 * summed into the buffer. AddNotes converts beats and MIDI numbers to seconds and hertz, then
 * calls AddTone. Saturate and Normalize change a whole buffer and belong after the mixing.
 */
#include "tools/sounds/synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Oscillate(Wave wave, double phase) {  // phase in cycles, 0..1
  switch (wave) {
    case Wave::Sine:
      return std::sin(2.0 * kPi * phase);
    case Wave::Square:
      return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Saw:
      return 2.0 * phase - 1.0;
    case Wave::Triangle:
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
  }
  return 0.0;
}

// Moves by equal ratios, as pitch is heard: halfway from 300 to 1200 is 600. An end frequency of 0
// means no glide.
double Glide(double from, double to, double t) {
  if (to <= 0.0 || from <= 0.0) return from;
  return from * std::pow(to / from, std::clamp(t, 0.0, 1.0));
}

}  // namespace

Buffer::Buffer(double seconds, bool loops) : samples_(Index(seconds)), loops_(loops) {}

size_t Buffer::Index(double seconds) { return static_cast<size_t>(std::llround(std::max(0.0, seconds) * kSampleRate)); }

void Buffer::Add(size_t index, double value) {
  // An empty loop would otherwise divide by zero in the modulo.
  if (samples_.empty()) return;
  if (loops_) index %= samples_.size();
  else if (index >= samples_.size()) return;
  samples_[index] += static_cast<float>(value);
}

// A xorshift generator, so the sequence depends only on the seed. The 32-bit state is scaled to
// lie between -1 and 1.
double Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483647.5 - 1.0;
}

double Envelope::At(double t, double held) const {
  if (t < 0.0) return 0.0;
  // An attack or decay of 0 skips its branch, so neither division sees a zero.
  auto holding = [&](double time) {
    if (time < attack) return time / attack;
    if (time < attack + decay) return 1.0 - (1.0 - sustain) * (time - attack) / decay;
    return sustain;
  };
  if (t < held) return holding(t);
  if (release <= 0.0 || t >= held + release) return 0.0;
  // Releases from the level reached at the end of the hold, not from the sustain, so a note cut
  // short during its attack does not jump.
  return holding(held) * (1.0 - (t - held) / release);
}

// Changes the coefficients but keeps the past samples, so a moving cutoff does not restart the
// filter. The limits keep the frequency below half the sample rate and q away from zero.
void Filter::Set(FilterKind kind, double hz, double q) {
  kind_ = kind;
  if (kind == FilterKind::None) return;
  // Biquad from the bilinear transform of the analogue prototypes.
  const double w = 2.0 * kPi * std::clamp(hz, 10.0, kSampleRate * 0.45) / kSampleRate;
  const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
  const double c = std::cos(w);
  const double a0 = 1.0 + alpha;
  double b0 = 0, b1 = 0, b2 = 0;
  switch (kind) {
    case FilterKind::LowPass:
      b0 = (1.0 - c) / 2.0, b1 = 1.0 - c, b2 = (1.0 - c) / 2.0;
      break;
    case FilterKind::HighPass:
      b0 = (1.0 + c) / 2.0, b1 = -(1.0 + c), b2 = (1.0 + c) / 2.0;
      break;
    case FilterKind::BandPass:
      b0 = alpha, b1 = 0.0, b2 = -alpha;
      break;
    case FilterKind::None:
      break;
  }
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
  a1_ = -2.0 * c / a0, a2_ = (1.0 - alpha) / a0;
}

double Filter::Process(double x) {
  if (kind_ == FilterKind::None) return x;
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older values must be shifted before the newer ones are overwritten.
  x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
  return y;
}

void AddTone(Buffer& buffer, double at, const Tone& tone) {
  const size_t start = Buffer::Index(at);
  const size_t count = Buffer::Index(tone.envelope.Length(tone.held));
  Filter filter;
  filter.Set(tone.filter, tone.filterHz, tone.filterQ);
  double phase = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double hz = Glide(tone.hz, tone.toHz, t / std::max(tone.held, 1e-3));
    // 1200 cents are an octave, so 12 cents swing the pitch by a factor of about 1.007 each way.
    if (tone.vibratoHz > 0.0) hz *= std::pow(2.0, tone.vibratoCents / 1200.0 * std::sin(2.0 * kPi * tone.vibratoHz * t));
    // Adding up the phase keeps the wave continuous while the pitch moves; the wrap below keeps it
    // in the range Oscillate expects.
    phase += hz / kSampleRate;
    phase -= std::floor(phase);
    const double sample = filter.Process(Oscillate(tone.wave, phase));
    buffer.Add(start + i, sample * tone.envelope.At(t, tone.held) * tone.gain);
  }
}

void AddBurst(Buffer& buffer, double at, const Burst& burst) {
  const size_t start = Buffer::Index(at);
  const size_t count = Buffer::Index(burst.envelope.Length(burst.held));
  Noise noise(burst.seed);
  Filter filter;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // New coefficients every 16 samples follow the sweep without the cost of doing so at each one.
    // The sweep spans hold and release, whereas a tone glides only during its hold.
    if (i % 16 == 0) filter.Set(burst.filter, Glide(burst.fromHz, burst.toHz, t / std::max(burst.held + burst.envelope.release, 1e-3)), burst.q);
    buffer.Add(start + i, filter.Process(noise.Next()) * burst.envelope.At(t, burst.held) * burst.gain);
  }
}

// Note 69 is 440 Hz, and 12 more doubles it: 81 is 880.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void AddNotes(Buffer& buffer, double bpm, std::span<const Note> notes, const Tone& instrument) {
  const double beat = 60.0 / bpm;
  for (const Note& note : notes) {
    Tone tone = instrument;
    tone.hz = MidiToHz(note.midi);
    // Keeps the instrument's glide as a ratio: one going from 440 to 220 takes an 880 Hz note down
    // to 440.
    if (instrument.toHz > 0.0) tone.toHz = tone.hz * instrument.toHz / instrument.hz;
    tone.held = note.beats * beat;
    AddTone(buffer, note.beat * beat, tone);
  }
}

void Saturate(Buffer& buffer, double drive) {
  // Dividing by this maps full scale back to 1. The drive must not be 0, whose tanh is 0.
  const double norm = std::tanh(drive);
  for (float& s : buffer.Samples()) s = static_cast<float>(std::tanh(s * drive) / norm);
}

void Normalize(Buffer& buffer, double peak) {
  float loudest = 0.0f;
  for (float s : buffer.Samples()) loudest = std::max(loudest, std::fabs(s));
  // Silence has no peak to scale from and is left as it is.
  if (loudest <= 0.0f) return;
  const auto scale = static_cast<float>(peak / loudest);
  for (float& s : buffer.Samples()) s *= scale;
}

}  // namespace sounds
