// platform/antialiasing_mode.h
#pragma once

namespace velloran {

// amDontCare leaves shapes aliased, as amOff does; amOn smooths their edges.
enum TAntialiasingMode { amDontCare, amOn, amOff };

} // namespace velloran
