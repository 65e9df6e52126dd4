#include "app/render/chart_picture.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "chart/core/chart.h"
#include "chart/draw/canvas_drawer.h"
#include "platform/canvas.h"

namespace velloran {

namespace {

// The resolution the screen's fonts are sized for; a new image carries it.
int ScreenDpi() { return QImage(1, 1, QImage::Format_RGB32).logicalDpiX(); }

// One drawing pass of the chart onto ADevice, through a canvas that borrows the painter. The
// canvas goes first, however the pass ends, and leaves a borrowed painter alone.
void DrawChart(TChart &AChart, QPaintDevice &ADevice, int AWidth, int AHeight, bool AVector) {
  QPainter painter;
  if (!painter.begin(&ADevice)) throw Exception("cannot paint the picture");
  // The canvas's one-pixel lines cover the pixel right of and below their coordinates, as on
  // a screen; in a vector picture a line runs along its coordinates, so there it moves to the
  // middle of those pixels and stays as sharp as on the screen.
  if (AVector) painter.translate(0.5, 0.5);
  {
    TCanvas canvas;
    canvas.SetDevice(&ADevice);
    canvas.BeginPainting(&painter);
    const auto drawer = std::make_shared<TCanvasDrawer>(canvas);
    AChart.Draw(*drawer, TRect(0, 0, AWidth, AHeight));
    canvas.EndPainting();
  }
  if (!painter.end()) throw Exception("cannot finish the picture");
}

void WritePng(TChart &AChart, int AWidth, int AHeight, QSaveFile &AFile) {
  // Opaque, as a widget's backing store is.
  QImage image(AWidth, AHeight, QImage::Format_RGB32);
  if (image.isNull()) throw Exception("not enough memory for the picture");
  DrawChart(AChart, image, AWidth, AHeight, false);
  if (!image.save(&AFile, "PNG")) throw Exception("cannot write the PNG picture");
}

void WriteSvg(TChart &AChart, int AWidth, int AHeight, QSaveFile &AFile) {
  QSvgGenerator svg;
  svg.setOutputDevice(&AFile);
  svg.setSize(QSize(AWidth, AHeight));
  svg.setViewBox(QRect(0, 0, AWidth, AHeight));
  svg.setResolution(ScreenDpi());
  svg.setTitle(QStringLiteral("Velloran chart"));
  DrawChart(AChart, svg, AWidth, AHeight, true);
}

void WritePdf(TChart &AChart, int AWidth, int AHeight, QSaveFile &AFile) {
  QPdfWriter pdf(&AFile);
  const int dpi = ScreenDpi();
  pdf.setResolution(dpi);
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  const QSizeF points(AWidth * 72.0 / dpi, AHeight * 72.0 / dpi);
  if (!pdf.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch)))
    throw Exception("cannot make a PDF page of that size");
  pdf.setCreator(QStringLiteral("velloran-render"));
  pdf.setTitle(QStringLiteral("Velloran chart"));
  DrawChart(AChart, pdf, AWidth, AHeight, true);
}

} // namespace

void WriteChartPicture(TChart &AChart, TPictureFormat AFormat, int AWidth, int AHeight,
                       const std::string &APath) {
  QSaveFile file(QString::fromStdString(APath));
  if (!file.open(QIODevice::WriteOnly)) throw Exception(file.errorString().toStdString());
  switch (AFormat) {
  case pfPng:
    WritePng(AChart, AWidth, AHeight, file);
    break;
  case pfSvg:
    WriteSvg(AChart, AWidth, AHeight, file);
    break;
  case pfPdf:
    WritePdf(AChart, AWidth, AHeight, file);
    break;
  }
  if (!file.commit()) throw Exception(file.errorString().toStdString());
}

} // namespace velloran
