// The hidden sample as a learning system keeps it between sessions: a seed, a number that names the
// sample only through this model. The seed is the sample's index among the hidden samples and a random
// spread, put through a keyed permutation of 30-bit numbers; nothing of the index shows in its digits, its
// residues or its size, so stored data read in the browser's developer tools tells nothing of the answer.
// Only sampleOfSeed turns it back.
//
//   const std::uint32_t seed = model::newSampleSeed(3);   // 1 .. 2^30, never 0
//   model::sampleOfSeed(seed) == 3;                       // -1 for a number no seed can be
#pragma once

#include <cstdint>

namespace model {

// The seeds are 1 .. kSampleSeedLimit; 0 stands for "no sample".
inline constexpr std::uint32_t kSampleSeedLimit = std::uint32_t(1) << 30;

// A seed of the hidden sample with index `sample` (0 .. count-1) among `count` hidden samples, the spread
// `spread` (any number; taken modulo what the seeds have room for).
std::uint32_t sampleSeed(int sample, int count, std::uint32_t spread);
// The same with a spread of its own generator's (not the program's random source, whose draws stay as
// they are).
std::uint32_t newSampleSeed(int sample, int count);
// The index of the hidden sample `seed` stands for, among `count`; -1 for 0 or any number that no seed of
// `count` samples can be.
int sampleOfSeed(std::uint32_t seed, int count);

}  // namespace model
