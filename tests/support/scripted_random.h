// A random source for tests: its draws are written down in advance, and it records what it was asked.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "model/random_source.h"

namespace support {

// Values come from `script` while it lasts, then from a fixed seed; reseeding from the clock is recorded
// but changes nothing, so a test sees the same draws every run. Every call is an event in order: a reseed
// as n = 0, a draw as its bound n and the value returned.
class ScriptedRandomSource : public model::RandomSource {
public:
    struct Event {
        std::uint32_t n;  // 0: reseed
        std::uint32_t value;
    };

    explicit ScriptedRandomSource(std::uint64_t seedValue = 1, std::vector<std::uint32_t> draws = {})
        : script(std::move(draws)) {
        seed(seedValue);
    }

    void reseedFromClock() override { events.push_back({0, 0}); }
    std::uint32_t below(std::uint32_t n) override {
        const std::uint32_t v = m_next < script.size() ? script[m_next++] : RandomSource::below(n);
        events.push_back({n, v});
        return v;
    }

    // The bound n of every draw, in order.
    std::vector<std::uint32_t> asked() const {
        std::vector<std::uint32_t> bounds;
        for (const Event& e : events)
            if (e.n != 0) bounds.push_back(e.n);
        return bounds;
    }
    int reseeds() const {
        int count = 0;
        for (const Event& e : events) count += e.n == 0;
        return count;
    }

    std::vector<std::uint32_t> script;
    std::vector<Event> events;

private:
    std::size_t m_next = 0;
};

}  // namespace support
