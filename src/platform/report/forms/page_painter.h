#pragma once

#include <QPainter>

#include "platform/report/pages.h"

namespace kriostor {

/// Knows the letters of the fonts that pages are painted with.
layout::Typesetter make_typesetter();

/// Paints a page on a screen, a printer or a PDF file alike. The painter's unit is the point.
void paint_sheet(QPainter& painter, const layout::Drawing& sheet);

}  // namespace kriostor
