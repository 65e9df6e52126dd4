// platform/enum_set.h
#pragma once

#include <cstdint>
#include <initializer_list>

namespace velloran {

// A set of the values of a small plain enumeration (at most 64 values), as the option sets of
// the chart use them: [ssShift, ssLeft], [aipUseMaxLength, aipUseNiceSteps].
template <typename E> class TEnumSet {
public:
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> AValues) {
    for (E v : AValues) FBits |= Bit(v);
  }

  constexpr bool Contains(E AValue) const { return (FBits & Bit(AValue)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr TEnumSet &Include(E AValue) {
    FBits |= Bit(AValue);
    return *this;
  }
  constexpr TEnumSet &Exclude(E AValue) {
    FBits &= ~Bit(AValue);
    return *this;
  }
  constexpr uint64_t Bits() const { return FBits; }

  friend constexpr bool operator==(TEnumSet A, TEnumSet B) { return A.FBits == B.FBits; }
  friend constexpr TEnumSet operator|(TEnumSet A, TEnumSet B) {
    return FromBits(A.FBits | B.FBits);
  }
  friend constexpr TEnumSet operator&(TEnumSet A, TEnumSet B) {
    return FromBits(A.FBits & B.FBits);
  }
  friend constexpr TEnumSet operator-(TEnumSet A, TEnumSet B) {
    return FromBits(A.FBits & ~B.FBits);
  }
  // A <= B: every value of A is in B.
  friend constexpr bool operator<=(TEnumSet A, TEnumSet B) { return (A.FBits & ~B.FBits) == 0; }

  static constexpr TEnumSet FromBits(uint64_t ABits) {
    TEnumSet s;
    s.FBits = ABits;
    return s;
  }

private:
  static constexpr uint64_t Bit(E AValue) { return uint64_t{1} << static_cast<unsigned>(AValue); }
  uint64_t FBits = 0;
};

} // namespace velloran
