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

} // namespace

size_t TSettledDrawings::Hash(const TKey &AKey) {
  uint64_t h = AKey.Index * 0x9E3779B97F4A7C15ull;
  for (const uint64_t part :
       {uint64_t{static_cast<uint32_t>(AKey.X)}, uint64_t{static_cast<uint32_t>(AKey.Y)},
        std::bit_cast<uint64_t>(AKey.GlyphX), std::bit_cast<uint64_t>(AKey.GlyphY)})
    h = (h ^ part) * 0xBF58476D1CE4E5B9ull;
  return static_cast<size_t>(h ^ (h >> 31));
}

void TSettledDrawings::Forget() {
  if (Empty() && !HasChanges()) return;
  ++FEra; // empties every slot at once
  FCount = 0;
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

TSettledDrawings::TSlot *TSettledDrawings::Find(const TKey &AKey) {
  if (FCount == 0) return nullptr;
  const size_t mask = FSlots.size() - 1;
  for (size_t i = Hash(AKey) & mask;; i = (i + 1) & mask) {
    TSlot &slot = FSlots[i];
    if (slot.Era != FEra) return nullptr;
    if (slot.Key == AKey) return &slot;
  }
}

void TSettledDrawings::Put(const TKey &AKey, const TProof &AProof) {
  if (TSlot *slot = Find(AKey)) {
    slot->Proof = AProof;
    return;
  }
  if (2 * (FCount + 1) > FSlots.size()) Grow();
  const size_t mask = FSlots.size() - 1;
  size_t i = Hash(AKey) & mask;
  while (FSlots[i].Era == FEra) i = (i + 1) & mask;
  FSlots[i] = {FEra, AKey, AProof};
  ++FCount;
}

void TSettledDrawings::Grow() {
  std::vector<TSlot> old(std::max<size_t>(256, 2 * FSlots.size()));
  std::swap(old, FSlots);
  const uint32_t era = FEra;
  FEra = 1;
  FCount = 0;
  for (const TSlot &slot : old)
    if (slot.Era == era) Put(slot.Key, slot.Proof);
}

bool TSettledDrawings::AllSettled(const std::vector<TGlyph> &AGlyphs, QPoint AOrigin) {
  if (FCount == 0 || AGlyphs.empty()) return false;
  for (const TGlyph &glyph : AGlyphs) {
    TSlot *slot = Find({glyph.Index, AOrigin.x(), AOrigin.y(), glyph.X, glyph.Y});
    if (slot == nullptr || !StillHolds(slot->Proof, FLighter)) return false;
  }
  return true;
}

void TSettledDrawings::Settle(const std::vector<TGlyph> &AGlyphs, QPoint AOrigin) {
  for (const TGlyph &glyph : AGlyphs) {
    const QRect ink = glyph.Ink.translated(AOrigin);
    Put({glyph.Index, AOrigin.x(), AOrigin.y(), glyph.X, glyph.Y}, {FNow, ink});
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
