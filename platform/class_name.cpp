/*
 * Turns an object's runtime type into a short class name by demangling its typeid name and keeping
 * what follows the last scope separator.
 */
#include "platform/class_name.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace velloran {

std::string ClassNameOf(const TObject *AObject) {
  if (AObject == nullptr) return "nil";
  const char *mangled = typeid(*AObject).name();
  int status = 0;
  const std::unique_ptr<char, void (*)(void *)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  // If demangling fails, the raw typeid name is used.
  const std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const std::size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace velloran
