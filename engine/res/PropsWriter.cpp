/*
 * Turns engine values into JSON under the keys of one template node. Each setter finds its target
 * through Node() and replaces what the key held. How a sprite, template or object reference is
 * written depends on the WriterContext: cloning with handle lists stores it there and writes an
 * index, while saving writes a path, null or an inline template. Child and AppendItem return
 * writers on the same root node, told apart by their JSON pointer.
 */
#include "engine/res/PropsWriter.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/res/Template.h"
#include "engine/res/TemplateData.h"

namespace engine {
namespace {

Json& N(void* p) {
  // The cast is unchecked: the pointer must be that of a Json, which the header hides behind
  // void*.
  return *static_cast<Json*>(p);
}
std::string K(std::string_view key) {
  return std::string(key);
}

Json ColorJson(Color c) {
  return Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
}

// A node path from the writer's root ("." for the root itself).
std::string RelativePath(const GameObject* root, const GameObject* go) {
  // Climbs to the root, putting each name in front: QuitButton, then bgImage, gives
  // "bgImage/QuitButton". For an object outside the tree the climb would end at its topmost
  // parent, so ObjectJson looks in nodeIndex first.
  std::string path;
  for (const GameObject* g = go; g && g != root; g = g->parent())
    path = path.empty() ? g->name() : g->name() + "/" + path;
  return path.empty() ? "." : path;
}

}  // namespace

void PropsWriter::SetFloat(std::string_view key, float value) {
  N(Node())[K(key)] = FloatJson(value);
}
void PropsWriter::SetInt(std::string_view key, int value) {
  N(Node())[K(key)] = value;
}
void PropsWriter::SetBool(std::string_view key, bool value) {
  N(Node())[K(key)] = value;
}
void PropsWriter::SetString(std::string_view key, std::string_view value) {
  N(Node())[K(key)] = std::string(value);
}
void PropsWriter::SetVec2(std::string_view key, Vector2 v) {
  N(Node())[K(key)] = Json::array({FloatJson(v.x), FloatJson(v.y)});
}
void PropsWriter::SetVec3(std::string_view key, Vector3 v) {
  N(Node())[K(key)] = Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
}
void PropsWriter::SetColor(std::string_view key, Color c) {
  N(Node())[K(key)] = ColorJson(c);
}

void PropsWriter::SetFloats(std::string_view key, const std::vector<float>& values) {
  Json a = Json::array();
  for (float f : values) a.push_back(FloatJson(f));
  N(Node())[K(key)] = std::move(a);
}
void PropsWriter::SetInts(std::string_view key, const std::vector<int>& values) {
  N(Node())[K(key)] = values;
}
void PropsWriter::SetStrings(std::string_view key, const std::vector<std::string>& values) {
  N(Node())[K(key)] = values;
}

namespace {
Json SpriteJson(const std::shared_ptr<Sprite>& sprite, WriterContext* ctx) {
  if (!sprite) return nullptr;
  if (ctx && ctx->cloning && ctx->handles) {
    // The index is taken after the push, so the third sprite gets 2. A sprite written twice takes
    // two entries.
    ctx->handles->sprites.push_back(sprite);
    return Json{{"$handle", ctx->handles->sprites.size() - 1}};
  }
  if (sprite->resourcePath().empty()) return nullptr;
  return sprite->resourcePath();
}
}  // namespace

void PropsWriter::SetSprite(std::string_view key, const std::shared_ptr<Sprite>& sprite) {
  N(Node())[K(key)] = SpriteJson(sprite, context_);
}

void PropsWriter::SetSprites(std::string_view key,
                             const std::vector<std::shared_ptr<Sprite>>& sprites) {
  Json a = Json::array();
  for (const auto& s : sprites) a.push_back(SpriteJson(s, context_));
  N(Node())[K(key)] = std::move(a);
}

void PropsWriter::SetTemplate(std::string_view key, const std::shared_ptr<const Template>& t) {
  Json& out = N(Node())[K(key)];
  if (!t) {
    out = nullptr;
  } else if (context_ && context_->cloning && context_->handles) {
    context_->handles->templates.push_back(t);
    out = Json{{"$handle", context_->handles->templates.size() - 1}};
  } else if (!t->path().empty()) {
    out = t->path();
  } else {
    out = t->data().root;  // a template without a path is written inline
  }
}

namespace {
Json ObjectJson(const GameObject* go, WriterContext* ctx) {
  // A dead object is written as null, just like no object.
  if (!go || !go->alive() || !ctx) return nullptr;
  auto it = ctx->nodeIndex.find(go);
  if (it != ctx->nodeIndex.end()) {
    if (ctx->cloning) return Json{{"$node", it->second}};
    return RelativePath(ctx->root, go);
  }
  if (ctx->cloning && ctx->handles) {
    ctx->handles->objects.emplace_back(const_cast<GameObject*>(go));
    return Json{{"$object", ctx->handles->objects.size() - 1}};
  }
  return nullptr;  // outside the saved tree
}
}  // namespace

void PropsWriter::SetObject(std::string_view key, const GameObject* object) {
  N(Node())[K(key)] = ObjectJson(object, context_);
}

void PropsWriter::SetObjects(std::string_view key, const std::vector<GameObject*>& objects) {
  Json a = Json::array();
  for (const GameObject* go : objects) a.push_back(ObjectJson(go, context_));
  N(Node())[K(key)] = std::move(a);
}

void PropsWriter::SetComponent(std::string_view key, const Component* component) {
  SetObject(key, component && component->alive() ? component->gameObject() : nullptr);
}

namespace {
// One reference token of a JSON pointer: "~" and "/" escaped.
std::string Token(std::string_view key) {
  std::string out;
  for (char c : key) {
    // One pass over the key, so the "~" that stands for "/" is not escaped again: "a/b~c" becomes
    // "a~1b~0c".
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}
}  // namespace

void* PropsWriter::Node() const {
  // The target is looked up anew on each call, not kept as an address: a later AppendItem can grow
  // an array and move its elements, while a pointer such as "/items/2" still leads to the same
  // record.
  if (pointer_.empty()) return node_;
  return &N(node_)[Json::json_pointer(pointer_)];
}

PropsWriter PropsWriter::Child(std::string_view key) {
  Json& child = N(Node())[K(key)];
  // An object already under the key keeps its fields; anything else, also the null that indexing
  // has just created, is replaced.
  if (!child.is_object()) child = Json::object();
  return PropsWriter(node_, context_, pointer_ + "/" + Token(key));
}

PropsWriter PropsWriter::AppendItem(std::string_view key) {
  Json& list = N(Node())[K(key)];
  if (!list.is_array()) list = Json::array();
  list.push_back(Json::object());
  // The last index is the new object's place: after two earlier items the pointer ends in "/2".
  return PropsWriter(node_, context_,
                     pointer_ + "/" + Token(key) + "/" + std::to_string(list.size() - 1));
}

bool PropsWriter::cloning() const {
  return context_ && context_->cloning;
}

}  // namespace engine
