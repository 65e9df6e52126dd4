/*
 * Checks that a mark style and its format text follow each other. Setting a style brings its text,
 * and setting a text looks up the style by exact match, falling back to smsCustom. Two styles can
 * share one text, so the result depends on which of the two was set.
 */
#include "chart/data/mark_formats.h"

#include <gtest/gtest.h>

#include "platform/exception.h"

namespace velloran {
namespace {

struct StyleOfFormatCase {
  const char *format;
  TSeriesMarksStyle style;
};

TEST(StyleOfFormat, TakesTheHighestStyleWithThatText) {
  // The last two rows differ from the smsValue text only by a capital G or a trailing space, which
  // is enough to make them custom.
  const StyleOfFormatCase cases[] = {
      {"", smsNone},
      {"%0:.9g", smsValue},
      {"%1:.2f%%", smsPercent},
      {"%2:s", smsLegend}, // not smsLabel
      {"%2:s %1:.2f%%", smsLabelPercent},
      {"%2:s %0:.9g", smsLabelValue},
      {"%1:.2f%% of %3:g", smsLabelPercentTotal}, // not smsPercentTotal
      {"%4:.9g", smsXValue},
      {"%0:.9G", smsCustom},
      {"%0:.9g ", smsCustom},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(StyleOfFormat(c.format), c.style);
  }
}

TEST(MarkStyleFormat, StyleBringsItsFormatAndCustomKeepsIt) {
  TMarkStyleFormat m(smsValue);
  EXPECT_EQ(m.Format(), "%0:.9g");
  EXPECT_FALSE(m.SetStyle(smsValue));
  EXPECT_TRUE(m.SetStyle(smsLabel)); // the style is kept, though its text also names smsLegend
  EXPECT_EQ(m.Style(), smsLabel);
  EXPECT_EQ(m.Format(), "%2:s");
  // Custom has no text of its own, so the "%2:s" of the previous style stays.
  EXPECT_TRUE(m.SetStyle(smsCustom));
  EXPECT_EQ(m.Format(), "%2:s");
  EXPECT_TRUE(m.SetStyle(smsNone));
  EXPECT_EQ(m.Format(), "");
}

TEST(MarkStyleFormat, FormatBringsItsStyle) {
  TMarkStyleFormat m(smsValue);
  EXPECT_TRUE(m.SetFormat("%2:s"));
  EXPECT_EQ(m.Style(), smsLegend);
  EXPECT_TRUE(m.SetStyle(smsCustom));
  EXPECT_EQ(m.Format(), "%2:s");
  // False means that nothing changed; a new search would have turned the style back to smsLegend.
  EXPECT_FALSE(m.SetFormat("%2:s"));
  EXPECT_EQ(m.Style(), smsCustom); // an unchanged format does not search again
  EXPECT_TRUE(m.SetFormat("x = %4:.3f"));
  EXPECT_EQ(m.Style(), smsCustom);
  EXPECT_TRUE(m.SetFormat(""));
  EXPECT_EQ(m.Style(), smsNone);
}

TEST(MarkStyleFormat, RefusesAFormatThatCannotFormatTheMarkArguments) {
  TMarkStyleFormat m(smsValue);
  EXPECT_THROW(m.SetFormat("%2:d"), EConvertError); // argument 2 is a text
  EXPECT_THROW(m.SetFormat("%5:g"), EConvertError); // there are five arguments
  // The check comes before anything is stored, so both throws leave the old pair intact.
  EXPECT_EQ(m.Format(), "%0:.9g");
  EXPECT_EQ(m.Style(), smsValue);
}

} // namespace
} // namespace velloran
