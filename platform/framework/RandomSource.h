// The one seedable random source behind every srand/rand and Random user, so
// that tests can fix the seed. Safe to call from any thread.
#pragma once

#include <cstdint>
#include <mutex>

class RandomSource {
public:
  static constexpr int32_t RandMax = 0x7FFFFFFF;

  explicit RandomSource(uint32_t seed = 1) { Seed(seed); }

  void Seed(uint32_t seed);
  // Seeds from the microsecond clock, as the program does at start-up.
  void SeedFromClock();

  int32_t Rand();                     // 0 .. RandMax
  double Number();                    // [0, 1)
  int32_t InRange(int32_t lo, int32_t hi); // lo .. hi inclusive; lo when hi < lo
  double Gaussian();                  // mean 0, deviation 1

private:
  uint64_t next();
  std::mutex mutex_;
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

// The process-wide source.
RandomSource& SharedRandom();
