#pragma once

// Scales a logical coordinate to a monitor of the given DPI (96 is 1:1), truncating toward zero.
inline int ScaleForDpi(int value, unsigned dpi) { return static_cast<int>(value * (dpi / 96.0)); }
