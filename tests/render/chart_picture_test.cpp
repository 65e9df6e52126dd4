// The pictures of velloran-render against the window's own paint of the same data.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <optional>
#include <set>

#include "app/loader/data_file_loader.h"
#include "app/window/main_window.h"
#include "chart/core/chart.h"
#include "chart/series/line_series.h"
#include "tests/render/render_test_support.h"

namespace velloran {
namespace {

using namespace render_test;

// The window's chart after "Load Data" of the sample, "Log10" as asked and a zoom, painted at
// its own size (617 x 349, or wider when the window is).
QImage WindowPaint(bool ALog10, std::optional<TDoubleRect> AView, int AWindowWidth) {
  TfrmMain window;
  if (AWindowWidth != 617) {
    window.show();
    window.resize(AWindowWidth, window.height());
  }
  LoadDataFile(kSampleData.toStdString(), *window.sLine->ListSource());
  if (ALog10) window.cbLog->click();
  if (AView) window.chMain->SetViewExtent(*AView);
  return window.chMain->grab().toImage();
}

QImage RenderedPng(const QTemporaryDir &ADir, const QStringList &AOptions) {
  const QString path = ADir.filePath("chart.png");
  const TRunResult run = RunRender(QStringList{kSampleData, "-o", path} + AOptions);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  return QImage(path);
}

struct PngCase {
  const char *name;
  QStringList options;
  bool log10;
  std::optional<TDoubleRect> view;
  int windowWidth;
};

TEST(ChartPicture, PngIsTheWindowsPaintPixelForPixel) {
  const PngCase cases[] = {
      {"linear", {}, false, std::nullopt, 617},
      {"Log10", {"--log10"}, true, std::nullopt, 617},
      {"zoomed", {"--view", "10:20:3:5"}, false, TDoubleRect{{10, 3}, {20, 5}}, 617},
      {"zoomed with Log10",
       {"--log10", "--view=-5:60:1.5:6.5"},
       true,
       TDoubleRect{{-5, 1.5}, {60, 6.5}},
       617},
      {"a wider window", {"--size", "800x349"}, false, std::nullopt, 800},
  };
  QTemporaryDir dir;
  for (const PngCase &c : cases) {
    SCOPED_TRACE(c.name);
    const QImage png = RenderedPng(dir, c.options);
    const QImage window = WindowPaint(c.log10, c.view, c.windowWidth);
    ASSERT_EQ(png.size(), window.size());
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32),
              window.convertToFormat(QImage::Format_RGB32));
  }
}

// An infinite Y is drawn as a line towards the plot's edge and widens nothing: the view is that
// of the finite points, in the window as in the picture.
TEST(ChartPicture, InfinitiesHideNoFinitePoint) {
  const struct {
    const char *name;
    const char *bytes;
    TDoubleRect view;
  } cases[] = {
      {"one infinity", "0 5\n1 inf\n2 0\n", {{0, 0}, {2, 5}}},
      {"both infinities", "0 5\n1 inf\n2 -inf\n3 1\n", {{0, 1}, {3, 5}}},
      {"an infinite X", "-inf 1\n0 5\n3 0\n", {{0, 0}, {3, 5}}},
  };
  QTemporaryDir dir;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const QString input = dir.filePath("in.dat");
    {
      QFile file(input);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.bytes);
    }
    TfrmMain window;
    LoadDataFile(input.toStdString(), *window.sLine->ListSource());
    const QImage shown = window.chMain->grab().toImage();
    EXPECT_TRUE(window.sLine->Active());
    EXPECT_EQ(window.chMain->ViewExtent(), c.view);

    const QString path = dir.filePath("chart.png");
    const TRunResult run = RunRender({input, "-o", path});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32),
              shown.convertToFormat(QImage::Format_RGB32));
  }
}

// The texts of the <text> elements, with their pieces joined.
std::optional<std::set<std::string>> SvgTexts(const QByteArray &ASvg) {
  QXmlStreamReader xml(ASvg);
  std::set<std::string> texts;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QStringLiteral("text"))
      texts.insert(
          xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().toStdString());
  }
  if (xml.hasError()) return std::nullopt;
  return texts;
}

// Text is antialiased when a vector picture is rendered and not in the PNG, and the dots of the
// grid lines start at other places: at most 3 % of the pixels may differ by more than a
// quarter of the colour range (the PNGs with and without Log10 differ in 6 %).
constexpr double kVectorTolerance = 0.03;
constexpr int kChannelTolerance = 64;

TEST(ChartPicture, SvgHasRealTextAndLooksLikeThePng) {
  QTemporaryDir dir;
  const QImage png = RenderedPng(dir, {"--log10", "--log-decades"});
  const QString path = dir.filePath("chart.svg");
  const TRunResult run = RunRender({kSampleData, "-o", path, "--log10", "--log-decades"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray svg = file.readAll();

  const auto texts = SvgTexts(svg);
  ASSERT_TRUE(texts) << "not well-formed XML";
  for (const char *label : {"0", "24", "48", "100", "1000000", "316227.766"})
    EXPECT_TRUE(texts->count(label)) << label;

  // Fonts by names a browser knows: the face used, then the CSS family.
  EXPECT_FALSE(svg.contains("font-family=\"Sans Serif\""));
  EXPECT_TRUE(svg.contains(", sans-serif\""));

  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  QImage back(png.size(), QImage::Format_RGB32);
  back.fill(Qt::white);
  QPainter painter(&back);
  renderer.render(&painter);
  painter.end();
  KeepPicture(png, "render_svg_expected");
  KeepPicture(back, "render_svg_rendered");
  EXPECT_LT(DifferingShare(png, back, kChannelTolerance), kVectorTolerance);
}

QByteArray RenderedSvg(const QTemporaryDir &ADir, const QStringList &AOptions) {
  const QString path = ADir.filePath("chart.svg");
  EXPECT_EQ(RunRender(QStringList{kSampleData, "-o", path} + AOptions).ExitCode, 0);
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sample spans five decades: through the logarithm its linear marks crowd at the top of
// the left axis, and their labels run into each other.
TEST(ChartPicture, HideOverlappingLabelsLeavesOutTheCrowdedOnes) {
  QTemporaryDir dir;
  const auto all = SvgTexts(RenderedSvg(dir, {"--log10"}));
  const auto shown = SvgTexts(RenderedSvg(dir, {"--log10", "--hide-overlapping-labels"}));
  ASSERT_TRUE(all && shown);
  EXPECT_LT(shown->size(), all->size());
  for (const std::string &text : *shown) EXPECT_TRUE(all->count(text)) << text;
  for (const char *label : {"0", "24", "48"}) EXPECT_TRUE(shown->count(label)) << label;
}

TEST(ChartPicture, PdfIsOnePageOfTheChartsSizeAndLooksLikeThePng) {
  QTemporaryDir dir;
  const QImage png = RenderedPng(dir, {"--size", "700x400"});
  const QString path = dir.filePath("chart.pdf");
  ASSERT_EQ(RunRender({kSampleData, "-o", path, "--size", "700x400"}).ExitCode, 0);

  const TRunResult info = RunProgram("pdfinfo", {path});
  ASSERT_EQ(info.ExitCode, 0) << info.Err;
  EXPECT_NE(info.Out.find("Pages:           1\n"), std::string::npos) << info.Out;
  // 700 x 400 pixels at 96 per inch are 525 x 300 points.
  EXPECT_NE(info.Out.find("Page size:       525 x 300 pts"), std::string::npos) << info.Out;

  const QString page = dir.filePath("page");
  ASSERT_EQ(RunProgram("pdftoppm", {"-png", "-singlefile", "-scale-to-x", "700", "-scale-to-y",
                                    "400", path, page})
                .ExitCode,
            0);
  KeepPicture(png, "render_pdf_expected");
  KeepPicture(QImage(page + ".png"), "render_pdf_rendered");
  EXPECT_LT(DifferingShare(png, QImage(page + ".png"), kChannelTolerance), kVectorTolerance);
}

} // namespace
} // namespace velloran
