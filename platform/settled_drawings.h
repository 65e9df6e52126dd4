// platform/settled_drawings.h
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <span>
#include <vector>

namespace velloran {

// Drawings known to leave the image as it is when drawn again, as long as none of the pixels
// under them has changed since (blending is a function of the pixel below and the drawing's
// own coverage). Thousands of labels and ticks crowded onto a few pixels settle after a few
// hundred draws; the rest need not be drawn.
//
// A glyph is proved by a whole label: a label whose drawing changed no pixel proves each of
// its glyphs. That holds for opaque black text, whose blending only ever darkens a pixel (a
// glyph could not have changed a pixel that a later glyph of the same label put back). Such
// a glyph also leaves a pixel that has since only grown darker: where its coverage was too
// small to move the pixel it is too small to move a darker one (pinned by
// CanvasCrowdedText.BlackTextThatLeavesAPixelLeavesEveryDarkerOne). A thin opaque line in copy mode
// is proved by being drawn: its pixels then have its colour.
class TSettledDrawings {
public:
  // One glyph of a laid-out text: its index in the font, its position from the text's top-left
  // corner in 64ths of a pixel (Qt places glyphs in those), and the pixels its ink may reach
  // from there. Small: crowded labels are all different texts, each read once a paint.
  struct TGlyph {
    uint32_t Index;
    int32_t X, Y;
    int16_t InkLeft, InkTop, InkRight, InkBottom; // inclusive
    QRect Ink() const { return QRect(QPoint(InkLeft, InkTop), QPoint(InkRight, InkBottom)); }
  };
  // An aliased line of one pixel's width in an opaque colour, in device pixels, drawn within
  // Clip (empty: not clipped).
  struct TLine {
    QPoint From, To;
    uint32_t Rgba;
    QRect Clip;
    bool operator==(const TLine &) const = default;
  };

  // Every proof is dropped: something unknown was drawn, or the surface changed.
  void Forget();
  // The font of the glyphs drawn next; another font than before drops every proof.
  void UseFont(const QFont &AFont);
  // Pixels within ARect (device) may have changed; ADarker: each of them only grew darker.
  void Changed(const QRect &ARect, bool ADarker = false);
  // Whether any proof may concern the pixels of ARect.
  bool Concerns(const QRect &ARect) const { return ARect.intersects(FArea); }

  // Whether drawing the glyphs with the text's corner at AOrigin (device) changes no pixel.
  bool AllSettled(std::span<const TGlyph> AGlyphs, QPoint AOrigin);
  // The glyphs were drawn at AOrigin and changed no pixel.
  void Settle(std::span<const TGlyph> AGlyphs, QPoint AOrigin);

  // Whether drawing the line again changes no pixel.
  bool LineSettled(const TLine &ALine);
  // The line was just drawn; ABounds holds every pixel it set.
  void SettleLine(const TLine &ALine, const QRect &ABounds);

private:
  struct TProof {
    uint64_t Stamp; // FNow when proved or last found unchanged
    QRect Pixels;   // device pixels the drawing may reach
  };
  // A glyph proved with its text's corner at Origin. Crowded labels are all different texts
  // whose glyphs come back to a few corners and places: the proofs lie in one open-addressed
  // table keyed by corner, place and glyph, a probe or two each, with no branch on what was
  // seen before.
  struct TGlyphProof {
    uint64_t Stamp;
    QPoint Origin;
    TGlyph Glyph;   // as last settled; its ink from Origin is the proof's pixels
    uint32_t Epoch; // the slot holds a proof while this is FEpoch
  };
  struct TLineProof {
    TLine Line;
    TProof Proof;
  };
  struct TChange {
    uint64_t Stamp;
    QRect Rect;
  };

  bool StillHolds(uint64_t &AStamp, const QRect &APixels,
                  const std::vector<TChange> &AChanges) const;
  static size_t Hash(const TGlyph &AGlyph, QPoint AOrigin);
  static bool Same(const TGlyphProof &AProof, const TGlyph &AGlyph, QPoint AOrigin);
  TGlyphProof *FindGlyph(const TGlyph &AGlyph, QPoint AOrigin);
  void PutGlyph(const TGlyph &AGlyph, QPoint AOrigin);
  void GrowGlyphs();
  bool Empty() const { return FGlyphCount == 0 && FLines.empty(); }
  bool HasChanges() const { return !FChanges.empty(); }

  std::vector<TGlyphProof> FGlyphs; // a power of two long, at most half full
  size_t FGlyphCount = 0;
  uint32_t FEpoch = 1;            // moved on to drop every glyph proof at once
  std::vector<TLineProof> FLines; // the latest first
  std::vector<TChange> FChanges;  // in the order of their stamps
  std::vector<TChange> FLighter;  // those that may have made a pixel lighter
  QRect FArea;                    // bounds of every proof's pixels
  QFont FFont;
  uint64_t FNow = 0;
};

} // namespace velloran
