// chart/data/compact_double_list.h
#pragma once

#include <cstddef>
#include <initializer_list>
#include <new>
#include <ostream>
#include <vector>

namespace velloran {

// A list of doubles in one pointer: an empty list owns nothing, a full one owns one block with
// its count and values. Data items hold two of them, and a source holds millions of items, so
// the common empty case has to cost no more than a null pointer.
class TCompactDoubleList {
public:
  TCompactDoubleList() = default;
  TCompactDoubleList(std::initializer_list<double> AValues) {
    Assign(AValues.begin(), AValues.size());
  }
  TCompactDoubleList(const std::vector<double> &AValues) { Assign(AValues.data(), AValues.size()); }
  TCompactDoubleList(const TCompactDoubleList &AOther) { Assign(AOther.data(), AOther.size()); }
  TCompactDoubleList(TCompactDoubleList &&AOther) noexcept : FBlock(AOther.FBlock) {
    AOther.FBlock = nullptr;
  }
  ~TCompactDoubleList() { Release(); }

  TCompactDoubleList &operator=(const TCompactDoubleList &AOther) {
    if (this != &AOther) Assign(AOther.data(), AOther.size());
    return *this;
  }
  TCompactDoubleList &operator=(TCompactDoubleList &&AOther) noexcept {
    if (this != &AOther) {
      Release();
      FBlock = AOther.FBlock;
      AOther.FBlock = nullptr;
    }
    return *this;
  }
  TCompactDoubleList &operator=(std::initializer_list<double> AValues) {
    Assign(AValues.begin(), AValues.size());
    return *this;
  }
  TCompactDoubleList &operator=(const std::vector<double> &AValues) {
    Assign(AValues.data(), AValues.size());
    return *this;
  }

  size_t size() const { return FBlock != nullptr ? FBlock->Count : 0; }
  bool empty() const { return FBlock == nullptr; }
  double *data() { return FBlock != nullptr ? FBlock->Values() : nullptr; }
  const double *data() const { return FBlock != nullptr ? FBlock->Values() : nullptr; }
  double &operator[](size_t AIndex) { return data()[AIndex]; }
  double operator[](size_t AIndex) const { return data()[AIndex]; }
  double *begin() { return data(); }
  double *end() { return data() + size(); }
  const double *begin() const { return data(); }
  const double *end() const { return data() + size(); }

  // New values are 0; surplus values are dropped.
  void resize(size_t ACount);
  std::vector<double> ToVector() const { return {begin(), end()}; }

  friend bool operator==(const TCompactDoubleList &A, const TCompactDoubleList &B);
  friend bool operator==(const TCompactDoubleList &A, const std::vector<double> &B) {
    return A == TCompactDoubleList(B);
  }
  friend std::ostream &operator<<(std::ostream &AOut, const TCompactDoubleList &AList);

private:
  struct TBlock {
    size_t Count;
    double *Values() { return reinterpret_cast<double *>(this + 1); }
    const double *Values() const { return reinterpret_cast<const double *>(this + 1); }
  };

  void Assign(const double *AValues, size_t ACount);
  // Inline: every item that a source moves or drops runs it, nearly always on an empty list.
  void Release() {
    if (FBlock == nullptr) return;
    ::operator delete(FBlock);
    FBlock = nullptr;
  }

  TBlock *FBlock = nullptr;
};

} // namespace velloran
