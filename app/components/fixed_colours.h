// The few fixed greys the controls use beside the edition's colours.
#pragma once

#include <QColor>

namespace wf::fixed {
inline QColor grey400() { return QColor::fromRgba(0xFFBDBDBD); }
inline QColor grey500() { return QColor::fromRgba(0xFF9E9E9E); }
inline QColor grey600() { return QColor::fromRgba(0xFF757575); }
// The theme's window colour: the narrow pages and the lists on them.
inline QColor page() { return QColor::fromRgba(0xFFFAFAFA); }

// Shared controls, dialogs and fragments.
inline QColor ink() { return QColor::fromRgba(0xFF212121); }  // the body text
inline QColor grey100() { return QColor::fromRgba(0xFFF5F5F5); }
inline QColor grey200() { return QColor::fromRgba(0xFFEEEEEE); }
inline QColor grey300() { return QColor::fromRgba(0xFFE0E0E0); }
inline QColor grey700() { return QColor::fromRgba(0xFF616161); }
inline QColor grey800() { return QColor::fromRgba(0xFF424242); }
// The full-width snack bar; the floating one is grey 800.
inline QColor snackBar() { return QColor::fromRgba(0xFF323232); }
inline QColor cream() { return QColor::fromRgba(0xFFF5EFE4); }  // the desktop page
inline QColor red50() { return QColor::fromRgba(0xFFFFEBEE); }
inline QColor red100() { return QColor::fromRgba(0xFFFFCDD2); }
inline QColor red500() { return QColor::fromRgba(0xFFF44336); }
inline QColor red700() { return QColor::fromRgba(0xFFD32F2F); }
inline QColor red800() { return QColor::fromRgba(0xFFC62828); }
inline QColor green50() { return QColor::fromRgba(0xFFE8F5E9); }
inline QColor green100() { return QColor::fromRgba(0xFFC8E6C9); }
inline QColor green700() { return QColor::fromRgba(0xFF388E3C); }
inline QColor green800() { return QColor::fromRgba(0xFF2E7D32); }
inline QColor blue100() { return QColor::fromRgba(0xFFBBDEFB); }
inline QColor blue500() { return QColor::fromRgba(0xFF2196F3); }
inline QColor blue800() { return QColor::fromRgba(0xFF1565C0); }
inline QColor teal500() { return QColor::fromRgba(0xFF009688); }
inline QColor deepOrange400() { return QColor::fromRgba(0xFFFF7043); }
inline QColor deepOrange500() { return QColor::fromRgba(0xFFFF5722); }
inline QColor deepPurple500() { return QColor::fromRgba(0xFF673AB7); }
// The home page's banner.
inline QColor bannerTeal() { return QColor::fromRgba(0xFF1A7F71); }
}  // namespace wf::fixed
