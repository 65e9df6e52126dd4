// app/render/render_options.h
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/command_line/command_line.h"
#include "app/loader/column_pairs.h"
#include "chart/data/chart_types.h"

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
  // Texts of the chart's title and the bottom and left axes' titles; none when empty.
  std::string Title;
  std::string XTitle;
  std::string YTitle;
  bool Legend = false;
  // The series drawn through a base-10 logarithm on the left axis.
  bool LogY = false;
  // The forgiving reader, of these column pairs; the exact reader when neither is asked for.
  bool Lenient = false;
  std::vector<TColumnPair> Columns{{1, 2}};
  bool Help = false;
  bool Version = false;
};

// The usage line and where to find more, ending in a line end.
std::string RenderUsage();

// Reads the arguments after the program's name through velloran-render's table of options.
// Options may stand anywhere; a long option's value may follow as the next argument or after
// '='; "--" ends the options. The output's suffix (.png, .svg or .pdf, in any letter case)
// picks the format. Raises EUsageError.
TRenderOptions ParseRenderOptions(const std::vector<std::string> &AArgs);

// The format that APath's suffix names, if any.
std::optional<TPictureFormat> PictureFormatOf(const std::string &APath);

} // namespace velloran
