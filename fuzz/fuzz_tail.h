#pragma once
// Reads a fuzz input's bytes from the end, so that the bytes at the front stay the file under test.

#include <cstdint>
#include <cstring>
#include <span>

class Tail {
  public:
    explicit Tail(std::span<const std::uint8_t> data) : data_(data) {}
    // The last byte not yet taken; 0 once all are taken.
    std::uint8_t byte() {
        if (data_.empty())
            return 0;
        const std::uint8_t b = data_.back();
        data_ = data_.first(data_.size() - 1);
        return b;
    }
    // Eight bytes taken as the bits of a double, any value (NaN and infinities too).
    double real() {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = bits << 8 | byte();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }

  private:
    std::span<const std::uint8_t> data_;
};
