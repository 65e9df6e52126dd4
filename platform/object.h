// platform/object.h
#pragma once

namespace velloran {

// The root of every object that is passed around as a sender or checked for its class at run
// time (dynamic_cast needs a polymorphic base).
class TObject {
public:
  virtual ~TObject() = default;
};

} // namespace velloran
