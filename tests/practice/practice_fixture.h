// Set-up of the practice page tests: the study pages and this area's pages plugged in, the
// exam page recorded, the flash-card turn and wait made instant, and finders for what a
// candidate clicks.
#pragma once

#include "study_pages_fixture.h"

#include "pages/flash_cards/flash_card_practice_page.h"
#include "pages/flash_cards/flip_card.h"
#include "pages/practice/practice_routes.h"

#include <QApplication>

namespace wf::test {

struct PracticeRoutes : RouteRecorder {
  PracticeRoutes() {
    registerStudyPagesRoutes();
    registerPracticeRoutes();
    FlipCard::setTurnMsForTests(0);
    FlashCardPracticePage::setFrontWaitMsForTests(0);
  }
  ~PracticeRoutes() {
    FlipCard::setTurnMsForTests(500);
    FlashCardPracticePage::setFrontWaitMsForTests(1000);
  }
};

template <class T>
T* openDialog(Root& root) {
  T* found = nullptr;
  for (T* d : root.nav->findChildren<T*>())
    if (d->isVisible()) found = d;
  return found;
}

// The visible tap card with the given property value.
inline TapCard* cardWith(QWidget* in, const QString& name, const char* property, int value) {
  buildAllItems(in);
  for (TapCard* c : in->findChildren<TapCard*>(name))
    if (c->property(property).toInt() == value && c->isVisibleTo(in)) return c;
  return nullptr;
}

inline Course sampleCourseById(int id) {
  for (const Course& c : FileReaderJson("main").listCourses().result())
    if (c.id == id) return c;
  return {};
}

inline std::vector<Topic> sampleTopics(int courseId) { return FileReaderJson("main").getTopics(courseId).result(); }

}  // namespace wf::test
