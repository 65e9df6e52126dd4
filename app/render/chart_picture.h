// app/render/chart_picture.h
#pragma once

#include <string>

#include "app/render/render_options.h"

namespace velloran {

class TChart;

// Draws AChart's current view, AWidth x AHeight pixels, into the file APath as AFormat says:
// PNG through the canvas over an image (the same pixels as the chart's own paint at that size),
// SVG as a vector picture with real text, PDF as one page of the picture's size. Fonts are
// sized for the screen's resolution in all three, so the pictures agree with each other.
//
// The picture goes to a temporary file beside APath that replaces APath only once it is
// complete; on failure APath is left as it was. Raises Exception naming what failed.
void WriteChartPicture(TChart &AChart, TPictureFormat AFormat, int AWidth, int AHeight,
                       const std::string &APath);

} // namespace velloran
