// platform/per_font_cache.h
#pragma once

#include <QFont>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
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
    TValues &values = ValuesFor(AFont, ADevice);
    if (const TValue *next = values.FindNearLast(AKey)) return *next;
    const size_t hash = THash{}(AKey);
    if (const TValue *found = values.Find(AKey, hash)) return *found;
    if (values.Size() >= kMaxTexts) values.Clear();
    return values.Add(AKey, hash, AMake(AKey));
  }

private:
  static constexpr size_t kMaxFonts = 8;
  static constexpr size_t kMaxTexts = 1 << 15; // a few axes of 10000 marks, then start over

  // Open addressing over slots of 8 bytes that hold part of the hash and the entry's place. The
  // entries lie in the order they were made, which is the order an axis asks for them again in
  // every pass: the entry after the one found last is tried first, and the same one (a label is
  // measured twice in a row when it is drawn).
  class TValues {
  public:
    const TValue *FindNearLast(const TKey &AKey) {
      for (size_t i = FLast; i < FLast + 2 && i < FEntries.size(); ++i)
        if (FEntries[i].first == AKey) {
          Found(i);
          return &FEntries[i].second;
        }
      return nullptr;
    }
    const TValue *Find(const TKey &AKey, size_t AHash) {
      if (FSlots.empty()) return nullptr;
      const size_t mask = FSlots.size() - 1;
      const uint32_t tag = Tag(AHash);
      for (size_t i = AHash & mask;; i = (i + 1) & mask) {
        const TSlot &slot = FSlots[i];
        if (slot.Place == 0) return nullptr;
        const TEntry &entry = FEntries[slot.Place - 1];
        if (slot.Tag == tag && entry.first == AKey) {
          Found(slot.Place - 1);
          return &entry.second;
        }
      }
    }
    const TValue &Add(const TKey &AKey, size_t AHash, TValue AValue) {
      FEntries.emplace_back(AKey, std::move(AValue));
      if (2 * FEntries.size() > FSlots.size()) Grow();
      Place(AHash & (FSlots.size() - 1), Tag(AHash), static_cast<uint32_t>(FEntries.size()));
      FLast = FEntries.size() - 1;
      return FEntries.back().second;
    }
    size_t Size() const { return FEntries.size(); }
    void Clear() {
      FEntries.clear();
      FSlots.clear();
      FLast = 0;
    }

  private:
    using TEntry = std::pair<TKey, TValue>;
    // Entries in blocks of a power of two: they stay in place as more come, lie one after the
    // other within a block, and are found by a shift and a mask (a deque of large entries
    // divides by its node's count at every look-up).
    class TEntries {
    public:
      TEntry &operator[](size_t AIndex) { return FBlocks[AIndex >> kShift][AIndex & kMask]; }
      TEntry &back() { return FBlocks.back().back(); }
      size_t size() const { return FSize; }
      void clear() {
        FBlocks.clear();
        FSize = 0;
      }
      void emplace_back(const TKey &AKey, TValue AValue) {
        if ((FSize & kMask) == 0) FBlocks.emplace_back().reserve(kMask + 1);
        FBlocks.back().emplace_back(AKey, std::move(AValue));
        ++FSize;
      }

    private:
      static constexpr size_t kShift = 6;
      static constexpr size_t kMask = (size_t{1} << kShift) - 1;
      std::vector<std::vector<TEntry>> FBlocks; // each reserved to its full size, never moved
      size_t FSize = 0;
    };
    struct TSlot {
      uint32_t Tag = 0;   // the hash's upper half, to pass over most other entries unread
      uint32_t Place = 0; // 1 + the entry's index; 0: empty
    };

    // The entry asked for next is most likely the one after: its memory is fetched while the
    // caller works on this one (crowded labels are read once a paint each, and missed the cache).
    void Found(size_t AIndex) {
      FLast = AIndex;
      if (AIndex + 1 >= FEntries.size()) return;
      const char *next = reinterpret_cast<const char *>(&FEntries[AIndex + 1]);
      for (size_t offset = 0; offset < sizeof(TEntry); offset += 64)
        __builtin_prefetch(next + offset);
    }
    static uint32_t Tag(size_t AHash) { return static_cast<uint32_t>(uint64_t{AHash} >> 32); }
    void Place(size_t AStart, uint32_t ATag, uint32_t APlace) {
      const size_t mask = FSlots.size() - 1;
      size_t i = AStart;
      while (FSlots[i].Place != 0) i = (i + 1) & mask;
      FSlots[i] = {ATag, APlace};
    }
    void Grow() {
      std::vector<TSlot> old(std::max<size_t>(64, 2 * FSlots.size()));
      std::swap(old, FSlots);
      for (const TSlot &slot : old)
        if (slot.Place != 0)
          Place(THash{}(FEntries[slot.Place - 1].first) & (FSlots.size() - 1), slot.Tag,
                slot.Place);
    }

    TEntries FEntries;
    std::vector<TSlot> FSlots; // a power of two long, at most half full
    size_t FLast = 0;          // the entry found or made last
  };

  struct TFontValues {
    QFont Font;
    const QPaintDevice *Device;
    TValues Values;
  };

  TValues &ValuesFor(const QFont &AFont, const QPaintDevice *ADevice) {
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
