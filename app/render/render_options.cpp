/*
 * Turns the program's argument list into a checked TRenderOptions. ParseRenderOptions lets
 * TCommandLine sort the arguments by RenderProgram's table, then converts the values through
 * ReadSize, ReadView, ParseColumnPairs and PictureFormatOf. A value that does not fit ends the
 * parse with EUsageError, so a caller gets either complete options or none.
 */
#include "app/render/render_options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "app/command_line/programs.h"

namespace velloran {

namespace {

// Larger pictures would need more than a gigabyte of pixels.
constexpr int kMaxSide = 16384;

std::string Lower(std::string AText) {
  // The lambda takes unsigned char because tolower is undefined for a negative char, which a byte
  // of UTF-8 text can be.
  std::transform(AText.begin(), AText.end(), AText.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return AText;
}

// The whole of AText as a number; from_chars reads '.' whatever the locale.
template <typename T> bool ReadWhole(std::string_view AText, T &AValue) {
  const char *end = AText.data() + AText.size();
  const auto [stop, error] = std::from_chars(AText.data(), end, AValue);
  // from_chars stops at the first character that does not fit, so "617px" reads 617 but leaves
  // stop short of end and fails. Empty text fails through error.
  return error == std::errc() && stop == end;
}

void ReadSize(const std::string &AText, TRenderOptions &AOptions) {
  const size_t x = AText.find_first_of("xX");
  int width = 0;
  int height = 0;
  // The npos test must come first: x + 1 would wrap to 0 and read the whole text as the height.
  // "617x349" splits at 3; in "1x2x3" the height would be "2x3", which ReadWhole refuses.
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
    // The last number runs to the end of the text, so a fifth one, as in "1:2:3:4:5", leaves "4:5"
    // for ReadWhole to refuse. The finite check is needed because from_chars also accepts "inf"
    // and "nan".
    const size_t colon = i + 1 < values.size() ? AText.find(':', start) : AText.size();
    if (colon == std::string::npos ||
        !ReadWhole(std::string_view(AText).substr(start, colon - start), values[i]) ||
        !std::isfinite(values[i]))
      throw EUsageError("--view wants four numbers X1:X2:Y1:Y2, not '" + AText + "'");
    start = colon + 1;
  }
  if (!(values[0] < values[1] && values[2] < values[3]))
    throw EUsageError("--view wants X1 < X2 and Y1 < Y2, not '" + AText + "'");
  // The text gives both X before both Y, the rectangle wants corners: "0:10:-5:5" becomes (0, -5)
  // and (10, 5).
  AOptions.View = TDoubleRect{{values[0], values[2]}, {values[1], values[3]}};
}

} // namespace

std::string RenderUsage() { return ShortUsage(RenderProgram()); }

std::optional<TPictureFormat> PictureFormatOf(const std::string &APath) {
  const std::string path = Lower(APath);
  if (path.ends_with(".png")) return pfPng;
  if (path.ends_with(".svg")) return pfSvg;
  if (path.ends_with(".pdf")) return pfPdf;
  return std::nullopt;
}

TRenderOptions ParseRenderOptions(const std::vector<std::string> &AArgs) {
  const TCommandLine line(RenderProgram(), AArgs);
  TRenderOptions options;
  options.Help = line.IsSet("help");
  options.Version = line.IsSet("version");
  // Returns before the checks for INPUT and OUTPUT, so help and version work without them.
  if (options.Help || options.Version) return options;

  const std::vector<std::string> inputs = line.Positional();
  if (inputs.empty()) throw EUsageError("no INPUT given");
  if (inputs.size() > 1)
    throw EUsageError("one INPUT only, but '" + inputs[1] + "' follows '" + inputs[0] + "'");
  options.Input = inputs[0];
  if (!line.IsSet("output")) throw EUsageError("no OUTPUT given (-o OUTPUT)");
  options.Output = line.Value("output");
  if (line.IsSet("size")) ReadSize(line.Value("size"), options);
  if (line.IsSet("view")) ReadView(line.Value("view"), options);
  options.Log10 = line.IsSet("log10");
  options.LogY = line.IsSet("log-y");
  if (options.LogY && options.Log10)
    throw EUsageError("--log-y draws the values through the logarithm, --log10 labels values "
                      "already in log10: one of them");
  options.HideOverlappingLabels = line.IsSet("hide-overlapping-labels");
  options.LogDecades = line.IsSet("log-decades");
  options.Partial = line.IsSet("partial");
  options.Title = line.Value("title");
  options.XTitle = line.Value("x-title");
  options.YTitle = line.Value("y-title");
  options.Legend = line.IsSet("legend");
  // Asking for columns implies the forgiving reader, as only that one takes column pairs.
  options.Lenient = line.IsSet("lenient") || line.IsSet("columns");
  if (line.IsSet("columns")) {
    try {
      options.Columns = ParseColumnPairs(line.Value("columns"));
    } catch (const Exception &AError) {
      // Rethrown as EUsageError, the one type main answers with the usage line and rsUsage.
      throw EUsageError(AError.Message());
    }
  }

  const std::optional<TPictureFormat> format = PictureFormatOf(options.Output);
  if (!format)
    throw EUsageError("OUTPUT must end in .png, .svg or .pdf, not '" + options.Output + "'");
  options.Format = *format;
  return options;
}

} // namespace velloran
