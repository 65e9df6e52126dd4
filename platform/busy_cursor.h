// platform/busy_cursor.h
#pragma once

namespace velloran {

// The platform's wait cursor over every window of the program while an object of this class
// lives; the cursor before it comes back when the object goes, also when an error leaves the
// scope. Work on the GUI thread blocks the message loop, so nothing else tells the user that
// the program is busy.
class TBusyCursor {
public:
  TBusyCursor();
  ~TBusyCursor();
  TBusyCursor(const TBusyCursor &) = delete;
  TBusyCursor &operator=(const TBusyCursor &) = delete;

private:
  bool FShown = false;
};

} // namespace velloran
