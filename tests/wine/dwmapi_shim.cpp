// Stands in for dwmapi.dll in the wine tests (Wine's own accepts the attribute and does nothing):
// logs each window attribute the host sets, with its value.
#include "json_log.h"

extern "C" __declspec(dllexport) HRESULT WINAPI
    DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
  long long number = -1;
  if (value && size == 4) number = *static_cast<const DWORD*>(value);
  standin::Line("DwmSetWindowAttribute")
      .Flag("window", window != nullptr)
      .Number("attribute", attribute)
      .Number("value", number)
      .Number("size", size);
  return S_OK;
}
