#include "app/render/chart_picture.h"

#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cerrno>
#include <cstring>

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

QByteArray PngPicture(TChart &AChart, int AWidth, int AHeight) {
  // Opaque, as a widget's backing store is.
  QImage image(AWidth, AHeight, QImage::Format_RGB32);
  if (image.isNull()) throw Exception("not enough memory for the picture");
  DrawChart(AChart, image, AWidth, AHeight, false);
  QBuffer buffer;
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
    throw Exception("cannot make the PNG picture");
  return buffer.data();
}

// Qt names the font that the chart was laid out in by its own alias ("Sans Serif"), which a
// browser does not know and replaces with its default, often a serif face. Name the face Qt
// used, then the matching CSS family for viewers that lack it.
QByteArray WithViewerFontNames(const QByteArray &ASvg) {
  static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
  QString svg = QString::fromUtf8(ASvg);
  QString result;
  qsizetype done = 0;
  for (const QRegularExpressionMatch &match : family.globalMatch(svg)) {
    const QString name = match.captured(1);
    const QFontInfo face{QFont(name)};
    const QString generic = face.fixedPitch()                 ? QStringLiteral("monospace")
                            : name == QStringLiteral("Serif") ? QStringLiteral("serif")
                                                              : QStringLiteral("sans-serif");
    result += QStringView(svg).mid(done, match.capturedStart() - done);
    result += QStringLiteral("font-family=\"%1, %2\"").arg(face.family(), generic);
    done = match.capturedEnd();
  }
  result += QStringView(svg).mid(done);
  return result.toUtf8();
}

QByteArray SvgPicture(TChart &AChart, int AWidth, int AHeight) {
  QBuffer buffer;
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(AWidth, AHeight));
  svg.setViewBox(QRect(0, 0, AWidth, AHeight));
  svg.setResolution(ScreenDpi());
  svg.setTitle(QStringLiteral("Velloran chart"));
  DrawChart(AChart, svg, AWidth, AHeight, true);
  return WithViewerFontNames(buffer.data());
}

QByteArray PdfPicture(TChart &AChart, int AWidth, int AHeight) {
  QBuffer buffer;
  if (!buffer.open(QIODevice::WriteOnly)) throw Exception("cannot make the PDF picture");
  {
    QPdfWriter pdf(&buffer);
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
  return buffer.data();
}

QByteArray Picture(TChart &AChart, TPictureFormat AFormat, int AWidth, int AHeight) {
  switch (AFormat) {
  case pfPng:
    return PngPicture(AChart, AWidth, AHeight);
  case pfSvg:
    return SvgPicture(AChart, AWidth, AHeight);
  case pfPdf:
    return PdfPicture(AChart, AWidth, AHeight);
  }
  return {};
}

} // namespace

// The picture is made whole in memory first: a writer that reports no write errors of its own
// (the PDF and PNG writers on a full disk) cannot then pass a short file off as done.
void WriteChartPicture(TChart &AChart, TPictureFormat AFormat, int AWidth, int AHeight,
                       const std::string &APath) {
  const QByteArray picture = Picture(AChart, AFormat, AWidth, AHeight);
  QSaveFile file(QString::fromStdString(APath));
  if (!file.open(QIODevice::WriteOnly)) throw Exception(file.errorString().toStdString());
  errno = 0;
  if (file.write(picture) != picture.size() || !file.flush()) {
    // Qt says "Unknown error" where the system says "No space left on device".
    const std::string error = errno != 0 ? std::strerror(errno) : file.errorString().toStdString();
    file.cancelWriting();
    throw Exception(error);
  }
  if (!file.commit()) throw Exception(file.errorString().toStdString());
}

} // namespace velloran
