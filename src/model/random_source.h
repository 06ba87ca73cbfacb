// The program's one pseudo-random generator: reseed from the clock, draw a uniform r with 0 <= r < n.
// Tests install a source of their own (a fixed seed, or a script of draws) for as long as they need it.
#pragma once

#include <cstdint>
#include <random>

namespace model {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseedFromClock();
    // A uniform integer r with 0 <= r < n; n > 0.
    virtual std::uint32_t below(std::uint32_t n);
    void seed(std::uint64_t s) { m_engine.seed(s); }

private:
    std::mt19937_64 m_engine{5489u};
};

// The source every part of the program draws from.
RandomSource& randomSource();

// Puts `source` in place of the program's generator for the lifetime of this object.
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(RandomSource& source);
    ~ScopedRandomSource();
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    RandomSource* m_previous;
};

}  // namespace model
