// The hidden sample's seed: a four-round Feistel permutation of 30-bit numbers under the key chosen when
// the program is built (XRAY_SAMPLE_SEED_KEY).
#include "model/sample_seed.h"

#include "build_settings.h"

#include <chrono>
#include <random>

namespace model {

namespace {

constexpr std::uint32_t kHalfBits = 15;
constexpr std::uint32_t kHalfMask = (std::uint32_t(1) << kHalfBits) - 1;
constexpr const std::uint32_t (&kKeys)[4] = build_settings::kSampleSeedKey;

std::uint32_t mix(std::uint32_t half, std::uint32_t key) {
    std::uint32_t h = (half + 1) * key;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return h & kHalfMask;
}

std::uint32_t permute(std::uint32_t x) {
    std::uint32_t left = x >> kHalfBits, right = x & kHalfMask;
    for (const std::uint32_t key : kKeys) {
        const std::uint32_t next = left ^ mix(right, key);
        left = right;
        right = next;
    }
    return (left << kHalfBits) | right;
}

std::uint32_t unpermute(std::uint32_t y) {
    std::uint32_t left = y >> kHalfBits, right = y & kHalfMask;
    for (int i = 3; i >= 0; --i) {
        const std::uint32_t previous = right ^ mix(left, kKeys[i]);
        right = left;
        left = previous;
    }
    return (left << kHalfBits) | right;
}

// The numbers below kSampleSeedLimit that are a whole number of rounds of `count`.
std::uint32_t room(int count) {
    return kSampleSeedLimit - kSampleSeedLimit % std::uint32_t(count);
}

}  // namespace

std::uint32_t sampleSeed(int sample, int count, std::uint32_t spread) {
    if (count <= 0 || sample < 0 || sample >= count) return 0;
    const std::uint32_t rounds = room(count) / std::uint32_t(count);
    const std::uint32_t x = std::uint32_t(sample) + std::uint32_t(count) * (spread % rounds);
    return permute(x) + 1;
}

std::uint32_t newSampleSeed(int sample, int count) {
    static std::mt19937 spreads(std::uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
                                std::random_device{}());
    return sampleSeed(sample, count, spreads());
}

int sampleOfSeed(std::uint32_t seed, int count) {
    if (count <= 0 || seed == 0 || seed > kSampleSeedLimit) return -1;
    const std::uint32_t x = unpermute(seed - 1);
    if (x >= room(count)) return -1;
    return int(x % std::uint32_t(count));
}

}  // namespace model
