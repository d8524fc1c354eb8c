// The store's rating prompt. This platform has none, so showRating always answers false and
// the caller shows its own message.
#pragma once

#include <QFuture>

namespace wf {

class AppRatingService {
 public:
  static AppRatingService& instance();
  // Whether a rating prompt was shown.
  QFuture<bool> showRating() const;

 private:
  AppRatingService() = default;
};

}  // namespace wf
