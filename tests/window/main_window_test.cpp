/*
 * Drives a real main window through clicks, drops, resizes and file loads, and compares the
 * widgets, the series' points and the painted pixels with what they must be. Most tests build
 * their own window and reach into its public controls; listeners on the broadcasters record what
 * happens during a click or a load. Tests that read files by relative name run in a fixture that
 * makes a temporary folder the current one before the body and leaves it afterwards. Picture tests
 * draw the same view twice, by a short way and by the full way, and demand equal pixels. The two
 * tests on ten million points need a prepared file and are skipped without it.
 */
#include "app/window/main_window.h"

#include <fstream>
#include <gtest/gtest.h>
#include <vector>

#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cmath>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "app/loader/data_file_loader.h"
#include "bench/walk_files.h"
#include "chart/axis/chart_axis.h"
#include "chart/axis/chart_axis_list.h"
#include "chart/core/chart.h"
#include "chart/data/list_source.h"
#include "chart/data/listener.h"
#include "chart/draw/canvas_drawer.h"
#include "chart/element/chart_title.h"
#include "chart/legend/chart_legend.h"
#include "chart/series/line_series.h"
#include "chart/transform/axis_transformations.h"
#include "chart/transform/logarithm_transform.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/exception.h"
#include "platform/strings.h"
#include "tests/support/degenerate_log10_views.h"

namespace velloran {
namespace {

QRect Geometry(const QWidget *AWidget) { return AWidget->geometry(); }

// The resident memory of the process in bytes, from /proc.
double ResidentBytes() {
  std::FILE *f = std::fopen("/proc/self/statm", "r");
  long pages = 0, resident = 0;
  if (f != nullptr) {
    // The second number of statm is the resident size in pages, so the first is read just to get
    // past it. A file that cannot be opened or parsed leaves 0 as the result.
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  // Pages become bytes here: 2560 resident pages of 4096 bytes give 10485760.
  return double(resident) * 4096;
}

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
  // The text sets how wide the check box must be, and that depends on the font, so the width has a
  // lower bound where the buttons have exact rectangles.
  EXPECT_GE(window.cbLog->width(), 52);
  EXPECT_FALSE(window.cbLog->isChecked());
  EXPECT_EQ(Geometry(window.chMain), QRect(0, 56, 617, 349));

  // The children in the order of the description, and the tab order 0, (chart), 2, 3.
  const QObjectList &children = window.children();
  const std::vector<QObject *> controls{window.btnClose, window.chMain, window.cbLog,
                                        window.btnLoadData};
  std::vector<QObject *> widgets;
  // A QObject's children can include objects that are not widgets, such as the transformations or
  // the list source, so these are filtered out before the order is compared.
  for (QObject *child : children)
    if (child->isWidgetType()) widgets.push_back(child);
  EXPECT_EQ(widgets, controls);
  // The focus chain is followed link by link from the Close button. The chart sits in it between
  // Close and Log10, although it has no number in the tab order.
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
  // Fatal, because the two references below index the list and would be invalid with fewer axes.
  ASSERT_EQ(chart.AxisList().Count(), 2);
  const TChartAxis &left = *chart.AxisList()[0];
  const TChartAxis &bottom = *chart.AxisList()[1];
  EXPECT_EQ(left.Alignment(), calLeft);
  EXPECT_EQ(left.Minors().Count(), 0);
  EXPECT_EQ(left.Title().LabelFont().Orientation(), 900);
  // The left axis names the chain that holds the logarithm and the bottom axis names none, so the
  // Log10 box can change the vertical mapping alone.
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

// Counts notifications. A listener keeps a handler bound to the counter's address, so declare the
// counter before the listener; it is then destroyed after it.
struct TBroadcastCounter {
  int FCount = 0;
  void Changed(TObject *) { ++FCount; }
};

// Two clicks must give exactly two broadcasts, one for switching on and one for switching off. A
// count of 4 would mean that a click notifies twice, and the chart would be invalidated more often
// than needed.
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
  // The point (5, 7) lies outside the view 0 .. 1, so a chart that refitted itself to new data
  // would lose the zoom here. The click below must lose it.
  window.sLine->ListSource()->Add(5, 7);
  EXPECT_TRUE(chart.Zoomed()) << "new points keep the zoomed view";
  window.cbLog->click();
  EXPECT_FALSE(chart.Zoomed());
}

TEST(MainWindow, HugeAndInfiniteValuesPaintWithAndWithoutLog10) {
  // An error of a paint would fail the test (the test program's error hook) once reported.
  TfrmMain window;
  window.show();
  // 1e308 is close to the largest double, about 1.8e308, so sums and spans built from it can
  // overflow to infinity; the next point is infinite from the start.
  window.sLine->ListSource()->Add(1e308, 0);
  window.sLine->ListSource()->Add(INFINITY, 1);
  // The click ends each pass, so the three paints run with Log10 off, on and off again. The last
  // paint also covers the way back from the logarithm.
  for (int i = 0; i < 3; ++i) {
    window.chMain->repaint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.sLine->Active());
    window.cbLog->click();
  }
}

// AAt: where the chart lands in the image (a painter moved by the platform).
// Drawing the crowded marks through the shortcuts must give the very picture of drawing each
// one in full.
QImage PaintDegenerateView(const TDegenerateLog10View &AView, bool AShortcuts, QPoint AAt) {
  TfrmMain window;
  ShowDegenerateLog10View(window, AView.View);
  // The image grows by the offset so that the whole chart still fits: 712 x 825 at (7, 5) needs
  // 719 x 830.
  QImage image(window.chMain->size() + QSize(AAt.x(), AAt.y()), QImage::Format_RGB32);
  // A new QImage holds undefined pixels. Without the fill, the margin left and above a shifted
  // chart could differ between two images whose charts are equal.
  image.fill(Qt::gray);
  window.chMain->render(&image, AAt); // the first paint measures every label
  // Both switches are set after the first paint, so that the second one meets labels already
  // measured. With AShortcuts false, text is laid out again and repeated lines are drawn.
  window.chMain->Canvas()->SetRelayoutText(!AShortcuts);
  auto *drawer = dynamic_cast<TCanvasDrawer *>(window.chMain->Drawer().get());
  // Not an ASSERT, since GoogleTest's fatal checks return without a value and this function
  // returns an image. Hence the separate null check below.
  EXPECT_NE(drawer, nullptr);
  if (drawer != nullptr) drawer->SetDrawRepeatedLines(!AShortcuts);
  window.chMain->render(&image, AAt);
  // Guards the test itself: the views marked as crowded must really produce the flood of marks,
  // and the ordinary zoom must not. Otherwise the pictures could agree without the shortcuts
  // having been put to work.
  EXPECT_EQ(window.chMain->LeftAxis()->MarkValues().size() >= 9999, AView.Crowded);
  return image;
}

TEST(MainWindow, DegenerateLog10ViewsPaintTheSamePictureThroughTheShortcuts) {
  for (const TDegenerateLog10View &view : kDegenerateLog10Views)
    for (const QPoint at : {QPoint(0, 0), QPoint(7, 5)}) {
      // Four views at two offsets make eight pairs of pictures, so the trace names the pair that
      // failed.
      SCOPED_TRACE(testing::Message() << view.Name << " at " << at.x() << "," << at.y());
      const QImage shortcuts = PaintDegenerateView(view, true, at);
      const QImage everything = PaintDegenerateView(view, false, at);
      ASSERT_EQ(shortcuts.size(), everything.size());
      EXPECT_TRUE(shortcuts == everything);
    }
}

TEST(MainWindow, TheChartKeepsItsHeightAlongTheBottom) {
  TfrmMain window;
  window.show(); // a hidden window gets its resize events only when it is shown
  window.resize(800, 500);
  // The chart sticks to the bottom edge and takes the full width: 500 - 349 = 151 for its top. The
  // buttons stay where they were.
  EXPECT_EQ(Geometry(window.chMain), QRect(0, 151, 800, 349));
  EXPECT_EQ(Geometry(window.btnClose), QRect(216, 13, 75, 25));
}

// The shape of the application's cursor at every change of the series' points.
// Runs the test in a fresh current folder and goes back afterwards.
class MainWindowInFolder : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    FPrevious = QDir::currentPath();
    // From here on a bare name such as data.dat means a file in the temporary folder, for the test
    // and for the window alike.
    ASSERT_TRUE(QDir::setCurrent(FDir.path()));
  }
  // Runs before FDir is destroyed, so the process has left the folder by the time QTemporaryDir
  // removes it.
  void TearDown() override { QDir::setCurrent(FPrevious); }

  QTemporaryDir FDir;
  QString FPrevious;
};

// Records the override cursor at the moment of each notification, which a check after the load
// could not see. -1 stands for no override cursor.
struct TCursorAtEachPoint {
  std::vector<int> FShapes;
  void Changed(TObject *) {
    const QCursor *cursor = QGuiApplication::overrideCursor();
    FShapes.push_back(cursor ? cursor->shape() : -1);
  }
};

TEST_F(MainWindowInFolder, LoadDataShowsTheWaitCursorUntilItEnds) {
  TfrmMain window;
  TCursorAtEachPoint cursors;
  TListener listener(TNotifyHandler(&cursors, &TCursorAtEachPoint::Changed));
  window.sLine->ListSource()->Broadcaster()->Subscribe(&listener);

  // The temporary stream closes at the end of the statement, so the file is complete before the
  // load opens it.
  std::ofstream("data.dat") << "1 2\n3 4\n";
  window.btnLoadDataClick(window.btnLoadData);
  // Two points were added, so two notifications came, and the wait cursor was up at both.
  EXPECT_EQ(cursors.FShapes, std::vector<int>(2, Qt::WaitCursor));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // Errors leave through the same door; the points before them stay.
  std::ofstream("data.dat") << "5 6\nx\n";
  EXPECT_THROW(window.btnLoadDataClick(window.btnLoadData), EInOutError);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  QDir::current().remove("data.dat");
  EXPECT_THROW(window.btnLoadDataClick(window.btnLoadData), EInOutError);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // The good load gave two points and the broken file one before its bad line; the missing file
  // added none, so 2 + 1 + 0 = 3.
  EXPECT_EQ(window.sLine->ListSource()->Count(), 3);

  // A cursor that someone else set before comes back too.
  QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
  // data.dat is still missing, so this load fails too. Qt stacks override cursors, and the load
  // has to pop its own and leave the cross beneath it.
  EXPECT_THROW(window.btnLoadDataClick(window.btnLoadData), EInOutError);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
  // Pops the test's own cursor; the stack belongs to the application and would carry over into
  // later tests.
  QGuiApplication::restoreOverrideCursor();
}

TEST_F(MainWindowInFolder, CloseWorksWhileALoadWaitsForASilentWriter) {
  ASSERT_EQ(mkfifo("data.dat", 0600), 0);
  // Opening a FIFO for writing blocks until it has a reader. This non-blocking read end opens at
  // once and lets the writer thread through; without it the wait for opened below would never end.
  const int reader = ::open("data.dat", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::promise<void> opened;
  std::promise<void> done;
  std::thread writer([&] {
    const int fifo = ::open("data.dat", O_WRONLY);
    opened.set_value();
    // One complete pair is sent and the write end then stays open, so the loading side sees
    // neither more data nor an end of file until done is set.
    if (fifo >= 0 && ::write(fifo, "1 2\n", 4) == 4) done.get_future().wait(); // then silence
    ::close(fifo);
  });
  opened.get_future().wait();

  TfrmMain window;
  window.show();
  bool sawProgress = false;
  bool chartFrozen = false;
  qint64 secondLoadMs = -1;
  // Both timers fire from inside the load started further down, so they run only if the load keeps
  // processing events. This one tries a nested load at 1200 ms; the next looks at the window and
  // clicks Close at 1500 ms.
  QTimer::singleShot(1200, [&] { // as a file dropped on the window would
    QElapsedTimer second;
    second.start();
    window.btnLoadDataClick(window.btnLoadData);
    secondLoadMs = second.elapsed();
  });
  QTimer::singleShot(1500, [&] {
    const auto *bar = window.findChild<QProgressBar *>();
    sawProgress = bar != nullptr && bar->isVisible();
    chartFrozen = !window.chMain->updatesEnabled() && !window.btnLoadData->isEnabled();
    window.btnClose->click();
  });
  QElapsedTimer took;
  took.start();
  window.btnLoadDataClick(window.btnLoadData); // returns once Close has abandoned the load
  EXPECT_LT(took.elapsed(), 10000);
  // Must come before the join: the writer is waiting for it, and joining first would hang the
  // test.
  done.set_value();
  writer.join();
  ::close(reader);
  EXPECT_TRUE(sawProgress);
  EXPECT_TRUE(chartFrozen);
  // The initial -1 would still be there had the timer never run, so this separates a quick refusal
  // from no attempt.
  EXPECT_GE(secondLoadMs, 0);
  EXPECT_LT(secondLoadMs, 100) << "a second load started inside the first";
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.sLine->ListSource()->Count(), 1); // read before the silence, and kept
  EXPECT_TRUE(window.chMain->updatesEnabled());
  EXPECT_TRUE(window.btnLoadData->isEnabled());
}

TEST_F(MainWindowInFolder, TheErrorDialogSaysWhereTheLoadFailed) {
  TfrmMain window;
  std::ofstream("data.dat") << "1 2\n3 4\n# time [s]\n";
  try {
    window.btnLoadDataClick(window.btnLoadData);
    ADD_FAILURE() << "loaded";
  } catch (const EInOutError &e) {
    EXPECT_EQ(
        e.Message(),
        "data.dat, line 3: Invalid input: \"# time [s]\" is not a number (2 pairs read before it)");
  }
}

// Prints, and does not judge, how long the shown window takes to repaint ten million points
// (and a hundred million, when that file was written) after what a user does most with them. The
// files are the peer benchmark's random walks; without them the test is skipped.
TEST(MainWindow, RepaintTimesAtTenMillionPoints) {
  const std::string first = WalkFile(10'000'000);
  if (!std::filesystem::exists(first)) GTEST_SKIP() << "no " << first;
  for (const int64_t count : {10'000'000, 100'000'000}) {
    const std::string file = WalkFile(count);
    if (!std::filesystem::exists(file)) continue;
    // Each size gets a window of its own, so the second measurement does not include points of the
    // first.
    TfrmMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const double before = ResidentBytes();
    LoadDataFile(file, *window.sLine->ListSource());
    const double loaded = ResidentBytes();
    TChart &chart = *window.chMain;
    // repaint() paints before it returns, whereas update() would merely queue the work and the
    // timer would measure nothing. 2500000 ns come out as 2.5 ms.
    const auto repaintMs = [&chart] {
      QElapsedTimer timer;
      timer.start();
      chart.repaint();
      return timer.nsecsElapsed() / 1e6;
    };
    // An untimed first paint, so that the figures below leave out its one-off work; the memory
    // read after it shows what painting adds to the loaded points.
    repaintMs();
    const double painted = ResidentBytes();
    const double points = window.sLine->Count();
    std::printf("%lld points, resident per point: %.1f bytes after loading, %.1f bytes after a "
                "paint\n",
                static_cast<long long>(count), (loaded - before) / points,
                (painted - before) / points);
    const TDoubleRect full = chart.ViewExtent();
    // An eighth is cut from each side, which leaves three quarters of each span: 0 .. 80 becomes
    // 10 .. 70.
    const double w = (full.B.X - full.A.X) / 8, h = (full.B.Y - full.A.Y) / 8;
    chart.SetViewExtent({{full.A.X + w, full.A.Y + h}, {full.B.X - w, full.B.Y - h}});
    const double zoomFrame = repaintMs();
    chart.ResetZoom(true);
    const double restore = repaintMs();
    window.cbLog->click();
    const double logOn = repaintMs();
    window.cbLog->click();
    const double logOff = repaintMs();
    std::printf("repaint at %lld points: zoom animation frame %.1f ms, restore %.1f ms, "
                "Log10 on %.1f ms, Log10 off %.1f ms\n",
                static_cast<long long>(count), zoomFrame, restore, logOn, logOff);
    EXPECT_FALSE(chart.Zoomed());
  }
}

// The window's chart of ten million points, as the series draws it from its summary and as Qt's
// aliased polyline through the pixel of every point draws it: the same pixels in the full view,
// in a panned view and with "Log10". Skipped without the random walk.
TEST(MainWindow, TenMillionPointsDrawEveryPointsPixel) {
  const std::string file = WalkFile(10'000'000);
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no " << file;
  TfrmMain window;
  LoadDataFile(file, *window.sLine->ListSource());
  TChart &chart = *window.chMain;
  TBitmap bitmap;
  bitmap.SetSize(chart.ClientRect().Width(), chart.ClientRect().Height());
  const auto drawer = std::make_shared<TCanvasDrawer>(*bitmap.Canvas());
  // Returns a copy of the pixels, since the next call draws over the same bitmap.
  const auto picture = [&](bool AEverySegment) {
    window.sLine->SetDrawsEverySegment(AEverySegment);
    chart.Draw(*drawer, chart.ClientRect());
    bitmap.BeginUpdate();
    std::vector<uint32_t> words(bitmap.Data(), bitmap.Data() + bitmap.Width() * bitmap.Height());
    bitmap.EndUpdate();
    return words;
  };
  // A first pass fixes the extents, so that the view read next is that of the loaded data.
  chart.Draw(*drawer, chart.ClientRect());
  const TDoubleRect full = chart.ViewExtent();
  // The panned view moves right by a tenth of the span: 0 .. 100 becomes 10 .. 110, so its right
  // end lies beyond the data.
  const double shift = (full.B.X - full.A.X) / 10;
  const struct {
    const char *name;
    TDoubleRect view;
    bool log10;
  } views[] = {
      {"full view", full, false},
      {"panned", {{full.A.X + shift, full.A.Y}, {full.B.X + shift, full.B.Y}}, false},
      {"Log10", full, true},
  };
  for (const auto &v : views) {
    SCOPED_TRACE(v.name);
    // Log10 has to be set before the view, because a click on it drops the zoom. It is clicked
    // only when its state differs from the wanted one.
    if (window.cbLog->isChecked() != v.log10) window.cbLog->click();
    chart.SetViewExtent(v.view);
    const std::vector<uint32_t> summary = picture(false);
    // Asked between the two pictures, while it still tells of the first. Without it the comparison
    // would also hold if both had been drawn segment by segment.
    EXPECT_EQ(window.sLine->LastLineRoad(), lrColumnExtremes);
    EXPECT_TRUE(summary == picture(true));
  }
}

class MainWindowFiles : public MainWindowInFolder {
protected:
  static void Write(const QString &APath, const std::string &ABytes) {
    // Binary mode writes the bytes as given, with no translation of line ends.
    std::ofstream(APath.toStdString(), std::ios::binary) << ABytes;
  }
  static std::vector<TDoublePoint> Points(TLineSeries &ASeries) {
    std::vector<TDoublePoint> points;
    const TListChartSource &source = *ASeries.ListSource();
    for (int32_t i = 0; i < source.Count(); ++i)
      points.push_back({source.GetItem(i)->X, source.GetItem(i)->Y});
    return points;
  }
};

TEST_F(MainWindowFiles, LoadDataReadsTheNamedFileFromTheStartFolder) {
  // A decoy: if the window ignored the name it is given, the point (1, 2) would turn up in the
  // result.
  Write("data.dat", "1 2\n");
  QDir().mkdir("sub");
  Write("sub/mine.txt", "5 6\n7 8\n");
  TfrmMain window;
  EXPECT_EQ(window.windowTitle(), "Velloran");
  window.SetDataFileName("sub/mine.txt");
  EXPECT_EQ(window.windowTitle(), "mine.txt - Velloran");
  // Named relative to the folder at start, it stays that file when the folder changes.
  ASSERT_TRUE(QDir::setCurrent(FDir.filePath("sub")));
  // Resolved against the folder that is current now, sub/mine.txt would mean sub/sub/mine.txt,
  // which does not exist. The load works only if the path was fixed when the name was set.
  window.btnLoadDataClick(window.btnLoadData);
  EXPECT_EQ(Points(*window.sLine), (std::vector<TDoublePoint>{{5, 6}, {7, 8}}));
}

// A drop as the platform delivers one: an enter that the window must accept, then the drop.
bool Drop(TfrmMain &AWindow, const QList<QUrl> &AUrls) {
  // The events keep a pointer to the data, so it has to outlive both of them.
  QMimeData data;
  data.setUrls(AUrls);
  QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&AWindow, &enter);
  // A refused enter ends the drag, so no drop is sent; the result is true only when both events
  // are accepted.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&AWindow, &drop);
  return drop.isAccepted();
}

TEST_F(MainWindowFiles, ADroppedFileLoadsAsLoadDataDoes) {
  Write("dropped.dat", "1 2\n3 4\n");
  TfrmMain window;
  window.show();
  EXPECT_FALSE(Drop(window, {QUrl("https://example.org/data.dat")})) << "not a local file";
  EXPECT_FALSE(Drop(window, {QUrl::fromLocalFile(FDir.filePath("dropped.dat")),
                             QUrl::fromLocalFile(FDir.filePath("dropped.dat"))}))
      << "one file at a time";
  EXPECT_TRUE(Points(*window.sLine).empty());

  ASSERT_TRUE(Drop(window, {QUrl::fromLocalFile(FDir.filePath("dropped.dat"))}));
  EXPECT_EQ(Points(*window.sLine), (std::vector<TDoublePoint>{{1, 2}, {3, 4}}));
  EXPECT_EQ(window.windowTitle(), "dropped.dat - Velloran");
  window.btnLoadDataClick(window.btnLoadData);
  EXPECT_EQ(window.sLine->ListSource()->Count(), 4) << "Load Data now reads the dropped file";

  // A file that fails reports through the error dialog, as a click on Load Data does.
  Write("broken.dat", "5 6\nx\n");
  std::vector<std::string> errors;
  struct TCollect {
    std::vector<std::string> *Errors;
    void Error(const Exception &AError) { Errors->push_back(AError.Message()); }
  } collect{&errors};
  // The test program's own hook turns each reported error into a test failure. It is replaced by a
  // collector while the error is expected and put back after the pending events have run.
  const TExceptionEvent previous = Application()->OnException();
  Application()->SetOnException(TExceptionEvent(&collect, &TCollect::Error));
  ASSERT_TRUE(Drop(window, {QUrl::fromLocalFile(FDir.filePath("broken.dat"))}));
  QCoreApplication::processEvents();
  Application()->SetOnException(previous);
  EXPECT_EQ(errors, std::vector<std::string>{"broken.dat, line 2: Invalid input: \"x\" is not a "
                                             "number (1 pair read before it)"});
  // The pair before the bad line is kept: 4 + 1 = 5.
  EXPECT_EQ(window.sLine->ListSource()->Count(), 5);
}

TEST_F(MainWindowFiles, LenientReadingAddsOneSeriesPerColumnPairOnce) {
  Write("runs.csv", "t,speed,load\n0,1,2\n1,3,n/a\n2,2,5\n");
  TfrmMain window;
  window.SetDataFileName("runs.csv");
  // Each entry names an X and a Y column, counted from 1: column 1 against 2 is t against speed,
  // and 1 against 3 is t against load. The header supplies the series' titles.
  window.SetLenientReading({{1, 2}, {1, 3}});
  window.btnLoadDataClick(window.btnLoadData);
  window.btnLoadDataClick(window.btnLoadData);
  ASSERT_EQ(window.chMain->Series().Count(), 2) << "the second click reuses the series";
  auto *second = dynamic_cast<TLineSeries *>(window.chMain->Series()[1]);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(window.sLine->Title(), "speed");
  EXPECT_EQ(second->Title(), "load");
  // "1,3,n/a" is refused for both: two pairs a load, and a notice that says where.
  EXPECT_EQ(Points(*window.sLine).size(), 4u);
  EXPECT_EQ(Points(*second).size(), 4u);
  const QList<QMessageBox *> notices = window.findChildren<QMessageBox *>();
  ASSERT_FALSE(notices.isEmpty());
  EXPECT_EQ(notices.front()->text().toStdString(),
            "runs.csv: skipped 1 line that is not numbers, the first at line 3: \"n/a\" is not a "
            "number");
  // A modal notice would lock the window until somebody answered it; this one leaves the second
  // click free to load again.
  EXPECT_FALSE(notices.front()->isModal());
  EXPECT_TRUE(window.chMain->Legend().Visible());
  EXPECT_NE(window.sLine->SeriesColor(), second->SeriesColor());
}

TEST(MainWindow, CannotBeMadeSmallEnoughForTheChartToCoverTheControls) {
  TfrmMain window;
  window.show();
  window.resize(100, 100);
  QCoreApplication::processEvents();
  // The request for 100 x 100 is clamped, so the window ends at exactly its minimum size.
  EXPECT_EQ(window.size(), window.minimumSize());
  EXPECT_EQ(window.chMain->height(), 349) << "the chart keeps its height";
  for (const QWidget *control :
       {static_cast<QWidget *>(window.btnClose), static_cast<QWidget *>(window.cbLog),
        static_cast<QWidget *>(window.btnLoadData)}) {
    EXPECT_LE(control->geometry().bottom(), window.chMain->geometry().top())
        << control->objectName().toStdString();
    EXPECT_LE(control->geometry().right(), window.width());
  }
  // The window as its description makes it is not smaller than that.
  EXPECT_LE(window.minimumHeight(), 405);
  EXPECT_LE(window.minimumWidth(), 617);
}

} // namespace
} // namespace velloran
