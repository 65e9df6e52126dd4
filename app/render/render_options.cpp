/*
 * Turns the command line into a TRenderOptions, or raises EUsageError at the first problem met.
 * One loop tells inputs from options and hands the size and the view to readers that check their
 * text in full before storing it. What concerns the whole command line, such as a missing input,
 * is checked after the loop.
 */
#include "app/render/render_options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace velloran {

namespace {

// Larger pictures would need more than a gigabyte of pixels.
constexpr int kMaxSide = 16384;

std::string Lower(std::string AText) {
  // The lambda takes unsigned char because tolower is undefined for the negative values a plain
  // char may hold.
  std::transform(AText.begin(), AText.end(), AText.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return AText;
}

// The whole of AText as a number; from_chars reads '.' whatever the locale.
template <typename T> bool ReadWhole(std::string_view AText, T &AValue) {
  const char *end = AText.data() + AText.size();
  const auto [stop, error] = std::from_chars(AText.data(), end, AValue);
  // Reading must stop at the very end: "617px" fails although 617 was read. Empty and out-of-range
  // texts fail through error.
  return error == std::errc() && stop == end;
}

void ReadSize(const std::string &AText, TRenderOptions &AOptions) {
  // In "617x349" the x is at 3, which gives 617 and 349. A second x stays in the height's text and
  // makes it fail.
  const size_t x = AText.find_first_of("xX");
  int width = 0;
  int height = 0;
  if (x == std::string::npos || !ReadWhole(std::string_view(AText).substr(0, x), width) ||
      !ReadWhole(std::string_view(AText).substr(x + 1), height))
    throw EUsageError("--size wants WIDTHxHEIGHT in pixels, e.g. 617x349, not '" + AText + "'");
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    throw EUsageError("--size wants each side from 1 to " + std::to_string(kMaxSide) +
                      " pixels, not '" + AText + "'");
  AOptions.Width = width;
  AOptions.Height = height;
}

void ReadView(const std::string &AText, TRenderOptions &AOptions) {
  std::array<double, 4> values{};
  size_t start = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    // The first three numbers end at a colon, the fourth at the end of the text, so a fifth number
    // is refused. "0:10:-1:1" has colons at 1, 4 and 7, and its pieces start at 0, 2, 5 and 8.
    const size_t colon = i + 1 < values.size() ? AText.find(':', start) : AText.size();
    // from_chars accepts "inf" and "nan", hence the isfinite test.
    if (colon == std::string::npos ||
        !ReadWhole(std::string_view(AText).substr(start, colon - start), values[i]) ||
        !std::isfinite(values[i]))
      throw EUsageError("--view wants four numbers X1:X2:Y1:Y2, not '" + AText + "'");
    start = colon + 1;
  }
  if (!(values[0] < values[1] && values[2] < values[3]))
    throw EUsageError("--view wants X1 < X2 and Y1 < Y2, not '" + AText + "'");
  // The order changes here: 0:10:-1:1 becomes A = (0, -1) and B = (10, 1).
  AOptions.View = TDoubleRect{{values[0], values[2]}, {values[1], values[3]}};
}

} // namespace

std::string RenderUsage() {
  return "usage: velloran-render INPUT -o OUTPUT [--size WxH] [--log10] [--view X1:X2:Y1:Y2]\n"
         "                       [--hide-overlapping-labels] [--log-decades] [--partial]\n"
         "OUTPUT ends in .png, .svg or .pdf; INPUT '-' reads standard input.\n";
}

std::optional<TPictureFormat> PictureFormatOf(const std::string &APath) {
  const std::string path = Lower(APath);
  if (path.ends_with(".png")) return pfPng;
  if (path.ends_with(".svg")) return pfSvg;
  if (path.ends_with(".pdf")) return pfPdf;
  return std::nullopt;
}

TRenderOptions ParseRenderOptions(const std::vector<std::string> &AArgs) {
  TRenderOptions options;
  bool haveInput = false;
  bool haveOutput = false;
  bool haveSize = false;
  bool optionsEnded = false;
  const auto setInput = [&](const std::string &AValue) {
    if (haveInput)
      throw EUsageError("one INPUT only, but '" + AValue + "' follows '" + options.Input + "'");
    options.Input = AValue;
    haveInput = true;
  };

  for (size_t i = 0; i < AArgs.size(); ++i) {
    const std::string &arg = AArgs[i];
    // A lone "-" and an empty argument count as inputs; the empty test must precede arg[0].
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      setInput(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> inlineValue;
    // Only long options split, at the first '=': "--size=617x349" gives "--size" and "617x349",
    // while "-o=a.png" stays whole and ends as an unknown option.
    if (const size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
      name = arg.substr(0, equals);
      inlineValue = arg.substr(equals + 1);
    }
    // May advance i past the next argument, so call it once per option. That argument is taken
    // even if it starts with '-', which lets "--view -1:1:0:5" work.
    const auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 == AArgs.size()) throw EUsageError(name + " wants a value");
      return AArgs[++i];
    };
    const auto once = [&](bool &ASeen) {
      if (ASeen) throw EUsageError(name + " is given twice");
      ASeen = true;
    };
    const auto flag = [&](bool &AFlag) {
      if (inlineValue) throw EUsageError(name + " takes no value");
      AFlag = true;
    };

    if (name == "-o" || name == "--output") {
      once(haveOutput);
      options.Output = value();
    } else if (name == "--size") {
      once(haveSize);
      ReadSize(value(), options);
    } else if (name == "--view") {
      // View is empty until set, so it shows a repeat by itself; the size has defaults and needs
      // haveSize.
      if (options.View) throw EUsageError(name + " is given twice");
      ReadView(value(), options);
    } else if (name == "--log10") {
      flag(options.Log10);
    } else if (name == "--hide-overlapping-labels") {
      flag(options.HideOverlappingLabels);
    } else if (name == "--log-decades") {
      flag(options.LogDecades);
    } else if (name == "--partial") {
      flag(options.Partial);
    } else if (name == "-h" || name == "--help") {
      flag(options.Help);
    } else {
      throw EUsageError("unknown option '" + arg + "'");
    }
  }

  // Help excuses a missing input or output, but not an error found in the loop.
  if (options.Help) return options;
  if (!haveInput) throw EUsageError("no INPUT given");
  if (!haveOutput) throw EUsageError("no OUTPUT given (-o OUTPUT)");
  const std::optional<TPictureFormat> format = PictureFormatOf(options.Output);
  if (!format)
    throw EUsageError("OUTPUT must end in .png, .svg or .pdf, not '" + options.Output + "'");
  options.Format = *format;
  return options;
}

} // namespace velloran
