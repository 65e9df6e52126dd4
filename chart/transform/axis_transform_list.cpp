/*
 * Finds, removes and reorders the transform pointers of one chain. Entries are matched by address
 * and are not deleted here. Because a chain applies its transforms in list order, a move changes
 * the combined mapping.
 */
#include "chart/transform/axis_transform_list.h"

#include <algorithm>

namespace velloran {

int TAxisTransformList::IndexOf(const TAxisTransform *ATransform) const {
  auto it = std::find(FItems.begin(), FItems.end(), ATransform);
  return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TAxisTransformList::Remove(const TAxisTransform *ATransform) {
  auto it = std::find(FItems.begin(), FItems.end(), ATransform);
  if (it != FItems.end()) FItems.erase(it);
}

void TAxisTransformList::Move(int AFrom, int ATo) {
  if (AFrom == ATo) return;
  auto from = FItems.begin() + AFrom;
  auto to = FItems.begin() + ATo;
  // Rotating shifts only the entries between the two positions: in a, b, c, d, moving 0 to 2 gives
  // b, c, a, d, and moving 3 to 1 gives a, d, b, c.
  if (AFrom < ATo)
    std::rotate(from, from + 1, to + 1);
  else
    std::rotate(to, from, from + 1);
}

} // namespace velloran
