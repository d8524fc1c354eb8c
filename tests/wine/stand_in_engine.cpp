// A GDI-only engine behind engine_api.h, for running the Windows host under wine. It paints a
// frame into a child window, logs every call it receives as one JSON line and is scripted by
// environment variables:
//   WF_STANDIN_LOG       file to append the log to (a Windows path)
//   WF_STANDIN_FAIL      "controller", "engine" or "view": that creation step fails
//   WF_STANDIN_NO_FRAME  "1": never draws a frame
//   WF_STANDIN_SCRIPT    steps run one by one once the window is shown, separated by ';':
//                        resize:WxH  font  dpi:DPI:L,T,R,B  claimed  unclaimed  minmax:WxH
//                        activate  theme:0|1  screenshot:PATH  font_on_destroy  close
#include "engine_api.h"
#include "json_log.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct EngineViewState {
  HWND window = nullptr;
};

// Leads a plugin back to its engine and, through the engine's controller pointer, to the view.
struct EnginePluginRegistrarState {
  EngineState* engine = nullptr;
  std::string name;
};

struct EngineState {
  EngineViewControllerState* controller = nullptr;
  // Held by pointer because callers keep the raw addresses: the objects stay where they are when
  // the vector grows, and go away with the controller.
  std::vector<std::unique_ptr<EnginePluginRegistrarState>> registrars;
  // Runs once, on the next frame message, and is cleared just before it is called.
  void (*next_frame)(void*) = nullptr;
  void* next_frame_user = nullptr;
};

// Owns the engine and the view by value, so the pointers given out for them hold until
// EngineViewControllerDestroy deletes this object.
struct EngineViewControllerState {
  EngineState engine;
  EngineViewState view;
  int frames = 0;
  std::vector<std::string> arguments;
  std::vector<std::string> steps;
  size_t next_step = 0;
  bool script_started = false;
  bool font_change_on_destroy = false;
  // Minimum window size the engine claims for WM_GETMINMAXINFO; a width of 0 means it leaves the
  // message alone. Nonzero only while a minmax step runs.
  long long minimum_claim_width = 0;
  long long minimum_claim_height = 0;
};

namespace {

// The frame and step messages are posted to the view window; the claimed and unclaimed ones are
// sent to the top-level window, to see whether it passes them on to the engine.
constexpr UINT kFrameMessage = WM_APP + 1;
constexpr UINT kStepMessage = WM_APP + 2;
constexpr UINT kClaimedMessage = WM_APP + 7;  // the engine answers it with 42
constexpr UINT kUnclaimedMessage = WM_APP + 8;
constexpr wchar_t kViewClass[] = L"StandInEngineView";

HMODULE g_module = nullptr;
// The one live controller, for the window procedure and the hook, which get no pointer of their
// own. Null before creation and from the middle of destruction on, so both check it.
EngineViewControllerState* g_controller = nullptr;
HHOOK g_show_hook = nullptr;
// Saved when the controller is destroyed, so that process exit can still ask whether the class is
// registered.
std::wstring g_host_class;

// Empty parts are dropped, so "font;;close;" gives two steps. Spaces are kept, and " close" would
// be logged as an unknown step.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, separator))
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// Shows the exact bytes of an argument whatever its encoding: the byte 0xC3 gives 12 and 3,
// written as "c3".
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Returns null as long as the view has no window above it, or once its window is gone. WindowRect
// and ClientSize then report zeros, because their RECT starts out zeroed and the failed call
// leaves it so.
HWND TopLevelOf(EngineViewControllerState* c) {
  if (!c || !c->view.window) return nullptr;
  HWND root = GetAncestor(c->view.window, GA_ROOT);
  return root == c->view.window ? nullptr : root;
}

// Left, top, width and height in screen coordinates, frame included.
std::vector<long long> WindowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

std::vector<long long> ClientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// Counts the windows of the calling thread only; the callback returns TRUE to keep the enumeration
// going to the end.
int VisibleTopLevelWindows() {
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM counter) -> BOOL {
        if (IsWindowVisible(window)) ++*reinterpret_cast<int*>(counter);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// Copies from the screen and not from the window, so the frame is in the picture, and so is
// anything that covers the window.
bool WriteScreenshot(HWND window, const std::string& path) {
  RECT r{};
  GetWindowRect(window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A positive height makes a bottom-up bitmap, the row order of a BMP file, so the bits can be
  // written out without turning them over.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  // GDI may batch drawing calls; the copy has to be finished before the bits are read directly.
  GdiFlush();
  // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16. With a
  // height of 2 the image has 32 bytes, which after the 54 bytes of headers makes a file of 86.
  const DWORD stride = ((width * 3 + 3) / 4) * 4, image = stride * height;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
  file.bfSize = file.bfOffBits + image;
  bool written = false;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    written = std::fwrite(&file, sizeof file, 1, f) == 1 &&
              std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, f) == 1 && std::fwrite(bits, image, 1, f) == 1;
    std::fclose(f);
  }
  // The bitmap has to be out of the device context before it can be deleted.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return written;
}

// Carries out one step and logs it. Where the line is logged before the message is sent, the
// host's reactions follow it in the log; where it reports a result, they come first.
void RunStep(EngineViewControllerState* c, const std::string& step) {
  HWND top = TopLevelOf(c);
  const std::string name = step.substr(0, step.find(':'));
  // Only the first colon separates, so "dpi:144:10,20,810,620" keeps "144:10,20,810,620" and a
  // screenshot path keeps its drive colon.
  const std::string argument = step.find(':') == std::string::npos ? "" : step.substr(step.find(':') + 1);
  if (name == "resize") {
    int w = 0, h = 0;
    std::sscanf(argument.c_str(), "%dx%d", &w, &h);
    // The size is that of the whole window with its frame. The call returns after the window has
    // been resized, so the client and view sizes logged below show whether the view followed.
    SetWindowPos(top, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT view{};
    GetWindowRect(c->view.window, &view);
    standin::Line("step")
        .Text("step", step)
        .Numbers("window", WindowRect(top))
        .Numbers("client", ClientSize(top))
        .Numbers("view", {view.right - view.left, view.bottom - view.top});
  } else if (name == "font") {
    standin::Line("step").Text("step", step);
    SendMessageW(top, WM_FONTCHANGE, 0, 0);
  } else if (name == "dpi") {
    unsigned dpi = 96;
    RECT suggested{};
    std::sscanf(argument.c_str(), "%u:%ld,%ld,%ld,%ld", &dpi, &suggested.left, &suggested.top, &suggested.right,
                &suggested.bottom);
    // As with a real change of DPI, wparam carries the value twice and lparam points to the
    // suggested window rectangle. The logged rectangle tells whether the host moved the window
    // there.
    SendMessageW(top, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    standin::Line("step").Text("step", step).Numbers("window", WindowRect(top));
  } else if (name == "claimed" || name == "unclaimed") {
    const LRESULT result = SendMessageW(top, name == "claimed" ? kClaimedMessage : kUnclaimedMessage, 0, 0);
    standin::Line("step").Text("step", step).Number("result", result);
  } else if (name == "minmax") {
    // The claim holds for this one message: EngineViewControllerHandleTopLevelWindowProc answers
    // with it if the host asks the engine. It is reset right after, or it would limit later resize
    // steps too. With "minmax:0x0" the engine claims nothing and the logged minimum is the
    // window's own answer.
    std::sscanf(argument.c_str(), "%lldx%lld", &c->minimum_claim_width, &c->minimum_claim_height);
    MINMAXINFO info{};
    SendMessageW(top, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    c->minimum_claim_width = c->minimum_claim_height = 0;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(top, MONITOR_DEFAULTTONEAREST), &monitor);
    standin::Line("step")
        .Text("step", step)
        .Numbers("minimum", {info.ptMinTrackSize.x, info.ptMinTrackSize.y})
        .Numbers("work_area", {monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top});
  } else if (name == "activate") {
    // Focus is taken away first, so the view can only have it afterwards if handling the
    // activation gave it back.
    SetFocus(nullptr);
    SendMessageW(top, WM_ACTIVATE, WA_ACTIVE, 0);
    standin::Line("step").Text("step", step).Flag("view_has_focus", GetFocus() == c->view.window);
  } else if (name == "screenshot") {
    // Posted steps run before any paint: draw the frame and the view now.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    GdiFlush();
    standin::Line("step").Text("step", step).Flag("written", WriteScreenshot(top, argument));
  } else if (name == "theme") {
    // The user switches the system theme while the program runs.
    const DWORD light = static_cast<DWORD>(std::atoi(argument.c_str()));
    // Written before the message is sent, so that a host reading the setting while it handles the
    // message finds the new value.
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                    L"AppsUseLightTheme", REG_DWORD, &light, sizeof light);
    standin::Line("step").Text("step", step);
    SendMessageW(top, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
  } else if (name == "close") {
    standin::Line("step").Text("step", step);
    // Posted and not sent: closing may destroy the controller, which must not happen while this
    // step is still running on it.
    PostMessageW(top, WM_CLOSE, 0, 0);
  } else {
    standin::Line("step").Text("step", step).Text("error", "unknown step");
  }
}

// Posts the first step instead of running it, since the hook calls this while the window is still
// in the middle of being shown. A window shown again does not restart the script.
void StartScript(EngineViewControllerState* c) {
  if (c->script_started) return;
  c->script_started = true;
  PostMessageW(c->view.window, kStepMessage, 0, 0);
}

// Looks the function up at run time, so the library loads without it too. When it is not there,
// the monitor is null or the call fails, the DPI of the screen device context is used.
unsigned MonitorDpi(void* monitor) {
  unsigned dpi = 0;
  using GetDpiFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  if (HMODULE shcore = LoadLibraryA("shcore.dll")) {
    auto get = reinterpret_cast<GetDpiFn>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
    UINT x = 0, y = 0;
    if (get && monitor && get(static_cast<HMONITOR>(monitor), 0, &x, &y) == S_OK) dpi = x;
    FreeLibrary(shcore);
  }
  if (dpi == 0) {
    HDC screen = GetDC(nullptr);
    dpi = static_cast<unsigned>(GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(nullptr, screen);
  }
  return dpi;
}

// Fills the whole client area, since the frame message invalidates without erasing. BeginPaint
// also validates the area; without it WM_PAINT would keep coming.
void Paint(HWND window, EngineViewControllerState* c) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT area;
  GetClientRect(window, &area);
  HBRUSH background = CreateSolidBrush(RGB(0x1B, 0x5E, 0x20));
  FillRect(dc, &area, background);
  DeleteObject(background);
  const unsigned dpi = MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
  // A negative height asks for the character height without internal leading. 16 points are 21
  // pixels at 96 DPI and 32 at 144.
  HFONT font = CreateFontW(-MulDiv(16, dpi, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY,
                           0, L"Tahoma");
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  std::wstring text = L"Stand-in engine\n\nview " + std::to_wstring(area.right) + L" x " +
                      std::to_wstring(area.bottom) + L" at " + std::to_wstring(dpi) + L" DPI\nframes drawn: " +
                      std::to_wstring(c ? c->frames : 0) + L"\narguments: " +
                      std::to_wstring(c ? c->arguments.size() : 0);
  RECT box = area;
  // The margin grows with the DPI: 24 pixels at 96, 36 at 144.
  InflateRect(&box, -MulDiv(24, dpi, 96), -MulDiv(24, dpi, 96));
  DrawTextW(dc, text.c_str(), -1, &box, DT_LEFT | DT_TOP | DT_WORDBREAK);
  SelectObject(dc, old);
  DeleteObject(font);
  EndPaint(window, &ps);
}

// WM_SIZE and EngineViewControllerForceRedraw post a frame message; handling it counts the frame,
// invalidates the view and runs the waiting callback, and the painting follows with WM_PAINT.
LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  EngineViewControllerState* c = g_controller;
  switch (message) {
    case kFrameMessage:
      // Leaves before the callback as well, so a host that waits for the first frame is not told
      // of one.
      if (!c || standin::Env("WF_STANDIN_NO_FRAME") == "1") return 0;
      ++c->frames;
      InvalidateRect(window, nullptr, FALSE);
      standin::Line("frame")
          .Number("frame", c->frames)
          .Flag("top_level_visible", IsWindowVisible(TopLevelOf(c)) != 0)
          .Numbers("window", WindowRect(TopLevelOf(c)))
          .Numbers("client", ClientSize(TopLevelOf(c)));
      if (auto callback = c->engine.next_frame) {
        // Both fields are read and the callback is cleared before the call, so the callback can
        // register itself again for the following frame.
        void* user = c->engine.next_frame_user;
        c->engine.next_frame = nullptr;
        callback(user);
      }
      return 0;
    case kStepMessage:
      if (c && c->next_step < c->steps.size()) {
        // The index moves on before the step runs, so a step message handled meanwhile would not
        // repeat it. The next step is posted only afterwards, which lets messages this step has
        // posted, such as WM_CLOSE, go first.
        RunStep(c, c->steps[c->next_step++]);
        PostMessageW(window, kStepMessage, 0, 0);
      }
      return 0;
    case WM_SIZE:
      standin::Line("view_size").Number("width", LOWORD(lparam)).Number("height", HIWORD(lparam));
      // Also reached from within CreateWindowExW, when the view gets its first size; that is where
      // the first frame message comes from.
      if (c) PostMessageW(window, kFrameMessage, 0, 0);
      return 0;
    case WM_SETFOCUS: standin::Line("view_focus"); return 0;
    case WM_PAINT: Paint(window, c); return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

// Sees every message sent to a window of the thread, so a top-level window being shown is
// logged whatever shows it.
LRESULT CALLBACK OnMessageSent(int code, WPARAM wparam, LPARAM lparam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lparam);
  wchar_t name[64] = {};
  // A nonzero wparam means the window is being shown, and being its own root makes it a top-level
  // window. The view's own class is left out.
  if (code == HC_ACTION && sent->message == WM_SHOWWINDOW && sent->wParam &&
      GetAncestor(sent->hwnd, GA_ROOT) == sent->hwnd && GetClassNameW(sent->hwnd, name, 64) &&
      std::wstring(name) != kViewClass) {
    // Tells whether a frame was drawn before the window appeared; -1 means there was no controller
    // at that moment.
    standin::Line("window_shown").Number("frames", g_controller ? g_controller->frames : -1);
    if (g_controller) StartScript(g_controller);
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Watches the calling thread only, so it must run on the thread that owns the host's window. Both
// entry points that call it may come first; the second call does nothing.
void WatchWindowsShown() {
  if (!g_show_hook) g_show_hook = SetWindowsHookExW(WH_CALLWNDPROC, OnMessageSent, nullptr, GetCurrentThreadId());
}

bool ClassRegistered(const std::wstring& name) {
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  // Looks among the classes of the program itself, not of this library.
  return !name.empty() && GetClassInfoExW(GetModuleHandleW(nullptr), name.c_str(), &info) != 0;
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t ch : text) out += static_cast<char>(ch < 128 ? ch : '?');
  return out;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID terminating) {
  if (reason == DLL_PROCESS_ATTACH) g_module = instance;
  // The last argument is null when the library is merely unloaded, and then nothing is logged.
  if (reason == DLL_PROCESS_DETACH && terminating) {
    MSG quit;
    // Looks for a WM_QUIT that no message loop has taken, and leaves it in the queue.
    const bool quit_pending = PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
    standin::Line("process_exit")
        .Flag("host_class_registered", ClassRegistered(g_host_class))
        .Flag("quit_pending", quit_pending);
  }
  return TRUE;
}

extern "C" {

// Logs what the host passed before any failure, so a run told to fail still shows its arguments.
// The "engine" and "view" failures are decided later, in the two getters.
EngineViewControllerRef EngineViewControllerCreate(int width, int height, const EngineProjectDesc* project) {
  WatchWindowsShown();
  const std::string fail = standin::Env("WF_STANDIN_FAIL");
  std::vector<std::string> arguments, hex;
  for (int i = 0; project && i < project->argument_count; ++i) {
    arguments.push_back(project->arguments[i] ? project->arguments[i] : "");
    hex.push_back(Hex(arguments.back()));
  }
  standin::Line("EngineViewControllerCreate")
      .Number("width", width)
      .Number("height", height)
      .Text("assets", project && project->assets_path ? project->assets_path : "")
      .Text("icu_data", project && project->icu_data_path ? project->icu_data_path : "")
      .Text("app_library", project && project->app_library_path ? project->app_library_path : "")
      .Text("entry_point", project && project->entry_point ? project->entry_point : "")
      .Texts("arguments", arguments)
      .Texts("arguments_hex", hex)
      .Flag("console", GetConsoleCP() != 0)
      .Number("stdout_type", GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)))
      .Number("visible_windows", VisibleTopLevelWindows())
      .Flag("fails", fail == "controller");
  // Tries the standard output the host has set up; the counts logged below show whether the text
  // could be written and flushed.
  const int printed = std::printf("stand-in engine: running the app's entry point\n");
  const bool flushed = std::fflush(stdout) == 0;
  standin::Line("printed").Number("characters", printed).Flag("flushed", flushed).Number("fd", _fileno(stdout));
  if (fail == "controller") return nullptr;

  auto* c = new EngineViewControllerState();
  c->arguments = arguments;
  c->engine.controller = c;
  for (const std::string& step : Split(standin::Env("WF_STANDIN_SCRIPT"), ';')) {
    if (step == "font_on_destroy") c->font_change_on_destroy = true;
    else c->steps.push_back(step);
  }
  WNDCLASSW view_class{};
  view_class.lpfnWndProc = ViewProcedure;
  view_class.hInstance = g_module;
  view_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  view_class.lpszClassName = kViewClass;
  RegisterClassW(&view_class);
  // Set before the window is created, because the WM_SIZE sent during creation posts a frame only
  // if it finds a controller.
  g_controller = c;
  // Created under the message-only parent, so despite WS_VISIBLE it does not appear until it is
  // given a real one.
  c->view.window = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE,
                                   nullptr, g_module, nullptr);
  return c;
}

// The controller must not be null. Pointers to its engine, view and registrars are invalid
// afterwards.
void EngineViewControllerDestroy(EngineViewControllerRef c) {
  HWND top = TopLevelOf(c);
  wchar_t name[128] = {};
  if (top) GetClassNameW(top, name, 128);
  if (top) g_host_class = name;
  standin::Line("EngineViewControllerDestroy")
      .Flag("top_level_exists", top != nullptr)
      .Text("host_class", Narrow(g_host_class))
      .Flag("host_class_registered", ClassRegistered(g_host_class));
  if (c->font_change_on_destroy && top) {
    standin::Line("font_change_during_destroy");
    // Sent while the controller is still whole, to see how the host treats a message that reaches
    // it in the middle of the destruction.
    SendMessageW(top, WM_FONTCHANGE, 0, 0);
  }
  // Cleared before the window goes, so messages sent during DestroyWindow do not reach the
  // controller.
  g_controller = nullptr;
  if (c->view.window) DestroyWindow(c->view.window);
  delete c;
}

EngineRef EngineViewControllerGetEngine(EngineViewControllerRef c) {
  const bool fails = standin::Env("WF_STANDIN_FAIL") == "engine";
  standin::Line("EngineViewControllerGetEngine").Flag("fails", fails);
  return fails ? nullptr : &c->engine;
}

EngineViewRef EngineViewControllerGetView(EngineViewControllerRef c) {
  const bool fails = standin::Env("WF_STANDIN_FAIL") == "view";
  standin::Line("EngineViewControllerGetView").Flag("fails", fails);
  return fails ? nullptr : &c->view;
}

void EngineViewControllerForceRedraw(EngineViewControllerRef c) {
  standin::Line("EngineViewControllerForceRedraw");
  // Only posts, so the frame is drawn once the message loop runs and not before this returns.
  PostMessageW(c->view.window, kFrameMessage, 0, 0);
}

// Returns true when the engine has answered the message; result is written only then, so otherwise
// the caller must not read it.
bool EngineViewControllerHandleTopLevelWindowProc(EngineViewControllerRef c, void*, unsigned message, uintptr_t,
                                                  intptr_t lparam, intptr_t* result) {
  bool claimed = false;
  if (message == kClaimedMessage) {
    *result = 42;
    claimed = true;
  } else if (message == WM_GETMINMAXINFO && c->minimum_claim_width > 0) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
    info->ptMinTrackSize.x = static_cast<LONG>(c->minimum_claim_width);
    info->ptMinTrackSize.y = static_cast<LONG>(c->minimum_claim_height);
    *result = 0;
    claimed = true;
  }
  standin::Line("EngineViewControllerHandleTopLevelWindowProc").Number("message", message).Flag("claimed", claimed);
  return claimed;
}

void* EngineViewGetNativeWindow(EngineViewRef view) {
  standin::Line("EngineViewGetNativeWindow");
  return view->window;
}

void EngineReloadSystemFonts(EngineRef) { standin::Line("EngineReloadSystemFonts"); }

// Keeps a single callback: registering another before the next frame replaces the first.
void EngineSetNextFrameCallback(EngineRef engine, void (*callback)(void*), void* user) {
  standin::Line("EngineSetNextFrameCallback");
  engine->next_frame = callback;
  engine->next_frame_user = user;
}

unsigned EngineGetDpiForMonitor(void* monitor) {
  WatchWindowsShown();
  const unsigned dpi = MonitorDpi(monitor);
  standin::Line("EngineGetDpiForMonitor").Flag("monitor", monitor != nullptr).Number("dpi", dpi);
  return dpi;
}

// Runs until WM_QUIT, which GetMessageW takes off the queue. Returns 0 whatever exit code the quit
// message carries.
int EngineRunLoop(void) {
  standin::Line("EngineRunLoop");
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

void EngineRebindOutputStreams(void) {
  standin::Line("EngineRebindOutputStreams").Number("stdout_fd", _fileno(stdout)).Number("stderr_fd", _fileno(stderr));
}

// Makes a new registrar on each call, even for a name used before.
EnginePluginRegistrarRef EngineGetPluginRegistrar(EngineRef engine, const char* plugin_name) {
  standin::Line("EngineGetPluginRegistrar").Text("name", plugin_name ? plugin_name : "");
  auto registrar = std::make_unique<EnginePluginRegistrarState>();
  registrar->engine = engine;
  registrar->name = plugin_name ? plugin_name : "";
  engine->registrars.push_back(std::move(registrar));
  return engine->registrars.back().get();
}

EngineRef EnginePluginRegistrarGetEngine(EnginePluginRegistrarRef registrar) {
  standin::Line("EnginePluginRegistrarGetEngine").Text("registrar", registrar->name);
  return registrar->engine;
}

EngineViewRef EnginePluginRegistrarGetView(EnginePluginRegistrarRef registrar) {
  standin::Line("EnginePluginRegistrarGetView").Text("registrar", registrar->name);
  return &registrar->engine->controller->view;
}

// Writes the names one after the other, each with its terminator, and returns the number of
// registrars, not of bytes. A name that does not fit is skipped but still counted in used, so none
// after it is written: "a" and "bc" need 2 and 3 bytes, and a buffer of 4 gets only "a".
int EngineRegistrarLog(EngineRef engine, char* buf, int buf_size) {
  int used = 0;
  for (const auto& registrar : engine->registrars) {
    const int need = static_cast<int>(registrar->name.size()) + 1;
    if (buf && used + need <= buf_size) std::memcpy(buf + used, registrar->name.c_str(), need);
    used += need;
  }
  return static_cast<int>(engine->registrars.size());
}

// The handler is not kept, so it is never called.
void EngineRegistrarSetMethodHandler(EnginePluginRegistrarRef registrar, const char* channel, EngineMethodHandler,
                                     void*) {
  standin::Line("EngineRegistrarSetMethodHandler")
      .Text("registrar", registrar->name)
      .Text("channel", channel ? channel : "");
}

void EngineMethodReplySuccess(EngineMethodReplyRef, const char*) { standin::Line("EngineMethodReplySuccess"); }

void EngineMethodReplyError(EngineMethodReplyRef, const char*) { standin::Line("EngineMethodReplyError"); }

void EngineInvokeMethod(EngineRef, const char* channel, const char* method, const char*,
                        void (*callback)(void*, bool, const char*), void* user) {
  // Nothing runs behind the channels of the stand-in: every call fails at once.
  standin::Line("EngineInvokeMethod").Text("channel", channel ? channel : "").Text("method", method ? method : "");
  // Called before this function returns, so the caller's user data must be ready by then.
  if (callback) callback(user, false, "null");
}

}  // extern "C"
