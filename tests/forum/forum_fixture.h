// What the forum tests share: a root navigator of a chosen size with the forum's routes, a
// fresh forum controller, the current user, the messages shown, and typing into fields.
#pragma once

#include "components/outlined_text_field.h"
#include "dto/app_global_provider.h"
#include "fake_web_service.h"
#include "pages/forum/forum_routes.h"
#include "root_navigator.h"
#include "settle.h"
#include "support/responsive/window_metrics.h"
#include "support/route/controller_registry.h"
#include "support/route/forum_state_manager.h"
#include "support/route/navigator.h"
#include "support/route/route_generator.h"
#include "util/core/json.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>

#include <memory>

namespace wf::test {

// The forum's routes and a fresh forum controller, set up before the root and gone after it.
struct ForumRoutes {
  ForumRoutes() {
    ControllerRegistry::clearForTests();
    ControllerRegistry::put(std::make_unique<ForumStateManager>());
    RouteGenerator::clearPagesForTests();
    registerForumRoutes();
  }
  ~ForumRoutes() {
    RouteGenerator::clearPagesForTests();
    ControllerRegistry::clearForTests();
  }
};

struct ForumRoot : ForumRoutes, RootNavigator {
  explicit ForumRoot(QSize size = QSize(1280, 720)) : RootNavigator(size) {
    // A stand-in for the home page below the forum's pages, as in the app.
    auto* home = new QWidget;
    home->setObjectName("HomeStandIn");
    nav->push(home);
    QCoreApplication::processEvents();
  }
  ForumStateManager& manager() const { return *ForumStateManager::instance(); }
  QWidget* top() const { return nav->currentPage(); }
  template <class Page>
  Page* topAs() const {
    return qobject_cast<Page*>(nav->currentPage());
  }
};

// Collects the messages shown to the user while it lives.
struct ForumMessages {
  QStringList texts;
  ForumMessages() {
    Helpers::setMessageSink([this](QObject*, const QString& text, Helpers::MessageStyle) { texts << text; });
  }
  ~ForumMessages() { Helpers::setMessageSink({}); }
};

inline User forumUser(std::optional<int> serverId) {
  User user("Ada Obi", "08031234567", "ada");
  user.id = serverId;
  return user;
}

// Types as a candidate would: focus the field's editor, then keys.
inline void typeInto(OutlinedTextField* field, const QString& text) {
  QWidget* editor = field->editor();
  editor->setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) plain->selectAll();
  if (text.isEmpty()) QTest::keyClick(editor, Qt::Key_Delete);
  else QTest::keyClicks(editor, text);
}

inline Json bodyOf(const RecordedRequest& request) { return Json::parse(request.body.toStdString()); }

inline int countOf(const FakeWebService& service, const QByteArray& method, const QString& path) {
  int n = 0;
  for (const RecordedRequest& r : service.requests())
    if (r.method == method && r.path == path) ++n;
  return n;
}

}  // namespace wf::test
