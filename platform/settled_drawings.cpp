#include "platform/settled_drawings.h"

#include <algorithm>
#include <bit>

namespace velloran {

namespace {

// A proof older than this many later changes is given up rather than checked against them all.
constexpr size_t kMaxChangesToCheck = 64;
// Ticks of crowded marks come back to a few pixel rows; more distinct lines than this are not
// kept.
constexpr size_t kMaxLines = 32;
constexpr size_t kMaxCorners = 256;

} // namespace

namespace {
size_t HashOf(uint32_t AIndex, double AX, double AY) {
  uint64_t h = (AIndex + 1) * 0x9E3779B97F4A7C15ull;
  h = (h ^ std::bit_cast<uint64_t>(AX)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ std::bit_cast<uint64_t>(AY)) * 0x94D049BB133111EBull;
  return static_cast<size_t>(h ^ (h >> 31));
}
} // namespace

TSettledDrawings::TSlot *TSettledDrawings::TCorner::Find(const TKey &AKey) {
  if (Count == 0) return nullptr;
  const size_t mask = Slots.size() - 1;
  for (size_t i = HashOf(AKey.Index, AKey.X, AKey.Y) & mask;; i = (i + 1) & mask) {
    TSlot &slot = Slots[i];
    if (!slot.Used) return nullptr;
    if (slot.Key == AKey) return &slot;
  }
}

void TSettledDrawings::TCorner::Put(const TKey &AKey, const TProof &AProof) {
  if (TSlot *slot = Find(AKey)) {
    slot->Proof = AProof;
    return;
  }
  if (2 * (Count + 1) > Slots.size()) {
    std::vector<TSlot> old(std::max<size_t>(64, 2 * Slots.size()));
    std::swap(old, Slots);
    Count = 0;
    for (const TSlot &slot : old)
      if (slot.Used) Put(slot.Key, slot.Proof);
  }
  const size_t mask = Slots.size() - 1;
  size_t i = HashOf(AKey.Index, AKey.X, AKey.Y) & mask;
  while (Slots[i].Used) i = (i + 1) & mask;
  Slots[i] = {true, AKey, AProof};
  ++Count;
}

void TSettledDrawings::Forget() {
  if (Empty() && !HasChanges()) return;
  FCorners.clear();
  FLastCorner = 0;
  FLines.clear();
  FChanges.clear();
  FLighter.clear();
  FArea = QRect();
}

void TSettledDrawings::UseFont(const QFont &AFont) {
  if (AFont == FFont) return;
  Forget();
  FFont = AFont;
}

void TSettledDrawings::Changed(const QRect &ARect, bool ADarker) {
  if (Empty() || !ARect.intersects(FArea)) return;
  FChanges.push_back({++FNow, ARect});
  if (!ADarker) FLighter.push_back(FChanges.back());
}

bool TSettledDrawings::StillHolds(TProof &AProof, const std::vector<TChange> &AChanges) const {
  size_t checked = 0;
  for (auto change = AChanges.rbegin(); change != AChanges.rend(); ++change) {
    if (change->Stamp <= AProof.Stamp) break;
    if (++checked > kMaxChangesToCheck || change->Rect.intersects(AProof.Pixels)) return false;
  }
  AProof.Stamp = FNow;
  return true;
}

TSettledDrawings::TCorner *TSettledDrawings::FindCorner(QPoint AOrigin) {
  if (FLastCorner < FCorners.size() && FCorners[FLastCorner].Origin == AOrigin)
    return &FCorners[FLastCorner];
  for (size_t i = 0; i < FCorners.size(); ++i)
    if (FCorners[i].Origin == AOrigin) {
      FLastCorner = i;
      return &FCorners[i];
    }
  return nullptr;
}

bool TSettledDrawings::AllSettled(const std::vector<TGlyph> &AGlyphs, QPoint AOrigin) {
  TCorner *corner = AGlyphs.empty() ? nullptr : FindCorner(AOrigin);
  if (corner == nullptr) return false;
  for (const TGlyph &glyph : AGlyphs) {
    TSlot *slot = corner->Find({glyph.Index, glyph.X, glyph.Y});
    if (slot == nullptr || !StillHolds(slot->Proof, FLighter)) return false;
  }
  return true;
}

void TSettledDrawings::Settle(const std::vector<TGlyph> &AGlyphs, QPoint AOrigin) {
  TCorner *corner = FindCorner(AOrigin);
  if (corner == nullptr) {
    // Corners beyond a few hundred are not worth a linear search; start again from them.
    if (FCorners.size() >= kMaxCorners) Forget();
    FCorners.push_back({AOrigin, {}, 0});
    FLastCorner = FCorners.size() - 1;
    corner = &FCorners.back();
  }
  for (const TGlyph &glyph : AGlyphs) {
    const QRect ink = glyph.Ink.translated(AOrigin);
    corner->Put({glyph.Index, glyph.X, glyph.Y}, {FNow, ink});
    FArea |= ink;
  }
}

bool TSettledDrawings::LineSettled(const TLine &ALine) {
  for (TLineProof &proof : FLines)
    if (proof.Line == ALine) return StillHolds(proof.Proof, FChanges);
  return false;
}

void TSettledDrawings::SettleLine(const TLine &ALine, const QRect &ABounds) {
  const auto same = std::find_if(FLines.begin(), FLines.end(),
                                 [&](const TLineProof &AProof) { return AProof.Line == ALine; });
  if (same != FLines.end())
    FLines.erase(same);
  else if (FLines.size() >= kMaxLines)
    FLines.pop_back();
  FLines.insert(FLines.begin(), {ALine, {FNow, ABounds}});
  FArea |= ABounds;
}

} // namespace velloran
