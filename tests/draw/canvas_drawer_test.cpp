/*
 * Paints through TCanvasDrawer on a 60 by 40 bitmap and checks the pixels, or the canvas's pen,
 * brush and font, afterwards. The fixture starts with a white image; a test sets drawer state,
 * draws, and reads the image back as a copy of its words. While a transparency is set, drawing
 * collects on an offscreen canvas and reaches the bitmap only when the transparency changes, so
 * those tests set it back to 0 before looking. XOR mode and the monochrome colour act when a pen,
 * brush or font is set, so they have to be switched on before that.
 */
#include "chart/draw/canvas_drawer.h"

#include <QImage>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <set>
#include <utility>

#include "platform/custom_control.h"
#include "platform/exception.h"

namespace velloran {
namespace {

constexpr int32_t kWidth = 60;
constexpr int32_t kHeight = 40;

// Image words hold red in bits 16 to 23 and blue in the low byte, whereas a TColor has red lowest,
// so the channels are taken apart and rebuilt. The alpha byte is dropped.
TColor WordToColor(uint32_t AWord) {
  return RGBToColor(uint8_t(AWord >> 16), uint8_t(AWord >> 8), uint8_t(AWord));
}

// The way back from WordToColor, with alpha set to opaque: clRed becomes 0xFFFF0000.
uint32_t ColorToWord(TColor AColor) {
  return 0xFF000000u | uint32_t(Red(AColor)) << 16 | uint32_t(Green(AColor)) << 8 |
         uint32_t(Blue(AColor));
}

// A different opaque colour at every pixel, so that a pixel drawn over cannot pass for one
// left alone.
TColor PatternColor(int32_t AX, int32_t AY) {
  // At 60 by 40 the largest channels are 59 * 4 = 236, 39 * 6 = 234 and 98 * 2 + 40 = 236. A
  // larger image could push them past 255, where they would wrap and colours could repeat.
  return RGBToColor(uint8_t(AX * 4), uint8_t(AY * 6), uint8_t((AX + AY) * 2 + 40));
}

// An image to paint on through a canvas drawer.
class CanvasDrawerTest : public ::testing::Test {
protected:
  // The bitmap gets its size and white ground before the drawer is attached to its canvas.
  CanvasDrawerTest() {
    FBitmap.SetSize(kWidth, kHeight);
    Fill([](int32_t, int32_t) { return clWhite; });
    Drawer = std::make_shared<TCanvasDrawer>(*FBitmap.Canvas());
  }

  // Writes words straight into the scan lines, which leaves the canvas's pen, brush and font as
  // they were. Tests use it to reset the image between cases. Direct access to the pixels stays
  // between BeginUpdate and EndUpdate.
  void Fill(const std::function<TColor(int32_t, int32_t)> &AColorAt) {
    FBitmap.BeginUpdate();
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x) FBitmap.ScanLine(y)[x] = ColorToWord(AColorAt(x, y));
    FBitmap.EndUpdate();
  }
  void FillPattern() { Fill(PatternColor); }

  // Returns a copy, so it stays valid while drawing goes on and two snapshots can be compared.
  // Pixel (x, y) is at y * kWidth + x, which relies on the rows following one another without
  // padding.
  std::vector<uint32_t> Snapshot() {
    FBitmap.BeginUpdate();
    std::vector<uint32_t> words(FBitmap.Data(), FBitmap.Data() + kWidth * kHeight);
    FBitmap.EndUpdate();
    return words;
  }
  // Copies the whole image for a single pixel; code that scans many pixels can take one Snapshot
  // and index it, as Ink does. Coordinates are not checked and must lie inside the image.
  TColor Pixel(int32_t AX, int32_t AY) { return WordToColor(Snapshot()[AY * kWidth + AX]); }

  // The pixels that are not white.
  std::set<std::pair<int32_t, int32_t>> Ink() {
    // Works only on a white ground, and anything drawn in white does not count as ink.
    std::set<std::pair<int32_t, int32_t>> ink;
    const auto words = Snapshot();
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x)
        if (WordToColor(words[y * kWidth + x]) != clWhite) ink.insert({x, y});
    return ink;
  }

  // Declared before the drawer so that it is destroyed after it: the drawer works on this bitmap's
  // canvas.
  TBitmap FBitmap;
  std::shared_ptr<TCanvasDrawer> Drawer;
};

// Each channel of AOver laid over AUnder at opacity AAlpha / 255.
TColor Blend(TColor AOver, TColor AUnder, int AAlpha) {
  // A weighted mean rounded to nearest. Red over white at 155 gives green (0 * 155 + 255 * 100) /
  // 255 = 100, so the result is (255, 100, 100).
  const auto mix = [AAlpha](uint8_t AO, uint8_t AU) {
    return uint8_t(std::lround((AO * AAlpha + AU * (255.0 - AAlpha)) / 255.0));
  };
  return RGBToColor(mix(Red(AOver), Red(AUnder)), mix(Green(AOver), Green(AUnder)),
                    mix(Blue(AOver), Blue(AUnder)));
}

// Channels within 1 of each other (the toolkit's blending rounds its own way).
::testing::AssertionResult Near(TColor AActual, TColor AExpected) {
  const auto close = [](uint8_t A, uint8_t B) { return std::abs(int(A) - int(B)) <= 1; };
  if (close(Red(AActual), Red(AExpected)) && close(Green(AActual), Green(AExpected)) &&
      close(Blue(AActual), Blue(AExpected)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << AActual << " is not near " << AExpected;
}

// --- polylines and polygons ---

struct PolylineCase {
  const char *name;
  TPointArray points;
  int32_t start;
  int32_t count;
  std::set<std::pair<int32_t, int32_t>> drawn;
};

// Both ends are included, so Row(0, 0, 10) holds 11 pixels. Column below counts the same way.
std::set<std::pair<int32_t, int32_t>> Row(int32_t AY, int32_t AFrom, int32_t ATo) {
  std::set<std::pair<int32_t, int32_t>> pixels;
  for (int32_t x = AFrom; x <= ATo; ++x) pixels.insert({x, AY});
  return pixels;
}

std::set<std::pair<int32_t, int32_t>> Column(int32_t AX, int32_t AFrom, int32_t ATo) {
  std::set<std::pair<int32_t, int32_t>> pixels;
  for (int32_t y = AFrom; y <= ATo; ++y) pixels.insert({AX, y});
  return pixels;
}

// The slice row starts at index 1 and takes two points, (3, 5) and (3, 9), hence column 3 from 5
// to 9. In the last row the start, 5, lies outside the array, but a count of 0 returns before that
// matters.
const PolylineCase kPolylineCases[] = {
    {"the segment and its last pixel", {{0, 0}, {10, 0}}, 0, 2, Row(0, 0, 10)},
    {"a slice from the middle", {{0, 5}, {3, 5}, {3, 9}, {20, 20}}, 1, 2, Column(3, 5, 9)},
    {"one point is its own pixel", {{4, 4}}, 0, 1, {{4, 4}}},
    {"count 0 draws nothing", {{0, 0}, {10, 0}}, 0, 0, {}},
    {"a negative count draws nothing", {{0, 0}, {10, 0}}, 0, -1, {}},
    {"no count, no check of the start either", {{0, 0}}, 5, 0, {}},
};

TEST_F(CanvasDrawerTest, PolylineIncludesItsLastPixel) {
  for (const auto &c : kPolylineCases) {
    SCOPED_TRACE(c.name);
    // Ink from the previous row would otherwise be counted in this one.
    Fill([](int32_t, int32_t) { return clWhite; });
    Drawer->UseThinPen(clBlack);
    Drawer->Polyline(c.points, c.start, c.count);
    EXPECT_EQ(Ink(), c.drawn);
  }
}

// The drawer's polyline must put down the same pixels as the canvas's own polyline followed by
// the drawer's last-pixel rule (a pixel in the pen colour, or a one-pixel XOR line), whichever
// way the first and last segments run and whatever the pen.
TEST_F(CanvasDrawerTest, PolylineMatchesTheCanvasPolylineWithItsLastPixel) {
  // Horizontal, vertical, diagonal and slanted segments, each both ways. Every first direction is
  // paired with every last one.
  const TPoint directions[] = {{9, 0},  {-9, 0}, {0, 9}, {0, -9}, {7, 7},  {-7, -7},
                               {7, -7}, {-7, 7}, {9, 2}, {-9, 2}, {2, -9}, {-2, 9}};
  const TPenStyle styles[] = {psSolid, psDash, psDot, psDashDot, psClear};
  const TPenMode modes[] = {pmCopy, pmXor};
  const TPoint start{30, 20};
  for (const TPoint first : directions)
    for (const TPoint last : directions) {
      // Out from the start, across, and the last segment from its own end point.
      const TPoint corner = start + first;
      // The two shapes end differently: the open one has a free end, while the closed one ends on
      // its own first point. That matters in XOR mode, where painting a pixel a second time undoes
      // the first.
      const TPointArray line{start, corner, corner + TPoint{3, 5}, corner + TPoint{3, 5} + last};
      const TPointArray closed{start, corner, corner + last, start};
      for (const TPointArray &points : {line, closed})
        for (const int32_t width : {1, 2, 3})
          for (const TPenStyle style : styles)
            for (const TPenMode mode : modes) {
              SCOPED_TRACE(testing::Message()
                           << "first (" << first.X << "," << first.Y << ") last (" << last.X << ","
                           << last.Y << ") points " << points.size() << " width " << width
                           << " style " << style << " mode " << mode);
              TPen pen;
              pen.SetColor(clRed);
              pen.SetWidth(width);
              pen.SetStyle(style);
              pen.SetMode(mode);
              TCanvas &canvas = *FBitmap.Canvas();
              // Both runs start from the same pattern, so the snapshots can differ only through
              // what was drawn.
              FillPattern();
              canvas.SetPen(pen);
              canvas.Polyline(points.data(), int32_t(points.size()));
              const TPoint end = points.back();
              // The last-pixel rule written out by hand. In copy mode the end pixel is set in the
              // pen colour at any width. In XOR mode only a pen of width 1 gets the extra line,
              // which covers one pixel because a line leaves out its end point. A clear pen adds
              // nothing.
              if (style != psClear) {
                if (mode == pmCopy)
                  canvas.SetPixels(end.X, end.Y, clRed);
                else if (width == 1)
                  canvas.Line(end.X, end.Y, end.X + 1, end.Y);
              }
              const auto expected = Snapshot();
              FillPattern();
              Drawer->SetPen(&pen);
              Drawer->Polyline(points, 0, int32_t(points.size()));
              // Compared as one boolean, so a failure reports the trace above instead of printing
              // 2400 words twice.
              EXPECT_TRUE(Snapshot() == expected);
            }
    }
}

TEST_F(CanvasDrawerTest, PolylineWithAClearPenDrawsNothing) {
  // The pen alone decides here: black is given as its colour, but the style keeps it from showing.
  Drawer->SetPenStyleColor(psClear, clBlack);
  Drawer->Polyline(TPointArray{{0, 0}, {10, 0}}, 0, 2);
  EXPECT_TRUE(Ink().empty());
}

TEST_F(CanvasDrawerTest, SlicesOutsideTheArrayAreRejectedWithoutDrawing) {
  const TPointArray points = {{0, 0}, {10, 0}, {10, 10}};
  // Pen and brush are both visible, so a drawing call that started before the check would leave
  // ink.
  Drawer->UseThinPen(clBlack);
  Drawer->SetBrushStyleColor(bsSolid, clBlack);
  EXPECT_THROW(Drawer->Polyline(points, -1, 2), ERangeError);
  // The array has indices 0 to 2. Two points from index 2 would need index 3, and so would three
  // points from index 1 below; a negative start is refused as well.
  EXPECT_THROW(Drawer->Polyline(points, 2, 2), ERangeError);
  EXPECT_THROW(Drawer->Polygon(points, -1, 3), ERangeError);
  EXPECT_THROW(Drawer->Polygon(points, 1, 3), ERangeError);
  EXPECT_TRUE(Ink().empty());
}

struct PolygonCase {
  const char *name;
  int32_t start;
  int32_t count;
  bool squareCornerFilled; // (3, 10) lies in the square but not in its first three points
  // Read at (9, 5), which lies both in the square and in the triangle of its first three points.
  bool centreFilled;
};

// A negative count means all points after the start. With start 4 on a four-point array that
// leaves none, which draws nothing and is not an error.
const PolygonCase kPolygonCases[] = {
    {"a negative count runs to the end", 0, -1, true, true},
    {"a count takes that many points", 0, 3, false, true},
    {"count 0 draws nothing", 0, 0, false, false},
    {"nothing left after the start draws nothing", 4, -1, false, false},
};

TEST_F(CanvasDrawerTest, PolygonTakesItsSlice) {
  const TPointArray square = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
  for (const auto &c : kPolygonCases) {
    SCOPED_TRACE(c.name);
    Fill([](int32_t, int32_t) { return clWhite; });
    // Without an outline, the two probed pixels can only be coloured by the fill.
    Drawer->SetPenStyleColor(psClear, clBlack);
    Drawer->SetBrushStyleColor(bsSolid, clBlue);
    Drawer->Polygon(square, c.start, c.count);
    EXPECT_EQ(Pixel(3, 10) == clBlue, c.squareCornerFilled);
    EXPECT_EQ(Pixel(9, 5) == clBlue, c.centreFilled);
  }
}

TEST_F(CanvasDrawerTest, DepthLineFillsTheParallelogramBehindTheLine) {
  Drawer->SetPenStyleColor(psClear, clBlack);
  Drawer->SetBrushStyleColor(bsSolid, clBlue);
  // The corners are (0, 10), (5, 5), (25, 5) and (20, 10). On row 7 the shape runs from x = 3 to
  // 23, so (12, 7) is inside; on row 6 it starts at x = 4, so (2, 6) is outside.
  Drawer->DrawDepthLine(TPoint{0, 10}, TPoint{20, 10}, 5);
  EXPECT_EQ(Pixel(12, 7), clBlue);
  EXPECT_EQ(Pixel(2, 6), clWhite);   // left of the slanted edge
  EXPECT_EQ(Pixel(12, 12), clWhite); // in front of the line
}

// --- rectangles ---

TEST_F(CanvasDrawerTest, RectanglesLeaveOutTheirRightAndBottomEdges) {
  Drawer->SetPenStyleColor(psSolid, clRed);
  Drawer->SetBrushStyleColor(bsSolid, clBlue);
  // From 2 to 8 and 2 to 6 the painted pixels are columns 2 to 7 and rows 2 to 5. The outline lies
  // inside these bounds.
  Drawer->Rectangle(2, 2, 8, 6);
  Drawer->Rectangle(TRect(20, 2, 26, 6));
  Drawer->FillRect(40, 2, 46, 6);
  for (const int32_t left : {2, 20}) {
    SCOPED_TRACE(left);
    // The loops go one pixel beyond the shape on each side, so an edge drawn too far is caught as
    // well.
    for (int32_t y = 1; y <= 6; ++y)
      for (int32_t x = left - 1; x <= left + 6; ++x) {
        const bool inside = x >= left && x < left + 6 && y >= 2 && y < 6;
        const bool edge = x == left || x == left + 5 || y == 2 || y == 5;
        EXPECT_EQ(Pixel(x, y), !inside ? clWhite : edge ? clRed : clBlue) << x << "," << y;
      }
  }
  for (int32_t y = 1; y <= 6; ++y)
    for (int32_t x = 39; x <= 46; ++x) {
      // FillRect uses only the brush: its border pixels are blue although a red pen is still set.
      const bool inside = x >= 40 && x < 46 && y >= 2 && y < 6;
      EXPECT_EQ(Pixel(x, y), inside ? clBlue : clWhite) << x << "," << y;
    }
}

// --- transparency ---

TEST_F(CanvasDrawerTest, TransparencyBlendsWhatWasDrawnAndNothingElse) {
  FillPattern();
  // A transparency of 100 lays the drawing over the canvas at opacity 255 - 100 = 155. The line
  // reaches the bitmap only with the return to 0.
  Drawer->SetTransparency(100);
  Drawer->UseThinPen(clRed);
  Drawer->Line(0, 10, kWidth, 10);
  Drawer->SetTransparency(0);
  for (int32_t y = 0; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      if (y == 10)
        EXPECT_TRUE(Near(Pixel(x, y), Blend(clRed, PatternColor(x, y), 155))) << x;
      else
        EXPECT_EQ(Pixel(x, y), PatternColor(x, y)) << x << "," << y;
    }
}

TEST_F(CanvasDrawerTest, TheSameTransparencyAgainNeitherCompositesNorClears) {
  Drawer->SetTransparency(100);
  Drawer->UseThinPen(clRed);
  Drawer->Line(0, 10, kWidth, 10);
  // Setting the current value again must change nothing. The empty ink shows that nothing was
  // composited yet, and the line appearing after the return to 0 shows that the offscreen image
  // was not cleared.
  Drawer->SetTransparency(100);
  EXPECT_TRUE(Ink().empty());
  Drawer->SetTransparency(0);
  EXPECT_TRUE(Near(Pixel(5, 10), Blend(clRed, clWhite, 155)));
}

TEST_F(CanvasDrawerTest, AChangeBetweenTwoTransparenciesCompositesAndStartsAfresh) {
  Drawer->SetTransparency(50);
  Drawer->UseThinPen(clRed);
  Drawer->Line(0, 10, kWidth, 10);
  // Going straight from 50 to 200 must lay down the red line at its own opacity, 205, before the
  // new value takes effect. The blue line is then blended at 55.
  Drawer->SetTransparency(200);
  const TColor first = Pixel(5, 10);
  EXPECT_TRUE(Near(first, Blend(clRed, clWhite, 205)));
  Drawer->UseThinPen(clBlue);
  Drawer->Line(0, 20, kWidth, 20);
  Drawer->SetTransparency(0);
  // Exact equality is meant: had the red line stayed in the offscreen image, it would be blended
  // again here and the colour would shift.
  EXPECT_EQ(Pixel(5, 10), first); // not laid over the canvas a second time
  EXPECT_TRUE(Near(Pixel(5, 20), Blend(clBlue, clWhite, 55)));
}

// Outside its paint, a control's canvas refuses to draw: any composite would raise.
TEST(CanvasDrawerComposite, NothingDrawnMeansNoComposite) {
  TCustomControl control;
  control.resize(20, 10);
  auto drawer = std::make_shared<TCanvasDrawer>(*control.Canvas());
  drawer->SetTransparency(100);
  // Passing through 0 without having drawn must not touch the control's canvas, which would raise.
  EXPECT_NO_THROW(drawer->SetTransparency(0));

  // The counterpart: with a line drawn, the same step does raise, which proves that the check
  // above could have failed.
  drawer->SetTransparency(100);
  drawer->UseThinPen(clRed);
  drawer->Line(0, 5, 20, 5);
  EXPECT_THROW(drawer->SetTransparency(0), Exception);
}

TEST_F(CanvasDrawerTest, DrawingGoesToTheOffscreenCanvasWhileTransparent) {
  std::shared_ptr<IChartDrawer> drawer = Drawer;
  // The canvas access is a separate interface, reached by a cross-cast from the drawer interface.
  // The drawer has to implement both, or the cast yields null.
  auto *access = dynamic_cast<IChartCanvasAccess *>(drawer.get());
  ASSERT_NE(access, nullptr);
  EXPECT_EQ(&access->GetCanvas(), FBitmap.Canvas());
  // Even the smallest non-zero value redirects drawing, and 0 brings back the bitmap's own canvas.
  drawer->SetTransparency(1);
  EXPECT_NE(&access->GetCanvas(), FBitmap.Canvas());
  drawer->SetTransparency(0);
  EXPECT_EQ(&access->GetCanvas(), FBitmap.Canvas());
}

TEST_F(CanvasDrawerTest, ClippingHoldsForTheOffscreenCanvasToo) {
  Drawer->BeginClip(TRect(10, 0, 20, kHeight));
  // The clip is set before the transparency, so it has to be carried over to the offscreen canvas
  // rather than stay with the bitmap's canvas alone.
  Drawer->SetTransparency(100);
  Drawer->UseThinPen(clRed);
  Drawer->Line(0, 10, kWidth, 10);
  Drawer->SetTransparency(0);
  Drawer->EndClip();
  Drawer->Line(0, 30, kWidth, 30);
  const auto ink = Ink();
  for (int32_t x = 0; x < kWidth; ++x) {
    // The right edge of the clip is left out, so columns 10 to 19 are inked. Only whether a pixel
    // is non-white is checked here, not its colour.
    EXPECT_EQ(ink.count({x, 10}) == 1, x >= 10 && x < 20) << x;
    EXPECT_EQ(ink.count({x, 30}), 1u) << x; // clipping is off again
  }
}

// --- XOR ---

TEST_F(CanvasDrawerTest, XorInvertsInWhiteAndDrawingTwiceRestores) {
  FillPattern();
  const auto original = Snapshot();
  TPen pen;
  pen.SetColor(clRed);
  TBrush brush; // solid, but XOR mode draws no fill
  const TPointArray zigzag = {{30, 30}, {35, 35}, {40, 30}, {45, 35}};
  const auto drawFigures = [&] {
    // Switched on before the pens and brush are set, since that is when the XOR settings are
    // applied to them.
    Drawer->SetXorMode(true);
    Drawer->UseThinPen(clRed);
    Drawer->Line(0, 5, kWidth, 5);
    Drawer->SetPen(&pen);
    Drawer->SetBrush(brush);
    Drawer->Rectangle(10, 10, 20, 20);
    Drawer->Polyline(zigzag, 0, 4);
    Drawer->TextOut().Pos(2, 22).Text("Ab").Done();
    Drawer->SetXorMode(false);
  };

  drawFigures();
  // XOR with white flips all the bits of the three channels, whatever pen colour was asked for, so
  // red leaves no trace in the result.
  EXPECT_EQ(Pixel(3, 5), PatternColor(3, 5) ^ clWhite);
  EXPECT_EQ(Pixel(10, 15), PatternColor(10, 15) ^ clWhite);
  EXPECT_EQ(Pixel(15, 15), PatternColor(15, 15));           // the brush is clear
  EXPECT_EQ(Pixel(45, 35), PatternColor(45, 35) ^ clWhite); // the polyline's last pixel
  // The point (35, 35) is shared by two segments. If both painted it, the second inversion would
  // undo the first and the joint would show the original pattern.
  EXPECT_EQ(Pixel(35, 35), PatternColor(35, 35) ^ clWhite); // inverted once only
  const auto once = Snapshot();
  int textPixels = 0;
  // Columns 0 to 29 from row 22 down are touched by none of the other figures, so a changed pixel
  // here must come from the text.
  for (int32_t y = 22; y < kHeight; ++y)
    for (int32_t x = 0; x < 30; ++x) textPixels += once[y * kWidth + x] != original[y * kWidth + x];
  EXPECT_GT(textPixels, 0);
  drawFigures();
  // XOR is its own inverse, so a second identical pass has to give back each word, text included.
  EXPECT_EQ(Snapshot(), original);
}

TEST_F(CanvasDrawerTest, XorModeKeepsThePenWhiteAndTheBrushClear) {
  TCanvas &canvas = *FBitmap.Canvas();
  Drawer->SetXorMode(true);
  Drawer->UseThinPen(clRed);
  Drawer->SetPenStyleColor(psDash, clRed);
  // The requested style goes through while the requested red does not.
  EXPECT_EQ(canvas.Pen()->Style(), psDash);
  EXPECT_EQ(canvas.Pen()->Color(), clWhite);
  EXPECT_EQ(canvas.Pen()->Mode(), pmXor);

  TPen pen;
  pen.SetStyle(psDot);
  pen.SetWidth(3);
  Drawer->SetPen(&pen);
  EXPECT_EQ(canvas.Pen()->Style(), psDot);
  EXPECT_EQ(canvas.Pen()->Width(), 3);
  EXPECT_EQ(canvas.Pen()->Color(), clWhite);
  // A null pen stands for a solid one of width 1, and the dotted style and width 3 set before must
  // not linger.
  Drawer->SetPen(nullptr);
  EXPECT_EQ(canvas.Pen()->Style(), psSolid);
  EXPECT_EQ(canvas.Pen()->Width(), 1);
  EXPECT_EQ(canvas.Brush()->Style(), bsClear);

  // A default brush is solid, yet SetBrush leaves the canvas brush clear in this mode.
  Drawer->SetBrush(TBrush());
  EXPECT_EQ(canvas.Brush()->Style(), bsClear);
  Drawer->SetBrushStyleColor(bsSolid, clRed); // not affected by XOR mode
  EXPECT_EQ(canvas.Brush()->Style(), bsSolid);

  Drawer->SetXorMode(false);
  // Leaving the mode is followed by setting a pen, and that pen must arrive with its own colour
  // and in copy mode.
  Drawer->UseThinPen(clRed);
  EXPECT_EQ(canvas.Pen()->Color(), clRed);
  EXPECT_EQ(canvas.Pen()->Mode(), pmCopy);
}

// --- text ---

// The pixels that differ from black, in a black image on which white text was written.
struct TInkBox {
  // Left and Top start beyond the image and Right and Bottom before it, so the first pixel found
  // sets all four. An untouched box has Right -1 below Left 60 and counts as empty. Right and
  // Bottom are the last inked pixels, not one past them.
  int32_t Left = kWidth, Top = kHeight, Right = -1, Bottom = -1;
  bool Empty() const { return Right < Left; }
};

class RotatedTextTest : public CanvasDrawerTest {
protected:
  // The ground is black on purpose: inverting it with white gives white, so normal and XOR text
  // both show up as non-black pixels and their boxes can be compared. XOR mode is switched off
  // again so that the next call starts from normal drawing.
  TInkBox Write(int32_t AOrientation, bool AXor) {
    Fill([](int32_t, int32_t) { return clBlack; });
    TFont font;
    font.SetColor(clWhite);
    font.SetOrientation(AOrientation);
    Drawer->SetFont(font);
    Drawer->SetXorMode(AXor);
    Drawer->TextOut().Pos(30, 20).Text("Hx").Done();
    Drawer->SetXorMode(false);
    TInkBox box;
    const auto words = Snapshot();
    for (int32_t y = 0; y < kHeight; ++y)
      for (int32_t x = 0; x < kWidth; ++x)
        if (WordToColor(words[y * kWidth + x]) != clBlack) {
          box.Left = std::min(box.Left, x);
          box.Top = std::min(box.Top, y);
          box.Right = std::max(box.Right, x);
          box.Bottom = std::max(box.Bottom, y);
        }
    return box;
  }
};

TEST_F(RotatedTextTest, RotatedTextLandsWhereTheBuilderPutsIt) {
  // Measured before Write sets a rotated font, so X is the length of the text and Y its height in
  // all the rows below.
  const TPoint e = Drawer->TextLineExtent("Hx");
  struct {
    int32_t orientation;
    // At 900 the text runs upwards from Pos: its length goes up from 20 to 20 - e.X and its height
    // spreads right to 30 + e.Y. At 2700 it runs downwards, with the height to the left.
    TRect room; // the rotated text's box, anchored at the builder's Pos (30, 20)
  } cases[] = {
      {0, TRect(30, 20, 30 + e.X, 20 + e.Y)},
      {900, TRect(30, 20 - e.X, 30 + e.Y, 20)},
      {1800, TRect(30 - e.X, 20 - e.Y, 30, 20)},
      {2700, TRect(30 - e.Y, 20, 30, 20 + e.X)},
  };
  for (const auto &c : cases) {
    for (const bool xorMode : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.orientation << (xorMode ? " XOR" : " normal"));
      const TInkBox ink = Write(c.orientation, xorMode);
      ASSERT_FALSE(ink.Empty());
      // Glyph edges may spill by a pixel. The right and bottom bounds need no added slack, because
      // the ink box holds last pixels while the room's edges lie one past its own.
      EXPECT_GE(ink.Left, c.room.Left - 1);
      EXPECT_GE(ink.Top, c.room.Top - 1);
      EXPECT_LE(ink.Right, c.room.Right);
      EXPECT_LE(ink.Bottom, c.room.Bottom);
    }
  }
}

TEST_F(RotatedTextTest, XorTextCoversThePixelsOfNormalText) {
  // The 300, or 30 degrees, adds an angle at which the text lines up with neither pixel axis.
  for (const int32_t orientation : {0, 300, 900, 1800}) {
    SCOPED_TRACE(orientation);
    const TInkBox normal = Write(orientation, false);
    // Overwrites the image, so the box of the normal text had to be taken first.
    const TInkBox inverted = Write(orientation, true);
    EXPECT_EQ(inverted.Left, normal.Left);
    EXPECT_EQ(inverted.Top, normal.Top);
    EXPECT_EQ(inverted.Right, normal.Right);
    EXPECT_EQ(inverted.Bottom, normal.Bottom);
  }
}

TEST_F(CanvasDrawerTest, MeasuresLinesWithTheCanvasFont) {
  const TPoint one = Drawer->TextLineExtent("Ab");
  const TPoint wide = Drawer->TextLineExtent("Abcdef");
  EXPECT_GT(one.X, 0);
  EXPECT_GT(one.Y, 0);
  // The sizes depend on the installed font, so the expected extent is built from the single lines:
  // the wider width, and both heights plus 2.
  EXPECT_EQ(Drawer->TextExtent("Ab\r\nAbcdef"), (TPoint{wide.X, one.Y + wide.Y + 2}));
}

TEST_F(CanvasDrawerTest, FontRotationIsInTenthsOfADegree) {
  // Rotations add up: 450 + 450 = 900 tenths, or 90 degrees, which is pi / 2 in radians.
  Drawer->AddFontRotation(450);
  Drawer->AddFontRotation(450);
  EXPECT_EQ(FBitmap.Canvas()->Font()->Orientation(), 900);
  EXPECT_DOUBLE_EQ(Drawer->FontAngleRadians(), std::numbers::pi / 2);
  Drawer->ResetFontRotation();
  EXPECT_EQ(Drawer->FontAngleRadians(), 0);
}

// --- monochrome ---

struct MonochromeCase {
  const char *name;
  // Sets the pen or brush in red and draws across (3, 5), the one pixel the test reads.
  std::function<void(TCanvasDrawer &)> draw;
  TColor expected;
};

void DrawLine(TCanvasDrawer &ADrawer) { ADrawer.Line(0, 5, kWidth, 5); }
// Covers rows 3 to 7, so the probed pixel on row 5 lies inside the fill.
void DrawFill(TCanvasDrawer &ADrawer) { ADrawer.FillRect(0, 3, kWidth, 8); }

// The setter named in each row is given red. Green must come out for pens and brushes, while
// PutPixel, which uses neither, keeps the red.
const MonochromeCase kMonochromeCases[] = {
    {"SetPenStyleColor",
     [](TCanvasDrawer &d) {
       d.SetPenStyleColor(psSolid, clRed);
       DrawLine(d);
     },
     clGreen},
    {"UseThinPen",
     [](TCanvasDrawer &d) {
       d.UseThinPen(clRed);
       DrawLine(d);
     },
     clGreen},
    {"SetPen",
     [](TCanvasDrawer &d) {
       TPen pen;
       pen.SetColor(clRed);
       d.SetPen(&pen);
       DrawLine(d);
     },
     clGreen},
    {"SetBrushColor",
     [](TCanvasDrawer &d) {
       d.SetBrushColor(clRed);
       DrawFill(d);
     },
     clGreen},
    {"SetBrushStyleColor",
     [](TCanvasDrawer &d) {
       d.SetBrushStyleColor(bsSolid, clRed);
       DrawFill(d);
     },
     clGreen},
    {"SetBrush",
     [](TCanvasDrawer &d) {
       TBrush brush;
       brush.SetColor(clRed);
       d.SetBrush(brush);
       DrawFill(d);
     },
     clGreen},
    {"PutPixel keeps its colour", [](TCanvasDrawer &d) { d.PutPixel(3, 5, clRed); }, clRed},
};

TEST_F(CanvasDrawerTest, MonochromeColorOverridesPenBrushAndFontButNotPixels) {
  for (const auto &c : kMonochromeCases) {
    SCOPED_TRACE(c.name);
    Fill([](int32_t, int32_t) { return clWhite; });
    // Has to come before the row's draw, because the colour replaces others only as they are set.
    Drawer->SetMonochromeColor(clGreen);
    c.draw(*Drawer);
    EXPECT_EQ(Pixel(3, 5), c.expected);
  }

  TFont font;
  font.SetColor(clRed);
  Drawer->SetFont(font);
  // Read from the canvas font directly, so no text needs to be drawn.
  EXPECT_EQ(FBitmap.Canvas()->Font()->Color(), clGreen);
}

TEST_F(CanvasDrawerTest, MonochromeColorAppliesFromTheNextSettingOn) {
  Drawer->UseThinPen(clRed);
  // Set after the pen, so the line below still comes out red: a pen already on the canvas is not
  // recoloured.
  Drawer->SetMonochromeColor(clGreen);
  DrawLine(*Drawer);
  EXPECT_EQ(Pixel(3, 5), clRed);
  // ChartColorNone ends the override, and the next pen keeps its own colour.
  Drawer->SetMonochromeColor(ChartColorNone);
  Drawer->UseThinPen(clBlue);
  Drawer->Line(0, 9, kWidth, 9);
  EXPECT_EQ(Pixel(3, 9), clBlue);
}

// --- scaling ---

class TDoublingDrawer : public TCanvasDrawer {
public:
  // Turns on scaling for pens and fonts. Together with Scale below it makes a scaled value differ
  // from an unscaled one by a factor of two.
  explicit TDoublingDrawer(TCanvas &ACanvas) : TCanvasDrawer(ACanvas) {
    FScalingFlags = {ScalePens, ScaleFonts};
  }
  int32_t Scale(int32_t ADistance) override { return 2 * ADistance; }
};

TEST_F(CanvasDrawerTest, ScalingFlagsScalePenWidthsAndFontSizes) {
  TCanvas &canvas = *FBitmap.Canvas();
  auto drawer = std::make_shared<TDoublingDrawer>(canvas);
  TPen pen;
  pen.SetWidth(3);
  drawer->SetPen(&pen);
  EXPECT_EQ(canvas.Pen()->Width(), 6);
  drawer->UseThinPen(clBlack);
  // A thin pen is a width of 1 put through Scale, so it becomes 2. The same holds for the null pen
  // in XOR mode below.
  EXPECT_EQ(canvas.Pen()->Width(), 2);
  drawer->SetXorMode(true);
  drawer->SetPen(nullptr);
  EXPECT_EQ(canvas.Pen()->Width(), 2);

  TFont font;
  drawer->SetFont(font); // size 0, the default, counts as 10
  EXPECT_EQ(canvas.Font()->Size(), 20);
  font.SetSize(8);
  drawer->SetFont(font);
  EXPECT_EQ(canvas.Font()->Size(), 16);

  // Both drawers work on the same canvas, so this call replaces the doubled pen with the plain
  // width of 3.
  Drawer->SetPen(&pen); // no flags: unscaled
  EXPECT_EQ(canvas.Pen()->Width(), 3);
}

// --- images ---

TEST_F(CanvasDrawerTest, PutImageLeavesOutPixelsWithAlphaZeroAndDrawsTheRestOpaque) {
  FillPattern();
  QImage image(4, 1, QImage::Format_ARGB32);
  // The alphas are 0, 128, 255 and 255. Only an alpha of 0 hides a pixel: the half-transparent
  // blue is expected as full blue, and opaque black is drawn like any other colour.
  image.setPixel(0, 0, qRgba(255, 0, 0, 0));
  image.setPixel(1, 0, qRgba(0, 0, 255, 128));
  image.setPixel(2, 0, qRgba(0, 0, 0, 255));
  image.setPixel(3, 0, qRgba(0, 255, 0, 255));
  Drawer->PutImage(5, 7, image);
  EXPECT_EQ(Pixel(5, 7), PatternColor(5, 7));
  EXPECT_EQ(Pixel(6, 7), clBlue);
  EXPECT_EQ(Pixel(7, 7), clBlack);
  EXPECT_EQ(Pixel(8, 7), clLime);
  // The image is four pixels wide and covers columns 5 to 8, so column 9 must be untouched.
  EXPECT_EQ(Pixel(9, 7), PatternColor(9, 7));

  const auto before = Snapshot();
  Drawer->PutImage(5, 7, QImage()); // no pixels at all
  EXPECT_EQ(Snapshot(), before);
}

} // namespace
} // namespace velloran
