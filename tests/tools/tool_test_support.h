// tests/core/tool_test_support.h
#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "chart/core/chart.h"
#include "chart/tools/chart_toolset.h"
#include "support/log_drawer.h"

namespace velloran::testing {

// A chart shown on the offscreen screen and painted once, so that the mapping and PlotRect are
// those of a real drawing pass. With no series the full extent is -1 .. 1 in both directions.
class TShownChart {
public:
  TChart Chart;

  TShownChart() {
    Chart.SetBounds(0, 0, 400, 300);
    Chart.show();
    if (!QTest::qWaitForWindowExposed(&Chart)) ADD_FAILURE() << "the chart was never shown";
    Paint();
  }

  // Paints now, as the toolkit does some time after an invalidation.
  void Paint() { Chart.repaint(); }

  QPoint Global(TPoint APoint) const { return Chart.mapToGlobal(QPoint(APoint.X, APoint.Y)); }

  // Mouse events as the user makes them: the pointer's screen position follows each event (the
  // pan tool's context-menu rule reads it). Moving the pointer may deliver a move of its own,
  // which is let through first.
  void Press(Qt::MouseButton AButton, TPoint APoint, Qt::KeyboardModifiers AModifiers = {}) {
    PointerTo(APoint);
    QTest::mousePress(&Chart, AButton, AModifiers, QPoint(APoint.X, APoint.Y));
  }
  void Move(TPoint APoint) {
    if (QTestPrivate::qtestMouseButtons == Qt::NoButton) {
      // QTest would only move the pointer, which delivers nothing when it is already there.
      QMouseEvent event(QEvent::MouseMove, QPointF(APoint.X, APoint.Y), QPointF(Global(APoint)),
                        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(&Chart, &event);
      return;
    }
    PointerTo(APoint);
    QTest::mouseMove(&Chart, QPoint(APoint.X, APoint.Y));
  }
  void Release(Qt::MouseButton AButton, TPoint APoint, Qt::KeyboardModifiers AModifiers = {}) {
    PointerTo(APoint);
    QTest::mouseRelease(&Chart, AButton, AModifiers, QPoint(APoint.X, APoint.Y));
  }
  // Whether the chart swallows a context-menu request from the mouse at APoint.
  bool ContextMenuSuppressed(TPoint APoint) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(APoint.X, APoint.Y), Global(APoint));
    QApplication::sendEvent(&Chart, &event);
    return event.isAccepted();
  }
  // Moves the pointer on the screen and delivers what is pending (the move that moving the
  // pointer sends, paints).
  void PointerTo(TPoint APoint) {
    QCursor::setPos(Global(APoint));
    QCoreApplication::processEvents();
  }

  // Press at AFrom, one move to ATo, release there; a paint after the move as the toolkit
  // would deliver it.
  void Drag(Qt::MouseButton AButton, TPoint AFrom, TPoint ATo,
            Qt::KeyboardModifiers AModifiers = {}) {
    Press(AButton, AFrom, AModifiers);
    Move(ATo);
    Paint();
    Release(AButton, ATo, AModifiers);
  }
};

// The tool at AIndex of the chart's built-in tool set: 0 zoom, 1 pan, 2 reticule.
template <typename T> T &BuiltinTool(TChart &AChart, int32_t AIndex) {
  auto &toolset = dynamic_cast<TChartToolset &>(*AChart.EffectiveToolset());
  return dynamic_cast<T &>(*toolset.Tools()[AIndex]);
}

// Counts the chart's change broadcasts (each one also asks for a repaint).
class TChangeCounter {
public:
  explicit TChangeCounter(TChart &AChart)
      : FListener(TNotifyHandler(this, &TChangeCounter::Count)) {
    AChart.Broadcaster()->Subscribe(&FListener);
  }
  int Changes = 0;

private:
  void Count(TObject *) { ++Changes; }
  TListener FListener;
};

// The shared log drawer, also logging what a tool's feedback sets beyond pens and brushes:
// the XOR mode, the transparency and the rectangle's corners.
class TToolLogDrawer : public TLogDrawer {
public:
  void SetXorMode(bool AValue) override {
    TLogDrawer::SetXorMode(AValue);
    Log.push_back(AValue ? "Xor on" : "Xor off");
  }
  void SetTransparency(TChartTransparency AValue) override {
    Log.push_back("Transparency " + std::to_string(AValue));
  }
  void Rectangle(const TRect &ARect) override {
    Rectangle(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
  }
  void Rectangle(int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) override {
    Log.push_back("Rectangle " + std::to_string(AX1) + ' ' + std::to_string(AY1) + ' ' +
                  std::to_string(AX2) + ' ' + std::to_string(AY2));
  }
};

} // namespace velloran::testing
