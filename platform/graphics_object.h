// platform/graphics_object.h
#pragma once

#include "platform/delegate.h"
#include "platform/object.h"

namespace velloran {

using TNotifyEvent = TDelegate<void(TObject *)>;

// The common part of pens, brushes and fonts: a change handler that hears of every change of a
// setting, and an update bracket that turns a group of changes into one notification.
class TGraphicsObject : public TObject {
public:
  TGraphicsObject() = default;
  TGraphicsObject(const TGraphicsObject &) = delete;
  TGraphicsObject &operator=(const TGraphicsObject &) = delete;

  const TNotifyEvent &OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent &AValue) { FOnChange = AValue; }

  // While the bracket is open, changes are only remembered; the outermost EndUpdate notifies
  // once when anything changed inside it.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

protected:
  // A setting has changed: calls OnChange (sender: this object), or remembers the change while
  // an update bracket is open.
  virtual void Changed();

private:
  TNotifyEvent FOnChange;
  int FUpdateCount = 0;
  bool FChangedInUpdate = false;
};

} // namespace velloran
