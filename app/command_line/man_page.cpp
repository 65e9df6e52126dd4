/*
 * Builds a manual page as one string of roff source, section by section, from a program's
 * description. Text from the table goes through Roff before it is joined to the page, while macros
 * and font changes are written directly, since Roff would escape their backslashes.
 */
#include "app/command_line/man_page.h"

#include <cctype>

namespace velloran {

namespace {

// Text as roff prints it literally: backslashes and minus signs escaped, no line taken for a
// request.
std::string Roff(const std::string &AText) {
  std::string text;
  bool lineStart = true;
  for (const char c : AText) {
    // A dot or quote that opens a line would start a request; the zero-width \& before it prevents
    // that, so ".dat" becomes "\&.dat".
    if (lineStart && (c == '.' || c == '\'')) text += "\\&";
    if (c == '\\')
      text += "\\e";
    else if (c == '-')
      text += "\\-";
    else
      text += c;
    lineStart = c == '\n';
  }
  return text;
}

std::string Upper(std::string AText) {
  // The cast matters because toupper is undefined for negative values other than EOF, which a
  // plain char may hold.
  for (char &c : AText) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return AText;
}

std::string OptionNames(const TProgramOption &AOption) {
  std::string names;
  for (const std::string &name : AOption.Names) {
    if (!names.empty()) names += ", ";
    // The names o and output with the value OUTPUT give \fB\-o\fR, \fB\-\-output\fR \fIOUTPUT\fR.
    names += "\\fB" + Roff(name.size() == 1 ? "-" + name : "--" + name) + "\\fR";
  }
  if (!AOption.ValueName.empty()) names += " \\fI" + Roff(AOption.ValueName) + "\\fR";
  return names;
}

void Paragraphs(std::string &APage, const std::vector<std::string> &AParagraphs) {
  for (size_t i = 0; i < AParagraphs.size(); ++i) {
    // The section heading already starts the first paragraph, so only later ones need .PP.
    if (i > 0) APage += ".PP\n";
    APage += Roff(AParagraphs[i]) + "\n";
  }
}

} // namespace

std::string ManPage(const TProgramDescription &AProgram) {
  // Upper comes before Roff because roff escapes such as \e depend on case.
  std::string page = ".TH " + Roff(Upper(AProgram.Name)) + " 1 \"\" \"Velloran " +
                     ProgramVersion() + "\" \"User Commands\"\n";
  page += ".SH NAME\n" + Roff(AProgram.Name) + " \\- " + Roff(AProgram.Summary) + "\n";
  page += ".SH SYNOPSIS\n.B " + Roff(AProgram.Name) + "\n[\\fIoptions\\fR]";
  for (const TProgramArgument &argument : AProgram.Arguments)
    page += " \\fI" + Roff(argument.Syntax.empty() ? argument.Name : argument.Syntax) + "\\fR";
  page += "\n.SH DESCRIPTION\n";
  Paragraphs(page, AProgram.Description);
  page += ".SH OPTIONS\n";
  for (const TProgramArgument &argument : AProgram.Arguments)
    page += ".TP\n\\fI" + Roff(argument.Name) + "\\fR\n" + Roff(argument.Description) + "\n";
  for (const TProgramOption &option : AProgram.Options)
    page += ".TP\n" + OptionNames(option) + "\n" + Roff(option.Description) + "\n";
  if (!AProgram.ExitStatus.empty()) {
    page += ".SH \"EXIT STATUS\"\n";
    Paragraphs(page, AProgram.ExitStatus);
  }
  if (!AProgram.Examples.empty()) {
    page += ".SH EXAMPLES\n";
    // Between .nf and .fi roff keeps line breaks and does not fill, so a command is not joined or
    // rewrapped.
    for (const std::string &example : AProgram.Examples)
      page += ".PP\n.nf\n" + Roff(example) + "\n.fi\n";
  }
  page += ".SH \"SEE ALSO\"\n";
  // Each program's page points to the other's.
  page += AProgram.Name == "velloran" ? ".BR velloran\\-render (1)\n" : ".BR velloran (1)\n";
  return page;
}

} // namespace velloran
