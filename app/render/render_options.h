// app/render/render_options.h
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/data/chart_types.h"
#include "platform/exception.h"

namespace velloran {

enum TPictureFormat { pfPng, pfSvg, pfPdf };

// What one run of velloran-render is asked to do.
struct TRenderOptions {
  std::string Input; // "-": standard input
  std::string Output;
  TPictureFormat Format = pfPng;
  // The window's chart.
  int Width = 617;
  int Height = 349;
  bool Log10 = false;
  // In graph units: A holds X1, Y1 and B holds X2, Y2.
  std::optional<TDoubleRect> View;
  bool HideOverlappingLabels = false;
  bool LogDecades = false;
  bool Partial = false;
  bool Help = false;
};

// A command line that cannot be run; the message says what is wrong with it.
class EUsageError : public Exception {
public:
  using Exception::Exception;
};

// The short usage text, ending in a line end.
std::string RenderUsage();

// Reads the arguments after the program's name. Options may stand anywhere; a long option's
// value may follow as the next argument or after '='; "--" ends the options. The output's
// suffix (.png, .svg or .pdf, in any letter case) picks the format. Raises EUsageError.
TRenderOptions ParseRenderOptions(const std::vector<std::string> &AArgs);

// The format that APath's suffix names, if any.
std::optional<TPictureFormat> PictureFormatOf(const std::string &APath);

} // namespace velloran
