#include "app/render/render_command.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/loader/data_file_loader.h"
#include "chart/data/list_source.h"
#include "tests/render/render_test_support.h"

namespace velloran {
namespace {

using namespace render_test;

void WriteFile(const QString &APath, const QByteArray &ABytes) {
  QFile file(APath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(ABytes);
}

QByteArray ReadFile(const QString &APath) {
  QFile file(APath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the window's loader says of APath: empty when it reads the whole file.
std::string LoaderMessage(const QString &APath) {
  TListChartSource source;
  try {
    LoadDataFile(APath.toStdString(), source);
  } catch (const Exception &AError) {
    return AError.Message();
  }
  return "";
}

struct InputCase {
  const char *name;
  const char *bytes; // nullptr: no such file
  const char *message;
};

TEST(RenderCommand, ReportsTheLoadersFailuresAndWritesNoPicture) {
  const InputCase cases[] = {
      {"no such file", nullptr, "File not found"},
      {"an empty line at the end", "1 2\n\n", "Invalid input"},
      {"a comma", "1,5 2\n", "Invalid input"},
      {"a last line of one number", "1 2\n3", "Invalid input"},
  };
  for (const InputCase &c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const QString input = dir.filePath("in.dat");
    if (c.bytes != nullptr) WriteFile(input, c.bytes);
    ASSERT_EQ(LoaderMessage(input), c.message) << "the window's loader says so too";
    const QStringList before = FilesIn(dir.path());
    for (const char *suffix : {".png", ".svg", ".pdf"}) {
      const TRunResult run = RunRender({input, "-o", dir.filePath(QString("chart") + suffix)});
      EXPECT_EQ(run.ExitCode, 1) << suffix;
      EXPECT_EQ(run.Err, input.toStdString() + ": " + c.message + "\n") << suffix;
      EXPECT_EQ(FilesIn(dir.path()), before) << suffix;
    }
  }
}

TEST(RenderCommand, AFolderIsNoInput) {
  QTemporaryDir dir;
  const std::string message = LoaderMessage(dir.path());
  ASSERT_NE(message, "");
  const TRunResult run = RunRender({dir.path(), "-o", dir.filePath("chart.png")});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, dir.path().toStdString() + ": " + message + "\n");
  EXPECT_EQ(FilesIn(dir.path()), QStringList());
}

TEST(RenderCommand, PartialDrawsThePairsReadBeforeTheFailure) {
  QTemporaryDir dir;
  WriteFile(dir.filePath("whole.dat"), "1 2\n3 5\n4 1\n");
  WriteFile(dir.filePath("broken.dat"), "1 2\n3 5\n4 1\n\n");
  ASSERT_EQ(RunRender({dir.filePath("whole.dat"), "-o", dir.filePath("whole.png")}).ExitCode, 0);

  const TRunResult run =
      RunRender({dir.filePath("broken.dat"), "-o", dir.filePath("partial.png"), "--partial"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, dir.filePath("broken.dat").toStdString() + ": Invalid input\n");
  EXPECT_EQ(QImage(dir.filePath("partial.png")), QImage(dir.filePath("whole.png")));
}

TEST(RenderCommand, ReadsStandardInputWithTheSameGrammar) {
  QTemporaryDir dir;
  ASSERT_EQ(RunRender({kSampleData, "-o", dir.filePath("file.png")}).ExitCode, 0);
  const TRunResult run = RunRender({"-", "-o", dir.filePath("stdin.png")}, ReadFile(kSampleData));
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(QImage(dir.filePath("stdin.png")), QImage(dir.filePath("file.png")));

  const TRunResult broken = RunRender({"-", "-o", dir.filePath("broken.png")}, "1 2\nx 3\n");
  EXPECT_EQ(broken.ExitCode, 1);
  EXPECT_EQ(broken.Err, "-: Invalid input\n");
  EXPECT_FALSE(QFile::exists(dir.filePath("broken.png")));
}

// A missing value among many items of one pixel column draws the chart.
TEST(RenderCommand, AMissingValueInADenseColumnDraws) {
  QByteArray equal;
  for (int i = 0; i < 31; ++i) equal += i == 15 ? "0 nan\n" : "0 1\n";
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
    EXPECT_EQ(run.Err, "");
    EXPECT_FALSE(QImage(dir.filePath("chart.png")).isNull());
  }
}

TEST(RenderCommand, AFailedRunLeavesAnEarlierPictureAsItWas) {
  QTemporaryDir dir;
  const QString picture = dir.filePath("chart.png");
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
  EXPECT_EQ(run.Err.rfind(picture.toStdString() + ": ", 0), 0u) << run.Err;
  EXPECT_EQ(FilesIn(dir.path()), QStringList());
}

} // namespace
} // namespace velloran
