// platform/settled_glyphs.h
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace velloran {

// Glyphs known to leave the image as it is when drawn again: a glyph drawn at a device position
// that changed none of the pixels under it does the same every later time, as long as none of
// those pixels has changed since (blending is a function of the pixel below and the glyph's own
// coverage). Thousands of labels crowded onto a few pixels settle after a few hundred draws; the
// rest need not be drawn.
//
// Proofs come from whole labels: a label whose drawing changed no pixel proves each of its
// glyphs. That holds for opaque black text, whose blending only ever darkens a pixel (a glyph
// could not have changed a pixel that a later glyph of the same label put back).
class TSettledGlyphs {
public:
  // One glyph of a laid-out text: its index in the font, its position from the text's top-left
  // corner, and the pixels its ink may reach from there.
  struct TGlyph {
    uint32_t Index;
    double X, Y;
    QRect Ink;
  };

  // Every proof is dropped: something unknown was drawn, or the font or surface changed.
  void Forget();
  // The font of the glyphs drawn next; another font than before drops every proof.
  void UseFont(const QFont &AFont);
  // Pixels within ARect (device) may have changed.
  void Changed(const QRect &ARect);
  // Whether drawing the glyphs with the text's corner at AOrigin (device) changes no pixel.
  bool AllSettled(const std::vector<TGlyph> &AGlyphs, QPoint AOrigin);
  // The glyphs were drawn at AOrigin and changed no pixel.
  void Settle(const std::vector<TGlyph> &AGlyphs, QPoint AOrigin);
  // The bounds of every settled glyph's ink; changes outside it concern no proof.
  const QRect &Area() const { return FArea; }

private:
  struct TKey {
    uint32_t Index;
    int32_t X, Y; // the text's corner
    double GlyphX, GlyphY;
    bool operator==(const TKey &) const = default;
  };
  struct TKeyHash {
    size_t operator()(const TKey &AKey) const;
  };
  struct TProof {
    uint64_t Stamp; // FNow when proved or last found unchanged
    QRect Ink;      // device pixels
  };
  struct TChange {
    uint64_t Stamp;
    QRect Rect;
  };

  bool StillHolds(TProof &AProof);

  std::unordered_map<TKey, TProof, TKeyHash> FProofs;
  std::vector<TChange> FChanges; // in the order of their stamps
  QRect FArea;
  QFont FFont;
  uint64_t FNow = 0;
};

} // namespace velloran
