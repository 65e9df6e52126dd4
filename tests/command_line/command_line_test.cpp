/*
 * Checks the help text and the man page against the option tables of both programs, then the
 * parsing of argument lists. The texts are searched for pieces derived from the same table, so an
 * option added there is covered without a change here. The man page needs its expected pieces
 * escaped first. The parsing cases compare the exact message of each usage error.
 */
#include "app/command_line/command_line.h"

#include <gtest/gtest.h>

#include "app/command_line/man_page.h"
#include "app/command_line/programs.h"

namespace velloran {
namespace {

const TProgramDescription *const kPrograms[] = {&WindowProgram(), &RenderProgram()};

std::string Dashed(const std::string &AName) {
  return AName.size() == 1 ? "-" + AName : "--" + AName;
}

// The man page writes a minus sign as \-.
std::string InRoff(std::string AText) {
  // The search resumes two places on, past the inserted backslash and the minus itself; from one
  // place on it would find the same minus forever. "a-b" becomes "a\-b" with the search going on
  // at "b".
  for (size_t at = AText.find('-'); at != std::string::npos; at = AText.find('-', at + 2))
    AText.insert(at, "\\");
  return AText;
}

TEST(CommandLine, HelpAndManPageExplainEveryOptionOfTheTable) {
  for (const TProgramDescription *program : kPrograms) {
    SCOPED_TRACE(program->Name);
    const std::string help = HelpText(*program);
    const std::string page = ManPage(*program);
    EXPECT_TRUE(help.starts_with("Usage: " + program->Name + " [options]")) << help;
    EXPECT_NE(page.find(".SH NAME\n" + InRoff(program->Name) + " \\- "), std::string::npos);
    for (const TProgramOption &option : program->Options) {
      for (const std::string &name : option.Names) {
        EXPECT_NE(help.find(Dashed(name)), std::string::npos) << name;
        EXPECT_NE(page.find("\\fB" + InRoff(Dashed(name)) + "\\fR"), std::string::npos) << name;
      }
      // The first words of its explanation, as the help wraps it after them.
      const std::string start = option.Description.substr(0, 20);
      EXPECT_NE(help.find(start), std::string::npos) << option.Names.back();
      EXPECT_NE(page.find(InRoff(start)), std::string::npos) << option.Names.back();
    }
  }
}

TEST(CommandLine, ManPageTakesNoLineOfTextForARequest) {
  // A roff line that begins with a point or a quote is taken as a request, so the page must put
  // the zero-width \& before it. A backslash in the text has to appear as \e.
  TProgramDescription program{"tool",
                              "does things",
                              {".starts with a point\n'and a quote"},
                              {},
                              {{{"a-b"}, "X", "back\\slash"}},
                              {},
                              {}};
  const std::string page = ManPage(program);
  EXPECT_NE(page.find("\n\\&.starts with a point\n\\&'and a quote\n"), std::string::npos) << page;
  EXPECT_NE(page.find("\\fB\\-\\-a\\-b\\fR \\fIX\\fR\nback\\eslash\n"), std::string::npos) << page;
}

struct ParseCase {
  const char *name;
  std::vector<std::string> args;
  const char *error; // nullptr: the line is read
};

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
  // A message for an unknown option gives the name without its dashes. The last row mixes
  // "--columns 1:2" with "--columns=1:3", as both forms count as the same option.
  const ParseCase cases[] = {
      {"a file and both reading options", {"data.csv", "--lenient", "--columns", "1:3"}, nullptr},
      {"a file after the end of the options", {"--", "--lenient"}, nullptr},
      {"an unknown option", {"--lenietn"}, "Unknown option 'lenietn'."},
      {"an unknown short option", {"-x"}, "Unknown option 'x'."},
      {"a flag with a value", {"--lenient=yes"}, "Unexpected value after '--lenient'."},
      {"a value missing", {"--columns"}, "Missing value after '--columns'."},
      {"a value given twice", {"--columns", "1:2", "--columns=1:3"}, "--columns is given twice"},
  };
  for (const ParseCase &c : cases) {
    SCOPED_TRACE(c.name);
    try {
      const TCommandLine line(WindowProgram(), c.args);
      // Reached only when the constructor did not throw, so a case that expects an error fails
      // here.
      EXPECT_EQ(c.error, nullptr);
    } catch (const EUsageError &AError) {
      // Must stop the test before the next line, which would compare a string with a null pointer.
      ASSERT_NE(c.error, nullptr) << AError.Message();
      EXPECT_EQ(AError.Message(), c.error);
    }
  }
  // After "--" the same word is a file name and no longer sets the option.
  const TCommandLine line(WindowProgram(), {"--", "--lenient"});
  EXPECT_FALSE(line.IsSet("lenient"));
  EXPECT_EQ(line.Positional(), std::vector<std::string>{"--lenient"});
}

} // namespace
} // namespace velloran
