// chart/data/compact_text.h
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace velloran {

// A text in one pointer that owns nothing while it is empty: most data items have no label.
// It reads as a const std::string &.
class TCompactText {
public:
  TCompactText() = default;
  TCompactText(const std::string &AText) { Assign(AText); }
  TCompactText(std::string_view AText) { Assign(AText); }
  // AText must not be null, since the conversion to a string_view reads up to its terminating
  // zero.
  TCompactText(const char *AText) { Assign(AText); }
  TCompactText(const TCompactText &AOther) { Assign(AOther.Get()); }
  TCompactText(TCompactText &&) noexcept = default;

  TCompactText &operator=(const TCompactText &AOther) {
    if (this != &AOther) Assign(AOther.Get());
    return *this;
  }
  TCompactText &operator=(TCompactText &&) noexcept = default;
  TCompactText &operator=(std::string_view AText) {
    Assign(AText);
    return *this;
  }
  // Without this overload and the one for const char *, such an assignment would be ambiguous
  // between the string_view operator and a conversion to TCompactText. The comparisons below are
  // overloaded for the same reason.
  TCompactText &operator=(const std::string &AText) {
    Assign(AText);
    return *this;
  }
  TCompactText &operator=(const char *AText) {
    Assign(AText);
    return *this;
  }

  // The reference follows later changes from one non-empty text to another, but dangles once the
  // text is emptied, moved away or destroyed.
  const std::string &Get() const { return FText ? *FText : Empty(); }
  operator const std::string &() const { return Get(); }
  // The pointer alone decides this, because Assign never stores an empty string.
  bool empty() const { return !FText; }
  size_t size() const { return Get().size(); }

  friend bool operator==(const TCompactText &A, std::string_view B) { return A.Get() == B; }
  friend bool operator==(const TCompactText &A, const std::string &B) { return A.Get() == B; }
  friend bool operator==(const TCompactText &A, const char *B) { return A.Get() == B; }
  friend bool operator==(const TCompactText &A, const TCompactText &B) {
    return A.Get() == B.Get();
  }
  friend std::ostream &operator<<(std::ostream &AOut, const TCompactText &AText) {
    return AOut << AText.Get();
  }

private:
  // One string shared by all empty texts, so that Get can return a reference without allocating.
  static const std::string &Empty() {
    static const std::string empty;
    return empty;
  }
  // Emptying frees the string; a non-empty text reuses an existing string object and its capacity.
  void Assign(std::string_view AText) {
    if (AText.empty())
      FText.reset();
    else if (FText)
      FText->assign(AText);
    else
      FText = std::make_unique<std::string>(AText);
  }

  std::unique_ptr<std::string> FText;
};

} // namespace velloran
