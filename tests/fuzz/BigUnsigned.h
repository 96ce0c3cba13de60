// A small arbitrary-precision unsigned integer for the slow reference checks.
//
// Deliberately plain (32-bit limbs, schoolbook and bit-by-bit loops) so
// that it shares nothing with the core's fixed-width 128-bit arithmetic that
// it is used to check. Speed does not matter; obviousness does.
//
//   BigUnsigned n = BigUnsigned::fromU64(3);
//   n.multiplySmall(10);                  // 30
//   n.shiftLeft(70);                      // 30 * 2^70
//   auto [q, r] = BigUnsigned::divide(n, BigUnsigned::fromU64(7));
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vortela::fuzz {

class BigUnsigned {
public:
    BigUnsigned() = default;

    static BigUnsigned fromU64(std::uint64_t value) {
        BigUnsigned n;
        while (value != 0) {
            n.limbs_.push_back(static_cast<std::uint32_t>(value));
            value >>= 32;
        }
        return n;
    }

    static BigUnsigned powerOfTen(int exponent) {
        BigUnsigned n = fromU64(1);
        for (int i = 0; i < exponent; ++i) {
            n.multiplySmall(10);
        }
        return n;
    }

    bool isZero() const { return limbs_.empty(); }

    // Number of significant bits; 0 for zero.
    int bitLength() const {
        if (limbs_.empty()) {
            return 0;
        }
        int bits = 32 * static_cast<int>(limbs_.size() - 1);
        for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) {
            ++bits;
        }
        return bits;
    }

    bool bit(int index) const {
        const auto limb = static_cast<std::size_t>(index / 32);
        return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1u) != 0;
    }

    // Whether any of the bits below `count` is set.
    bool anyBitBelow(int count) const {
        for (int i = 0; i < count; ++i) {
            if (bit(i)) {
                return true;
            }
        }
        return false;
    }

    // The value, which must fit in 64 bits.
    std::uint64_t toU64() const {
        std::uint64_t value = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            value = (value << 32) | limbs_[i];
        }
        return value;
    }

    void multiplySmall(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        }
        trim();
    }

    void addSmall(std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::size_t i = 0; carry != 0; ++i) {
            if (i == limbs_.size()) {
                limbs_.push_back(0);
            }
            const std::uint64_t sum = std::uint64_t{limbs_[i]} + carry;
            limbs_[i] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
    }

    // Divides by `divisor` (non-zero) in place and returns the remainder.
    std::uint32_t divideSmall(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t current = (remainder << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(remainder);
    }

    void shiftLeft(int bits) {
        if (isZero()) {
            return;
        }
        // In place, from the top down, so that each limb is read before its
        // slot is overwritten; long division doubles its remainder often.
        const auto whole = static_cast<std::size_t>(bits / 32);
        const int part = bits % 32;
        const std::size_t size = limbs_.size();
        limbs_.resize(size + whole + 1, 0);
        for (std::size_t i = size; i-- > 0;) {
            const std::uint64_t wide = std::uint64_t{limbs_[i]} << part;
            limbs_[i + whole + 1] |= static_cast<std::uint32_t>(wide >> 32);
            limbs_[i + whole] = static_cast<std::uint32_t>(wide);
        }
        std::fill(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole), 0u);
        trim();
    }

    void shiftRight(int bits) {
        const auto whole = static_cast<std::size_t>(bits / 32);
        const int part = bits % 32;
        if (whole >= limbs_.size()) {
            limbs_.clear();
            return;
        }
        std::vector<std::uint32_t> shifted(limbs_.size() - whole, 0);
        for (std::size_t i = 0; i < shifted.size(); ++i) {
            std::uint64_t wide = limbs_[i + whole];
            if (i + whole + 1 < limbs_.size()) {
                wide |= std::uint64_t{limbs_[i + whole + 1]} << 32;
            }
            shifted[i] = static_cast<std::uint32_t>(wide >> part);
        }
        limbs_ = std::move(shifted);
        trim();
    }

    // this -= other; requires other <= this.
    void subtract(const BigUnsigned& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t difference = std::int64_t{limbs_[i]} - borrow -
                                      (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
            borrow = 0;
            if (difference < 0) {
                difference += std::int64_t{1} << 32;
                borrow = 1;
            }
            limbs_[i] = static_cast<std::uint32_t>(difference);
        }
        trim();
    }

    friend int compare(const BigUnsigned& a, const BigUnsigned& b) {
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        }
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) {
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
            }
        }
        return 0;
    }

    // Quotient and remainder of numerator / divisor (divisor non-zero), by
    // binary long division: one bit of the numerator at a time, from where
    // the remainder could first reach the divisor.
    static std::pair<BigUnsigned, BigUnsigned> divide(const BigUnsigned& numerator,
                                                      const BigUnsigned& divisor) {
        const int start = std::max(numerator.bitLength() - divisor.bitLength(), 0);
        BigUnsigned quotient;
        BigUnsigned remainder = numerator;
        remainder.shiftRight(start + 1);
        for (int i = start; i >= 0; --i) {
            remainder.shiftLeft(1);
            if (numerator.bit(i)) {
                remainder.addSmall(1);
            }
            if (compare(remainder, divisor) >= 0) {
                remainder.subtract(divisor);
                quotient.setBit(i);
            }
        }
        return {quotient, remainder};
    }

    std::string toDecimal() const {
        if (isZero()) {
            return "0";
        }
        std::string digits;
        BigUnsigned rest = *this;
        while (!rest.isZero()) {
            digits += static_cast<char>('0' + rest.divideSmall(10));
        }
        std::reverse(digits.begin(), digits.end());
        return digits;
    }

private:
    void setBit(int index) {
        const auto limb = static_cast<std::size_t>(index / 32);
        if (limb >= limbs_.size()) {
            limbs_.resize(limb + 1, 0);
        }
        limbs_[limb] |= std::uint32_t{1} << (index % 32);
    }

    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    std::vector<std::uint32_t> limbs_; // least significant first, no zero on top
};

} // namespace vortela::fuzz
