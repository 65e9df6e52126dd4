#include "app/window/main_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/core/chart.h"
#include "chart/data/listener.h"
#include "chart/element/chart_title.h"
#include "chart/series/line_series.h"
#include "chart/transform/axis_transformations.h"
#include "chart/transform/logarithm_transform.h"
#include "platform/strings.h"

namespace velloran {
namespace {

QRect Geometry(const QWidget *AWidget) { return AWidget->geometry(); }

TEST(MainWindow, IsBuiltAsItsDescriptionSays) {
  TfrmMain window;
  EXPECT_EQ(window.windowTitle().toStdString(), "Velloran");
  EXPECT_EQ(window.geometry(), QRect(366, 162, 617, 405));

  EXPECT_EQ(window.btnClose->text().toStdString(), "Close");
  EXPECT_EQ(Geometry(window.btnClose), QRect(216, 13, 75, 25));
  EXPECT_EQ(window.btnLoadData->text().toStdString(), "Load Data");
  EXPECT_EQ(Geometry(window.btnLoadData), QRect(15, 13, 91, 25));
  EXPECT_EQ(window.cbLog->text().toStdString(), "Log10");
  EXPECT_EQ(window.cbLog->pos(), QPoint(131, 15));
  EXPECT_GE(window.cbLog->width(), 52);
  EXPECT_FALSE(window.cbLog->isChecked());
  EXPECT_EQ(Geometry(window.chMain), QRect(0, 56, 617, 349));

  // The children in the order of the description, and the tab order 0, (chart), 2, 3.
  const QObjectList &children = window.children();
  const std::vector<QObject *> controls{window.btnClose, window.chMain, window.cbLog,
                                        window.btnLoadData};
  std::vector<QObject *> widgets;
  for (QObject *child : children)
    if (child->isWidgetType()) widgets.push_back(child);
  EXPECT_EQ(widgets, controls);
  EXPECT_EQ(window.btnClose->nextInFocusChain(), window.chMain);
  EXPECT_EQ(window.chMain->nextInFocusChain(), window.cbLog);
  EXPECT_EQ(window.cbLog->nextInFocusChain(), window.btnLoadData);

  EXPECT_FALSE(window.AxisTransformLog->Enabled());
  EXPECT_EQ(window.AxisTransformLog->Base(), 10);
  EXPECT_EQ(window.AxisTransformLog->Transformations(), window.AxisTransform);
}

TEST(MainWindow, SetsUpTheChart) {
  TfrmMain window;
  TChart &chart = *window.chMain;
  ASSERT_EQ(chart.AxisList().Count(), 2);
  const TChartAxis &left = *chart.AxisList()[0];
  const TChartAxis &bottom = *chart.AxisList()[1];
  EXPECT_EQ(left.Alignment(), calLeft);
  EXPECT_EQ(left.Minors().Count(), 0);
  EXPECT_EQ(left.Title().LabelFont().Orientation(), 900);
  EXPECT_EQ(left.Transformations(), window.AxisTransform);
  EXPECT_EQ(bottom.Alignment(), calBottom);
  EXPECT_EQ(bottom.Minors().Count(), 0);
  EXPECT_EQ(bottom.Transformations(), nullptr);

  EXPECT_EQ(chart.Title().Text().Count(), 1);
  EXPECT_EQ(chart.Title().Text().Strings(0), "Morvane");
  EXPECT_EQ(chart.Title().Brush().Color(), clBtnFace);
  EXPECT_EQ(chart.Title().Font().Color(), clBlue);
  EXPECT_FALSE(chart.Title().Visible());
  EXPECT_EQ(chart.Foot().Text().Count(), 0);
  EXPECT_EQ(chart.Foot().Brush().Color(), clBtnFace);
  EXPECT_EQ(chart.Foot().Font().Color(), clBlue);
  EXPECT_FALSE(chart.Foot().Visible());

  ASSERT_EQ(chart.Series().Count(), 1);
  EXPECT_EQ(chart.Series()[0], window.sLine);
  EXPECT_EQ(window.sLine->AxisIndexX(), -1);
  EXPECT_EQ(window.sLine->AxisIndexY(), -1);
  EXPECT_EQ(window.sLine->ListSource()->Count(), 0);
}

struct TBroadcastCounter {
  int FCount = 0;
  void Changed(TObject *) { ++FCount; }
};

TEST(MainWindow, Log10SwitchesTheTransformOnceForEveryClick) {
  TfrmMain window;
  TBroadcastCounter counter;
  TListener listener(TNotifyHandler(&counter, &TBroadcastCounter::Changed));
  window.AxisTransform->Broadcaster()->Subscribe(&listener);
  window.cbLog->click();
  EXPECT_TRUE(window.AxisTransformLog->Enabled());
  window.cbLog->click();
  EXPECT_FALSE(window.AxisTransformLog->Enabled());
  EXPECT_EQ(counter.FCount, 2);
}

TEST(MainWindow, Log10LeavesTheZoomWhileNewDataKeepIt) {
  TfrmMain window;
  TChart &chart = *window.chMain;
  chart.SetViewExtent({{0, 0}, {1, 1}});
  window.sLine->ListSource()->Add(5, 7);
  EXPECT_TRUE(chart.Zoomed()) << "new points keep the zoomed view";
  window.cbLog->click();
  EXPECT_FALSE(chart.Zoomed());
}

TEST(MainWindow, TheChartKeepsItsHeightAlongTheBottom) {
  TfrmMain window;
  window.show(); // a hidden window gets its resize events only when it is shown
  window.resize(800, 500);
  EXPECT_EQ(Geometry(window.chMain), QRect(0, 151, 800, 349));
  EXPECT_EQ(Geometry(window.btnClose), QRect(216, 13, 75, 25));
}

} // namespace
} // namespace velloran
