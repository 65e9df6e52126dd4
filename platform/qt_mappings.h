// platform/qt_mappings.h
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>

#include "platform/brush.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/font.h"
#include "platform/pen.h"

namespace velloran {

// The canvas's styles as Qt takes them. Pure mappings: no painter is needed to check them.

// AColor as an opaque Qt colour; clDefault stands for ADefault.
QColor ToQColor(TColor AColor, TColor ADefault);
QPainter::CompositionMode PenModeComposition(TPenMode AMode);
QPainter::CompositionMode CopyModeComposition(TCopyMode AMode);
Qt::PenStyle QtPenStyle(TPenStyle AStyle);
Qt::PenCapStyle QtCapStyle(TPenEndCap ACap);
Qt::PenJoinStyle QtJoinStyle(TPenJoinStyle AJoin);
QPen MakeQPen(const TPen &APen);
QBrush MakeQBrush(const TBrush &ABrush);
QFont MakeQFont(const TFont &AFont);

} // namespace velloran
