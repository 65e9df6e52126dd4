/*
 * Checks how pens, brushes and fonts report changes, copy themselves through Assign and start out.
 * A Listener bound with SetOnChange counts the calls and keeps the last sender. The table test
 * runs one small edit per row on new objects and compares that count with the row's number. Assign
 * is tested with the same listener on a pen, then by value alone on a brush and a font.
 */
#include "platform/graphics_object.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/brush.h"
#include "platform/font.h"
#include "platform/pen.h"

namespace velloran {
namespace {

// Counts the notifications of one object.
struct Listener {
  void Changed(TObject *ASender) {
    ++count;
    sender = ASender;
  }
  int count = 0;
  TObject *sender = nullptr;
};

// One row of the table. The function gets all three objects even though a row edits just one, so a
// single function type serves pens, brushes and fonts alike.
struct ChangeCase {
  const char *name;
  std::function<void(TPen &, TBrush &, TFont &)> change;
  int notifications; // of the object changed
};

TEST(GraphicsObject, EverySettingNotifiesWhenItChanges) {
  const ChangeCase cases[] = {
      {"pen colour", [](TPen &p, TBrush &, TFont &) { p.SetColor(clRed); }, 1},
      {"pen colour unchanged", [](TPen &p, TBrush &, TFont &) { p.SetColor(clBlack); }, 0},
      {"pen style", [](TPen &p, TBrush &, TFont &) { p.SetStyle(psDot); }, 1},
      {"pen width", [](TPen &p, TBrush &, TFont &) { p.SetWidth(3); }, 1},
      {"pen mode", [](TPen &p, TBrush &, TFont &) { p.SetMode(pmXor); }, 1},
      {"pen pattern",
       [](TPen &p, TBrush &, TFont &) {
         // The pen is still solid at this point, so a new pattern counts as a change even while
         // the style does not use it.
         p.SetPattern({3, 1});
       },
       1},
      {"pen end cap", [](TPen &p, TBrush &, TFont &) { p.SetEndCap(pecFlat); }, 1},
      {"pen join", [](TPen &p, TBrush &, TFont &) { p.SetJoinStyle(pjsMiter); }, 1},
      {"brush colour", [](TPen &, TBrush &b, TFont &) { b.SetColor(clRed); }, 1},
      {"brush colour unchanged", [](TPen &, TBrush &b, TFont &) { b.SetColor(clWhite); }, 0},
      {"brush style", [](TPen &, TBrush &b, TFont &) { b.SetStyle(bsClear); }, 1},
      {"brush pattern", [](TPen &, TBrush &b, TFont &) { b.SetPattern({1}); }, 1},
      {"font name", [](TPen &, TBrush &, TFont &f) { f.SetName("Serif"); }, 1},
      {"font size", [](TPen &, TBrush &, TFont &f) { f.SetSize(14); }, 1},
      {"font orientation", [](TPen &, TBrush &, TFont &f) { f.SetOrientation(900); }, 1},
      {"font style",
       [](TPen &, TBrush &, TFont &f) {
         f.SetStyle({fsBold, fsItalic});
       },
       1},
      {"font style unchanged", [](TPen &, TBrush &, TFont &f) { f.SetStyle({}); }, 0},
      {"font colour", [](TPen &, TBrush &, TFont &f) { f.SetColor(clBlue); }, 1},
      {"two changes in one update",
       [](TPen &p, TBrush &, TFont &) {
         // The colour goes from black to red and the width from 1 to 2, yet the row expects one
         // call for the whole bracket instead of two.
         p.BeginUpdate();
         p.SetColor(clRed);
         p.SetWidth(2);
         p.EndUpdate();
       },
       1},
      {"nested updates notify at the outermost end",
       [](TPen &, TBrush &, TFont &f) {
         // The depth runs 1, 2, 1, 0. The size changes at depth 2 and the colour at depth 1, after
         // the inner end. If the inner EndUpdate notified, the colour would bring a second call
         // and the count would be 2.
         f.BeginUpdate();
         f.BeginUpdate();
         f.SetSize(20);
         f.EndUpdate();
         f.SetColor(clRed);
         f.EndUpdate();
       },
       1},
      {"an update without changes",
       [](TPen &, TBrush &b, TFont &) {
         // A bracket is no change in itself, so closing it without an edit must stay silent.
         b.BeginUpdate();
         b.EndUpdate();
       },
       0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // New objects for each row keep the rows independent: on a pen left red by an earlier row,
    // setting red again would notify nobody.
    TPen pen;
    TBrush brush;
    TFont font;
    Listener l;
    // All three objects report to the same listener, so a stray call from an object that the row
    // did not touch would show in the count too.
    pen.SetOnChange(TNotifyEvent(&l, &Listener::Changed));
    brush.SetOnChange(TNotifyEvent(&l, &Listener::Changed));
    font.SetOnChange(TNotifyEvent(&l, &Listener::Changed));
    c.change(pen, brush, font);
    EXPECT_EQ(l.count, c.notifications);
  }
}

TEST(GraphicsObject, TheSenderIsTheObjectThatChanged) {
  TFont font;
  Listener l;
  font.SetOnChange(TNotifyEvent(&l, &Listener::Changed));
  // The size starts at 0, so 9 is a real change and the handler runs.
  font.SetSize(9);
  EXPECT_EQ(l.sender, &font);
}

TEST(GraphicsObject, AssignCopiesEverySettingWithOneNotification) {
  TPen pen;
  // Colour, style, width and mode all leave their defaults, so one that Assign forgot would show
  // in the copy as black, solid, 1 or copy mode.
  pen.SetColor(clRed);
  pen.SetStyle(psPattern);
  pen.SetWidth(4);
  pen.SetMode(pmXor);
  pen.SetPattern({5, 2});
  pen.SetEndCap(pecSquare);
  pen.SetJoinStyle(pjsBevel);
  TPen copy;
  Listener l;
  // The listener hangs on the target, so it counts what Assign causes there and not the setters
  // called on the source.
  copy.SetOnChange(TNotifyEvent(&l, &Listener::Changed));
  copy.Assign(pen);
  EXPECT_EQ(l.count, 1);
  EXPECT_EQ(copy.Color(), clRed);
  EXPECT_EQ(copy.Style(), psPattern);
  EXPECT_EQ(copy.Width(), 4);
  EXPECT_EQ(copy.Mode(), pmXor);
  // The outer parentheses keep the macro from taking the comma inside the braces as a separator of
  // its own arguments.
  EXPECT_EQ(copy.Pattern(), (TPenPattern{5, 2}));
  EXPECT_EQ(copy.EndCap(), pecSquare);
  EXPECT_EQ(copy.JoinStyle(), pjsBevel);
  copy.Assign(pen);
  EXPECT_EQ(l.count, 1); // nothing changed

  TBrush brush;
  brush.SetColor(clGreen);
  brush.SetStyle(bsCross);
  brush.SetPattern({7});
  TBrush brushCopy;
  brushCopy.Assign(brush);
  EXPECT_EQ(brushCopy.Color(), clGreen);
  EXPECT_EQ(brushCopy.Style(), bsCross);
  EXPECT_EQ(brushCopy.Pattern()[0], 7u);

  TFont font;
  font.SetName("Serif");
  font.SetSize(11);
  // The negative value must arrive in the copy as -450, not folded into a positive one.
  font.SetOrientation(-450);
  font.SetStyle({fsUnderline});
  font.SetColor(clMaroon);
  TFont fontCopy;
  fontCopy.Assign(font);
  EXPECT_EQ(fontCopy.Name(), "Serif");
  EXPECT_EQ(fontCopy.Size(), 11);
  EXPECT_EQ(fontCopy.Orientation(), -450);
  EXPECT_EQ(fontCopy.Style(), TFontStyles({fsUnderline}));
  EXPECT_EQ(fontCopy.Color(), clMaroon);
}

// The "unchanged" rows of the table rest on three of these values: the black pen, the white brush
// and the empty font style. Changing one of them here means changing its row there.
TEST(GraphicsObject, Defaults) {
  TPen pen;
  EXPECT_EQ(pen.Color(), clBlack);
  EXPECT_EQ(pen.Style(), psSolid);
  EXPECT_EQ(pen.Width(), 1);
  EXPECT_EQ(pen.Mode(), pmCopy);
  TBrush brush;
  EXPECT_EQ(brush.Color(), clWhite);
  EXPECT_EQ(brush.Style(), bsSolid);
  TFont font;
  EXPECT_EQ(font.Name(), "default");
  EXPECT_EQ(font.Size(), 0);
  EXPECT_EQ(font.Orientation(), 0);
  EXPECT_TRUE(font.Style().Empty());
  EXPECT_EQ(font.Color(), clDefault);
}

} // namespace
} // namespace velloran
