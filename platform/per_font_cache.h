// platform/per_font_cache.h
#pragma once

#include <QFont>
#include <algorithm>
#include <unordered_map>
#include <vector>

class QPaintDevice;

namespace velloran {

// What a text costs to work out in a font on a surface (its extent, its laid-out glyphs), worked
// out once and kept. An axis measures every label in each pass of the layout loop and again when
// it draws it; shaping the same text each time made axes with thousands of marks slow. Kept for
// the few fonts a chart draws with (axis labels, titles, legend), the latest used first.
template <typename TKey, typename TValue, typename THash = std::hash<TKey>> class TPerFontCache {
public:
  template <typename TMake>
  const TValue &Get(const QFont &AFont, const QPaintDevice *ADevice, const TKey &AKey,
                    TMake AMake) {
    std::unordered_map<TKey, TValue, THash> &values = ValuesFor(AFont, ADevice);
    const auto found = values.find(AKey);
    if (found != values.end()) return found->second;
    if (values.size() >= kMaxTexts) values.clear();
    return values.emplace(AKey, AMake(AKey)).first->second;
  }

private:
  static constexpr size_t kMaxFonts = 8;
  static constexpr size_t kMaxTexts = 1 << 15; // a few axes of 10000 marks, then start over

  struct TFontValues {
    QFont Font;
    const QPaintDevice *Device;
    std::unordered_map<TKey, TValue, THash> Values;
  };

  std::unordered_map<TKey, TValue, THash> &ValuesFor(const QFont &AFont,
                                                     const QPaintDevice *ADevice) {
    const auto found = std::find_if(FFonts.begin(), FFonts.end(), [&](const TFontValues &AEntry) {
      return AEntry.Device == ADevice && AEntry.Font == AFont;
    });
    if (found != FFonts.end()) {
      std::rotate(FFonts.begin(), found, found + 1);
    } else {
      if (FFonts.size() >= kMaxFonts) FFonts.pop_back();
      FFonts.insert(FFonts.begin(), TFontValues{AFont, ADevice, {}});
    }
    return FFonts.front().Values;
  }

  std::vector<TFontValues> FFonts;
};

} // namespace velloran
