/*
 * Checks how pens, copy modes and colours are turned into their Qt counterparts. MakeQPen works
 * from the settings the pen has at the time of the call, so a later change needs a new QPen.
 */
#include "platform/qt_mappings.h"

#include <gtest/gtest.h>

#include "platform/exception.h"

namespace velloran {
namespace {

TEST(MakeQPen, OnePixelPensAreCosmeticWithFlatEnds) {
  TPen pen;
  pen.SetEndCap(pecRound);
  pen.SetJoinStyle(pjsBevel);
  const QPen thin = MakeQPen(pen);
  EXPECT_TRUE(thin.isCosmetic());
  // The round end that was asked for gives way to a flat one at width 1. The TPen keeps its
  // setting, which shows again at width 3.
  EXPECT_EQ(thin.capStyle(), Qt::FlatCap);

  pen.SetWidth(3);
  const QPen wide = MakeQPen(pen);
  EXPECT_FALSE(wide.isCosmetic());
  EXPECT_EQ(wide.width(), 3);
  EXPECT_EQ(wide.capStyle(), Qt::RoundCap);
  EXPECT_EQ(wide.joinStyle(), Qt::BevelJoin);
}

TEST(MakeQPen, PatternsComeInPenWidthsAndInDashGapPairs) {
  struct Case {
    const char *name;
    TPenPattern pattern;
    int32_t width;
    Qt::PenStyle style;
    QList<qreal> dashes;
  };
  // Qt measures dashes in pen widths, so 4 and 2 at width 2 become 4 / 2 = 2 and 2 / 2 = 1. It
  // also wants dash and gap in pairs, so three lengths are written twice to make six.
  const Case cases[] = {
      {"pairs as given", {4, 2}, 1, Qt::CustomDashLine, {4, 2}},
      {"an odd count repeats", {3, 1, 2}, 1, Qt::CustomDashLine, {3, 1, 2, 3, 1, 2}},
      {"lengths in pen widths", {4, 2}, 2, Qt::CustomDashLine, {2, 1}},
      {"a zero length counts as one pixel", {0, 2}, 1, Qt::CustomDashLine, {1, 2}},
      {"no pattern draws solid", {}, 1, Qt::SolidLine, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TPen pen;
    pen.SetStyle(psPattern);
    pen.SetWidth(c.width);
    pen.SetPattern(c.pattern);
    const QPen q = MakeQPen(pen);
    EXPECT_EQ(q.style(), c.style);
    // For the solid pen only the style matters, so its dash list is not compared.
    if (c.style == Qt::CustomDashLine) {
      EXPECT_EQ(q.dashPattern(), c.dashes);
    }
  }
}

TEST(CopyModeComposition, AnUnknownModeFails) {
  EXPECT_EQ(CopyModeComposition(cmSrcCopy), QPainter::CompositionMode_Source);
  EXPECT_THROW(CopyModeComposition(0x12345678), Exception);
}

TEST(ToQColor, TheDefaultColourStandsForTheGivenOne) {
  // The second colour counts only when the first is clDefault, so the next line gives blue in
  // spite of clRed.
  EXPECT_EQ(ToQColor(clDefault, clRed), QColor(255, 0, 0));
  EXPECT_EQ(ToQColor(clBlue, clRed), QColor(0, 0, 255));
}

} // namespace
} // namespace velloran
