/*
 * Keeps selectable classes in the order they were added; nothing leaves before the registry is
 * destroyed, so a position returned by Add stays valid.
 */
#include "chart/data/class_registry.h"

#include "platform/exception.h"

namespace velloran {

std::string TClassRegistryItem::Caption() const {
  // A null variable pointer gives an empty caption.
  if (const auto *variable = std::get_if<const std::string *>(&FCaption))
    return *variable != nullptr ? **variable : std::string();
  return std::get<std::string>(FCaption);
}

// A vector's own destructor leaves the order of destruction open, so the entries are popped from
// the back.
TClassRegistry::~TClassRegistry() {
  while (!FItems.empty()) FItems.pop_back();
}

int32_t TClassRegistry::Add(std::unique_ptr<TClassRegistryItem> AItem) {
  FItems.push_back(std::move(AItem));
  return Count() - 1;
}

TClassRegistryItem &TClassRegistry::Items(int32_t AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) throw EListError(AIndex);
  return *FItems[static_cast<size_t>(AIndex)];
}

int32_t TClassRegistry::IndexOfClass(std::type_index AClass) const {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i]->Class().Type == AClass) return static_cast<int32_t>(i);
  return -1;
}

} // namespace velloran
