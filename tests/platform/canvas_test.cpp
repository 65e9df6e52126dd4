/*
 * Draws on small in-memory bitmaps and reads the pixels back, so each expectation is about what
 * ended up in the image and not about which calls were made. The fixture paints a white ground,
 * then sets a red pen and a blue brush; a test changes what it needs, draws, and asks for single
 * pixels, for the count of one colour or for the bounds of everything not white. The text tests
 * further down compare two runs of the same drawing, one using kept layouts and extents and one
 * laying the text out anew, and demand identical results.
 */
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/exception.h"

namespace velloran {
namespace {

// A white bitmap to draw on, and what was drawn on it.
class CanvasTest : public ::testing::Test {
protected:
  void SetUp() override { Reset(24, 24); }

  // Brings the bitmap back to plain white with a red pen and a blue brush. The font and the clip
  // rectangle are not touched, and the clipping tests count on the rectangle surviving. Tests also
  // hold a TCanvas reference across this call, so resizing must keep the same canvas object.
  void Reset(int32_t AWidth, int32_t AHeight) {
    FBitmap.SetSize(0, 0);
    FBitmap.SetSize(AWidth, AHeight);
    TCanvas &c = Canvas();
    // Pen and brush are replaced whole before the fill, so that a style, mode or pattern left by
    // the previous case can't affect the white ground.
    c.SetPen(TPen());
    c.SetBrush(TBrush());
    c.Brush()->SetColor(clWhite);
    c.FillRect(0, 0, AWidth, AHeight);
    // From here on outlines show up as red and fills as blue, which lets a test tell the two apart
    // by counting colours.
    c.Pen()->SetColor(clRed);
    c.Brush()->SetColor(clBlue);
  }

  TCanvas &Canvas() { return *FBitmap.Canvas(); }
  TColor Pixel(int32_t AX, int32_t AY) { return Canvas().Pixels(AX, AY); }

  // The smallest rectangle around every pixel that is no longer white.
  TRect Touched() {
    // The bounds start inside out, so the first pixel found sets all four sides: a lone pixel at
    // (3, 4) gives (3, 4, 4, 5), right and bottom exclusive. If nothing was drawn, the inside-out
    // rectangle is returned, which equals no expected one.
    TRect r(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    for (int32_t y = 0; y < FBitmap.Height(); ++y)
      for (int32_t x = 0; x < FBitmap.Width(); ++x) {
        // A pixel painted white counts as untouched, so shapes measured this way need another
        // colour.
        if (Pixel(x, y) == clWhite) continue;
        r = TRect(std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1),
                  std::max(r.Bottom, y + 1));
      }
    return r;
  }

  // Counts exact matches; a blended edge pixel belongs to neither the pen's colour nor the
  // ground's.
  int CountOf(TColor AColor) {
    int n = 0;
    for (int32_t y = 0; y < FBitmap.Height(); ++y)
      for (int32_t x = 0; x < FBitmap.Width(); ++x) n += Pixel(x, y) == AColor;
    return n;
  }

  TBitmap FBitmap;
};

// One drawing and the bounds it must leave, in the half-open form that Touched returns.
struct ShapeCase {
  const char *name;
  std::function<void(TCanvas &)> draw;
  TRect touched;
};

TEST_F(CanvasTest, ShapesLeaveOutTheRightAndBottomEdgesAndLinesTheirEndPixel) {
  // Lines drop the pixel they end on, whichever way they run: from x = 12 to 2 the columns 3 to 12
  // are painted, so the bounds are 3 to 13, while the same line drawn rightwards gives 2 to 12.
  const ShapeCase cases[] = {
      {"rectangle", [](TCanvas &c) { c.Rectangle(2, 3, 12, 10); }, {2, 3, 12, 10}},
      {"rectangle, corners swapped", [](TCanvas &c) { c.Rectangle(12, 10, 2, 3); }, {2, 3, 12, 10}},
      {"rectangle, clear pen",
       [](TCanvas &c) {
         // Without an outline the fill has to reach the edge itself, so the bounds are the same as
         // with a pen.
         c.Pen()->SetStyle(psClear);
         c.Rectangle(2, 3, 12, 10);
       },
       {2, 3, 12, 10}},
      {"fill rect", [](TCanvas &c) { c.FillRect(2, 3, 12, 10); }, {2, 3, 12, 10}},
      {"ellipse", [](TCanvas &c) { c.Ellipse(2, 3, 12, 10); }, {2, 3, 12, 10}},
      {"ellipse, clear pen",
       [](TCanvas &c) {
         c.Pen()->SetStyle(psClear);
         c.Ellipse(2, 2, 12, 12);
       },
       {2, 2, 12, 12}},
      {"horizontal line", [](TCanvas &c) { c.Line(2, 5, 12, 5); }, {2, 5, 12, 6}},
      {"line drawn leftwards", [](TCanvas &c) { c.Line(12, 5, 2, 5); }, {3, 5, 13, 6}},
      {"vertical line", [](TCanvas &c) { c.Line(4, 2, 4, 12); }, {4, 2, 5, 12}},
      {"diagonal line", [](TCanvas &c) { c.Line(2, 2, 12, 12); }, {2, 2, 12, 12}},
      {"line from the pen position",
       [](TCanvas &c) {
         c.MoveTo(0, 0);
         c.LineTo(10, 0);
       },
       {0, 0, 10, 1}},
      {"polyline leaves out its last pixel",
       [](TCanvas &c) {
         // The corner at (12, 2) is painted because the second segment starts there, hence right =
         // 13; the end at (12, 12) is not, hence bottom = 12.
         const TPoint p[] = {{2, 2}, {12, 2}, {12, 12}};
         c.Polyline(p, 3);
       },
       {2, 2, 13, 12}},
      {"polygon outline reaches every vertex",
       [](TCanvas &c) {
         // A polygon closes itself, so each vertex is the start of some edge and none is lost:
         // (12, 2) gives right = 13 and (2, 12) gives bottom = 13.
         const TPoint p[] = {{2, 2}, {12, 2}, {2, 12}};
         c.Polygon(p, 3);
       },
       {2, 2, 13, 13}},
      {"wide pen",
       [](TCanvas &c) {
         c.Pen()->SetWidth(3);
         // A width of 3 covers rows 4 to 6 around y = 5. The flat cap keeps the ends from growing
         // past x = 2 and x = 12.
         c.Pen()->SetEndCap(pecFlat);
         c.Line(2, 5, 12, 5);
       },
       {2, 4, 12, 7}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // A case may have changed the pen's style or width, so each starts from a fresh state.
    Reset(24, 24);
    c.draw(Canvas());
    EXPECT_EQ(Touched(), c.touched);
  }
}

TEST_F(CanvasTest, AClearPenEllipseIsFilledSymmetrically) {
  const TRect cases[] = {{2, 2, 12, 12}, {3, 2, 16, 9}, {1, 1, 4, 4}, {2, 5, 21, 18}};
  for (const TRect &r : cases) {
    SCOPED_TRACE(testing::Message()
                 << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom);
    Reset(24, 24);
    Canvas().Pen()->SetStyle(psClear);
    Canvas().Ellipse(r.Left, r.Top, r.Right, r.Bottom);
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) {
        // The -1 accounts for the exclusive right edge: in {2, 2, 12, 12} column 2 pairs with 2 +
        // 12 - 1 - 2 = 11. With an odd width, as in {3, 2, 16, 9}, the middle column 9 pairs with
        // itself.
        const int32_t mirroredX = r.Left + r.Right - 1 - x;
        const int32_t mirroredY = r.Top + r.Bottom - 1 - y;
        EXPECT_EQ(Pixel(x, y), Pixel(mirroredX, y)) << x << ", " << y;
        EXPECT_EQ(Pixel(x, y), Pixel(x, mirroredY)) << x << ", " << y;
      }
  }
}

TEST_F(CanvasTest, LinesInEveryDirectionKeepTheirStartAndLeaveOutTheirEnd) {
  // The longer side is 10 in each direction, so each line has 10 pixels, start included and end
  // excluded. From (12, 12) the ends lie between 2 and 22, inside the 24 x 24 bitmap.
  const TPoint directions[] = {{10, 0},   {-10, 0},  {0, 10}, {0, -10},  {10, 10}, {-10, -10},
                               {10, -10}, {-10, 10}, {10, 3}, {-10, -3}, {3, 10},  {-3, -10}};
  for (const TPoint d : directions) {
    SCOPED_TRACE(testing::Message() << "(" << d.X << ", " << d.Y << ")");
    Reset(24, 24);
    Canvas().Line(12, 12, 12 + d.X, 12 + d.Y);
    EXPECT_EQ(Pixel(12, 12), clRed);
    EXPECT_EQ(Pixel(12 + d.X, 12 + d.Y), clWhite);
    EXPECT_EQ(CountOf(clRed), 10);
  }
}

// With an xor pen a pixel painted twice goes back to white, so the count of black pixels shows
// whether segments overlap at their joints.
TEST_F(CanvasTest, XorPolylinesTouchEachPixelOnce) {
  struct PolylineCase {
    const char *name;
    TPointArray points;
    int pixels;
    TPoint first, last;
  };
  // Each segment gives 10 pixels, its end being left to the next one. The closed path has 4 x 10 =
  // 40: its last segment stops short of the start pixel, which the first has already painted.
  const PolylineCase cases[] = {
      {"forwards", {{2, 2}, {12, 2}, {12, 12}, {2, 12}}, 30, {2, 2}, {2, 12}},
      {"backwards", {{12, 12}, {2, 12}, {2, 2}}, 20, {12, 12}, {2, 2}},
      {"closed", {{2, 2}, {2, 12}, {12, 12}, {12, 2}, {2, 2}}, 40, {2, 2}, {2, 2}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Reset(24, 24);
    // White xor white is black, and a second pass turns black into white again.
    Canvas().Pen()->SetColor(clWhite);
    Canvas().Pen()->SetMode(pmXor);
    Canvas().Polyline(c.points);
    EXPECT_EQ(CountOf(clBlack), c.pixels);
    EXPECT_EQ(Pixel(c.first.X, c.first.Y), clBlack);
    // On a closed path the last point is also the first and is painted, so the check for a white
    // end doesn't apply.
    if (!(c.first == c.last)) {
      EXPECT_EQ(Pixel(c.last.X, c.last.Y), clWhite);
    }
    Canvas().Polyline(c.points);
    EXPECT_EQ(CountOf(clWhite), 24 * 24);
  }
}

TEST_F(CanvasTest, XorRectangleDrawnTwiceRestoresTheImage) {
  Canvas().Pen()->SetColor(clWhite);
  Canvas().Pen()->SetMode(pmXor);
  Canvas().Brush()->SetStyle(bsClear);
  Canvas().Rectangle(3, 4, 15, 20);
  // The rectangle is 12 wide and 16 high; the four corners lie on two sides each but are painted
  // once, leaving 24 + 32 - 4 = 52 pixels.
  EXPECT_EQ(CountOf(clBlack), 2 * 12 + 2 * 16 - 4);
  Canvas().Rectangle(3, 4, 15, 20);
  EXPECT_EQ(CountOf(clWhite), 24 * 24);
}

TEST_F(CanvasTest, OneRectangleTakesThePenForTheOutlineAndTheBrushInside) {
  Canvas().Rectangle(0, 0, 10, 10);
  EXPECT_EQ(Pixel(0, 0), clRed);
  EXPECT_EQ(Pixel(9, 9), clRed);
  EXPECT_EQ(Pixel(9, 5), clRed);
  EXPECT_EQ(Pixel(5, 5), clBlue);
  EXPECT_EQ(Pixel(10, 5), clWhite);
  // The box is 10 x 10 with a one-pixel outline, so the inside is 8 x 8 = 64 and the outline 100 -
  // 64 = 36.
  EXPECT_EQ(CountOf(clRed), 36);
  EXPECT_EQ(CountOf(clBlue), 64);
}

TEST_F(CanvasTest, AClearPenRectangleIsFilledUpToItsLastCell) {
  Canvas().Pen()->SetStyle(psClear);
  Canvas().Rectangle(0, 0, 10, 10);
  EXPECT_EQ(CountOf(clBlue), 100);
}

TEST_F(CanvasTest, ClearAndHatchedBrushesLeaveTheInsideAlone) {
  Canvas().Brush()->SetStyle(bsClear);
  Canvas().Rectangle(0, 0, 10, 10);
  EXPECT_EQ(Pixel(5, 5), clWhite);
  EXPECT_EQ(CountOf(clRed), 36);

  Reset(24, 24);
  Canvas().Brush()->SetStyle(bsHorizontal);
  Canvas().FillRect(0, 0, 16, 16);
  const int blue = CountOf(clBlue);
  EXPECT_GT(blue, 0);
  EXPECT_LT(blue, 16 * 16);
}

TEST_F(CanvasTest, PatternBrushPaintsTheSetBits) {
  TBrushPattern pattern{};
  // The lowest bit of a row stands for the leftmost column: bit 0 is set and column 0 comes out
  // blue. Half of the 8 x 8 area makes 32 pixels.
  for (auto &row : pattern) row = 0x55555555u; // every even column
  Canvas().Brush()->SetPattern(pattern);
  Canvas().Brush()->SetStyle(bsPattern);
  Canvas().FillRect(0, 0, 8, 8);
  EXPECT_EQ(Pixel(0, 3), clBlue);
  EXPECT_EQ(Pixel(1, 3), clWhite);
  EXPECT_EQ(Pixel(6, 7), clBlue);
  EXPECT_EQ(CountOf(clBlue), 32);
}

TEST_F(CanvasTest, PolygonsFillEvenOddUnlessTheyWind) {
  // A square run round twice: the even-odd rule leaves it empty inside, winding fills it.
  const TPointArray square = {{2, 2}, {20, 2}, {20, 20}, {2, 20},
                              {2, 2}, {20, 2}, {20, 20}, {2, 20}};
  Canvas().Pen()->SetStyle(psClear);
  Canvas().Polygon(square);
  EXPECT_EQ(Pixel(11, 11), clWhite);
  Canvas().Polygon(square, true);
  EXPECT_EQ(Pixel(11, 11), clBlue);
}

TEST_F(CanvasTest, SlicesOfPointArrays) {
  const TPointArray points = {{0, 0}, {2, 2}, {12, 2}, {12, 12}};
  // The two numbers are the first index and the count. Index 1 with count 2 takes (2, 2) to (12,
  // 2), whose last pixel is left out.
  Canvas().Polyline(points, 1, 2);
  EXPECT_EQ(Touched(), TRect(2, 2, 12, 3));
  Reset(24, 24);
  Canvas().Polyline(points, 2); // to the end
  EXPECT_EQ(Touched(), TRect(12, 2, 13, 12));

  Reset(24, 24);
  // Starting at 3, two points would need index 4 of an array of four. The range error must come
  // before anything is drawn, as the white count below confirms.
  EXPECT_THROW(Canvas().Polyline(points, 3, 2), ERangeError);
  EXPECT_THROW(Canvas().Polygon(points, false, -1, 2), ERangeError);
  Canvas().Polyline(points, 4, 0); // an empty slice at the end is within the array
  EXPECT_EQ(CountOf(clWhite), 24 * 24);
}

TEST_F(CanvasTest, RadialPieRunsCounterClockwiseFromThreeOClock) {
  // Angles are in sixteenths of a degree, start first and then length. A length of 90 * 16 covers
  // the quarter above and to the right of the centre (12, 12); a negative length runs clockwise
  // into the lower right one.
  Canvas().RadialPie(2, 2, 22, 22, 0, 90 * 16);
  EXPECT_EQ(Pixel(16, 8), clBlue);   // upper right
  EXPECT_EQ(Pixel(8, 8), clWhite);   // upper left
  EXPECT_EQ(Pixel(16, 16), clWhite); // lower right
  Reset(24, 24);
  Canvas().RadialPie(2, 2, 22, 22, 0, -90 * 16);
  EXPECT_EQ(Pixel(16, 16), clBlue);
  EXPECT_EQ(Pixel(16, 8), clWhite);
}

TEST_F(CanvasTest, PenPositionFollowsLinesAndText) {
  TCanvas &c = Canvas();
  c.MoveTo(3, 4);
  EXPECT_EQ(c.PenPos(), (TPoint{3, 4}));
  c.LineTo(8, 9);
  EXPECT_EQ(c.PenPos(), (TPoint{8, 9}));
  // Line leaves the pen position at its end point, Polyline doesn't move it at all, and TextOut
  // moves it right by the text's width while y stays at the top.
  c.Line(1, 1, 5, 6);
  EXPECT_EQ(c.PenPos(), (TPoint{5, 6}));
  const TPoint p[] = {{0, 0}, {4, 4}};
  c.Polyline(p, 2);
  EXPECT_EQ(c.PenPos(), (TPoint{5, 6}));
  c.TextOut(2, 3, "Ab");
  EXPECT_EQ(c.PenPos(), (TPoint{2 + c.TextWidth("Ab"), 3}));
}

TEST_F(CanvasTest, XorPenModeDrawnTwiceRestoresTheImage) {
  TCanvas &c = Canvas();
  c.FillRect(0, 0, 12, 24); // left half blue, right half white
  c.Pen()->SetMode(pmXor);
  c.Pen()->SetColor(clWhite);
  c.Line(0, 5, 24, 5);
  // Xor works on each colour channel: blue (0, 0, 255) against white (255, 255, 255) gives (255,
  // 255, 0), which is yellow.
  EXPECT_EQ(Pixel(3, 5), clYellow); // blue xor white
  EXPECT_EQ(Pixel(20, 5), clBlack); // white xor white
  c.Line(0, 5, 24, 5);
  EXPECT_EQ(Pixel(3, 5), clBlue);
  EXPECT_EQ(Pixel(20, 5), clWhite);
}

TEST_F(CanvasTest, PenModesCombinePenAndTarget) {
  struct ModeCase {
    TPenMode mode;
    TColor onWhite;
  };
  // Each result is the bitwise mix of a red pen with white: pmNotCopy inverts red to aqua, pmMask
  // ands them to red, pmMerge ors them to white. For pmNotXor, red xor white is aqua, and its
  // inverse is red again.
  const ModeCase cases[] = {{pmCopy, clRed},    {pmNot, clBlack},   {pmNotCopy, clAqua},
                            {pmMask, clRed},    {pmMerge, clWhite}, {pmNop, clWhite},
                            {pmBlack, clBlack}, {pmNotXor, clRed}};
  for (const auto &m : cases) {
    SCOPED_TRACE(m.mode);
    Reset(24, 24);
    Canvas().Pen()->SetMode(m.mode);
    Canvas().Line(0, 5, 10, 5);
    EXPECT_EQ(Pixel(4, 5), m.onWhite);
  }
}

TEST_F(CanvasTest, PixelsAreSetWhateverThePenMode) {
  TCanvas &c = Canvas();
  c.Pen()->SetMode(pmXor);
  c.SetPixels(3, 4, clGreen);
  EXPECT_EQ(Pixel(3, 4), clGreen);
  EXPECT_EQ(Touched(), TRect(3, 4, 4, 5));
  EXPECT_EQ(c.Pixels(-1, 0), clNone);
  EXPECT_EQ(c.Pixels(0, 24), clNone);
  c.SetPixels(100, 100, clGreen); // outside: nothing
  // Where a mapped coordinate far off the plot is clamped: nothing either, and no overflow.
  c.SetPixels(INT32_MAX, INT32_MAX, clGreen);
  c.SetPixels(-INT32_MAX, -INT32_MAX, clGreen);
  EXPECT_EQ(Touched(), TRect(3, 4, 4, 5));
}

TEST_F(CanvasTest, ClippingHoldsOnlyWhileSwitchedOn) {
  TCanvas &c = Canvas();
  // Setting the rectangle doesn't switch clipping on, so the fill below still covers the whole
  // surface.
  c.SetClipRect(TRect(5, 5, 10, 10));
  EXPECT_FALSE(c.Clipping());
  c.FillRect(0, 0, 24, 24);
  EXPECT_EQ(CountOf(clBlue), 24 * 24);

  // The reset comes while clipping is off, because its white fill must reach every pixel. The
  // rectangle set above is still there when clipping goes on.
  Reset(24, 24);
  c.SetClipping(true);
  c.FillRect(0, 0, 24, 24);
  EXPECT_EQ(Touched(), TRect(5, 5, 10, 10));
  EXPECT_EQ(c.ClipRect(), TRect(5, 5, 10, 10));

  c.SetClipping(false);
  c.Line(0, 20, 24, 20);
  EXPECT_EQ(Pixel(1, 20), clRed);
}

TEST_F(CanvasTest, ClippingCanBeSwitchedOnAndOffAgainAndAgain) {
  TCanvas &c = Canvas();
  c.SetClipRect(TRect(5, 5, 10, 10));
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Reset(24, 24);
    c.SetClipping(true);
    c.FillRect(0, 0, 24, 24);
    EXPECT_EQ(Touched(), TRect(5, 5, 10, 10));
    c.SetClipping(false);
    c.Line(0, 20, 24, 20);
    EXPECT_EQ(Pixel(1, 20), clRed);
    // The start pixel (20, 22) lies outside the clip rectangle, so it would stay white if an old
    // clip were put back after the line's own.
    const TPoint backwards[] = {{20, 22}, {2, 22}}; // drawn with a clip of its own
    c.Polyline(backwards, 2);
    EXPECT_EQ(Pixel(20, 22), clRed);
  }
}

TEST_F(CanvasTest, ClipRectIsTheWholeSurfaceUntilSet) {
  EXPECT_EQ(Canvas().ClipRect(), TRect(0, 0, 24, 24));
  EXPECT_EQ(Canvas().Width(), 24);
  EXPECT_EQ(Canvas().Height(), 24);
}

TEST_F(CanvasTest, ChangesOfPenBrushAndFontReachTheNextDrawing) {
  TCanvas &c = Canvas();
  c.Line(0, 1, 10, 1);
  // Changing the pen through its pointer and replacing it with SetPen must both reach the next
  // call, and lines already drawn keep their colour.
  c.Pen()->SetColor(clGreen);
  c.Line(0, 2, 10, 2);
  c.Brush()->SetColor(clYellow);
  c.FillRect(0, 3, 10, 4);
  TPen pen;
  pen.SetColor(clPurple);
  c.SetPen(pen);
  c.Line(0, 5, 10, 5);
  EXPECT_EQ(Pixel(5, 1), clRed);
  EXPECT_EQ(Pixel(5, 2), clGreen);
  EXPECT_EQ(Pixel(5, 3), clYellow);
  EXPECT_EQ(Pixel(5, 5), clPurple);
}

TEST_F(CanvasTest, AntialiasingOnlyWhenAskedFor) {
  TCanvas &c = Canvas();
  EXPECT_EQ(c.AntialiasingMode(), amDontCare);
  c.Line(0, 0, 20, 7);
  const int aliased = CountOf(clRed);
  // Without antialiasing, whatever is not white is pure red, so nothing was blended.
  EXPECT_EQ(aliased, int(24 * 24) - CountOf(clWhite));
  Reset(24, 24);
  c.SetAntialiasingMode(amOn);
  c.Line(0, 0, 20, 7);
  EXPECT_GT(24 * 24 - CountOf(clWhite) - CountOf(clRed), 0); // blended edge pixels
}

// --- text ---

class CanvasTextTest : public CanvasTest {
protected:
  // Stands in for the base SetUp. The clear brush keeps TextOut from painting a background, so
  // Touched measures the ink alone. A Reset inside a test replaces this brush but leaves the font
  // as set here.
  void SetUp() override {
    Reset(120, 120);
    Canvas().Brush()->SetStyle(bsClear);
    Canvas().Font()->SetColor(clBlack);
    Canvas().Font()->SetSize(12);
  }
};

TEST_F(CanvasTextTest, TextStartsAtItsTopLeftCorner) {
  TCanvas &c = Canvas();
  const TSize e = c.TextExtent("Hg");
  EXPECT_GT(e.cx, 0);
  EXPECT_GT(e.cy, 0);
  c.TextOut(30, 40, "Hg");
  const TRect ink = Touched();
  EXPECT_GE(ink.Left, 30);
  // Two pixels are allowed for the blank space a glyph may have at its left side.
  EXPECT_LE(ink.Left, 32);
  EXPECT_GE(ink.Top, 40);
  EXPECT_LE(ink.Right, 30 + e.cx);
  EXPECT_LE(ink.Bottom, 40 + e.cy);
  EXPECT_GT(ink.Bottom, 40 + e.cy / 2); // the descender of g reaches down
}

TEST_F(CanvasTextTest, OrientationTurnsTextCounterClockwiseAboutItsStart) {
  TCanvas &c = Canvas();
  const TSize e = c.TextExtent("Hello");
  // Orientation is in tenths of a degree, so 900 is a quarter turn. The bounds below allow one
  // pixel of slack.
  c.Font()->SetOrientation(900);
  c.TextOut(40, 100, "Hello");
  // Reading upwards: the unrotated box (w x h) becomes h wide and w high, above the start.
  const TRect ink = Touched();
  EXPECT_GE(ink.Left, 40);
  EXPECT_LE(ink.Right, 40 + e.cy + 1);
  EXPECT_LE(ink.Bottom, 100 + 1);
  EXPECT_GE(ink.Top, 100 - e.cx - 1);
  EXPECT_GT(ink.Height(), e.cx * 3 / 4);
  EXPECT_LT(ink.Width(), e.cy + 2);
}

// Kept extents belong to the font they were measured in: switching among more fonts than are
// kept, and back, answers what measuring again answers.
TEST_F(CanvasTextTest, KeptExtentsFollowTheFont) {
  TCanvas &c = Canvas();
  const std::string texts[] = {"1", "0.000168222712", "-1.5E308", "Wide text"};
  // Thirteen sizes in two weights make 26 fonts; the second round comes back to each of them after
  // all the others have been measured.
  for (int round = 0; round < 2; ++round)
    for (int size = 6; size <= 30; size += 2)
      for (bool bold : {false, true}) {
        SCOPED_TRACE(size);
        c.Font()->SetSize(size);
        c.Font()->SetStyle(bold ? TFontStyles{fsBold} : TFontStyles{});
        for (const std::string &text : texts) {
          const TSize kept = c.TextExtent(text);
          // Switching relayout on makes the second measurement a fresh one. It is switched off
          // again so that the next text goes through the kept extents.
          c.SetRelayoutText(true);
          EXPECT_EQ(kept, c.TextExtent(text)) << text;
          c.SetRelayoutText(false);
        }
      }
}

// AWrite (canvas, relayout) draws the same pixels with kept texts and with texts laid out anew:
// on a bitmap's canvas, and on a canvas over painters that are moved (a kept layout is drawn at
// the text's corner then) or scaled (it is drawn after a translation).
void ExpectTheSamePixelsOnEveryPainter(const std::function<void(TCanvas &, bool)> &AWrite) {
  // Both runs start from a new bitmap, so nothing but the relayout flag can make the two pictures
  // differ.
  auto paint = [&](bool ARelayout) {
    TBitmap bitmap;
    bitmap.SetSize(160, 120);
    AWrite(*bitmap.Canvas(), ARelayout);
    return bitmap.Image().copy();
  };
  EXPECT_TRUE(paint(false) == paint(true));
  // In turn: no transform, a move by whole pixels, a move by fractions of a pixel, and a scale.
  const QTransform transforms[] = {QTransform(), QTransform::fromTranslate(-9, 17),
                                   QTransform::fromTranslate(0.5, 0.25),
                                   QTransform::fromScale(1.5, 1.5)};
  for (const QTransform &transform : transforms) {
    SCOPED_TRACE(testing::Message()
                 << transform.dx() << " " << transform.dy() << " " << transform.m11());
    auto paintOn = [&](bool ARelayout) {
      QImage image(200, 180, QImage::Format_RGB32);
      image.fill(Qt::gray);
      QPainter painter(&image);
      painter.setTransform(transform);
      TCanvas canvas;
      canvas.BeginPainting(&painter);
      AWrite(canvas, ARelayout);
      canvas.EndPainting();
      // The painter is ended before the image is returned and compared, so that no painting is
      // still open on it.
      painter.end();
      return image;
    };
    EXPECT_TRUE(paintOn(false) == paintOn(true));
  }
}

// Kept layouts draw what laying the text out anew draws: overlapping texts in several fonts and
// colours, turned ones and opaque ones (which take the other road) among them, on the canvas's
// own painter and on painters that are moved (the kept layout is drawn at the text's corner
// then) or scaled (it is drawn after a translation).
TEST(CanvasKeptText, DrawsThePixelsOfTextLaidOutAnew) {
  auto write = [](TCanvas &c, bool ARelayout) {
    c.Brush()->SetColor(clWhite);
    c.FillRect(0, 0, 160, 120);
    c.SetRelayoutText(ARelayout);
    const char *texts[] = {"0.000168222712", "-1.5E308", "Wide text", "0", "Hg|y"};
    // Shifting the text index by the round puts each text into other fonts: the first text is
    // drawn at size 7 in round 0 and at size 19 (i = 4) in round 1. Positions move by just one
    // pixel a round, so the texts overlap.
    for (int round = 0; round < 3; ++round)
      for (int i = 0; i < 5; ++i) {
        c.Font()->SetSize(7 + 3 * i);
        c.Font()->SetColor(i % 2 == 0 ? clBlack : clRed);
        c.Font()->SetOrientation(round == 2 && i == 1 ? 300 : 0);
        c.Brush()->SetStyle(round == 1 && i == 3 ? bsSolid : bsClear);
        // As the chart's drawer writes a line: from a point, unclipped.
        TTextStyle style = c.TextStyle();
        style.Clipping = false;
        style.Wordbreak = false;
        const int32_t x = 3 + 7 * i + round;
        const int32_t y = 5 + 21 * i + round;
        // The rectangle is a single pixel. With clipping and word breaks off it serves as a
        // starting point and doesn't limit the text.
        c.TextRect(TRect(x, y, x + 1, y + 1), x, y, texts[(i + round) % 5], style);
      }
  };
  ExpectTheSamePixelsOnEveryPainter(write);
}

// Labels crowded as an axis of a degenerate view draws them: hundreds of distinct numbers at a
// few corners, each after its tick. Drawings known to change no pixel are left out; the picture
// must be that of drawing each one.
struct TCrowdedCase {
  const char *Name;
  TColor Ground;
  TColor Text;
  int32_t Left, Top; // of the corners
  bool TicksThroughLabels;
  bool WhiteLines; // now and then a white line across the settled labels
};

// The cases differ in whether ticks or white lines disturb labels already drawn, in ground and
// text colour, and in position. The last starts left of the image and close to its bottom edge, so
// labels are cut off.
const TCrowdedCase kCrowdedCases[] = {
    {"ticks clear of the labels", clWhite, clBlack, 10, 40, false, false},
    {"ticks through the labels", clWhite, clBlack, 10, 40, true, false},
    {"white lines across the labels", clWhite, clBlack, 10, 40, false, true},
    {"on a grey ground", clGray, clBlack, 10, 40, false, false},
    {"red labels", clWhite, clRed, 10, 40, false, false},
    {"corners beyond the image's edges", clWhite, clBlack, -60, 112, true, false},
};

TEST(CanvasCrowdedText, DrawsThePixelsOfDrawingEveryLabel) {
  auto write = [](TCanvas &c, const TCrowdedCase &ACase, bool ARelayout) {
    c.SetRelayoutText(ARelayout);
    c.Brush()->SetColor(ACase.Ground);
    // Fills well past the image, so that the ground still covers all of it when the painter is
    // moved or scaled.
    c.FillRect(-50, -50, 250, 250);
    c.Brush()->SetStyle(bsClear);
    c.Font()->SetSize(9);
    c.Font()->SetColor(ACase.Text);
    TTextStyle style = c.TextStyle();
    style.Clipping = false;
    style.Wordbreak = false;
    // The fixed seed gives both runs the same labels; without it the two pictures could not be
    // compared.
    uint32_t random = 12345;
    for (int i = 0; i < 1500; ++i) {
      std::string text = "0.";
      const int digits = i % 17 == 0 ? 7 : 6; // labels of two widths
      for (int d = 0; d < digits; ++d) {
        // Unsigned arithmetic wraps around, which the generator relies on. The digit is taken from
        // the upper bits, since the lower ones repeat after short periods.
        random = random * 1103515245u + 12345u;
        text += static_cast<char>('0' + (random >> 16) % 10);
      }
      text += i % 23 == 0 ? "E-12" : "";
      // Most at one corner, some at others.
      const int32_t x = ACase.Left + (i % 9 == 0 ? 4 : 0);
      // The shifts add up: at i = 77 both apply and the label sits 3 pixels lower, while most
      // labels share the plain corner.
      const int32_t y = ACase.Top + (i % 7 == 0 ? 1 : 0) + (i % 11 == 0 ? 2 : 0);
      c.Pen()->SetColor(i % 13 == 0 ? clRed : clBlack);
      const int32_t tickY = y + 6 + i % 2;
      if (ACase.TicksThroughLabels)
        c.Line(ACase.Left + 5, tickY, ACase.Left + 40, tickY);
      else
        c.Line(ACase.Left + 90, tickY, ACase.Left + 95, tickY);
      c.TextRect(TRect(x, y, x + 1, y + 1), x, y, text, style);
      // Thirty times in the run, a white line lightens pixels that labels had darkened. Labels
      // after it change those pixels again, so leaving them out as settled would show in the
      // picture.
      if (ACase.WhiteLines && i % 50 == 49) {
        c.Pen()->SetColor(clWhite);
        c.Line(ACase.Left, y + 4 + i % 4, ACase.Left + 60, y + 4 + i % 4);
      }
    }
  };
  for (const TCrowdedCase &crowded : kCrowdedCases) {
    SCOPED_TRACE(crowded.Name);
    ExpectTheSamePixelsOnEveryPainter(
        [&](TCanvas &c, bool ARelayout) { write(c, crowded, ARelayout); });
  }
}

// What leaving out settled labels rests on: opaque black text never lightens a pixel, and where
// it leaves a pixel as it was, it leaves a darker one as it was too. Written over grounds of
// every grey, each pixel of the text is checked against every darker ground.
TEST(CanvasCrowdedText, BlackTextThatLeavesAPixelLeavesEveryDarkerOne) {
  const std::string text = "0.123456789E-308 +-|/Hg";
  std::vector<QImage> written;
  for (int grey = 0; grey < 256; ++grey) {
    TBitmap bitmap;
    bitmap.SetSize(190, 24);
    TCanvas &c = *bitmap.Canvas();
    c.Brush()->SetColor(RGBToColor(grey, grey, grey));
    c.FillRect(0, 0, 190, 24);
    c.Brush()->SetStyle(bsClear);
    c.Font()->SetSize(11);
    c.Font()->SetColor(clBlack);
    c.TextOut(2, 3, text);
    written.push_back(bitmap.Image().convertToFormat(QImage::Format_RGB32));
  }
  // The grounds a pixel keeps must run from black up to some grey, without a gap.
  int kept = 0, moved = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 190; ++x) {
      bool movedBelow = false;
      for (int grey = 0; grey < 256; ++grey) {
        const QRgb now = written[grey].pixel(x, y);
        // The ground has the same value in all channels, so no channel may end up above it.
        ASSERT_LE(std::max({qRed(now), qGreen(now), qBlue(now)}), grey) << x << "," << y;
        const bool keeps = qRed(now) == grey && qGreen(now) == grey && qBlue(now) == grey;
        // Grounds are tried from black upwards. Once the text has changed one grey, it must change
        // each lighter one too: if 41 is changed, finding 42 kept is a failure.
        ASSERT_FALSE(keeps && movedBelow) << x << "," << y << " on grey " << grey;
        movedBelow = movedBelow || !keeps;
        // Black is left out of the count because black text can't alter it, and counting it would
        // make the check below pass by itself.
        kept += keeps && grey > 0;
        moved += !keeps;
      }
    }
  // Both kinds must occur, or the loop would have proved nothing; a text that was not drawn at all
  // would leave moved at 0.
  EXPECT_GT(kept, 0);
  EXPECT_GT(moved, 0);
}

TEST_F(CanvasTextTest, MeasuringIgnoresOrientation) {
  TCanvas &c = Canvas();
  const TSize flat = c.TextExtent("Hello");
  c.Font()->SetOrientation(450);
  EXPECT_EQ(c.TextExtent("Hello"), flat);
  c.Font()->SetStyle({fsBold});
  c.Font()->SetSize(24);
  EXPECT_GT(c.TextExtent("Hello").cx, flat.cx);
}

TEST_F(CanvasTextTest, TextOutPaintsTheBackgroundUnlessTheBrushIsClear) {
  TCanvas &c = Canvas();
  c.Brush()->SetStyle(bsSolid);
  c.Brush()->SetColor(clYellow);
  const TSize e = c.TextExtent("Hi");
  c.TextOut(10, 10, "Hi");
  // The background fills the measured extent exactly, so here the bounds are those of the box and
  // not of the ink.
  EXPECT_EQ(Touched(), TRect(10, 10, 10 + e.cx, 10 + e.cy));
  EXPECT_GT(CountOf(clYellow), e.cx * e.cy / 2);
}

TEST_F(CanvasTextTest, TextRectFollowsItsStyle) {
  TCanvas &c = Canvas();
  const TSize e = c.TextExtent("Wide text");
  TTextStyle style = c.TextStyle();

  // With right alignment the text ends at the rectangle's right edge, 100, although x is passed as
  // 0.
  style.Alignment = taRightJustify;
  c.TextRect(TRect(0, 10, 100, 40), 0, 10, "Wide text", style);
  TRect ink = Touched();
  EXPECT_LE(ink.Right, 100);
  EXPECT_GE(ink.Right, 100 - 2);
  EXPECT_GE(ink.Left, 100 - e.cx);

  Reset(120, 120);
  style.Alignment = taLeftJustify;
  style.Clipping = true;
  c.TextRect(TRect(0, 10, 20, 40), 5, 10, "Wide text", style);
  ink = Touched();
  EXPECT_GE(ink.Left, 5);
  EXPECT_LE(ink.Right, 20);

  Reset(120, 120);
  // With clipping off, the one-pixel rectangle no longer holds the text back, and the ink must run
  // well beyond it.
  style.Clipping = false;
  c.TextRect(TRect(5, 10, 6, 11), 5, 10, "Wide text", style);
  ink = Touched();
  EXPECT_GT(ink.Right, 5 + e.cx / 2);
  EXPECT_GT(ink.Bottom, 10 + e.cy / 2);

  Reset(120, 120);
  // An opaque style paints the brush behind the whole text, not just inside the one-pixel
  // rectangle.
  style.Opaque = true;
  c.Brush()->SetColor(clYellow);
  c.TextRect(TRect(5, 10, 6, 11), 5, 10, "Wide text", style);
  EXPECT_GT(CountOf(clYellow), e.cx * e.cy / 2);
}

TEST_F(CanvasTextTest, EndEllipsisShortensWhatDoesNotFit) {
  TCanvas &c = Canvas();
  TTextStyle style = c.TextStyle();
  style.EndEllipsis = true;
  // Clipping is off, so it must be the shortening itself that keeps the ink within 40 pixels.
  style.Clipping = false;
  c.TextRect(TRect(0, 0, 40, 30), 0, 0, "A rather long caption", style);
  EXPECT_LE(Touched().Right, 40);
}

// --- block transfers ---

TEST_F(CanvasTest, XorCopyTwiceRestoresTheTarget) {
  TBitmap source;
  source.SetSize(8, 8);
  source.Canvas()->Brush()->SetColor(clWhite);
  // Only the left half becomes white; the rest keeps the black of a new bitmap, which xor leaves
  // without effect.
  source.Canvas()->FillRect(0, 0, 4, 8);
  Canvas().Pen()->SetColor(clGreen);
  Canvas().Rectangle(0, 0, 24, 24);

  Canvas().SetCopyMode(cmSrcInvert);
  Canvas().CopyRect(TRect(2, 2, 10, 10), *source.Canvas(), TRect(0, 0, 8, 8));
  EXPECT_EQ(Pixel(3, 3), clYellow); // blue xor white
  EXPECT_EQ(Pixel(8, 3), clBlue);   // xor black changes nothing
  Canvas().CopyRect(TRect(2, 2, 10, 10), *source.Canvas(), TRect(0, 0, 8, 8));
  EXPECT_EQ(Pixel(3, 3), clBlue);
  EXPECT_EQ(Pixel(2, 2), clBlue);
  EXPECT_EQ(Pixel(0, 0), clGreen);
}

TEST_F(CanvasTest, CopyRectCopiesAndStretches) {
  TBitmap source;
  source.SetSize(2, 2);
  source.Canvas()->SetPixels(0, 0, clRed);
  source.Canvas()->SetPixels(1, 1, clGreen);
  // Each source pixel becomes a 2 x 2 block, so (1, 1) comes from source (0, 0) and (3, 3) from
  // source (1, 1).
  Canvas().CopyRect(TRect(0, 0, 4, 4), *source.Canvas(), TRect(0, 0, 2, 2));
  EXPECT_EQ(Pixel(1, 1), clRed);
  EXPECT_EQ(Pixel(3, 3), clGreen);
  EXPECT_EQ(Pixel(4, 4), clWhite);

  TCanvas unattached;
  EXPECT_THROW(Canvas().CopyRect(TRect(0, 0, 1, 1), unattached, TRect(0, 0, 1, 1)), Exception);
}

TEST_F(CanvasTest, AlphaBlendLaysDrawnPixelsOverAtTheGivenOpacity) {
  TBitmap layer;
  layer.SetSize(24, 24); // every pixel alpha 0
  layer.Canvas()->Pen()->SetColor(clRed);
  layer.Canvas()->Line(0, 5, 24, 5);
  Canvas().FillRect(0, 0, 24, 24);

  Canvas().AlphaBlend(TRect(0, 0, 24, 24), layer, TRect(0, 0, 24, 24), 155);
  const TColor blended = Pixel(10, 5);
  // At opacity 155 of 255, red over blue gives 155 red and 255 - 155 = 100 blue; the tolerance of
  // 2 is for rounding.
  EXPECT_NEAR(Red(blended), 155, 2);
  EXPECT_EQ(Green(blended), 0);
  EXPECT_NEAR(Blue(blended), 100, 2);
  // The layer's line covers 24 pixels. All others have alpha 0 and must leave the blue ground
  // exactly as it was.
  EXPECT_EQ(CountOf(clBlue), 24 * 24 - 24);
}

TEST_F(CanvasTest, DrawLeavesOutTheTransparentColour) {
  TBitmap image;
  image.SetSize(4, 4); // black
  image.Canvas()->SetPixels(1, 1, clGreen);
  image.SetTransparentColor(clBlack);
  image.SetTransparent(true);
  Canvas().Draw(10, 10, image);
  EXPECT_EQ(Pixel(11, 11), clGreen);
  // Of the 4 x 4 image only the green pixel is drawn, at 10 + 1 in both directions.
  EXPECT_EQ(Touched(), TRect(11, 11, 12, 12));

  image.SetTransparent(false);
  Canvas().Draw(10, 10, image);
  EXPECT_EQ(Touched(), TRect(10, 10, 14, 14));
  EXPECT_EQ(Pixel(10, 10), clBlack); // opaque, whatever the alpha of the pixel
}

TEST(Canvas, WithoutASurfaceDrawingFailsAndMeasuringWorks) {
  TCanvas c;
  EXPECT_GT(c.TextExtent("x").cy, 0);
  EXPECT_EQ(c.Width(), 0);
  try {
    c.Line(0, 0, 1, 1);
    // Reached if Line doesn't throw; without it the test would pass silently.
    FAIL() << "no error";
  } catch (const Exception &e) {
    EXPECT_EQ(e.Message(), "Canvas does not allow drawing");
  }
  EXPECT_EQ(c.Painter(), nullptr);
}

TEST(Canvas, AnEmptyBitmapDrawsNothing) {
  TBitmap empty;
  // Unlike a canvas without a surface, the canvas of an empty bitmap accepts drawing calls;
  // reading a pixel gives clNone because none exists.
  EXPECT_NO_THROW(empty.Canvas()->Rectangle(0, 0, 10, 10));
  EXPECT_EQ(empty.Canvas()->Pixels(0, 0), clNone);
}

} // namespace
} // namespace velloran
