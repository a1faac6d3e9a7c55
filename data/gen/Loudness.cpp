/*
 * Measures a wave's RMS and scales the whole wave by one gain, so its shape is kept.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gen {

double RmsDb(const Wave& w) {
  double sum = 0;
  for (float s : w) sum += static_cast<double>(s) * s;
  // Keeps log10 from a zero sum and the division from an empty wave; Level leaves such waves
  // unchanged.
  if (w.empty() || sum <= 0) return -std::numeric_limits<double>::infinity();
  return 10.0 * std::log10(sum / static_cast<double>(w.size()));
}

void Level(Wave& w, double rmsDb, double peakDb) {
  const double rms = RmsDb(w);
  float peak = 0;
  for (float s : w) peak = std::max(peak, std::fabs(s));
  if (!std::isfinite(rms) || peak <= 0) return;
  const double byRms = std::pow(10.0, (rmsDb - rms) / 20.0);
  const double byPeak = std::pow(10.0, peakDb / 20.0) / peak;
  // The smaller gain wins: RMS -26 to -20 dB asks for about 2.0, but a peak of 0.5 under -8 dB
  // allows only 0.8.
  const float g = static_cast<float>(std::min(byRms, byPeak));
  for (float& s : w) s *= g;
}

}  // namespace gen
