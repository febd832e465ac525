#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <type_traits>

// 64-bit FNV-1a, fed piece by piece: the stage files' checksum and the run state's per-frame hash.
class Fnv1a64 {
public:
    void add(std::span<const unsigned char> bytes) {
        for (unsigned char byte : bytes) {
            hash_ ^= byte;
            hash_ *= kPrime;
        }
    }

    // The exact bits of a number (a float's bit pattern, not its value), lowest byte first, so the hash
    // is the same on every machine whatever its byte order.
    template <class Number>
    void addBits(Number number) {
        static_assert(std::is_arithmetic_v<Number>);
        if constexpr (std::is_same_v<Number, bool>) {
            addLowBytes(number ? 1u : 0u, 1);
        } else if constexpr (std::is_same_v<Number, float>) {
            addLowBytes(std::bit_cast<std::uint32_t>(number), sizeof(float));
        } else if constexpr (std::is_same_v<Number, double>) {
            addLowBytes(std::bit_cast<std::uint64_t>(number), sizeof(double));
        } else {
            addLowBytes(static_cast<std::uint64_t>(number), sizeof(Number));
        }
    }

    std::uint64_t value() const { return hash_; }

private:
    static constexpr std::uint64_t kOffset = 0xcbf29ce484222325ull;
    static constexpr std::uint64_t kPrime = 0x100000001b3ull;

    void addLowBytes(std::uint64_t bits, std::size_t count) {
        unsigned char bytes[sizeof bits];
        for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
        add({bytes, count});
    }

    std::uint64_t hash_ = kOffset;
};
