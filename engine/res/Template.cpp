/*
 * Turns template JSON into checked data, and live object trees back into the same JSON form. Text
 * goes through ParseJson and then CheckNode before a Template exists, and a fault in either ends
 * in a ResourceError. In the other direction WriteTree first numbers the tree with IndexTree and
 * then writes it with WriteNode, both sharing one WriterContext. A component without a registered
 * type does not stop the writing: it is logged and left out.
 */
#include "engine/res/Template.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/ResourceError.h"
#include "engine/res/TemplateData.h"
#include "engine/res/TemplatePlan.h"

namespace engine {

// ---- JSON helpers -------------------------------------------------------------------------

std::pair<int, int> LineColumn(std::string_view text, size_t offset) {
  // An offset beyond the text is pulled back to its end, so a file that breaks off early still
  // gets a position.
  offset = std::min(offset, text.size());
  int line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return {line, int(offset - lineStart) + 1};
}

Json ParseJson(std::string_view text, const std::string& path, std::string_view what) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // e.byte counts from 1 and points at the byte where the parser gave up.
    size_t offset = e.byte > 0 ? size_t(e.byte - 1) : 0;
    auto [line, column] = LineColumn(text, offset);
    // The text starts with a bracketed exception id and nlohmann's own position. The first search
    // keeps everything from "syntax error" on; the second is the fallback that cuts after the
    // first ": ".
    std::string reason = e.what();
    // Keep nlohmann's reason, without its own prefix and position.
    if (size_t p = reason.find("syntax error"); p != std::string::npos)
      reason = reason.substr(p);
    else if (size_t q = reason.find(": "); q != std::string::npos)
      reason = reason.substr(q + 2);
    throw ResourceError(path, std::string(what) + " \"" + path + "\": JSON error at line " +
                                  std::to_string(line) + ", column " + std::to_string(column) +
                                  ": " + reason);
  } catch (const Json::exception& e) {  // a number out of range (no position)
    throw ResourceError(path, std::string(what) + " \"" + path + "\": JSON error: " + e.what());
  }
}

// Widening 0.1f straight to a double would be written as 0.10000000149011612. Going through the
// shortest decimal gives the text "0.1", and the double read from that is written as 0.1 again.
Json FloatJson(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return double(value);
  *end = '\0';
  return std::strtod(buf, nullptr);
}

// ---- checking -----------------------------------------------------------------------------

namespace {

// The root has depth 0, so a node 200 levels below it passes and one at 201 is refused. The limit
// also bounds the recursion of CheckNode itself.
constexpr int kMaxDepth = 200;

// Checks one node and then its children, extending the pointer on the way, as in
// "/children/0/children/2". Only the keys named here are checked: transform values and component
// properties are left to the code that reads them.
void CheckNode(const Json& node, const std::string& pointer, const std::string& path, int depth) {
  auto fail = [&](const std::string& message) {
    throw ResourceError(
        path, "template \"" + path + "\": " + (pointer.empty() ? "/" : pointer) + ": " + message);
  };
  if (depth > kMaxDepth) fail("nodes nested too deeply");
  if (!node.is_object()) fail("a node must be a JSON object");
  // An absent key passes. The callers test contains() themselves because `ok` is evaluated before
  // this lambda runs, and operator[] on a const Json must not be given a missing key.
  auto expect = [&](const char* key, bool ok, const char* kind) {
    if (node.contains(key) && !ok) fail(std::string("\"") + key + "\" must be " + kind);
  };
  expect("name", node.contains("name") && node["name"].is_string(), "a text");
  expect("active", node.contains("active") && node["active"].is_boolean(), "true or false");
  expect("layer",
         node.contains("layer") && (node["layer"].is_number_integer() || node["layer"].is_string()),
         "a whole number or a layer name");
  expect("tag", node.contains("tag") && node["tag"].is_string(), "a text");
  expect("template", node.contains("template") && node["template"].is_string(), "a text");
  if (node.contains("transform")) {
    const Json& t = node["transform"];
    if (!t.is_object()) fail("\"transform\" must be a JSON object");
    if (t.contains("type") && !t["type"].is_string())
      fail("\"transform\": \"type\" must be a text");
  }
  if (node.contains("components")) {
    const Json& list = node["components"];
    if (!list.is_array()) fail("\"components\" must be an array");
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& c = list[i];
      std::string where = "\"components\"[" + std::to_string(i) + "]";
      if (!c.is_object()) fail(where + " must be a JSON object");
      if (!c.contains("type") || !c["type"].is_string()) fail(where + " needs a \"type\" text");
      if (c.contains("enabled") && !c["enabled"].is_boolean())
        fail(where + ": \"enabled\" must be true or false");
    }
  }
  if (node.contains("children")) {
    const Json& list = node["children"];
    if (!list.is_array()) fail("\"children\" must be an array");
    for (size_t i = 0; i < list.size(); ++i)
      CheckNode(list[i], pointer + "/children/" + std::to_string(i), path, depth + 1);
  }
}

// ---- writing a live tree ------------------------------------------------------------------

void IndexTree(const GameObject* go, WriterContext& w) {
  // A dead object drops out with its whole subtree. WriteNode skips dead children too and visits
  // in the same order, so index n is the nth node written: root 0, its first child 1, that child's
  // first child 2.
  if (!go->alive()) return;
  w.nodeIndex.emplace(go, int(w.nodeIndex.size()));
  for (const GameObject* child : go->children()) IndexTree(child, w);
}

std::string TypeNameOf(const Component& c) {
  // A component with an empty typeName() is named by its C++ type instead, so that the log message
  // still says which class it was.
  if (*c.typeName()) return c.typeName();
  const char* raw = typeid(c).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : raw;
  // __cxa_demangle allocates its result with malloc, so it must be freed here; free accepts the
  // null of a failed call.
  std::free(demangled);
  return name;
}

Json Vec3Json(Vector3 v) {
  return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
}

Json WriteNode(const GameObject* go, WriterContext& w, std::set<std::string>& reported) {
  Json n = Json::object();
  n["name"] = go->name();
  n["active"] = go->activeSelf();
  n["layer"] = go->layer();
  if (go->tag() != "Untagged") n["tag"] = go->tag();

  Transform* t = go->transform();
  const ComponentType* tt = ComponentRegistry::FindFor(*t);
  Json tj = Json::object();
  // A transform whose type is not registered is written as a plain "Transform" with just the
  // common values below.
  tj["type"] = tt ? tt->name : std::string("Transform");
  tj["position"] = Vec3Json(t->localPosition());
  tj["rotation"] = FloatJson(t->localRotationZ());
  tj["scale"] = Vec3Json(t->localScale());
  // The type's own fields go into the same object as position, rotation and scale, after them.
  if (tt && tt->write) {
    PropsWriter pw(&tj, &w);
    tt->write(*t, pw);
  }
  n["transform"] = std::move(tj);

  Json comps = Json::array();
  for (const Component* c : go->components()) {
    // The transform is one of the components but already has its own "transform" key, so it must
    // not be written twice.
    if (c == t || !c->alive()) continue;
    const ComponentType* entry = ComponentRegistry::FindFor(*c);
    if (!entry || entry->isTransform) {
      std::string type = TypeNameOf(*c);
      // The set is shared by the whole tree: ten objects with the same unregistered type give one
      // message, naming the first object met.
      if (reported.insert(type).second)
        Log::Error("copy of \"" + w.root->name() + "\": component type \"" + type + "\" (on \"" +
                   go->name() + "\") is not registered; left out");
      continue;
    }
    Json cj = Json::object();
    cj["type"] = entry->name;
    // Only a departure from the default is written; a missing "enabled" means true.
    if (!c->enabled()) cj["enabled"] = false;
    if (entry->write) {
      PropsWriter pw(&cj, &w);
      entry->write(*c, pw);
    }
    comps.push_back(std::move(cj));
  }
  if (!comps.empty()) n["components"] = std::move(comps);

  Json children = Json::array();
  for (const GameObject* child : go->children())
    if (child->alive()) children.push_back(WriteNode(child, w, reported));
  if (!children.empty()) n["children"] = std::move(children);
  return n;
}

}  // namespace

std::shared_ptr<TemplateData> WriteTree(const GameObject* root, bool cloning) {
  auto data = std::make_shared<TemplateData>();
  // A null or dead root gives an empty JSON object, which still reads as a template whose name is
  // "GameObject".
  if (!root || !root->alive()) {
    data->root = Json::object();
    return data;
  }
  WriterContext w;
  w.root = root;
  w.cloning = cloning;
  // Exact references are collected straight into the result, so they live as long as the data that
  // refers to them.
  w.handles = &data->handles;
  // Numbering must be complete before writing starts, because a property of the first node may
  // refer to a node that comes much later.
  IndexTree(root, w);
  std::set<std::string> reported;
  data->root = WriteNode(root, w, reported);
  return data;
}

// ---- Template -----------------------------------------------------------------------------

Template::Template(std::shared_ptr<const TemplateData> data) : data_(std::move(data)) {}
Template::~Template() = default;

std::shared_ptr<const Template> Template::Parse(std::string_view json, std::string path) {
  auto data = std::make_shared<TemplateData>();
  data->path = std::move(path);
  // `path` was moved from above, so from here on the name is read from data->path.
  data->root = ParseJson(json, data->path, "template");
  CheckNode(data->root, "", data->path, 0);
  return std::make_shared<const Template>(std::move(data));
}

std::shared_ptr<const Template> Template::FromObject(const GameObject* root) {
  return std::make_shared<const Template>(WriteTree(root, false));
}

const std::string& Template::path() const {
  return data_->path;
}

std::string Template::name() const {
  const Json& r = data_->root;
  // The key is optional, and the root of an empty snapshot has no keys at all, so both presence
  // and type are tested before reading.
  if (r.is_object() && r.contains("name") && r["name"].is_string())
    return r["name"].get<std::string>();
  return "GameObject";
}

std::string Template::ToJson(int indent) const {
  // Keys come out in the order they were inserted, since Json is the ordered kind. A negative
  // indent puts everything on one line.
  return data_->root.dump(indent);
}

}  // namespace engine
