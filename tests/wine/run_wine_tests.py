#!/usr/bin/env python3
"""Runs the cross-built Windows host under wine against the stand-in engine and checks what
the engine's JSON log shows; reads the resources back from the built program.

Usage: run_wine_tests.py BUILD_DIR WORK_DIR   (needs DISPLAY: run it inside xvfb-run)
Every wine run has a time limit; the wine server is stopped at the end. The last line is
'N passed, N failed'. Set WF_SCREENSHOT_DIR to keep the screenshots as PNG files."""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import zlib

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
RUN_LIMIT_S = 40
PLUGINS = ["CloudServicesCorePlugin", "DeviceIdentifierPlugin", "PrintingPlugin", "ScreenRetrieverPlugin",
           "SharePlugin", "SqlitePlugin", "UrlLauncherPlugin", "WindowManagerPlugin"]
WM_DESTROY = 2
STAND_IN_LINE = "stand-in engine: running the app's entry point"
FALLBACK_LINE = "No frame from the engine; showing the window"

results = []  # (name, ok, detail)


def check(name, ok, detail=""):
    results.append((name, bool(ok), detail))
    return ok


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Wine:
    def __init__(self, work):
        self.work = work
        self.prefix = os.path.join(work, "prefix")
        self.run_dir = os.path.join(work, "run")
        self.log = os.path.join(work, "engine_log.jsonl")
        self.env = dict(os.environ)
        self.env.update({"WINEPREFIX": self.prefix, "WINEDEBUG": "-all", "WINEARCH": "win64",
                         "WINEDLLOVERRIDES": "mscoree,mshtml=;dwmapi=n,b",
                         "WF_STANDIN_LOG": windows_path(self.log)})
        for key in ("WF_STANDIN_FAIL", "WF_STANDIN_NO_FRAME", "WF_STANDIN_SCRIPT"):
            self.env.pop(key, None)

    def call(self, args, limit=RUN_LIMIT_S, extra_env=None, cwd=None):
        """Output goes through a file: wine's servers outlive a run and would hold a pipe open."""
        env = dict(self.env)
        env.update(extra_env or {})
        with open(os.path.join(self.work, "output.txt"), "w+b") as out:
            try:
                rc = subprocess.run(args, cwd=cwd or self.run_dir, env=env, stdin=subprocess.DEVNULL,
                                    stdout=out, stderr=subprocess.STDOUT, timeout=limit).returncode
            except subprocess.TimeoutExpired:
                rc = None
            out.seek(0)
            return rc, out.read().decode("utf-8", "replace")

    def boot(self):
        if not os.path.exists(os.path.join(self.prefix, "system.reg")):
            if self.call([WINE, "wineboot", "-i"], limit=240, cwd=self.work)[0] is None:
                return False
        self.call([WINESERVER, "-w"], limit=60, cwd=self.work)
        return self.call([WINESERVER, "-p"], limit=30, cwd=self.work)[0] == 0

    def set_registry(self, dpi, light_theme):
        """LogPixels and AppsUseLightTheme (None removes it); windows unmanaged, as no window
        manager runs under Xvfb and wine would otherwise wait for one on every hide."""
        theme = "-" if light_theme is None else "dword:%08x" % light_theme
        reg = ("REGEDIT4\r\n\r\n"
               "[HKEY_CURRENT_USER\\Control Panel\\Desktop]\r\n\"LogPixels\"=dword:%08x\r\n\r\n"
               "[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n\"Managed\"=\"N\"\r\n\r\n"
               "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize]\r\n"
               "\"AppsUseLightTheme\"=%s\r\n" % (dpi, theme))
        path = os.path.join(self.work, "settings.reg")
        with open(path, "w") as f:
            f.write(reg)
        rc, _ = self.call([WINE, "regedit", "/S", windows_path(path)], cwd=self.work)
        # Let the server write the registry out, then start it again for the next runs.
        self.call([WINESERVER, "-k"], limit=30, cwd=self.work)
        self.call([WINESERVER, "-w"], limit=30, cwd=self.work)
        self.call([WINESERVER, "-p"], limit=30, cwd=self.work)
        return rc == 0

    def run_host(self, args=(), env=None, via=None):
        """Runs the host; returns its exit code (None on time-out), its output and the log."""
        if os.path.exists(self.log):
            os.remove(self.log)
        command = [WINE] + (via or []) + ["brindlemoor_online.exe"] + list(args)
        rc, out = self.call(command, extra_env=env)
        entries = []
        if os.path.exists(self.log):
            with open(self.log, encoding="utf-8") as f:
                for line in f:
                    try:
                        entries.append(json.loads(line))
                    except ValueError:
                        entries.append({"call": "unreadable", "text": line})
        return rc, out, entries

    def stop(self):
        self.call([WINESERVER, "-k"], limit=30, cwd=self.work)
        self.call([WINESERVER, "-w"], limit=30, cwd=self.work)


def calls(entries, name):
    return [e for e in entries if e.get("call") == name]


def index_of(entries, predicate, start=0):
    for i in range(start, len(entries)):
        if predicate(entries[i]):
            return i
    return -1


def step(entries, prefix):
    found = [e for e in entries if e.get("call") == "step" and e.get("step", "").startswith(prefix)]
    return found[0] if found else {}


def bmp_to_png(bmp_path, png_path):
    with open(bmp_path, "rb") as f:
        data = f.read()
    offset = struct.unpack("<I", data[10:14])[0]
    width, height = struct.unpack("<ii", data[18:26])
    stride = ((width * 3 + 3) // 4) * 4
    rows = []
    for y in range(height - 1, -1, -1):
        row = data[offset + y * stride: offset + y * stride + width * 3]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = row[2::3], row[1::3], row[0::3]
        rows.append(b"\0" + bytes(rgb))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(png_path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))
    return width, height


def keep_screenshot(wine, name):
    bmp = os.path.join(wine.work, name + ".bmp")
    if not os.path.exists(bmp):
        return check(name + ": screenshot written", False)
    png = os.path.join(wine.work, name + ".png")
    bmp_to_png(bmp, png)
    os.remove(bmp)
    target = os.environ.get("WF_SCREENSHOT_DIR")
    if target:
        os.makedirs(target, exist_ok=True)
        shutil.copy(png, os.path.join(target, "windows_host_" + name + ".png"))
    return check(name + ": screenshot written", True)


# ---- the cases -------------------------------------------------------------------------------

def first_frame_checks(name, rc, entries, origin_and_size):
    check(name + ": exit code 0 on close", rc == 0, "exit %r" % rc)
    frames = calls(entries, "frame")
    check(name + ": a frame is drawn", frames, "no frame")
    if frames:
        check(name + ": window hidden until the first frame", frames[0].get("top_level_visible") is False)
        check(name + ": window placed and sized for the DPI", frames[0].get("window") == origin_and_size,
              "window %r, expected %r" % (frames[0].get("window"), origin_and_size))
        create = calls(entries, "EngineViewControllerCreate")
        if create:
            check(name + ": engine surface has the client area's size",
                  [create[0].get("width"), create[0].get("height")] == frames[0].get("client"),
                  "%r vs %r" % ([create[0].get("width"), create[0].get("height")], frames[0].get("client")))
    shown = index_of(entries, lambda e: e.get("call") == "window_shown")
    first = index_of(entries, lambda e: e.get("call") == "frame")
    check(name + ": window shown after its first frame", shown > first >= 0, "shown at %d, frame at %d" % (shown, first))


def case_main_run(wine):
    name = "main"
    shot = windows_path(os.path.join(wine.work, "window_96dpi.bmp"))
    script = ";".join(["screenshot:" + shot, "resize:800x600", "font", "claimed", "unclaimed", "minmax:4000x3000",
                       "minmax:300x200", "dpi:144:100,100,1100,900", "activate", "theme:1", "font_on_destroy",
                       "close"])
    rc, out, entries = wine.run_host(env={"WF_STANDIN_SCRIPT": script})
    first_frame_checks(name, rc, entries, [10, 10, 1280, 720])
    create = calls(entries, "EngineViewControllerCreate")
    c = create[0] if create else {}
    check("arguments: none gives an empty list", c.get("arguments") == [], repr(c.get("arguments")))
    check("console: none opens without a parent console or a debugger", c.get("console") is False)
    check("project: paths joined to the data folder",
          (c.get("assets"), c.get("icu_data"), c.get("app_library"), c.get("entry_point")) ==
          ("data\\engine_assets", "data\\icudtl.dat", "data\\app.so", ""), repr(c))

    # Plugins: the fixed order, each registration function given its own registrar, all before
    # the view is embedded.
    asked = [e.get("name") for e in calls(entries, "EngineGetPluginRegistrar")]
    check("plugins: registrars asked for in the fixed order", asked == PLUGINS, repr(asked))
    order = [(e["call"], e.get("name") or e.get("registrar")) for e in entries
             if e.get("call") in ("EngineGetPluginRegistrar", "EnginePluginRegistrarGetEngine")]
    expected = [("EngineGetPluginRegistrar", PLUGINS[0])]
    for plugin in PLUGINS[1:]:
        expected += [("EngineGetPluginRegistrar", plugin), ("EnginePluginRegistrarGetEngine", plugin)]
    check("plugins: each registered with its own registrar, in turn", order == expected, repr(order))
    embed = index_of(entries, lambda e: e.get("call") == "EngineViewGetNativeWindow")
    last_plugin = max([i for i, e in enumerate(entries) if e.get("call") == "EngineGetPluginRegistrar"] or [-1])
    check("plugins: registered before the view is embedded", 0 <= last_plugin < embed)

    dwm = calls(entries, "DwmSetWindowAttribute")
    check("theme 0: dark title bar set at creation", dwm and (dwm[0].get("attribute"), dwm[0].get("value"),
                                                              dwm[0].get("size")) == (20, 1, 4), repr(dwm[:1]))
    check("theme switch: the frame follows the new setting",
          len(dwm) == 2 and dwm[1].get("attribute") == 20 and dwm[1].get("value") == 0, repr(dwm))

    resize = step(entries, "resize")
    check("resize: the view fills the client area", resize.get("view") == resize.get("client") and
          resize.get("client") is not None and resize.get("window", [0] * 4)[2:] == [800, 600], repr(resize))
    font = index_of(entries, lambda e: e.get("step") == "font")
    reload_at = index_of(entries, lambda e: e.get("call") == "EngineReloadSystemFonts")
    next_step = index_of(entries, lambda e: e.get("call") == "step", font + 1)
    check("font change: the engine reloads its fonts", font >= 0 and font < reload_at < next_step)
    check("message hook: a claimed message returns the engine's result", step(entries, "claimed").get("result") == 42)
    check("message hook: an unclaimed message goes on", step(entries, "unclaimed").get("result") == 0)
    big = step(entries, "minmax:4000")
    check("minimum size: fits the monitor's work area", big.get("minimum") == big.get("work_area") and big.get("minimum"),
          repr(big))
    small = step(entries, "minmax:300")
    check("minimum size: a smaller one is kept", small.get("minimum") == [300, 200], repr(small))
    check("DPI change: window takes the suggested rectangle",
          step(entries, "dpi").get("window") == [100, 100, 1000, 800], repr(step(entries, "dpi")))
    check("activation: the view gets the keyboard focus", step(entries, "activate").get("view_has_focus") is True)

    during = index_of(entries, lambda e: e.get("call") == "font_change_during_destroy")
    check("font change without a controller: not passed to the engine", during >= 0 and index_of(
        entries, lambda e: e.get("call") == "EngineReloadSystemFonts", during) < 0)
    destroys = calls(entries, "EngineViewControllerDestroy")
    check("close: the controller is destroyed once", len(destroys) == 1, repr(destroys))
    wm_destroy = [e for e in calls(entries, "EngineViewControllerHandleTopLevelWindowProc") if e.get("message") == WM_DESTROY]
    check("close: the window is destroyed once", len(wm_destroy) == 1)
    exits = calls(entries, "process_exit")
    check("close: the loop ends on one quit, none left over", exits and exits[0].get("quit_pending") is False,
          repr(exits))
    check("window class: registered while the window lives", destroys and destroys[0].get("host_class_registered"))
    check("window class: unregistered when the window object goes",
          exits and exits[0].get("host_class_registered") is False)
    check("output: a stream already bound is left alone", STAND_IN_LINE in out and
          not calls(entries, "EngineRebindOutputStreams"), out[-300:])
    keep_screenshot(wine, "window_96dpi")


def case_arguments(wine):
    args = ["alpha", "", "caf\u00e9"]
    rc, _, entries = wine.run_host(args, env={"WF_STANDIN_SCRIPT": "close"})
    create = calls(entries, "EngineViewControllerCreate")
    c = create[0] if create else {}
    check("arguments: ASCII, empty and accented words in order, as UTF-8",
          c.get("arguments_hex") == ["616c706861", "", "636166c3a9"] and c.get("arguments") == args,
          repr(c.get("arguments_hex")))
    check("arguments: exit code 0", rc == 0, "exit %r" % rc)


def case_failure(wine, point):
    rc, _, entries = wine.run_host(env={"WF_STANDIN_FAIL": point, "WF_STANDIN_SCRIPT": "close"})
    name = "failure at %s creation" % point
    check(name + ": exit code 1", rc == 1, "exit %r" % rc)
    check(name + ": no window is ever shown", not calls(entries, "window_shown") and not calls(entries, "frame"))
    check(name + ": no plugin registered", not calls(entries, "EngineGetPluginRegistrar"))
    if point != "controller":
        check(name + ": the controller is released", len(calls(entries, "EngineViewControllerDestroy")) == 1)


def case_no_frame(wine):
    rc, out, entries = wine.run_host(env={"WF_STANDIN_NO_FRAME": "1", "WF_STANDIN_SCRIPT": "close"})
    shown = calls(entries, "window_shown")
    redraw = calls(entries, "EngineViewControllerForceRedraw")
    check("no first frame: the window shows anyway", shown and shown[0].get("frames") == 0, repr(shown))
    if shown and redraw:
        waited = shown[0]["ms"] - redraw[0]["ms"]
        check("no first frame: after the fallback wait", 4500 <= waited <= 15000, "waited %d ms" % waited)
    check("no first frame: says so", FALLBACK_LINE in out, out[-300:])
    check("no first frame: exit code 0 on close", rc == 0, "exit %r" % rc)


def case_console(wine):
    out_file = os.path.join(wine.run_dir, "redirected.txt")
    if os.path.exists(out_file):
        os.remove(out_file)
    rc, _, entries = wine.run_host(env={"WF_STANDIN_SCRIPT": "close"},
                                      via=["console_parent.exe", "--out", "redirected.txt"])
    text = open(out_file, encoding="utf-8", errors="replace").read() if os.path.exists(out_file) else ""
    create = calls(entries, "EngineViewControllerCreate")
    c = create[0] if create else {}
    check("console: attaches to the parent's console", c.get("console") is True, repr(c.get("console")))
    check("console: output redirected to a file is kept there", STAND_IN_LINE in text and c.get("stdout_type") == 1,
          repr(text[-200:]))
    check("console: a redirected stream is not rebound", not calls(entries, "EngineRebindOutputStreams"))
    check("console: exit code 0", rc == 0, "exit %r" % rc)

    rc, _, entries = wine.run_host(env={"WF_STANDIN_SCRIPT": "close"}, via=["console_parent.exe"])
    check("console: a stream bound to nothing moves to the console",
          len(calls(entries, "EngineRebindOutputStreams")) == 1)


def case_theme(wine, light, expected):
    rc, _, entries = wine.run_host(env={"WF_STANDIN_SCRIPT": "close"})
    dwm = calls(entries, "DwmSetWindowAttribute")
    if expected is None:
        check("theme value missing: the frame is left to the system", not dwm and rc == 0, repr(dwm))
    else:
        check("theme %d: %s title bar" % (light, "light" if expected == 0 else "dark"),
              len(dwm) == 1 and (dwm[0].get("attribute"), dwm[0].get("value"), dwm[0].get("size")) == (20, expected, 4),
              repr(dwm))


def case_dpi(wine, dpi, origin_and_size, screenshot):
    shot = "window_%ddpi" % dpi
    script = ("screenshot:" + windows_path(os.path.join(wine.work, shot + ".bmp")) + ";" if screenshot else "") + "close"
    rc, _, entries = wine.run_host(env={"WF_STANDIN_SCRIPT": script})
    dpis = [e.get("dpi") for e in calls(entries, "EngineGetDpiForMonitor")]
    check("%d DPI: the engine reports it" % dpi, dpis[:1] == [dpi], repr(dpis))
    first_frame_checks("%d DPI" % dpi, rc, entries, origin_and_size)
    if screenshot:
        keep_screenshot(wine, shot)


# ---- resources, read back from the program ------------------------------------------------------

def tool_output(args):
    try:
        return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=60).stdout
    except (OSError, subprocess.TimeoutExpired):
        return b""


def check_resources(exe):
    group = tool_output(["wrestool", "-x", "--raw", "--type=14", "--name=101", exe])
    sizes = []
    if len(group) >= 6:
        count = struct.unpack("<H", group[4:6])[0]
        for i in range(count):
            width = group[6 + 14 * i]  # GRPICONDIRENTRY: 14 bytes, width first
            sizes.append(256 if width == 0 else width)
    check("icon group 101: six images of the sizes Windows asks for", sizes == [16, 24, 32, 48, 64, 256], repr(sizes))

    version = tool_output(["wrestool", "-x", "--raw", "--type=16", "--name=1", exe])
    text = version.decode("utf-16-le", "replace")
    for key, value in (("CompanyName", "com.wrenfield"), ("ProductName", "wrenfield_utme"),
                       ("FileDescription", "wrenfield_utme"), ("InternalName", "wrenfield_utme"),
                       ("FileVersion", "1.0.0+1"), ("ProductVersion", "1.0.0+1")):
        check("version block: %s is %s" % (key, value), re.search(re.escape(key) + "\0+" + re.escape(value) + "\0", text))
    fixed = version.find(struct.pack("<I", 0xFEEF04BD))
    if check("version block: has its fixed part", fixed >= 0):
        ms, ls = struct.unpack("<II", version[fixed + 8: fixed + 16])
        file_type = struct.unpack("<I", version[fixed + 36: fixed + 40])[0]
        check("version block: file version 1.0.0.1", (ms, ls) == (0x00010000, 0x00000001), "%x %x" % (ms, ls))
        check("version block: an application", file_type == 1, repr(file_type))
    check("version block: US English, code page 1252", struct.pack("<HH", 0x0409, 1252) in version)

    manifest = tool_output(["wrestool", "-x", "--raw", "--type=24", "--name=1", exe]).decode("utf-8", "replace")
    check("manifest: runs as invoker without UI access",
          'level="asInvoker"' in manifest and 'uiAccess="false"' in manifest)
    check("manifest: per-monitor (v2) DPI aware", ">PerMonitorV2<" in manifest)
    check("manifest: UTF-8 code page", ">UTF-8</activeCodePage>" in manifest)
    check("manifest: Windows 7, 8, 8.1 and 10", all(g in manifest for g in (
        "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a", "1f676c76-80e1-4239-95bb-83d0f6d0da78",
        "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38", "35138b9a-5d96-4fbd-8e2d-a2440225f93a")))

    dump = tool_output(["x86_64-w64-mingw32-objdump", "-p", exe]).decode("utf-8", "replace")
    exported = []
    if "[Ordinal/Name Pointer] Table" in dump:
        for line in dump.split("[Ordinal/Name Pointer] Table", 1)[1].splitlines()[1:]:
            if not line.strip():
                break
            exported.append(line.split()[-1])
    check("exports: only the cloud-services core's registration",
          exported == ["CloudServicesCorePluginRegisterWithRegistrar"], repr(exported))
    imported = [line.split(":", 1)[1].strip().lower() for line in dump.splitlines() if "DLL Name:" in line]
    plugins = ["plugin_device_identifier.dll", "plugin_printing.dll", "plugin_screen_retriever.dll",
               "plugin_share.dll", "plugin_sqlite.dll", "plugin_url_launcher.dll", "plugin_window_manager.dll"]
    check("linking: the engine and the seven plugin libraries", all(p in imported for p in plugins + ["engine.dll"]),
          repr(imported))
    check("linking: C++ runtime linked in", not any(d.startswith(("libstdc++", "libgcc", "libwinpthread"))
                                                    for d in imported), repr(imported))
    check("linking: a windowed program", "(Windows GUI)" in dump)


def stage(build, wine):
    if os.path.exists(wine.run_dir):
        shutil.rmtree(wine.run_dir)
    shutil.copytree(os.path.join(build, "bin"), wine.run_dir)
    for name in os.listdir(os.path.join(build, "shim")):
        shutil.copy(os.path.join(build, "shim", name), wine.run_dir)


def main():
    started = time.monotonic()
    build, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(work, exist_ok=True)
    check_resources(os.path.join(build, "bin", "brindlemoor_online.exe"))
    wine = Wine(work)
    stage(build, wine)
    try:
        if check("wine: the prefix starts", wine.boot()):
            groups = [
                ((96, None), [lambda: case_theme(wine, None, None)]),
                ((96, 1), [lambda: case_theme(wine, 1, 0)]),
                ((96, 0), [lambda: case_theme(wine, 0, 1), lambda: case_arguments(wine),
                           lambda: case_failure(wine, "controller"), lambda: case_failure(wine, "engine"),
                           lambda: case_failure(wine, "view"), lambda: case_no_frame(wine),
                           lambda: case_console(wine), lambda: case_main_run(wine)]),
                ((144, 0), [lambda: case_dpi(wine, 144, [15, 15, 1920, 1080], True)]),
                ((120, 0), [lambda: case_dpi(wine, 120, [12, 12, 1600, 900], False)]),
            ]
            for (dpi, light), cases in groups:
                if not check("wine: settings for %d DPI, theme %r" % (dpi, light), wine.set_registry(dpi, light)):
                    continue
                for case in cases:
                    case()
    finally:
        wine.stop()

    failed = [r for r in results if not r[1]]
    for name, _, detail in failed:
        print("FAIL: %s%s" % (name, (" -- " + detail) if detail else ""))
    print("windows host: wine tests took %d s" % (time.monotonic() - started))
    print("%d passed, %d failed" % (len(results) - len(failed), len(failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
