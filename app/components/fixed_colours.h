// The fixed colours the program uses beside the edition's: greys, the body ink and a few marks.
#pragma once

#include <QColor>

namespace wf::fixed {
inline QColor grey400() { return QColor::fromRgba(0xFFBDBDBD); }
inline QColor grey500() { return QColor::fromRgba(0xFF9E9E9E); }
inline QColor grey600() { return QColor::fromRgba(0xFF757575); }
// The theme's window colour: the narrow pages and the lists on them.
inline QColor page() { return QColor::fromRgba(0xFFFAFAFA); }

// Greys and marks the controls, dialogs, fragments and pages share.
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
// The pages' colours no shared control uses.
inline QColor orange500() { return QColor::fromRgba(0xFFFF9800); }
inline QColor purple200() { return QColor::fromRgba(0xFFCE93D8); }
inline QColor blueGrey200() { return QColor::fromRgba(0xFFB0BEC5); }
inline QColor tileGrey() { return QColor::fromRgba(0xFFF9F9F9); }   // the wide subject tile
inline QColor errorBar() { return QColor::fromRgba(0xFF8E24AA); }   // purple 600
inline QColor chartEdge() { return QColor::fromRgba(0xFF37434D); }  // the history chart's frame
inline QColor failedArc() { return QColor::fromRgba(0xFFFF9A06); }  // the failed share of a topic
inline QColor notificationDate() { return QColor::fromRgba(0xFF6B6B6B); }
inline QColor flashCardEdge() { return QColor::fromRgba(0xFFD6D6D6); }
inline QColor blue700() { return QColor::fromRgba(0xFF1976D2); }     // a link in a study note
inline QColor markYellow() { return QColor::fromRgba(0xFFFFF59D); }  // a note's marked text
// The drawer's selected entry, and the ring of the app bar's profile picture.
inline QColor drawerSelectedTile() { return QColor::fromRgba(0xFFE2FEFB); }
inline QColor drawerSelectedLabel() { return QColor::fromRgba(0xFF00897A); }
}  // namespace wf::fixed
