/*
 * Runs the renderer as a separate process and checks what its caller can see: exit code, error
 * output and the files left behind. Tests write their input into a fresh temporary folder and
 * start the program through RunRender. They then compare PNG pictures as decoded pixels or search
 * SVG pictures as text, where labels and lines can be found by pattern. Where the error should
 * repeat the loader's own words, the loader is also called in-process on the same path.
 */
#include "app/render/render_command.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <cmath>

#include "app/loader/data_file_loader.h"
#include "chart/data/list_source.h"
#include "tests/render/render_test_support.h"

namespace velloran {
namespace {

using namespace render_test;

// Returns void because ASSERT_TRUE needs that. A failed assertion leaves just this helper, so the
// test is marked as failed but carries on. The bytes are flushed when file goes out of scope,
// before a program started afterwards can look for them.
void WriteFile(const QString &APath, const QByteArray &ABytes) {
  QFile file(APath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(ABytes);
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller that must
// tell the two apart has to check for existence as well.
QByteArray ReadFile(const QString &APath) {
  QFile file(APath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the window's loader says of APath: empty when it reads the whole file.
std::string LoaderMessage(const QString &APath) {
  TListChartSource source;
  // Any other kind of exception passes through to the test framework, which reports it as a
  // failure of the calling test.
  try {
    LoadDataFile(APath.toStdString(), source);
  } catch (const Exception &AError) {
    return AError.Message();
  }
  return "";
}

// message is the loader's bare text, compared in-process; where is the longer text of the program,
// with line number and pair count.
struct InputCase {
  const char *name;
  const char *bytes; // nullptr: no such file
  const char *message;
  const char *where; // what the command adds after the input's name
};

TEST(RenderCommand, ReportsTheLoadersFailuresAndWritesNoPicture) {
  const InputCase cases[] = {
      {"no such file", nullptr, "File not found", ": File not found"},
      {"an empty line at the end", "1 2\n\n", "Invalid input",
       ", line 2: Invalid input: the data ends where a number is due (1 pair read before it)"},
      {"a comma", "1,5 2\n", "Invalid input",
       ", line 1: Invalid input: \"1,5 2\" is not a number (0 pairs read before it)"},
      {"a last line of one number", "1 2\n3", "Invalid input",
       ", line 2: Invalid input: the data ends where a number is due (1 pair read before it)"},
  };
  for (const InputCase &c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString input = dir.filePath("in.dat");
    if (c.bytes != nullptr) WriteFile(input, c.bytes);
    ASSERT_EQ(LoaderMessage(input), c.message) << "the window's loader says so too";
    // Listed after the input is written, so that in.dat is part of the expected state. The list
    // includes hidden files, so a leftover temporary file shows up as well as a finished picture.
    const QStringList before = FilesIn(dir.path());
    for (const char *suffix : {".png", ".svg", ".pdf"}) {
      const TRunResult run = RunRender({input, "-o", dir.filePath(QString("chart") + suffix)});
      EXPECT_EQ(run.ExitCode, 1) << suffix;
      EXPECT_EQ(run.Err, input.toStdString() + c.where + "\n") << suffix;
      EXPECT_EQ(FilesIn(dir.path()), before) << suffix;
    }
  }
}

TEST(RenderCommand, AFolderIsNoInput) {
  QTemporaryDir dir;
  const std::string message = LoaderMessage(dir.path());
  // An empty message would mean that the loader had accepted the folder, and the comparison below
  // would then prove nothing. The text itself is not spelled out, just required to be repeated
  // after the path.
  ASSERT_NE(message, "");
  const TRunResult run = RunRender({dir.path(), "-o", dir.filePath("chart.png")});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, dir.path().toStdString() + ": " + message + "\n");
  EXPECT_EQ(FilesIn(dir.path()), QStringList());
}

// With --partial a broken input still ends with exit code 1 and the usual message; the option
// changes whether a picture is written, not whether the run counts as failed.
TEST(RenderCommand, PartialDrawsThePairsReadBeforeTheFailure) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("whole.dat"), "1 2\n3 5\n4 1\n");
  WriteFile(dir.filePath("broken.dat"), "1 2\n3 5\n4 1\n\n");
  // Asserted, not just expected, because whole.png is the reference for the comparison at the end.
  ASSERT_EQ(RunRender({dir.filePath("whole.dat"), "-o", dir.filePath("whole.png")}).ExitCode, 0);

  const TRunResult run =
      RunRender({dir.filePath("broken.dat"), "-o", dir.filePath("partial.png"), "--partial"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, dir.filePath("broken.dat").toStdString() +
                         ", line 4: Invalid input: the data ends where a number is due (3 pairs "
                         "read before it)\n");
  EXPECT_EQ(QImage(dir.filePath("partial.png")), QImage(dir.filePath("whole.png")));
}

TEST(RenderCommand, ReadsStandardInputWithTheSameGrammar) {
  QTemporaryDir dir;
  ASSERT_EQ(RunRender({kSampleData, "-o", dir.filePath("file.png")}).ExitCode, 0);
  // The file's bytes go in through the pipe, so both runs see identical data and must give
  // identical pixels.
  const TRunResult run = RunRender({"-", "-o", dir.filePath("stdin.png")}, ReadFile(kSampleData));
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(QImage(dir.filePath("stdin.png")), QImage(dir.filePath("file.png")));

  const TRunResult broken = RunRender({"-", "-o", dir.filePath("broken.png")}, "1 2\nx 3\n");
  EXPECT_EQ(broken.ExitCode, 1);
  EXPECT_EQ(broken.Err,
            "-, line 2: Invalid input: \"x 3\" is not a number (1 pair read before it)\n");
  EXPECT_FALSE(QFile::exists(dir.filePath("broken.png")));
}

// A missing value among many items of one pixel column draws the chart.
TEST(RenderCommand, AMissingValueInADenseColumnDraws) {
  // 31 items share x = 0, so they fall into one pixel column, with the missing value at index 15,
  // right in the middle.
  QByteArray equal;
  for (int i = 0; i < 31; ++i) equal += i == 15 ? "0 nan\n" : "0 1\n";
  // 100,000 items on a picture 617 pixels wide make more than 160 items for each pixel column, and
  // the missing value lies halfway along.
  QByteArray sine;
  for (int i = 0; i < 100'000; ++i)
    sine += i == 50'000
                ? QByteArray::number(i) + " nan\n"
                : QByteArray::number(i) + " " + QByteArray::number(std::sin(i * 1e-4)) + "\n";
  for (const QByteArray &bytes : {equal, sine}) {
    QTemporaryDir dir;
    WriteFile(dir.filePath("in.dat"), bytes);
    const TRunResult run = RunRender({dir.filePath("in.dat"), "-o", dir.filePath("chart.png")});
    EXPECT_EQ(run.ExitCode, 0);
    // "nan" is read as a value, not refused as text, so nothing may be reported even without
    // --lenient.
    EXPECT_EQ(run.Err, "");
    EXPECT_FALSE(QImage(dir.filePath("chart.png")).isNull());
  }
}

TEST(RenderCommand, AFailedRunLeavesAnEarlierPictureAsItWas) {
  QTemporaryDir dir;
  const QString picture = dir.filePath("chart.png");
  // The content is no real picture, so rewriting the file in any format would change it.
  WriteFile(picture, "earlier");
  EXPECT_EQ(RunRender({dir.filePath("missing.dat"), "-o", picture}).ExitCode, 1);
  EXPECT_EQ(ReadFile(picture), "earlier");
  EXPECT_EQ(FilesIn(dir.path()), QStringList{"chart.png"});
}

TEST(RenderCommand, AnOutputThatCannotBeWrittenIsAFailure) {
  QTemporaryDir dir;
  const QString picture = dir.filePath("no-such-folder/chart.png");
  const TRunResult run = RunRender({kSampleData, "-o", picture});
  EXPECT_EQ(run.ExitCode, 1);
  // rfind with position 0 matches at the very start or not at all, so this tests for a prefix: the
  // error must begin with the output path. The reason after it is left open.
  EXPECT_EQ(run.Err.rfind(picture.toStdString() + ": ", 0), 0u) << run.Err;
  EXPECT_EQ(FilesIn(dir.path()), QStringList());
}

// The texts of an SVG picture, in drawing order.
QStringList SvgTexts(const QByteArray &ASvg) {
  // Captures the characters directly before a closing text tag. Entities are not decoded, so a
  // label containing & or < would come back in its escaped form.
  static const QRegularExpression text(QStringLiteral(">([^<>]*)</text>"));
  QStringList texts;
  for (const QRegularExpressionMatch &match : text.globalMatch(QString::fromUtf8(ASvg)))
    texts << match.captured(1).trimmed();
  return texts;
}

// The polylines of an SVG picture that run neither straight across nor straight down: the
// series' lines, not the axes, ticks and grid.
int SlantedPolylines(const QByteArray &ASvg) {
  static const QRegularExpression polyline(QStringLiteral("<polyline[^>]* points=\"([^\"]*)\""));
  int count = 0;
  for (const QRegularExpressionMatch &match : polyline.globalMatch(QString::fromUtf8(ASvg))) {
    const QStringList points = match.captured(1).split(' ', Qt::SkipEmptyParts);
    // Coordinates are collected as strings. "10,5 20,5" gives two x but a single y and is not
    // counted; "10,5 20,8" gives two of both and is.
    QSet<QString> xs;
    QSet<QString> ys;
    for (const QString &point : points) {
      xs << point.section(',', 0, 0);
      ys << point.section(',', 1, 1);
    }
    if (xs.size() > 1 && ys.size() > 1) ++count;
  }
  return count;
}

struct SvgRun {
  TRunResult Run;
  QByteArray Svg;
};

SvgRun RenderSvg(const QByteArray &AData, QStringList AOptions) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("in.dat"), AData);
  AOptions.prepend(dir.filePath("in.dat"));
  AOptions << "-o" << dir.filePath("chart.svg");
  // Braces evaluate their items from left to right, so the program has finished before its picture
  // is read. The read must also happen here, because dir deletes the folder on return. A run that
  // wrote nothing leaves Svg empty.
  SvgRun result{RunRender(AOptions), ReadFile(dir.filePath("chart.svg"))};
  return result;
}

TEST(RenderCommand, TitlesAndLegendGoWhereTheChartPutsThem) {
  // The plain run is the control: titles missing there must have come from the options in the
  // other run.
  const SvgRun plain = RenderSvg("1 2\n3 4\n", {});
  const SvgRun titled = RenderSvg("1 2\n3 4\n", {"--title", "Growth", "--x-title", "time [h]",
                                                 "--y-title", "cells", "--legend"});
  ASSERT_EQ(titled.Run.ExitCode, 0) << titled.Run.Err;
  const QStringList texts = SvgTexts(titled.Svg);
  for (const char *title : {"Growth", "time [h]", "cells"}) {
    EXPECT_TRUE(texts.contains(title)) << title;
    EXPECT_FALSE(SvgTexts(plain.Svg).contains(title)) << title;
  }
  EXPECT_FALSE(texts.contains("Morvane")) << "the window's hidden title stays hidden";
  EXPECT_TRUE(texts.contains("in.dat")) << "the legend names the series after its file";
}

TEST(RenderCommand, LogYPutsTheMarksOnDecadesAndBreaksTheLineAtZero) {
  struct Case {
    const char *name;
    QByteArray data;
    int lines;
  };
  // Zero and negative values have no logarithm, so the line stops before such an item and starts
  // again after it. In the second case 1, 10 and 1000, 10000 remain on either side of the gap,
  // which makes two slanted lines.
  const Case cases[] = {
      {"five decades", "1 1\n2 10\n3 100\n4 1000\n5 10000\n", 1},
      {"a zero", "1 1\n2 10\n3 0\n4 1000\n5 10000\n", 2},
      {"a negative value", "1 1\n2 10\n3 -5\n4 1000\n5 10000\n", 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const SvgRun log = RenderSvg(c.data, {"--log-y"});
    ASSERT_EQ(log.Run.ExitCode, 0) << log.Run.Err;
    const QStringList texts = SvgTexts(log.Svg);
    for (const char *decade : {"1", "10", "100", "1000", "10000"})
      EXPECT_TRUE(texts.contains(decade)) << decade << " in " << texts.join(' ').toStdString();
    // The bottom axis's labels lie in 1 .. 5; every other label is a power of ten.
    for (const QString &text : texts) {
      // Text that is no number becomes 0 here and is passed over by the test for more than 5. A
      // label of 1000 gives exactly 3 and passes; 20 would give about 1.3 and fail.
      const double value = text.toDouble();
      if (value > 5) {
        EXPECT_EQ(std::log10(value), std::round(std::log10(value))) << text.toStdString();
      }
    }
    EXPECT_EQ(SlantedPolylines(log.Svg), c.lines);
  }
  const SvgRun linear = RenderSvg(cases[0].data, {});
  EXPECT_FALSE(SvgTexts(linear.Svg).contains("100")) << "without --log-y the marks are linear";
}

TEST(RenderCommand, LogYWithoutAValueAboveZeroStillMarksDecades) {
  const SvgRun log = RenderSvg("1 0\n2 -1\n", {"--log-y"});
  ASSERT_EQ(log.Run.ExitCode, 0) << log.Run.Err;
  const QStringList texts = SvgTexts(log.Svg);
  EXPECT_TRUE(texts.contains("1")) << texts.join(' ').toStdString();
  // The bottom axis's labels lie in 1 .. 2; every other label is a power of ten.
  for (const QString &text : texts) {
    // Values below 1 are checked too in this test, so the flag is needed to tell a label that is
    // not a number from a real 0.
    bool number = false;
    const double value = text.toDouble(&number);
    if (number && (value < 1 || value > 2)) {
      EXPECT_EQ(std::log10(value), std::round(std::log10(value))) << text.toStdString();
    }
  }
  EXPECT_EQ(SlantedPolylines(log.Svg), 0);
}

TEST(RenderCommand, ColumnsDrawSeveralNamedSeriesWithALegend) {
  // Column 1 is the shared x. The names come from the header line, and the values 1, 3, 2 and 2,
  // 1, 5 both rise and fall, so each series counts as one slanted line.
  const QByteArray data = "# run 4\nt;speed;load\n0;1;2\n1;3;1\n2;2;5\n";
  const SvgRun run = RenderSvg(data, {"--columns", "1:2,1:3"});
  ASSERT_EQ(run.Run.ExitCode, 0) << run.Run.Err;
  EXPECT_EQ(run.Run.Err, "");
  const QStringList texts = SvgTexts(run.Svg);
  EXPECT_TRUE(texts.contains("speed") && texts.contains("load")) << texts.join(' ').toStdString();
  EXPECT_EQ(SlantedPolylines(run.Svg), 2);
  EXPECT_TRUE(run.Svg.contains("stroke=\"#ff0000\"")) << "the second series in a colour of its own";

  const SvgRun exact = RenderSvg(data, {});
  EXPECT_EQ(exact.Run.ExitCode, 1) << "without the options the reader is the exact one";
}

TEST(RenderCommand, LenientSaysOnceWhichLinesItSkipped) {
  QTemporaryDir dir;
  const QString input = dir.filePath("in.dat");
  WriteFile(input, "x y\n1 2\n3 n/a\n5 6\n7 ?\n");
  const TRunResult run = RunRender({input, "-o", dir.filePath("chart.png"), "--lenient"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, input.toStdString() +
                         ": skipped 2 lines that are not numbers, the first at line 3: \"n/a\" "
                         "is not a number\n");
  EXPECT_TRUE(QFile::exists(dir.filePath("chart.png")));
}

// A small tmpfs, as full as a disk can get; unmounted when it goes. Mounting needs root.
class TFullDisk {
public:
  TFullDisk() {
    // execute gives a negative number when mount cannot be started, so the comparison with 0
    // covers a missing program as well as a refused mount.
    FMounted =
        QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", FDir.path()}) == 0;
    if (!FMounted) return;
    // All but 4 kB: room for the start of a picture, never for all of it.
    QFile filler(FDir.filePath("filler"));
    filler.open(QIODevice::WriteOnly);
    // 61440 of 65536 bytes. The filler is closed when the constructor ends, so the space is taken
    // before a test starts the renderer.
    filler.write(QByteArray(60 * 1024, 'x'));
  }
  // The body runs before FDir is destroyed, so the folder is no longer a mount point when
  // QTemporaryDir removes it.
  ~TFullDisk() {
    if (FMounted) QProcess::execute("umount", {FDir.path()});
  }
  bool Mounted() const { return FMounted; }
  QString FilePath(const QString &AName) const { return FDir.filePath(AName); }
  QStringList Files() const { return FilesIn(FDir.path()); }

private:
  QTemporaryDir FDir;
  bool FMounted = false;
};

TEST(RenderCommand, APictureThatDoesNotFitLeavesNoFile) {
  const TFullDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
  for (const char *suffix : {".png", ".svg", ".pdf"}) {
    SCOPED_TRACE(suffix);
    const QString picture = disk.FilePath(QString("chart") + suffix);
    const TRunResult run = RunRender({kSampleData, "-o", picture});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, picture.toStdString() + ": No space left on device\n");
    // A leftover would also take away room that the next format in the loop is tried with.
    EXPECT_EQ(disk.Files(), QStringList{"filler"});
  }
}

} // namespace
} // namespace velloran
