// Unsigned 128-bit integers for the exact steps of the number rules.
//
// Two implementations with one contract: `native` on compilers with
// unsigned __int128 (GCC, Clang), `portable` everywhere (MSVC). The one in use
// is vortela::u128; tests check that both agree.
//
//   U128 p = u128::mul64(1ull << 63, 6);       // {hi = 3, lo = 0}
//   uint64_t r; u128::div64(p, 7, r);          // 3 * 2^64 / 7, remainder in r
#pragma once

#include <bit>
#include <cstdint>

namespace vortela {

struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
    friend constexpr bool operator==(const U128&, const U128&) = default;
};

constexpr int bitLength(std::uint64_t v) {
    return 64 - std::countl_zero(v);
}

constexpr int bitLength(U128 v) {
    return v.hi != 0 ? 64 + bitLength(v.hi) : bitLength(v.lo);
}

// v << n for 0 <= n < 128; bits shifted out are lost.
constexpr U128 shiftLeft(U128 v, int n) {
    if (n == 0) {
        return v;
    }
    if (n >= 64) {
        return {v.lo << (n - 64), 0};
    }
    return {(v.hi << n) | (v.lo >> (64 - n)), v.lo << n};
}

// v >> n for 0 <= n < 128.
constexpr U128 shiftRight(U128 v, int n) {
    if (n == 0) {
        return v;
    }
    if (n >= 64) {
        return {0, v.hi >> (n - 64)};
    }
    return {v.hi >> n, (v.lo >> n) | (v.hi << (64 - n))};
}

// True when any of the low n bits of v is set (0 <= n <= 128).
constexpr bool lowBitsSet(U128 v, int n) {
    if (n <= 0) {
        return false;
    }
    if (n >= 128) {
        return v.hi != 0 || v.lo != 0;
    }
    if (n >= 64) {
        return v.lo != 0 || (n > 64 && (v.hi << (128 - n)) != 0);
    }
    return (v.lo << (64 - n)) != 0;
}

namespace portable {

constexpr U128 mul64(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xffffffffu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xffffffffu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const std::uint64_t mid = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
    return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & 0xffffffffu)};
}

// n / d with the remainder in `rem`; requires d != 0 and n.hi < d, so that the
// quotient fits in 64 bits. Restoring division, one bit at a time.
constexpr std::uint64_t div64(U128 n, std::uint64_t d, std::uint64_t& rem) {
    std::uint64_t r = n.hi;
    std::uint64_t q = 0;
    for (int i = 63; i >= 0; --i) {
        const bool carry = (r >> 63) != 0;
        r = (r << 1) | ((n.lo >> i) & 1u);
        q <<= 1;
        if (carry || r >= d) {
            r -= d;
            q |= 1u;
        }
    }
    rem = r;
    return q;
}

} // namespace portable

#if defined(__SIZEOF_INT128__)
namespace native {

__extension__ typedef unsigned __int128 uint128;

constexpr U128 mul64(std::uint64_t a, std::uint64_t b) {
    const uint128 p = static_cast<uint128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

constexpr std::uint64_t div64(U128 n, std::uint64_t d, std::uint64_t& rem) {
    const uint128 v = (static_cast<uint128>(n.hi) << 64) | n.lo;
    rem = static_cast<std::uint64_t>(v % d);
    return static_cast<std::uint64_t>(v / d);
}

} // namespace native
namespace u128 = native;
#else
namespace u128 = portable;
#endif

} // namespace vortela
