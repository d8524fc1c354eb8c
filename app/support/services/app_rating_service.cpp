/*
 * Answers a rating request with an already finished future, so a caller never waits.
 */
#include "support/services/app_rating_service.h"

namespace wf {

AppRatingService& AppRatingService::instance() {
  static AppRatingService service;
  return service;
}

QFuture<bool> AppRatingService::showRating() const { return QtFuture::makeReadyFuture(false); }

}  // namespace wf
