/*
 * Checks the renderer's command line from two sides. Usage errors, help and version are tested by
 * running the program and comparing its exit code and output streams. Accepted command lines are
 * tested by calling ParseRenderOptions in-process and reading the fields of the result. A command
 * line that cannot be used must end with exit code 2, the reason, the usage text, and no file.
 */
#include "app/render/render_options.h"

#include <gtest/gtest.h>

#include "app/command_line/programs.h"
#include "tests/render/render_test_support.h"

namespace velloran {
namespace {

using namespace render_test;

// The message may hold an @ as well, which the test replaces by the same path as in args.
struct UsageCase {
  const char *name;
  QStringList args; // @ stands for a path in an empty folder
  const char *message;
};

TEST(RenderOptions, EveryUsageErrorExitsWith2AndWritesNothing) {
  // No case creates its input, so exit code 2 also shows that the command line is judged before
  // the input is opened; a missing input would give 1. The limits are strict where it matters: 0
  // and 20000 fall outside 1 to 16384, and the view 0:1:2:2 fails because Y1 equals Y2.
  const UsageCase cases[] = {
      {"nothing", {}, "no INPUT given"},
      {"no output", {"in.dat"}, "no OUTPUT given (-o OUTPUT)"},
      {"-o without its value", {"in.dat", "-o"}, "Missing value after '-o'."},
      {"an unknown suffix",
       {"in.dat", "-o", "@.jpg"},
       "OUTPUT must end in .png, .svg or .pdf, not '@.jpg'"},
      {"no suffix", {"in.dat", "-o", "@"}, "OUTPUT must end in .png, .svg or .pdf, not '@'"},
      {"an unknown option", {"in.dat", "-o", "@.png", "--logten"}, "Unknown option 'logten'."},
      {"two inputs",
       {"a.dat", "b.dat", "-o", "@.png"},
       "one INPUT only, but 'b.dat' follows 'a.dat'"},
      {"two outputs", {"in.dat", "-o", "@.png", "-o", "@.svg"}, "-o is given twice"},
      {"a flag with a value",
       {"in.dat", "-o", "@.png", "--log10=yes"},
       "Unexpected value after '--log10'."},
      {"a size without height",
       {"in.dat", "-o", "@.png", "--size", "617"},
       "--size wants WIDTHxHEIGHT in pixels, e.g. 617x349, not '617'"},
      {"a size with a third number",
       {"in.dat", "-o", "@.png", "--size=617x349x2"},
       "--size wants WIDTHxHEIGHT in pixels, e.g. 617x349, not '617x349x2'"},
      {"an empty picture",
       {"in.dat", "-o", "@.png", "--size", "0x349"},
       "--size wants each side from 1 to 16384 pixels, not '0x349'"},
      {"a huge picture",
       {"in.dat", "-o", "@.png", "--size", "617x20000"},
       "--size wants each side from 1 to 16384 pixels, not '617x20000'"},
      {"a view of three numbers",
       {"in.dat", "-o", "@.png", "--view", "0:1:2"},
       "--view wants four numbers X1:X2:Y1:Y2, not '0:1:2'"},
      {"a view of five numbers",
       {"in.dat", "-o", "@.png", "--view", "0:1:2:3:4"},
       "--view wants four numbers X1:X2:Y1:Y2, not '0:1:2:3:4'"},
      {"a view with a word",
       {"in.dat", "-o", "@.png", "--view", "0:one:2:3"},
       "--view wants four numbers X1:X2:Y1:Y2, not '0:one:2:3'"},
      {"a view to infinity",
       {"in.dat", "-o", "@.png", "--view", "0:inf:2:3"},
       "--view wants four numbers X1:X2:Y1:Y2, not '0:inf:2:3'"},
      {"a view backwards",
       {"in.dat", "-o", "@.png", "--view", "1:0:2:3"},
       "--view wants X1 < X2 and Y1 < Y2, not '1:0:2:3'"},
      {"columns that are not pairs",
       {"in.dat", "-o", "@.png", "--columns", "2"},
       "--columns wants pairs X:Y of column numbers from 1 to 1000 separated by commas, e.g. "
       "1:2,1:3, not '2'"},
      {"both logarithms",
       {"in.dat", "-o", "@.png", "--log-y", "--log10"},
       "--log-y draws the values through the logarithm, --log10 labels values already in "
       "log10: one of them"},
      {"a title given twice",
       {"in.dat", "-o", "@.png", "--title", "a", "--title", "b"},
       "--title is given twice"},
      {"a view of no height",
       {"in.dat", "-o", "@.png", "--view", "0:1:2:2"},
       "--view wants X1 < X2 and Y1 < Y2, not '0:1:2:2'"},
  };
  for (const UsageCase &c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    // A copy, because the case is const and replaceInStrings changes the list in place. "@.png"
    // becomes the path of chart.png inside dir.
    QStringList args = c.args;
    args.replaceInStrings("@", dir.filePath("chart"));
    const TRunResult run = RunRender(args);
    EXPECT_EQ(run.ExitCode, 2);
    std::string message = c.message;
    // Replaces the first @ alone, which is enough because no message in the table has more than
    // one.
    if (const size_t at = message.find('@'); at != std::string::npos)
      message.replace(at, 1, dir.filePath("chart").toStdString());
    // Reason first, then the full usage text, both on standard error.
    EXPECT_EQ(run.Err, "velloran-render: " + message + "\n" + RenderUsage());
    EXPECT_EQ(FilesIn(dir.path()), QStringList());
  }
}

TEST(RenderOptions, ReadsOptionsAnywhereInEitherSpelling) {
  // The view's first number starts with a dash and must still be read as the value of --view,
  // while "--" ends the options so that "-data.dat" is taken as the input. The suffix .PDF is
  // recognised in capitals.
  const TRenderOptions options = ParseRenderOptions(
      {"--size=800x600", "--log10", "-o", "a.PDF", "--view", "-1:2.5:1e-3:4", "--log-decades",
       "--hide-overlapping-labels", "--partial", "--", "-data.dat"});
  EXPECT_EQ(options.Input, "-data.dat");
  EXPECT_EQ(options.Output, "a.PDF");
  EXPECT_EQ(options.Format, pfPdf);
  EXPECT_EQ(options.Width, 800);
  EXPECT_EQ(options.Height, 600);
  ASSERT_TRUE(options.View);
  // The option gives X1:X2:Y1:Y2, but the rectangle holds two corners, so the middle numbers
  // change places: -1:2.5:1e-3:4 becomes (-1, 0.001) and (2.5, 4).
  EXPECT_EQ(*options.View, (TDoubleRect{{-1, 1e-3}, {2.5, 4}}));
  EXPECT_TRUE(options.Log10 && options.LogDecades && options.HideOverlappingLabels &&
              options.Partial);

  // A lone dash is an input, not an option, and needs no "--" before it.
  const TRenderOptions defaults = ParseRenderOptions({"-", "--output=b.svg"});
  EXPECT_EQ(defaults.Input, "-");
  EXPECT_EQ(defaults.Format, pfSvg);
  EXPECT_EQ(defaults.Width, 617);
  EXPECT_EQ(defaults.Height, 349);
  EXPECT_FALSE(defaults.View || defaults.Log10 || defaults.LogDecades ||
               defaults.HideOverlappingLabels || defaults.Partial);
}

TEST(RenderOptions, HelpAndVersionGoToStandardOutput) {
  for (const char *help : {"--help", "-h"}) {
    // Neither help nor version needs an INPUT or OUTPUT, although leaving them out is otherwise a
    // usage error.
    const TRunResult run = RunRender({help});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out, HelpText(RenderProgram()));
    EXPECT_EQ(run.Err, "");
  }
  const TRunResult run = RunRender({"--version"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, std::string("velloran-render ") + ProgramVersion() + "\n");
}

TEST(RenderOptions, ReadsTheReportAndReadingOptions) {
  // --x-title uses the form with an equals sign, the other titles a separate argument; both must
  // keep the space inside a value.
  const TRenderOptions options =
      ParseRenderOptions({"in.csv", "-o", "a.png", "--title", "Growth", "--x-title=time [h]",
                          "--y-title", "cells", "--legend", "--log-y", "--columns", "1:2,1:3"});
  EXPECT_EQ(options.Title, "Growth");
  EXPECT_EQ(options.XTitle, "time [h]");
  EXPECT_EQ(options.YTitle, "cells");
  EXPECT_TRUE(options.Legend && options.LogY);
  EXPECT_TRUE(options.Lenient) << "--columns reads as --lenient does";
  // Pairs keep the order in which they were given, and column numbers stay counted from 1 as
  // typed.
  EXPECT_EQ(options.Columns, (std::vector<TColumnPair>{{1, 2}, {1, 3}}));

  const TRenderOptions plain = ParseRenderOptions({"in.dat", "-o", "a.png"});
  EXPECT_FALSE(plain.Lenient || plain.Legend || plain.LogY);
  // Without --columns there is still one pair, x from column 1 and y from column 2, so the list is
  // not empty by default.
  EXPECT_EQ(plain.Columns, (std::vector<TColumnPair>{{1, 2}}));
  EXPECT_TRUE(plain.Title.empty() && plain.XTitle.empty() && plain.YTitle.empty());
  EXPECT_TRUE(ParseRenderOptions({"in.dat", "-o", "a.png", "--lenient"}).Lenient);
}

} // namespace
} // namespace velloran
