// The maker's web service: its one base address and the paths of its endpoints. A path's
// "{name}" slot takes the decimal id of the record concerned (Url::url fills it).
#pragma once

#include <QString>

namespace wf {

class WebService {
 public:
  static inline const QString kDefaultBaseUrl = QStringLiteral("https://api.brindlemoor.com.ng");
  // The environment variable that points the app at another service (tests use a local one).
  static constexpr const char* kBaseUrlVariable = "WF_API_BASE_URL";

  // The base address without a trailing "/": the variable when set, else the maker's service.
  static QString baseUrl();
  // The base address joined with a path of the table below.
  static QString url(const QString& path);

  // Addresses that requests may go to: https anywhere, plain http only to this machine.
  static bool isAllowedAddress(const QString& url, QString* whyNot = nullptr);

  // GET: page of Thread.  POST body: userable_id, userable_type, title, content -> Thread.
  static inline const QString kThreads = QStringLiteral("/forum/api/threads");
  static inline const QString kStoreThread = QStringLiteral("/forum/api/threads/store");
  // GET: page of Post.  POST body: content, userable_id, userable_type -> Post.
  static inline const QString kThreadPosts = QStringLiteral("/forum/api/threads/{thread}/posts");
  static inline const QString kFavouriteThread = QStringLiteral("/forum/api/threads/{thread}/favourite");
  static inline const QString kLikePost = QStringLiteral("/forum/api/posts/{post}/likes");
  static inline const QString kDislikePost = QStringLiteral("/forum/api/posts/{post}/dislikes");
  // POST body: vendor -> list of AppNotification.
  static inline const QString kAnnouncements = QStringLiteral("/api/announcements/{lastId}");
  static inline const QString kChallengeEvents = QStringLiteral("/api/offline-app/challenge/events");
  static inline const QString kLeaderBoard = QStringLiteral("/api/offline-app/challenge/leader-board/{event}");
  // POST body: event_code -> Event.
  static inline const QString kShowEvent = QStringLiteral("/api/events/show");
  static inline const QString kUploadExamResult = QStringLiteral("/api/offline-app/upload-exam-result");
  static inline const QString kRegister = QStringLiteral("/api/offline-app/register");
  static inline const QString kFeedback = QStringLiteral("/api/feedback/store");
  static inline const QString kReportError = QStringLiteral("/api/report-error");
};

}  // namespace wf
