#include "models/json_fields.h"
#include "models/post.h"
#include "models/thread.h"

namespace wf {
namespace {

std::optional<User> optAuthor(const JsonReader& r) {
  const Json* object = r.optObject("userable");
  if (!object) return std::nullopt;
  try {
    return User::authorFromJson(*object);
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
  p.content = r.reqString("content");
  p.likes_count = r.intOr("likes_count", 0);
  p.dislikes_count = r.intOr("dislikes_count", 0);
  p.parent_id = r.optInt("parent_id");
  p.created_at = r.reqString("created_at");
  p.updated_at = r.reqString("updated_at");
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
  t.title = r.reqString("title");
  t.content = r.reqString("content");
  t.posts_count = r.intOr("posts_count", 0);
  t.favourites_count = r.intOr("favourites_count", 0);
  t.created_at = r.reqString("created_at");
  t.updated_at = r.reqString("updated_at");
  t.userable = optAuthor(r);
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
