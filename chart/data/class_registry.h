// chart/data/class_registry.h
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/object.h"

namespace velloran {

class TComponent;

// A class as a value: its identity and a way to make an instance with an owner.
struct TClassRef {
  std::type_index Type;
  std::function<TObject *(TComponent *AOwner)> Create;

  template <class C> static TClassRef Of() {
    return {typeid(C), [](TComponent *AOwner) -> TObject * { return new C(AOwner); }};
  }
};

// A class with its display caption. The caption is either a copy of a text or read each time
// through a pointer to a text variable (which then has to outlive the item), so that a
// translated text is always current.
class TClassRegistryItem {
public:
  TClassRegistryItem(TClassRef AClass, std::string ACaption)
      : FClass(std::move(AClass)), FCaption(std::move(ACaption)) {}
  TClassRegistryItem(TClassRef AClass, const std::string *ACaptionVariable)
      : FClass(std::move(AClass)), FCaption(ACaptionVariable) {}
  virtual ~TClassRegistryItem() = default;

  const TClassRef &Class() const { return FClass; }
  std::string Caption() const;

private:
  TClassRef FClass;
  std::variant<std::string, const std::string *> FCaption;
};

// An ordered list of selectable classes that owns its entries and destroys them last first.
class TClassRegistry {
public:
  TClassRegistry() = default;
  ~TClassRegistry();

  TClassRegistry(const TClassRegistry &) = delete;
  TClassRegistry &operator=(const TClassRegistry &) = delete;

  int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
  // Appends AItem (the registry takes it over) and returns its position.
  int32_t Add(std::unique_ptr<TClassRegistryItem> AItem);
  // Raises EListError outside 0 .. Count - 1.
  TClassRegistryItem &Items(int32_t AIndex) const;

  // The first position holding AClass, or -1.
  int32_t IndexOfClass(std::type_index AClass) const;
  const TClassRef &GetClass(int32_t AIndex) const { return Items(AIndex).Class(); }
  std::string GetCaption(int32_t AIndex) const { return Items(AIndex).Caption(); }

private:
  std::vector<std::unique_ptr<TClassRegistryItem>> FItems;
};

} // namespace velloran
