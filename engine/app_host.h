/* What the engine hands to the app library's entry point. Plain C so that the app never
 * depends on the engine's build; the app links nothing of the engine. */
#ifndef ENGINE_APP_HOST_H
#define ENGINE_APP_HOST_H

#ifdef __cplusplus
extern "C" {
#endif

#define ENGINE_DEFAULT_ENTRY_POINT "engine_app_main"

typedef void (*EngineAppReply)(void* user, int ok, const char* result_json);

typedef struct EngineAppHost {
  int argument_count;
  const char* const* arguments;
  const char* assets_path;  /* the asset folder: holds AssetManifest.json and assets/ */
  const char* organisation; /* names that place the application-support folder */
  const char* application;
  void* context;
  /* Puts the app's root widget (a QWidget*) into the engine's view; the view takes ownership. */
  void (*mount_root)(void* context, void* root_widget);
  /* Calls a platform channel; the reply comes once, on the UI thread. */
  void (*invoke)(void* context, const char* channel, const char* method, const char* arguments_json,
                 EngineAppReply reply, void* user);
} EngineAppHost;

/* The app's entry point: returns 0 when it started. */
typedef int (*EngineAppEntryPoint)(const EngineAppHost* host);

#ifdef __cplusplus
}
#endif
#endif
