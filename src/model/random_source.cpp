// The program's random generator and the test seam that replaces it.
#include "model/random_source.h"

#include <chrono>

namespace model {
namespace {

RandomSource*& current() {
    static RandomSource programSource;
    static RandomSource* active = &programSource;
    return active;
}

}  // namespace

void RandomSource::reseedFromClock() {
    m_engine.seed(std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

std::uint32_t RandomSource::below(std::uint32_t n) {
    return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(m_engine);
}

RandomSource& randomSource() {
    return *current();
}

ScopedRandomSource::ScopedRandomSource(RandomSource& source) : m_previous(current()) {
    current() = &source;
}

ScopedRandomSource::~ScopedRandomSource() {
    current() = m_previous;
}

}  // namespace model
