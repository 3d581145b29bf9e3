#pragma once
// Internal to engine/res: the JSON behind templates, Props and PropsWriter. Included only by
// the .cpp files of this folder (it pulls in nlohmann/json.hpp).

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Sprite;
class Template;

using Json = nlohmann::ordered_json;

// Exact references carried by a copy of a live object (never saved to a file).
struct TemplateHandles {
  std::vector<std::shared_ptr<Sprite>> sprites;
  std::vector<std::shared_ptr<const Template>> templates;
  std::vector<Ref<GameObject>> objects;  // objects outside the copied tree
};

struct TemplateData {
  std::string path;
  Json root;
  TemplateHandles handles;
};

// Sprites and templates that the string values of one template resolved to, by the address
// of the JSON value; kept across instances while Resources keeps its cache (generation).
// Templates are held weakly: a template may name itself, or one that names it.
struct ResolvedValues {
  uint64_t generation = 0;
  std::unordered_map<const void*, std::shared_ptr<Sprite>> sprites;
  std::unordered_map<const void*, std::weak_ptr<const Template>> templates;
};

// One template instance being built: references resolve against its root and node list.
struct PropsContext {
  const std::string* templatePath = nullptr;  // the template's own (outlives the build)
  GameObject* root = nullptr;
  std::vector<GameObject*> nodes;  // pre-order
  const TemplateHandles* handles = nullptr;
  ResolvedValues* resolved = nullptr;  // may be null: every lookup goes to Resources
};

// One tree being written.
struct WriterContext {
  const GameObject* root = nullptr;
  std::unordered_map<const GameObject*, int> nodeIndex;  // pre-order
  bool cloning = false;
  TemplateHandles* handles = nullptr;
};

// Parses JSON text; a syntax error throws ResourceError "<what> "<path>": JSON error at line
// L, column C: <reason>" (line and column of the byte where parsing stopped).
Json ParseJson(std::string_view text, const std::string& path, std::string_view what);

// The line and column (both from 1) of byte `offset` of `text`.
std::pair<int, int> LineColumn(std::string_view text, size_t offset);

// A float as the shortest decimal that reads back to the same float.
Json FloatJson(float value);

}  // namespace engine

namespace engine {

// A snapshot of the live tree under `root`: saved (portable) or for a copy (exact handles).
std::shared_ptr<TemplateData> WriteTree(const GameObject* root, bool cloning);

}  // namespace engine
