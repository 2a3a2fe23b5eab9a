// A small fixed pseudo-random generator (SplitMix64) whose numbers are the
// same on every machine and library, unlike the standard distributions: the
// solver's restarts and the stage generator must repeat exactly for a seed.
#pragma once

#include <cstdint>

namespace qor::solver {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0..n-1 for n >= 1 (the top bits, by multiplication: no modulo bias
    // worth speaking of for the small n used here).
    int Below(int n) { return static_cast<int>(((Next() >> 32) * static_cast<std::uint64_t>(n)) >> 32); }
    // A number in [0, 1) with 53 random bits.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    std::uint64_t state_;
};

}  // namespace qor::solver
