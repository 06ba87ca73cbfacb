// Reading a fuzzer's bytes as typed values, front to back; once the bytes run out every value is 0, so
// that any input, the empty one included, is a valid case.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fuzzing {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_pos >= m_size; }

    template <typename T>
    T take() {
        T value{};
        const std::size_t n = std::min(sizeof value, m_size - std::min(m_pos, m_size));
        if (n) std::memcpy(&value, m_data + m_pos, n);
        m_pos += sizeof value;
        return value;
    }

    std::string bytes(std::size_t count) {
        const std::size_t start = std::min(m_pos, m_size);
        const std::size_t n = std::min(count, m_size - start);
        m_pos += count;
        return std::string(reinterpret_cast<const char*>(m_data) + start, n);
    }

    // A bitmap side: mostly small, so that a run tries many cases, sometimes up to 2000.
    int side() {
        const std::uint8_t choice = take<std::uint8_t>();
        return choice < 224 ? choice % 64 : take<std::uint16_t>() % 2001;
    }

    // A coordinate: mostly near the bitmap (16 bits), sometimes any int32.
    std::int32_t coordinate() {
        const std::uint8_t choice = take<std::uint8_t>();
        return choice < 192 ? std::int32_t(take<std::int16_t>()) : take<std::int32_t>();
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

}  // namespace fuzzing

// A broken promise: say which, then abort, which libFuzzer and the replay driver both report.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
