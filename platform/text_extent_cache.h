// platform/text_extent_cache.h
#pragma once

#include <QFont>
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/geometry_types.h"

class QPaintDevice;

namespace velloran {

// Text extents measured once for a font on a surface. An axis measures every label in each pass
// of the layout loop and again when it draws it; shaping the same text each time is what made
// axes with thousands of marks slow. The answers are the measurements themselves, kept for the
// few fonts a chart draws with (axis labels, titles, legend), the latest first.
class TTextExtentCache {
public:
  template <typename TMeasure>
  TSize Extent(const QFont &AFont, const QPaintDevice *ADevice, const std::string &AText,
               TMeasure AMeasure) {
    std::unordered_map<std::string, TSize> &extents = ExtentsFor(AFont, ADevice);
    const auto found = extents.find(AText);
    if (found != extents.end()) return found->second;
    if (extents.size() >= kMaxTexts) extents.clear();
    const TSize extent = AMeasure(AText);
    extents.emplace(AText, extent);
    return extent;
  }

private:
  static constexpr size_t kMaxFonts = 8;
  static constexpr size_t kMaxTexts = 1 << 15; // a few axes of 10000 marks, then start over

  struct TFontExtents {
    QFont Font;
    const QPaintDevice *Device;
    std::unordered_map<std::string, TSize> Extents;
  };

  std::unordered_map<std::string, TSize> &ExtentsFor(const QFont &AFont,
                                                     const QPaintDevice *ADevice) {
    const auto found = std::find_if(FFonts.begin(), FFonts.end(), [&](const TFontExtents &AEntry) {
      return AEntry.Device == ADevice && AEntry.Font == AFont;
    });
    if (found != FFonts.end()) {
      std::rotate(FFonts.begin(), found, found + 1);
    } else {
      if (FFonts.size() >= kMaxFonts) FFonts.pop_back();
      FFonts.insert(FFonts.begin(), TFontExtents{AFont, ADevice, {}});
    }
    return FFonts.front().Extents;
  }

  std::vector<TFontExtents> FFonts;
};

} // namespace velloran
