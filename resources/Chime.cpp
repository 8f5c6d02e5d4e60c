#include "resources/Chime.h"

#include <cmath>
#include <numbers>

namespace {

struct TNote {
  double Start;      // seconds
  double Frequency;  // Hz
};

// A falling major third (E5, C5), the classic door chime.
constexpr TNote Notes[] = {{0.0, 659.26}, {0.38, 523.25}};
// A bell's partials: the fundamental with two softer overtones, which fade
// faster than it does.
struct TPartial {
  double Ratio, Level, Decay;
};
constexpr TPartial Partials[] = {{1.0, 1.0, 0.55}, {2.0, 0.35, 0.30}, {3.01, 0.12, 0.18}};
constexpr double Length = 1.6;    // seconds
constexpr double Attack = 0.008;  // seconds: a soft start, no click
constexpr double Peak = 0.45;     // of full scale, per note

double NoteAt(const TNote& N, double T) {
  const double Local = T - N.Start;
  if (Local < 0) return 0;
  const double Rise =
      Local < Attack ? std::pow(std::sin(std::numbers::pi / 2 * Local / Attack), 2) : 1.0;
  double Sum = 0;
  for (const TPartial& P : Partials)
    Sum += P.Level * std::exp(-Local / P.Decay) *
           std::sin(2 * std::numbers::pi * N.Frequency * P.Ratio * Local);
  return Rise * Sum;
}

}  // namespace

std::vector<std::int16_t> MakeChime() {
  const int Count = static_cast<int>(Length * ChimeSampleRate);
  std::vector<std::int16_t> Samples(static_cast<size_t>(Count));
  for (int I = 0; I < Count; ++I) {
    const double T = static_cast<double>(I) / ChimeSampleRate;
    double V = 0;
    for (const TNote& N : Notes) V += NoteAt(N, T);
    // The last 50 ms fade to silence, so the end does not click either.
    const double Tail = std::fmin(1.0, (Length - T) / 0.05);
    Samples[static_cast<size_t>(I)] =
        static_cast<std::int16_t>(std::lround(V * Tail * Peak * 32767 / 1.47));
  }
  return Samples;
}
