/*
 * Keeps proofs that a glyph at an origin, or a line, was settled, and tells later whether each
 * still holds. Settle and SettleLine stamp a proof with the change counter FNow; Changed raises
 * the counter and records a rectangle; AllSettled and LineSettled accept a proof while no later
 * rectangle touches its pixels. Glyph proofs are tested only against changes not marked darker,
 * line proofs against every recorded change. Proofs do not hold the font, so UseFont has to come
 * before glyphs are looked up or settled in another one: it drops everything.
 */
#include "platform/settled_drawings.h"

#include <algorithm>

namespace velloran {

namespace {

// A proof older than this many later changes is given up rather than checked against them all.
constexpr size_t kMaxChangesToCheck = 64;
// Ticks of crowded marks come back to a few pixel rows; more distinct lines than this are not
// kept.
constexpr size_t kMaxLines = 32;
constexpr size_t kMaxGlyphProofs = 1 << 14;

} // namespace

inline size_t TSettledDrawings::Hash(const TGlyph &AGlyph, QPoint AOrigin) {
  const uint64_t corner =
      uint64_t{static_cast<uint32_t>(AOrigin.x())} << 32 | static_cast<uint32_t>(AOrigin.y());
  const uint64_t place =
      uint64_t{static_cast<uint32_t>(AGlyph.X)} << 32 | static_cast<uint32_t>(AGlyph.Y);
  // Going through uint32_t above keeps a negative coordinate from spilling ones into the other
  // half.
  uint64_t h = (corner * 0x9E3779B97F4A7C15u ^ place) * 0xC2B2AE3D27D4EB4Fu;
  h = (h ^ AGlyph.Index) * 0x165667B19E3779F9u;
  // Multiplying carries bits upwards only, while the table's mask keeps the low ones, so the upper
  // half is folded down.
  return static_cast<size_t>(h ^ h >> 32);
}

inline bool TSettledDrawings::Same(const TGlyphProof &AProof, const TGlyph &AGlyph,
                                   QPoint AOrigin) {
  // One branch for the lot: the fields differ at random between neighbours in the table.
  return ((AProof.Glyph.Index ^ AGlyph.Index) | (AProof.Glyph.X ^ AGlyph.X) |
          (AProof.Glyph.Y ^ AGlyph.Y) | (AProof.Origin.x() ^ AOrigin.x()) |
          (AProof.Origin.y() ^ AOrigin.y())) == 0;
}

inline TSettledDrawings::TGlyphProof *TSettledDrawings::FindGlyph(const TGlyph &AGlyph,
                                                                  QPoint AOrigin) {
  // Needed before the mask: a table without slots would give a mask of all ones.
  if (FGlyphCount == 0) return nullptr;
  const size_t mask = FGlyphs.size() - 1;
  for (size_t i = Hash(AGlyph, AOrigin) & mask;; i = (i + 1) & mask) {
    TGlyphProof &proof = FGlyphs[i];
    // Proofs are never removed singly, so a slot of another epoch ends the probe; at most half the
    // slots are filled, so one is met.
    if (proof.Epoch != FEpoch) return nullptr;
    if (Same(proof, AGlyph, AOrigin)) return &proof;
  }
}

void TSettledDrawings::PutGlyph(const TGlyph &AGlyph, QPoint AOrigin) {
  if (TGlyphProof *proof = FindGlyph(AGlyph, AOrigin)) {
    *proof = {FNow, AOrigin, AGlyph, FEpoch};
    return;
  }
  // With 64 slots the 33rd proof makes 66 > 64 and doubles the table first.
  if (2 * (FGlyphCount + 1) > FGlyphs.size()) GrowGlyphs();
  const size_t mask = FGlyphs.size() - 1;
  size_t i = Hash(AGlyph, AOrigin) & mask;
  while (FGlyphs[i].Epoch == FEpoch) i = (i + 1) & mask;
  FGlyphs[i] = {FNow, AOrigin, AGlyph, FEpoch};
  ++FGlyphCount;
}

void TSettledDrawings::GrowGlyphs() {
  std::vector<TGlyphProof> old(std::max<size_t>(64, 2 * FGlyphs.size()));
  std::swap(old, FGlyphs);
  const size_t mask = FGlyphs.size() - 1;
  for (const TGlyphProof &proof : old) {
    if (proof.Epoch != FEpoch) continue;
    size_t i = Hash(proof.Glyph, proof.Origin) & mask;
    while (FGlyphs[i].Epoch == FEpoch) i = (i + 1) & mask;
    FGlyphs[i] = proof;
  }
}

void TSettledDrawings::Forget() {
  if (Empty() && !HasChanges()) return;
  FGlyphCount = 0;
  // A slot of an epoch gone by is empty; the table is wiped only when the epochs come round.
  if (++FEpoch == 0) {
    // Otherwise slots left from the first round of epochs would count as filled again.
    FGlyphs.assign(FGlyphs.size(), TGlyphProof{});
    FEpoch = 1;
  }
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
  // Raised before it is stored: a proof stamped 5 sees this change as 6 and is checked, one made
  // afterwards is stamped 6 and skips it.
  FChanges.push_back({++FNow, ARect});
  if (!ADarker) FLighter.push_back(FChanges.back());
}

inline bool TSettledDrawings::StillHolds(uint64_t &AStamp, const QRect &APixels,
                                         const std::vector<TChange> &AChanges) const {
  size_t checked = 0;
  for (auto change = AChanges.rbegin(); change != AChanges.rend(); ++change) {
    // Stamps rise along the list, so from here back all changes are older than the proof.
    if (change->Stamp <= AStamp) break;
    if (++checked > kMaxChangesToCheck || change->Rect.intersects(APixels)) return false;
  }
  // The next check then starts after the changes just passed.
  AStamp = FNow;
  return true;
}

bool TSettledDrawings::AllSettled(std::span<const TGlyph> AGlyphs, QPoint AOrigin) {
  if (AGlyphs.empty()) return false;
  for (const TGlyph &glyph : AGlyphs) {
    TGlyphProof *proof = FindGlyph(glyph, AOrigin);
    if (proof == nullptr ||
        !StillHolds(proof->Stamp, proof->Glyph.Ink().translated(AOrigin), FLighter))
      return false;
  }
  return true;
}

void TSettledDrawings::Settle(std::span<const TGlyph> AGlyphs, QPoint AOrigin) {
  // Past this many the crowd has not settled; start again.
  if (FGlyphCount + AGlyphs.size() > kMaxGlyphProofs) Forget();
  for (const TGlyph &glyph : AGlyphs) {
    PutGlyph(glyph, AOrigin);
    FArea |= glyph.Ink().translated(AOrigin);
  }
}

bool TSettledDrawings::LineSettled(const TLine &ALine) {
  for (TLineProof &proof : FLines)
    if (proof.Line == ALine) return StillHolds(proof.Proof.Stamp, proof.Proof.Pixels, FChanges);
  return false;
}

void TSettledDrawings::SettleLine(const TLine &ALine, const QRect &ABounds) {
  const auto same = std::find_if(FLines.begin(), FLines.end(),
                                 [&](const TLineProof &AProof) { return AProof.Line == ALine; });
  if (same != FLines.end())
    FLines.erase(same);
  else if (FLines.size() >= kMaxLines)
    FLines.pop_back();
  // Newest first, so a full list loses the line settled longest ago; LineSettled does not reorder
  // it.
  FLines.insert(FLines.begin(), {ALine, {FNow, ABounds}});
  FArea |= ABounds;
}

} // namespace velloran
