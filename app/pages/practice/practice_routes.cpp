/*
 * Ties the route names of the practice flow to functions that build its pages, each taking the
 * typed argument its constructor needs; the hub takes none.
 */
#include "pages/practice/practice_routes.h"

#include "pages/flash_cards/flash_card_practice_page.h"
#include "pages/practice/prepare_topic_practice_page.h"
#include "pages/practice/select_practice_topic_page.h"
#include "pages/practice/select_practice_type_page.h"
#include "support/route/route_generator.h"

namespace wf {

void registerPracticeRoutes() {
  // The cast makes the lambda return a plain QWidget pointer.
  RouteGenerator::setPage("/select-practice-type-page",
                          [] { return static_cast<QWidget*>(new SelectPracticeTypePage); });
  RouteGenerator::setPage<std::shared_ptr<SelectPracticeTopicArg>>(
      "/select-practice-topic-page",
      [](const std::shared_ptr<SelectPracticeTopicArg>& arg) { return new SelectPracticeTopicPage(arg); });
  // Takes the same argument type as topic selection, because that page passes on its own argument
  // object with the ticked topics filled in.
  RouteGenerator::setPage<std::shared_ptr<SelectPracticeTopicArg>>(
      "/prepare-topic-practice-page",
      [](const std::shared_ptr<SelectPracticeTopicArg>& arg) { return new PrepareTopicPracticePage(arg); });
  RouteGenerator::setPage<std::shared_ptr<FlashCardPracticeDto>>(
      "/flash-card-practice-page",
      [](const std::shared_ptr<FlashCardPracticeDto>& dto) { return new FlashCardPracticePage(dto); });
}

}  // namespace wf
