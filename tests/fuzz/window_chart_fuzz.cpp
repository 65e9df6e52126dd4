// The program's window chart, painted offscreen after points, "Log10" clicks, zoom and pan
// drags and resizes decoded from the input. No paint fails, whatever the values (infinities
// and NaN included); painting never changes the data, and the source's caches stay those of a
// rescan.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QMouseEvent>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <limits>
#include <string>

#include "app/window/main_window.h"
#include "chart/core/chart.h"
#include "chart/data/list_source.h"
#include "chart/series/line_series.h"
#include "fuzz_support.h"
#include "platform/application.h"
#include "platform/exception.h"

using namespace velloran;
using namespace velloran::fuzz;

namespace {

std::string GUnexpectedError;

void NoteError(const Exception &AError) {
  if (GUnexpectedError.empty()) GUnexpectedError = AError.Message();
}

// Values around the interesting edges more often than raw bits would give them.
double Value(FuzzedDataProvider &AInput) {
  constexpr double kSpecial[] = {std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::max(),
                                 -std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::min(),
                                 std::numeric_limits<double>::denorm_min(),
                                 1e308,
                                 0.0,
                                 -0.0,
                                 1e-300,
                                 1e15};
  switch (AInput.ConsumeIntegralInRange(0, 3)) {
  case 0:
    return AInput.ConsumeIntegralInRange(-100, 100);
  case 1:
    return AInput.ConsumeFloatingPoint<double>();
  case 2:
    return std::bit_cast<double>(AInput.ConsumeIntegral<uint64_t>());
  default:
    return AInput.PickValueInArray(kSpecial);
  }
}

QPoint Point(FuzzedDataProvider &AInput) {
  return {AInput.ConsumeIntegralInRange(-20, 640), AInput.ConsumeIntegralInRange(-20, 370)};
}

void SendMouse(QWidget *AChart, QEvent::Type AType, Qt::MouseButton AButton, QPoint APoint,
               Qt::MouseButtons AButtons) {
  QMouseEvent event(AType, QPointF(APoint), QPointF(AChart->mapToGlobal(APoint)), AButton, AButtons,
                    Qt::NoModifier);
  QApplication::sendEvent(AChart, &event);
}

void Drag(QWidget *AChart, Qt::MouseButton AButton, QPoint AFrom, QPoint ATo) {
  SendMouse(AChart, QEvent::MouseButtonPress, AButton, AFrom, AButton);
  SendMouse(AChart, QEvent::MouseMove, Qt::NoButton, ATo, AButton);
  SendMouse(AChart, QEvent::MouseButtonRelease, AButton, ATo, Qt::NoButton);
}

void PaintAndCheck(TfrmMain &AWindow, int32_t AAdded) {
  // A chart without pixels draws nothing (and Qt cannot paint into an empty image).
  if (!AWindow.chMain->size().isEmpty()) {
    QImage image(AWindow.chMain->size(), QImage::Format_ARGB32_Premultiplied);
    AWindow.chMain->render(&image);
  }
  QCoreApplication::processEvents(); // delivers the errors the paint reported
  FUZZ_CHECK(GUnexpectedError.empty(), "error \"" + GUnexpectedError + "\"");
  TListChartSource &source = *AWindow.sLine->ListSource();
  FUZZ_CHECK(source.Count() == AAdded, "painting changed the number of points");
  CheckCaches(source);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *AArgc, char ***AArgv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed: Qt's own clean-up at exit runs after the statics and must find it alive.
  auto *app = new TApplication(*AArgc, *AArgv);
  app->SetOnException(&NoteError);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize) {
  FuzzedDataProvider input(AData, ASize);
  GUnexpectedError.clear();
  TfrmMain window;
  TListChartSource &source = *window.sLine->ListSource();
  QWidget *chart = window.chMain;
  int32_t added = 0;
  int paints = 0;
  for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
    switch (input.ConsumeIntegralInRange(0, 6)) {
    case 0:
      for (int n = input.ConsumeIntegralInRange(1, 32); n > 0; --n, ++added) {
        const double x = Value(input);
        source.Add(x, Value(input));
      }
      break;
    case 1:
      window.cbLog->click();
      break;
    case 2:
      Drag(chart, Qt::LeftButton, Point(input), Point(input));
      break;
    case 3:
      Drag(chart, Qt::RightButton, Point(input), Point(input));
      break;
    case 4: {
      const QPoint p = Point(input);
      Drag(chart, Qt::LeftButton, p, p);
      break;
    }
    case 5:
      window.chMain->SetBounds(0, 56, input.ConsumeIntegralInRange(0, 1000),
                               input.ConsumeIntegralInRange(0, 600));
      break;
    default:
      // A paint costs milliseconds under the sanitizers: a few per input keep the runs quick.
      if (++paints <= 4) PaintAndCheck(window, added);
      break;
    }
  }
  PaintAndCheck(window, added);
  return 0;
}
