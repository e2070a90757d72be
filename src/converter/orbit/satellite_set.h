#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

namespace converter {

/// The converter knows a satellite by its index: the PRN minus 1.
inline constexpr int kSatellites = 32;

template <class T>
using PerSatellite = std::array<T, kSatellites>;

/// A set of satellite indexes, 0 to 31. A range-for walks the members in ascending order.
class CSet {
public:
    static constexpr int kNone = -1;
    enum class Archive { kStoring, kLoading };

    class Iterator {
    public:
        explicit Iterator(std::uint32_t rest) : rest_(rest) {}
        int operator*() const { return std::countr_zero(rest_); }
        void operator++() { rest_ &= rest_ - 1; }
        bool operator==(const Iterator&) const = default;

    private:
        std::uint32_t rest_;
    };

    CSet() = default;
    explicit CSet(std::uint32_t mask) : bits(mask) {}
    CSet& operator=(std::uint32_t mask) {
        bits = mask;
        return *this;
    }

    void Clear() { bits = 0; }
    void Fill() { bits = UINT32_MAX; }
    int GetCount() const { return std::popcount(bits); }
    bool Contains(int i) const { return (bits & bit(i)) != 0; }

    bool operator==(const CSet&) const = default;
    bool operator==(std::uint32_t mask) const { return bits == mask; }

    CSet& Add(int i) { return *this = *this + i; }
    CSet& Remove(int i) { return *this = *this - i; }
    CSet& Toggle(int i) { return *this = *this ^ i; }
    CSet& operator&=(CSet other) { return *this = *this & other; }
    CSet& operator|=(CSet other) { return *this = *this | other; }
    CSet& operator^=(CSet other) { return *this = *this ^ other; }

    CSet operator+(int i) const { return CSet(bits | bit(i)); }
    CSet operator-(int i) const { return CSet(bits & ~bit(i)); }
    CSet operator^(int i) const { return CSet(bits ^ bit(i)); }
    CSet operator&(CSet other) const { return CSet(bits & other.bits); }
    CSet operator|(CSet other) const { return CSet(bits | other.bits); }
    CSet operator^(CSet other) const { return CSet(bits ^ other.bits); }
    CSet operator~() const { return CSet(~bits); }

    /// The smallest member; kNone for an empty set.
    int GetFirst() const { return bits == 0 ? kNone : *begin(); }
    /// Advances `i` to the next member, or to kNone, and gives it. From kNone the walk starts over.
    int GetNext(int& i) const;

    Iterator begin() const { return Iterator(bits); }
    Iterator end() const { return Iterator(0); }

    /// The members as satellite numbers: "01, 05, 31".
    std::string Format() const;

    /// Stores or loads the set as one little-endian word. False, with the set unchanged, when the stream fails.
    [[nodiscard]] bool Serialize(std::FILE* stream, Archive direction);

    std::uint32_t bits = 0;  ///< bit i for satellite index i

private:
    static std::uint32_t bit(int i) { return std::uint32_t{1} << i; }
};

}  // namespace converter
