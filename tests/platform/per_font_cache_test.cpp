#include "platform/per_font_cache.h"

#include <gtest/gtest.h>

#include <QFont>
#include <string>
#include <vector>

namespace velloran {
namespace {

// Hashes that put every text on one slot, or on slots that differ only in the upper half, make
// the look-ups walk the probe chains and pass over slots whose tags match.
struct TOneHash {
  size_t operator()(const std::string &) const { return 7; }
};
struct TUpperHalfOnly {
  size_t operator()(const std::string &AText) const {
    return static_cast<size_t>(uint64_t{std::hash<std::string>{}(AText)} << 32);
  }
};

template <typename THash> void ExpectEachTextKeepsWhatWasMadeForIt(size_t ACount) {
  TPerFontCache<std::string, size_t, THash> cache;
  const QFont font;
  int made = 0;
  auto text = [](size_t AIndex) { return "t" + std::to_string(AIndex); };
  auto make = [&](const std::string &AText) {
    ++made;
    return 3 * std::stoul(AText.substr(1)) + 1;
  };
  const size_t *first = &cache.Get(font, nullptr, text(0), make);
  for (size_t i = 1; i < ACount; ++i) EXPECT_EQ(cache.Get(font, nullptr, text(i), make), 3 * i + 1);
  EXPECT_EQ(made, static_cast<int>(ACount));
  // An entry stays where it was made: callers hold on to what they got while others are made.
  EXPECT_EQ(&cache.Get(font, nullptr, text(0), make), first);
  made = 0;
  // In order (the entry after the last one), twice each, backwards and by strides.
  for (size_t i = 0; i < ACount; ++i) {
    EXPECT_EQ(cache.Get(font, nullptr, text(i), make), 3 * i + 1);
    EXPECT_EQ(cache.Get(font, nullptr, text(i), make), 3 * i + 1);
  }
  for (size_t i = ACount; i-- > 0;) EXPECT_EQ(cache.Get(font, nullptr, text(i), make), 3 * i + 1);
  for (size_t i = 0; i < ACount; ++i) {
    const size_t j = (i * 31) % ACount;
    EXPECT_EQ(cache.Get(font, nullptr, text(j), make), 3 * j + 1);
  }
  EXPECT_EQ(made, 0);
}

TEST(PerFontCache, FindsEveryTextItKeptThroughGrowthAndCollisions) {
  ExpectEachTextKeepsWhatWasMadeForIt<std::hash<std::string>>(20000);
  ExpectEachTextKeepsWhatWasMadeForIt<TUpperHalfOnly>(300);
  ExpectEachTextKeepsWhatWasMadeForIt<TOneHash>(300);
}

TEST(PerFontCache, KeepsTextsApartByFontAndSurfaceAndStartsOverWhenFull) {
  TPerFontCache<std::string, std::string> cache;
  QFont small, large;
  small.setPointSize(8);
  large.setPointSize(20);
  int made = 0;
  auto tagged = [&](const char *ATag) {
    return [&made, ATag](const std::string &AText) {
      ++made;
      return std::string(ATag) + AText;
    };
  };
  const int device = 0;
  EXPECT_EQ(cache.Get(small, nullptr, "a", tagged("s")), "sa");
  EXPECT_EQ(cache.Get(large, nullptr, "a", tagged("l")), "la");
  EXPECT_EQ(cache.Get(small, reinterpret_cast<const QPaintDevice *>(&device), "a", tagged("d")),
            "da");
  EXPECT_EQ(cache.Get(small, nullptr, "a", tagged("x")), "sa");
  EXPECT_EQ(made, 3);

  // Past the most texts a font keeps, the font's texts are made anew, the others' are kept.
  for (int i = 0; i < (1 << 15); ++i) cache.Get(small, nullptr, std::to_string(i), tagged("s"));
  made = 0;
  EXPECT_EQ(cache.Get(small, nullptr, "a", tagged("n")), "na");
  EXPECT_EQ(cache.Get(small, nullptr, "0", tagged("n")), "n0");
  EXPECT_EQ(cache.Get(large, nullptr, "a", tagged("x")), "la");
  EXPECT_EQ(made, 2);
}

} // namespace
} // namespace velloran
