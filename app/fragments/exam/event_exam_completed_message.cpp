/*
 * Builds a static closing page: a greeting, a tick and a notice in one column, which a titled
 * platform frame then wraps. The greeting reads the signed-in user once, at construction, so a
 * later change of user does not alter a page already built.
 */
#include "fragments/exam/event_exam_completed_message.h"

#include "components/icons.h"
#include "components/text_label.h"
#include "components/text_pairs.h"
#include "dto/app_global_provider.h"
#include "layout/platform_layout.h"
#include "util/helpers/helpers.h"

#include <QLabel>
#include <QVBoxLayout>

namespace wf {

QString EventExamCompletedMessage::greeting() {
  // Stays empty when nobody is signed in, and ucfirst is then handed the empty optional.
  std::optional<QString> username;
  if (const auto& user = AppGlobalProvider::instance().user()) username = user->username;
  return QStringLiteral("Congratulations ") + Helpers::ucfirst(username);
}

EventExamCompletedMessage::EventExamCompletedMessage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EventExamCompletedMessage"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->addSpacing(15);
  column->addWidget(textLabel(greeting(),
                              {.px = 32,
                               .weight = QFont::Bold,
                               .pair = &pairs::kCorrectOnPage,
                               .align = Qt::AlignCenter,
                               .name = QStringLiteral("Greeting")},
                              body));
  // The icon takes a plain colour rather than a pair, so the greeting's text colour is taken out
  // to make both match.
  const QColor green = pairs::kCorrectOnPage.textColour();
  column->addSpacing(30);
  column->addWidget(new IconView(QStringLiteral("check_circle"), 72, green, body), 0, Qt::AlignHCenter);
  column->addSpacing(30);
  column->addWidget(textLabel(QStringLiteral("You have successfully completed this exercise, your result will be "
                                             "sumitted to your tutor for evaluation"),
                              {.px = 20, .wrap = true, .align = Qt::AlignCenter}, body));
  // Takes up the spare height, which keeps the texts and icon together at the top.
  column->addStretch(1);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(new PlatformLayout({.body = body, .title = QStringLiteral("Exam Completed")}, this));
}

}  // namespace wf
