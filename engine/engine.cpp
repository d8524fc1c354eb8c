// The engine over Qt: a view controller owns the engine and its view; the engine loads the
// app library, runs its entry point and routes platform-channel calls to plugins.
#include "engine_api.h"
#include "app_host.h"
#include "startup_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibrary>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

QApplication* ensureApplication() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return app;
  static int argc = 1;
  static char name[] = "brindlemoor_online";
  static char* argv[] = {name, nullptr};
  StartupFonts::BeginBeforeApplication();
  auto* app = new QApplication(argc, argv);  // lives to the end of the process
  StartupFonts::ApplicationReady();
  return app;
}

}  // namespace

struct EngineMethodReplyState {
  std::function<void(bool, const std::string&)> done;
  bool answered = false;
};

struct EnginePluginRegistrarState {
  EngineRef engine = nullptr;
  std::string name;
};

struct EngineViewState {
  QPointer<QWidget> widget;
};

struct EngineState {
  QLibrary library;
  EngineViewState view;
  std::vector<std::string> registrarLog;
  std::map<std::string, std::unique_ptr<EnginePluginRegistrarState>> registrars;
  struct Channel {
    EngineMethodHandler handler = nullptr;
    void* user = nullptr;
  };
  std::map<std::string, Channel> channels;
  void (*nextFrame)(void*) = nullptr;
  void* nextFrameUser = nullptr;
  bool rootMounted = false;
  bool framePending = false;
  std::vector<std::string> argumentStore;
  std::vector<const char*> argumentPointers;
  std::string assetsPath;
  EngineAppHost host{};

  // A frame: the view is polished and laid out. While the window is hidden it is not painted
  // here: the host shows the window from the frame callback, and that first paint on screen is
  // the frame (painting it off screen first would draw the first page twice).
  void scheduleFrame() {
    if (!rootMounted || framePending || !view.widget) return;
    framePending = true;
    QTimer::singleShot(0, view.widget, [this] { drawFrame(); });
  }

  void drawFrame() {
    framePending = false;
    QWidget* w = view.widget;
    if (!w) return;
    w->ensurePolished();
    if (w->layout()) w->layout()->activate();
    if (w->isVisible()) w->repaint();
    if (auto cb = nextFrame) {
      void* user = nextFrameUser;
      nextFrame = nullptr;
      nextFrameUser = nullptr;
      cb(user);
    }
  }
};

struct EngineViewControllerState {
  std::unique_ptr<EngineState> engine;
};

namespace {

void mountRoot(void* context, void* rootWidget) {
  auto* engine = static_cast<EngineState*>(context);
  auto* root = static_cast<QWidget*>(rootWidget);
  if (!engine->view.widget || !root) return;
  QLayout* layout = engine->view.widget->layout();
  while (QLayoutItem* old = layout->takeAt(0)) {
    delete old->widget();
    delete old;
  }
  layout->addWidget(root);
  engine->rootMounted = true;
  engine->scheduleFrame();
}

void dispatch(EngineState* engine, const std::string& channel, const std::string& method, const std::string& args,
              std::function<void(bool, const std::string&)> done) {
  auto it = engine->channels.find(channel);
  if (it == engine->channels.end() || !it->second.handler) {
    done(false, "No handler for channel " + channel);
    return;
  }
  auto* reply = new EngineMethodReplyState{std::move(done), false};
  it->second.handler(method.c_str(), args.c_str(), reply, it->second.user);
}

void invokeFromApp(void* context, const char* channel, const char* method, const char* args, EngineAppReply reply,
                   void* user) {
  auto* engine = static_cast<EngineState*>(context);
  std::string c = channel ? channel : "", m = method ? method : "", a = args ? args : "null";
  // Deliver on a later turn of the event loop, never inside the caller's stack.
  QTimer::singleShot(0, engine->view.widget, [engine, c, m, a, reply, user] {
    dispatch(engine, c, m, a, [reply, user](bool ok, const std::string& result) {
      if (reply) reply(user, ok ? 1 : 0, result.c_str());
    });
  });
}

EngineViewControllerRef createController(int width, int height, const EngineProjectDesc* project) {
  ensureApplication();
  auto engine = std::make_unique<EngineState>();
  engine->library.setFileName(QString::fromUtf8(project->app_library_path));
  if (!engine->library.load()) {
    std::cout << "Could not load the app library " << project->app_library_path << ": "
              << engine->library.errorString().toStdString() << std::endl;
    return nullptr;
  }
  const char* entryName =
      (project->entry_point && *project->entry_point) ? project->entry_point : ENGINE_DEFAULT_ENTRY_POINT;
  auto entry = reinterpret_cast<EngineAppEntryPoint>(engine->library.resolve(entryName));
  if (!entry) {
    std::cout << "The app library has no entry point " << entryName << std::endl;
    return nullptr;
  }

  auto* viewWidget = new QWidget;
  viewWidget->setObjectName("EngineView");
  auto* layout = new QVBoxLayout(viewWidget);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  viewWidget->resize(std::max(width, 1), std::max(height, 1));
  engine->view.widget = viewWidget;

  for (int i = 0; i < project->argument_count; ++i)
    engine->argumentStore.emplace_back(project->arguments[i] ? project->arguments[i] : "");
  for (const auto& a : engine->argumentStore) engine->argumentPointers.push_back(a.c_str());
  engine->assetsPath = project->assets_path ? project->assets_path : "";

  EngineAppHost& host = engine->host;
  host.argument_count = int(engine->argumentPointers.size());
  host.arguments = engine->argumentPointers.data();
  host.assets_path = engine->assetsPath.c_str();
  host.organisation = "com.wrenfield";
  host.application = "wrenfield_utme";
  host.context = engine.get();
  host.mount_root = mountRoot;
  host.invoke = invokeFromApp;

  auto* controller = new EngineViewControllerState;
  controller->engine = std::move(engine);
  if (entry(&controller->engine->host) != 0) {
    std::cout << "The app's entry point failed" << std::endl;
    delete controller->engine->view.widget.data();
    delete controller;
    return nullptr;
  }
  return controller;
}

}  // namespace

extern "C" {

EngineViewControllerRef EngineViewControllerCreate(int width, int height, const EngineProjectDesc* project) {
  if (!project || !project->app_library_path) return nullptr;
  EngineViewControllerRef controller = createController(width, height, project);
  // A host whose start failed ends soon after: the font thread must not outlive Qt's statics.
  if (!controller) StartupFonts::Finish();
  return controller;
}

void EngineViewControllerDestroy(EngineViewControllerRef controller) {
  if (!controller) return;
  // The view goes first so that no app widget outlives the engine that routes its calls.
  delete controller->engine->view.widget.data();
  delete controller;
}

EngineRef EngineViewControllerGetEngine(EngineViewControllerRef controller) {
  return controller ? controller->engine.get() : nullptr;
}

EngineViewRef EngineViewControllerGetView(EngineViewControllerRef controller) {
  return (controller && controller->engine->view.widget) ? &controller->engine->view : nullptr;
}

void EngineViewControllerForceRedraw(EngineViewControllerRef controller) {
  if (controller) controller->engine->scheduleFrame();
}

bool EngineViewControllerHandleTopLevelWindowProc(EngineViewControllerRef, void*, unsigned, uintptr_t, intptr_t,
                                                  intptr_t*) {
  return false;  // Qt dispatches its own window messages; nothing is claimed here.
}

void* EngineViewGetNativeWindow(EngineViewRef view) { return view ? view->widget.data() : nullptr; }

void EngineReloadSystemFonts(EngineRef engine) {
  if (!engine) return;
  QFontDatabase::removeAllApplicationFonts();
  if (engine->view.widget) engine->view.widget->update();
}

void EngineSetNextFrameCallback(EngineRef engine, void (*callback)(void*), void* user) {
  if (!engine) return;
  engine->nextFrame = callback;
  engine->nextFrameUser = user;
}

unsigned EngineGetDpiForMonitor(void*) {
  ensureApplication();
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return 96;
  // Qt already scales by the device pixel ratio; logical units map to 96 per inch.
  return unsigned(qRound(screen->logicalDotsPerInch()));
}

int EngineRunLoop(void) { return ensureApplication()->exec(); }

void EngineRebindOutputStreams(void) {
  std::ios::sync_with_stdio(true);
  std::cout.clear();
  std::cerr.clear();
}

EnginePluginRegistrarRef EngineGetPluginRegistrar(EngineRef engine, const char* name) {
  if (!engine || !name) return nullptr;
  engine->registrarLog.emplace_back(name);
  auto& slot = engine->registrars[name];
  if (!slot) slot = std::make_unique<EnginePluginRegistrarState>(EnginePluginRegistrarState{engine, name});
  return slot.get();
}

EngineRef EnginePluginRegistrarGetEngine(EnginePluginRegistrarRef registrar) {
  return registrar ? registrar->engine : nullptr;
}

EngineViewRef EnginePluginRegistrarGetView(EnginePluginRegistrarRef registrar) {
  return registrar && registrar->engine->view.widget ? &registrar->engine->view : nullptr;
}

int EngineRegistrarLog(EngineRef engine, char* buf, int size) {
  if (!engine) return 0;
  int pos = 0;
  for (const auto& n : engine->registrarLog) {
    if (buf && pos + int(n.size()) + 1 <= size) {
      std::copy(n.begin(), n.end(), buf + pos);
      buf[pos + n.size()] = '\0';
    }
    pos += int(n.size()) + 1;
  }
  return int(engine->registrarLog.size());
}

void EngineRegistrarSetMethodHandler(EnginePluginRegistrarRef registrar, const char* channel,
                                     EngineMethodHandler handler, void* user) {
  if (!registrar || !channel) return;
  registrar->engine->channels[channel] = EngineState::Channel{handler, user};
}

void EngineMethodReplySuccess(EngineMethodReplyRef reply, const char* result) {
  if (!reply || reply->answered) return;
  reply->answered = true;
  auto done = std::move(reply->done);
  delete reply;
  done(true, result ? result : "null");
}

void EngineMethodReplyError(EngineMethodReplyRef reply, const char* message) {
  if (!reply || reply->answered) return;
  reply->answered = true;
  auto done = std::move(reply->done);
  delete reply;
  done(false, message ? message : "");
}

void EngineInvokeMethod(EngineRef engine, const char* channel, const char* method, const char* args,
                        void (*callback)(void*, bool, const char*), void* user) {
  if (!engine) return;
  dispatch(engine, channel ? channel : "", method ? method : "", args ? args : "null",
           [callback, user](bool ok, const std::string& result) {
             if (callback) callback(user, ok, result.c_str());
           });
}

}  // extern "C"
