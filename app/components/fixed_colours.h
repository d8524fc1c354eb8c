// The few fixed greys the controls use beside the edition's colours.
#pragma once

#include <QColor>

namespace wf::fixed {
inline QColor grey400() { return QColor::fromRgba(0xFFBDBDBD); }
inline QColor grey500() { return QColor::fromRgba(0xFF9E9E9E); }
inline QColor grey600() { return QColor::fromRgba(0xFF757575); }
// The theme's window colour: the narrow pages and the lists on them.
inline QColor page() { return QColor::fromRgba(0xFFFAFAFA); }
}  // namespace wf::fixed
