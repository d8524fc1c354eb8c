// Shared pieces of the study-tools tests: bounded waits, a root navigator of a chosen size,
// recorded messages, and records from the sample bank.
#pragma once

#include <QMetaType>
#include <optional>

#include "models/bookmarked_question.h"
#include "messages.h"
#include "open_prefs.h"
#include "root_navigator.h"
#include "settle.h"
#include "support/prefs/prefs_handler.h"
#include "support/responsive/window_metrics.h"
#include "support/route/navigator.h"
#include "util/helpers/helpers.h"
#include "util/partners/partner_params.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFuture>
#include <QTest>

#include <memory>

namespace wf::test {

// The root navigator; the dialogs a test left open are rejected before it goes.
struct Root : RootNavigator {
  using RootNavigator::RootNavigator;
  ~Root() { closeDialogs(); }
};

// A bookmark of a question of the sample bank (Mathematics 2021, question 1 unless told).
inline BookmarkedQuestion sampleBookmark(int questionId = 20101, int questionNo = 1) {
  BookmarkedQuestion b;
  b.content_type = "main";
  b.course_id = 2;
  b.course_session_id = 201;
  b.course_code = "MATHEMATICS";
  b.session = "2021";
  b.question_id = questionId;
  b.question_no = questionNo;
  b.question = "<p>Simplify <b>8</b> squared</p>";
  return b;
}

}  // namespace wf::test

// Table rows that hold an optional text.
Q_DECLARE_METATYPE(std::optional<QString>)
