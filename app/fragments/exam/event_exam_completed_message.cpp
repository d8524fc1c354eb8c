#include "fragments/exam/event_exam_completed_message.h"

#include "components/icons.h"
#include "components/text_pairs.h"
#include "dto/app_global_provider.h"
#include "layout/platform_layout.h"
#include "util/helpers/helpers.h"

#include <QLabel>
#include <QVBoxLayout>

namespace wf {

QString EventExamCompletedMessage::greeting() {
  std::optional<QString> username;
  if (const auto& user = AppGlobalProvider::instance().user()) username = user->username;
  return QStringLiteral("Congratulations ") + Helpers::ucfirst(username);
}

EventExamCompletedMessage::EventExamCompletedMessage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("EventExamCompletedMessage"));
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->addSpacing(15);
  auto* hello = new QLabel(greeting(), body);
  hello->setObjectName(QStringLiteral("Greeting"));
  hello->setAlignment(Qt::AlignCenter);
  const QColor green = pairs::kCorrectOnPage.textColour();
  hello->setStyleSheet(QStringLiteral("color: %1; font-size: 32px; font-weight: bold;").arg(green.name()));
  column->addWidget(hello);
  column->addSpacing(30);
  column->addWidget(new IconView(QStringLiteral("check_circle"), 72, green, body), 0, Qt::AlignHCenter);
  column->addSpacing(30);
  auto* text = new QLabel(QStringLiteral("You have successfully completed this exercise, your result will be sumitted "
                                         "to your tutor for evaluation"),
                          body);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  text->setStyleSheet(QStringLiteral("font-size: 20px;"));
  column->addWidget(text);
  column->addStretch(1);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->addWidget(new PlatformLayout({.body = body, .title = QStringLiteral("Exam Completed")}, this));
}

}  // namespace wf
