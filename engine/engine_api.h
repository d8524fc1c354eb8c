/* The embedding interface between a host program and the engine that runs the app.
 * Plain C, opaque handles, no toolkit types: a host written against the bare OS API
 * can use it, and a stand-in engine can implement it. */
#ifndef ENGINE_API_H
#define ENGINE_API_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define ENGINE_EXPORT __declspec(dllexport)
#else
#define ENGINE_EXPORT __attribute__((visibility("default")))
#endif

/* What the engine loads. Paths are taken as given (relative to the working folder). */
typedef struct EngineProjectDesc {
  const char* assets_path;      /* the engine's asset folder */
  const char* icu_data_path;    /* ICU data file; not needed by this engine, kept for hosts */
  const char* app_library_path; /* the compiled app library */
  const char* entry_point;      /* NULL or "" runs the default entry point */
  const char* const* arguments; /* UTF-8 entry-point arguments */
  int argument_count;
} EngineProjectDesc;

typedef struct EngineViewControllerState* EngineViewControllerRef;
typedef struct EngineState* EngineRef;
typedef struct EngineViewState* EngineViewRef;
typedef struct EnginePluginRegistrarState* EnginePluginRegistrarRef;

/* Creates the engine (and the process's UI application if there is none yet), loads the
 * app library and runs its entry point. NULL when the library or its entry point is missing. */
ENGINE_EXPORT EngineViewControllerRef EngineViewControllerCreate(int width, int height,
                                                                 const EngineProjectDesc* project);
/* Ends the engine and with it the app. */
ENGINE_EXPORT void EngineViewControllerDestroy(EngineViewControllerRef controller);
ENGINE_EXPORT EngineRef EngineViewControllerGetEngine(EngineViewControllerRef controller);
ENGINE_EXPORT EngineViewRef EngineViewControllerGetView(EngineViewControllerRef controller);
/* Schedules a frame even when nothing changed. */
ENGINE_EXPORT void EngineViewControllerForceRedraw(EngineViewControllerRef controller);
/* Offers a top-level window message; true when the engine handled it (result in *result). */
ENGINE_EXPORT bool EngineViewControllerHandleTopLevelWindowProc(EngineViewControllerRef controller, void* window,
                                                                unsigned message, uintptr_t wparam, intptr_t lparam,
                                                                intptr_t* result);

/* The view's native window (here: the toolkit's widget, usable by toolkit hosts and plugins). */
ENGINE_EXPORT void* EngineViewGetNativeWindow(EngineViewRef view);

ENGINE_EXPORT void EngineReloadSystemFonts(EngineRef engine);
/* One-shot: called once after the next frame has been drawn. */
ENGINE_EXPORT void EngineSetNextFrameCallback(EngineRef engine, void (*callback)(void* user), void* user);
/* Dots per inch of a monitor; NULL means the primary one. */
ENGINE_EXPORT unsigned EngineGetDpiForMonitor(void* monitor);
/* Runs the event loop until the last window closes; returns its exit code. */
ENGINE_EXPORT int EngineRunLoop(void);
/* Re-binds the engine's output streams to the current standard streams. */
ENGINE_EXPORT void EngineRebindOutputStreams(void);

/* Plugins. */
ENGINE_EXPORT EnginePluginRegistrarRef EngineGetPluginRegistrar(EngineRef engine, const char* plugin_name);
ENGINE_EXPORT EngineRef EnginePluginRegistrarGetEngine(EnginePluginRegistrarRef registrar);
ENGINE_EXPORT EngineViewRef EnginePluginRegistrarGetView(EnginePluginRegistrarRef registrar);
/* Names asked for, in order, NUL-separated into buf; returns the count. For diagnostics and tests. */
ENGINE_EXPORT int EngineRegistrarLog(EngineRef engine, char* buf, int buf_size);

/* Platform channels: the app calls a method by name with JSON arguments; one handler per channel. */
typedef struct EngineMethodReplyState* EngineMethodReplyRef;
typedef void (*EngineMethodHandler)(const char* method, const char* arguments_json, EngineMethodReplyRef reply,
                                    void* user);
ENGINE_EXPORT void EngineRegistrarSetMethodHandler(EnginePluginRegistrarRef registrar, const char* channel,
                                                   EngineMethodHandler handler, void* user);
/* Answers a call exactly once: success with a JSON result, or an error text. */
ENGINE_EXPORT void EngineMethodReplySuccess(EngineMethodReplyRef reply, const char* result_json);
ENGINE_EXPORT void EngineMethodReplyError(EngineMethodReplyRef reply, const char* message);
/* A call from the host side (tests, tools): the reply arrives through callback. */
ENGINE_EXPORT void EngineInvokeMethod(EngineRef engine, const char* channel, const char* method,
                                      const char* arguments_json,
                                      void (*callback)(void* user, bool ok, const char* result_json), void* user);

#ifdef __cplusplus
}
#endif
#endif
