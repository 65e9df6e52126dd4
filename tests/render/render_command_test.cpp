#include "app/render/render_command.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(run.Err, dir.filePath("broken.dat").toStdString() +
                         ", line 4: Invalid input: the data ends where a number is due (3 pairs "
                         "read before it)\n");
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
  EXPECT_EQ(broken.Err,
            "-, line 2: Invalid input: \"x 3\" is not a number (1 pair read before it)\n");
  EXPECT_FALSE(QFile::exists(dir.filePath("broken.png")));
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
