/*
 * Reads forum threads and posts from JSON and writes them back. Titles, contents, dates and author
 * names pass through the shortening helpers as they are read, so the records hold the cut texts
 * and writing gives those, not the full ones received. A thread reads its nested posts through the
 * post reader, which applies the same cuts to them.
 */
#include "models/json_fields.h"
#include "models/post.h"
#include "models/shown_text.h"
#include "models/thread.h"

namespace wf {
namespace {

// The texts of a forum record are only shown, never stored: they are cut to what a screen
// can show as they are read.
QString shortText(const JsonReader& r, const char* key) { return ShownText::shortText(r.reqString(key)); }
QString bodyText(const JsonReader& r, const char* key) { return ShownText::bodyText(r.reqString(key)); }

// A record without an author gives an empty optional, while an author that cannot be read fails
// the whole record, with the error reported under "userable".
std::optional<User> optAuthor(const JsonReader& r) {
  const Json* object = r.optObject("userable");
  if (!object) return std::nullopt;
  try {
    User author = User::authorFromJson(*object);
    // The names are cut here, after the general author reader has run, as the cut belongs to forum
    // display.
    author.username = ShownText::shortText(author.username);
    author.name = ShownText::shortText(author.name);
    return author;
  } catch (const JsonError& e) {
    r.fail("userable", e.what());
  }
}

}  // namespace

Post Post::fromJson(const Json& json) {
  JsonReader r(json, "Post");
  Post p;
  p.id = r.reqInt("id");
  p.thread_id = r.reqInt("thread_id");
  p.userable_id = r.optInt("userable_id");
  p.userable_type = r.optString("userable_type");
  p.content = bodyText(r, "content");
  // The counters fall back to 0, unlike the ids above, which are required or stay empty.
  p.likes_count = r.intOr("likes_count", 0);
  p.dislikes_count = r.intOr("dislikes_count", 0);
  p.parent_id = r.optInt("parent_id");
  // Dates stay as texts and are not parsed, so they are cut like other short texts.
  p.created_at = shortText(r, "created_at");
  p.updated_at = shortText(r, "updated_at");
  p.userable = optAuthor(r);
  return p;
}

Json Post::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["thread_id"] = thread_id;
  j["userable_id"] = orNull(userable_id);
  j["userable_type"] = orNull(userable_type);
  j["content"] = content;
  j["likes_count"] = likes_count;
  j["dislikes_count"] = dislikes_count;
  j["parent_id"] = orNull(parent_id);
  j["created_at"] = created_at;
  j["updated_at"] = updated_at;
  j["userable"] = recordOrNull(userable);
  return j;
}

Thread Thread::fromJson(const Json& json) {
  JsonReader r(json, "Thread");
  Thread t;
  t.id = r.reqInt("id");
  t.forum_category_id = r.optInt("forum_category_id");
  t.userable_id = r.optInt("userable_id");
  t.userable_type = r.optString("userable_type");
  t.title = shortText(r, "title");
  t.content = bodyText(r, "content");
  t.posts_count = r.intOr("posts_count", 0);
  t.favourites_count = r.intOr("favourites_count", 0);
  t.created_at = shortText(r, "created_at");
  t.updated_at = shortText(r, "updated_at");
  t.userable = optAuthor(r);
  // No list and an empty list stay distinct: the first is written back as null, the second as [].
  t.posts = r.optList<Post>("posts", &Post::fromJson);
  return t;
}

Json Thread::toJson() const {
  Json j = Json::object();
  j["id"] = id;
  j["forum_category_id"] = orNull(forum_category_id);
  j["userable_id"] = orNull(userable_id);
  j["userable_type"] = orNull(userable_type);
  j["title"] = title;
  j["content"] = content;
  j["posts_count"] = posts_count;
  j["favourites_count"] = favourites_count;
  j["created_at"] = created_at;
  j["updated_at"] = updated_at;
  j["userable"] = recordOrNull(userable);
  j["posts"] = recordListOrNull(posts);
  return j;
}

}  // namespace wf
