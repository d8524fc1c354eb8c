/* Names of the platform channels and their methods: the contract between the app and the plugins.
 * Arguments and results are JSON texts. */
#ifndef ENGINE_PLATFORM_CHANNEL_NAMES_H
#define ENGINE_PLATFORM_CHANNEL_NAMES_H

/* {"url": text} -> bool */
#define WF_CHANNEL_URL_LAUNCHER "wf/url_launcher"
#define WF_METHOD_CAN_LAUNCH "canLaunch"
#define WF_METHOD_LAUNCH "launch"

/* {"text": text, "subject": text} -> bool (a new e-mail with the text as body) */
#define WF_CHANNEL_SHARE "wf/share"
#define WF_METHOD_SHARE "share"

/* {"path": pdf file, "name": job name} -> bool (true when sent to a printer) */
#define WF_CHANNEL_PRINTING "wf/printing"
#define WF_METHOD_PRINT_PDF "printPdf"

/* ensureInitialized, setMinimumSize {"width","height"}, setTitle {"title"}, maximize,
 * setFullScreen {"isFullScreen"} -> null */
#define WF_CHANNEL_WINDOW_MANAGER "wf/window_manager"
#define WF_METHOD_ENSURE_INITIALIZED "ensureInitialized"
#define WF_METHOD_SET_MINIMUM_SIZE "setMinimumSize"
#define WF_METHOD_SET_TITLE "setTitle"
#define WF_METHOD_MAXIMIZE "maximize"
#define WF_METHOD_SET_FULL_SCREEN "setFullScreen"

/* getPrimaryDisplay -> {"width","height","visibleWidth","visibleHeight","scaleFactor"} (logical) */
#define WF_CHANNEL_SCREEN "wf/screen_retriever"
#define WF_METHOD_GET_PRIMARY_DISPLAY "getPrimaryDisplay"

/* getId -> text */
#define WF_CHANNEL_DEVICE_ID "wf/device_identifier"
#define WF_METHOD_GET_ID "getId"

#endif
