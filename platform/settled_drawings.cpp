#include "platform/settled_drawings.h"

#include <algorithm>

namespace velloran {

namespace {

// A proof older than this many later changes is given up rather than checked against them all.
constexpr size_t kMaxChangesToCheck = 64;
// Ticks of crowded marks come back to a few pixel rows; more distinct lines than this are not
// kept.
constexpr size_t kMaxLines = 32;
constexpr size_t kMaxCorners = 256;

} // namespace

TSettledDrawings::TGlyphProof *TSettledDrawings::TCorner::Find(const TGlyph &AGlyph,
                                                               size_t &AHint) {
  size_t at = AHint;
  while (at < Places.size() && Places[at].X < AGlyph.X) ++at;
  if (at >= Places.size() || Places[at].X != AGlyph.X) {
    const auto place =
        std::lower_bound(Places.begin(), Places.end(), AGlyph.X,
                         [](const TPlace &APlace, int32_t AX) { return APlace.X < AX; });
    if (place == Places.end() || place->X != AGlyph.X) return nullptr;
    at = static_cast<size_t>(place - Places.begin());
  }
  AHint = at;
  for (TGlyphProof &glyph : Places[at].Glyphs)
    if (glyph.Index == AGlyph.Index && glyph.Y == AGlyph.Y) return &glyph;
  return nullptr;
}

void TSettledDrawings::TCorner::Put(const TGlyph &AGlyph, const TProof &AProof) {
  size_t hint = 0;
  if (TGlyphProof *glyph = Find(AGlyph, hint)) {
    glyph->Proof = AProof;
    return;
  }
  auto place = std::lower_bound(Places.begin(), Places.end(), AGlyph.X,
                                [](const TPlace &APlace, int32_t AX) { return APlace.X < AX; });
  if (place == Places.end() || place->X != AGlyph.X) place = Places.insert(place, {AGlyph.X, {}});
  place->Glyphs.push_back({AGlyph.Index, AGlyph.Y, AProof});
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

bool TSettledDrawings::AllSettled(std::span<const TGlyph> AGlyphs, QPoint AOrigin) {
  TCorner *corner = AGlyphs.empty() ? nullptr : FindCorner(AOrigin);
  if (corner == nullptr) return false;
  size_t hint = 0;
  for (const TGlyph &glyph : AGlyphs) {
    TGlyphProof *proof = corner->Find(glyph, hint);
    if (proof == nullptr || !StillHolds(proof->Proof, FLighter)) return false;
  }
  return true;
}

void TSettledDrawings::Settle(std::span<const TGlyph> AGlyphs, QPoint AOrigin) {
  TCorner *corner = FindCorner(AOrigin);
  if (corner == nullptr) {
    // Corners beyond a few hundred are not worth a linear search; start again from them.
    if (FCorners.size() >= kMaxCorners) Forget();
    FCorners.push_back({AOrigin, {}});
    FLastCorner = FCorners.size() - 1;
    corner = &FCorners.back();
  }
  for (const TGlyph &glyph : AGlyphs) {
    const QRect ink = glyph.Ink().translated(AOrigin);
    corner->Put(glyph, {FNow, ink});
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
