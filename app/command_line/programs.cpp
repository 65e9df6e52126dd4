/*
 * Holds the wording from which both programs' parsers, help texts and manual pages are made. Each
 * table is a static inside its function, built at the first call and returned by reference after
 * that, so callers share one copy. Options that both programs take come from small functions,
 * which keeps their names and descriptions the same in both tables. The braces fill the structs by
 * position, so the order of the values must follow the order of the members.
 */
#include "app/command_line/programs.h"

namespace velloran {

namespace {

// Functions, not constants: a table may be asked for while other files' constants are made.
TProgramOption LenientOption() {
  // The empty second value makes this a flag: the parser takes no value for it and the man page
  // prints none. The text describes what the lenient reader does, so a change to its separators or
  // missing-value markers belongs here too.
  return {{"lenient"},
          "",
          "Reads the files people keep instead of the exact format: lines starting with # are "
          "comments; fields may be separated by blanks, tabs, commas or semicolons; -, NaN and an "
          "empty field are missing values; a blank line between data breaks the line; a line whose "
          "fields are not numbers is skipped and counted, and a header line names the series."};
}

TProgramOption ColumnsOption() {
  // LIST makes the option take a value, which may be given only once, so several pairs go into one
  // list. The default of 1:2 is only described here: when the option is absent its Value is empty,
  // which ParseColumnPairs refuses, so a caller has to check before parsing.
  return {
      {"columns"},
      "LIST",
      "Plots these columns, counted from 1, as X:Y pairs separated by commas, one line series "
      "each, with a legend when there are several: 1:2,1:3 draws columns 2 and 3 over column 1. "
      "1:2 when left out. Reads the file as --lenient does."};
}

// An ordinary flag to the parser, which does nothing by itself when it is set; AnswerHelpOrVersion
// prints the text. The command line is parsed first, so an unknown option beside --help still
// raises EUsageError.
TProgramOption HelpOption() { return {{"h", "help"}, "", "Shows this help and ends."}; }
// A name may occur only once in a table, because Qt refuses to add an option whose name is taken.
TProgramOption VersionOption() { return {{"v", "version"}, "", "Shows the version and ends."}; }

// This can be a constant, unlike the tables, because a pointer to a literal is set at compile time
// and is ready before any constructor runs.
constexpr const char *kExactFormat =
    "Without --lenient or --columns the file holds one pair per line, X then Y, separated by "
    "blanks, with '.' as the decimal point; further numbers on a line are ignored, and anything "
    "else (a comment, a header, a blank last line) stops the load with \"Invalid input\".";

} // namespace

// The macro has to expand to a string literal or the like; the man page's header shows the same
// text as --version.
const char *ProgramVersion() { return VELLORAN_VERSION; }

const TProgramDescription &WindowProgram() {
  // The parser and --help use the name, summary, arguments and options; the paragraphs, exit
  // status and examples reach only the man page.
  static const TProgramDescription program{
      "velloran",
      "plots the X/Y pairs of a data file as a line chart in a window",
      {"Opens a window with three controls above a line chart. \"Load Data\" appends every X/Y "
       "pair of FILE to the line (data.dat in the folder the program was started in when no "
       "FILE is given); each click appends the file again. A file dropped on the window is "
       "loaded in the same way. \"Log10\" labels the left axis through a base-10 logarithm. "
       "Drag with the left button towards the bottom-right to zoom, with the right button to "
       "pan; a click shows everything again.",
       kExactFormat},
      {{"FILE", "The data file that \"Load Data\" reads, relative to the current folder.",
        "[FILE]"}},
      {LenientOption(), ColumnsOption(), HelpOption(), VersionOption()},
      {"0 when the window is closed; 2 for a command line that cannot be run."},
      {"velloran measurements.txt", "velloran --lenient --columns 1:2,1:3 results.csv"},
  };
  return program;
}

const TProgramDescription &RenderProgram() {
  // Options appear in the man page in the order given here. The argument's syntax carries "-o
  // OUTPUT" so that the usage line shows it, yet to the parser o is an option like the others, and
  // leaving it out is no parse error. The size limits, the default size and the suffixes are words
  // only, so they must change together with the code that applies them.
  static const TProgramDescription program{
      "velloran-render",
      "draws the line chart of a data file into a PNG, SVG or PDF file",
      {"Draws the X/Y pairs of INPUT as the Velloran window's line chart, without a window and "
       "without a display. The suffix of OUTPUT picks the format: .png (the very pixels the "
       "window shows at that size), .svg (a vector picture with real text) or .pdf (one page of "
       "the picture's size). The picture is written to a temporary file beside OUTPUT and "
       "renamed when it is complete, so a failed run leaves no file.",
       kExactFormat},
      {{"INPUT", "The data file to draw; - reads standard input.", "INPUT -o OUTPUT"}},
      {
          {{"o", "output"},
           "OUTPUT",
           "The picture to write; its suffix .png, .svg or .pdf picks the format."},
          {{"size"},
           "WxH",
           "The picture's size in pixels, each side from 1 to 16384; 617x349, the window's "
           "chart, when left out."},
          {{"title"}, "TEXT", "A title above the chart."},
          {{"x-title"}, "TEXT", "A title below the bottom axis."},
          {{"y-title"}, "TEXT", "A title beside the left axis."},
          {{"legend"}, "", "Shows a legend that names each series."},
          {{"log-y"},
           "",
           "A base-10 logarithmic left axis: the data's Y values are drawn through the "
           "logarithm and the marks fall on decades; a value of 0 or below breaks the line."},
          {{"log10"},
           "",
           "What the window's \"Log10\" box does: the left axis's labels show 10 to the power "
           "of the values, which are drawn as they are."},
          {{"view"},
           "X1:X2:Y1:Y2",
           "Shows only that part of the chart, as a zoom with the mouse would, in the units of "
           "the data."},
          {{"log-decades"},
           "",
           "Places the left axis's marks at nice steps of the logarithm, so that with --log10 "
           "they fall on whole or half decades."},
          {{"hide-overlapping-labels"},
           "",
           "Leaves out an axis label that would overlap the one before it."},
          {{"partial"},
           "",
           "When the file fails to read part way, still draws the pairs read before the "
           "failure (the exit status stays 1)."},
          LenientOption(),
          ColumnsOption(),
          HelpOption(),
          VersionOption(),
      },
      {"0 when the picture is written; 1 when the data cannot be read or the picture cannot be "
       "written, with a message naming the file; 2 for a command line that cannot be run, with "
       "the usage."},
      {"velloran-render data.dat -o chart.png --title 'Growth' --x-title 'time [h]' "
       "--y-title 'cells'",
       "velloran-render --lenient --columns 1:2,1:3 --legend results.csv -o chart.pdf",
       "velloran-render counts.dat -o chart.svg --log-y"},
  };
  return program;
}

} // namespace velloran
