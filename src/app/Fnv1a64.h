#pragma once

#include <cstdint>
#include <cstring>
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
        } else if constexpr (std::is_floating_point_v<Number>) {
            addLowBytes(bitsOf(number), sizeof(Number));
        } else {
            addLowBytes(static_cast<std::uint64_t>(number), sizeof(Number));
        }
    }

    std::uint64_t value() const { return hash_; }

private:
    static constexpr std::uint64_t kOffset = 0xcbf29ce484222325ull;
    static constexpr std::uint64_t kPrime = 0x100000001b3ull;

    // A float's or a double's bit pattern (the web's C++ library has no std::bit_cast yet).
    template <class Floating>
    static std::uint64_t bitsOf(Floating number) {
        static_assert(sizeof(Floating) == 4 || sizeof(Floating) == 8);
        if constexpr (sizeof(Floating) == 4) {
            std::uint32_t bits;
            std::memcpy(&bits, &number, sizeof bits);
            return bits;
        } else {
            std::uint64_t bits;
            std::memcpy(&bits, &number, sizeof bits);
            return bits;
        }
    }

    void addLowBytes(std::uint64_t bits, std::size_t count) {
        unsigned char bytes[sizeof bits];
        for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
        add({bytes, count});
    }

    std::uint64_t hash_ = kOffset;
};
