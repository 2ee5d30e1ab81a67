#include "platform/framework/RandomSource.h"

#include <cmath>

#include "platform/framework/System.h"

// PCG32: small, fast and the same sequence on every machine.
uint64_t RandomSource::next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

void RandomSource::Seed(uint32_t seed) {
  std::lock_guard lock(mutex_);
  state_ = 0;
  inc_ = (static_cast<uint64_t>(seed) << 1u) | 1u;
  next();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  next();
}

void RandomSource::SeedFromClock() {
  Seed(static_cast<uint32_t>(static_cast<uint64_t>(System::Microseconds())));
}

int32_t RandomSource::Rand() {
  std::lock_guard lock(mutex_);
  return static_cast<int32_t>(next() & 0x7FFFFFFFu);
}

double RandomSource::Number() {
  std::lock_guard lock(mutex_);
  return static_cast<double>(next() & 0xFFFFFFFFu) / 4294967296.0;
}

int32_t RandomSource::InRange(int32_t lo, int32_t hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  std::lock_guard lock(mutex_);
  return static_cast<int32_t>(lo + static_cast<int64_t>((next() & 0xFFFFFFFFu) % span));
}

double RandomSource::Gaussian() {
  double u1 = Number(), u2 = Number();
  if (u1 < 1e-300) u1 = 1e-300;
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
}

RandomSource& SharedRandom() {
  static RandomSource source;
  return source;
}
