/*
 * Remembers glyph drawings that left the image unchanged, so that repeats can be skipped. Settle
 * stamps each proof with the FNow counter, Changed advances it and logs a rectangle, and
 * AllSettled has StillHolds weigh each proof against later changes.
 */
#include "platform/settled_glyphs.h"

#include <bit>
#include <functional>

namespace velloran {

namespace {

// A proof older than this many later changes is given up rather than checked against them all.
constexpr size_t kMaxChangesToCheck = 64;

} // namespace

size_t TSettledGlyphs::TKeyHash::operator()(const TKey &AKey) const {
  uint64_t h = AKey.Index;
  for (const uint64_t part :
       {uint64_t(uint32_t(AKey.X)), uint64_t(uint32_t(AKey.Y)),
        std::bit_cast<uint64_t>(AKey.GlyphX), std::bit_cast<uint64_t>(AKey.GlyphY)})
    h = (h ^ part) * 0x9E3779B97F4A7C15ull + (h >> 29);
  return static_cast<size_t>(h ^ (h >> 32));
}

void TSettledGlyphs::Forget() {
  if (FProofs.empty() && FChanges.empty()) return;
  FProofs.clear();
  FChanges.clear();
  FArea = QRect();
}

void TSettledGlyphs::UseFont(const QFont &AFont) {
  if (AFont == FFont) return;
  Forget();
  FFont = AFont;
}

void TSettledGlyphs::Changed(const QRect &ARect) {
  // A change outside FArea touches no present proof, and a glyph settled later is stamped after
  // it.
  if (FProofs.empty() || !ARect.intersects(FArea)) return;
  FChanges.push_back({++FNow, ARect});
}

bool TSettledGlyphs::StillHolds(TProof &AProof) {
  size_t checked = 0;
  for (auto change = FChanges.rbegin(); change != FChanges.rend(); ++change) {
    if (change->Stamp <= AProof.Stamp) break;
    // Changes run newest first; the 65th one newer than the proof fails it even if no rectangle
    // meets its ink.
    if (++checked > kMaxChangesToCheck || change->Rect.intersects(AProof.Ink)) return false;
  }
  // The next check then looks only at changes logged after this one.
  AProof.Stamp = FNow;
  return true;
}

bool TSettledGlyphs::AllSettled(const std::vector<TGlyph> &AGlyphs, QPoint AOrigin) {
  if (FProofs.empty() || AGlyphs.empty()) return false;
  for (const TGlyph &glyph : AGlyphs) {
    const auto found = FProofs.find({glyph.Index, AOrigin.x(), AOrigin.y(), glyph.X, glyph.Y});
    if (found == FProofs.end() || !StillHolds(found->second)) return false;
  }
  return true;
}

void TSettledGlyphs::Settle(const std::vector<TGlyph> &AGlyphs, QPoint AOrigin) {
  for (const TGlyph &glyph : AGlyphs) {
    const QRect ink = glyph.Ink.translated(AOrigin);
    // Replaces a failed proof of the same key, which StillHolds leaves in the map.
    FProofs[{glyph.Index, AOrigin.x(), AOrigin.y(), glyph.X, glyph.Y}] = {FNow, ink};
    FArea |= ink;
  }
}

} // namespace velloran
