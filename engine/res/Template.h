#pragma once
// An object template: a JSON node tree that Instantiate builds into objects.
//
//   {"name": "Tips", "active": true, "layer": 5 (or "UI"), "tag": "Untagged",
//    "transform": {"type": "Transform" | "RectTransform", "position": [x, y, z],
//                  "rotation": z-degrees, "scale": [x, y, z], ...fields of the transform type},
//    "components": [{"type": "SpriteRenderer", "enabled": true, ...properties}, ...],
//    "children": [ ...nodes ],
//    "template": "Prefabs/Other"}
//
// Every key is optional; "name" defaults to "GameObject", "active" to true, "layer" to the
// parent's layer, "tag" to "Untagged". A node with
// "template" is built from that template, then takes the node's own "name", "active",
// "layer", "tag" and transform values, and gets the node's "components" and "children" in
// addition to the template's. Object references inside a nested template are paths from the
// nested template's root.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class TemplatePlan;
struct TemplateData;

class Template {
 public:
  // Parses and checks a template; throws ResourceError naming `path` (with line and column
  // for JSON faults, with the JSON pointer of the node for structural faults).
  static std::shared_ptr<const Template> Parse(std::string_view json, std::string path);
  // A saved snapshot of a live object tree: every registered component with its properties
  // (components of unregistered types are left out, one error logged per type).
  static std::shared_ptr<const Template> FromObject(const GameObject* root);

  explicit Template(std::shared_ptr<const TemplateData> data);
  ~Template();

  // The resource path it was loaded from (empty for snapshots and parsed text without one).
  const std::string& path() const;
  // The root node's name.
  std::string name() const;
  std::string ToJson(int indent = 2) const;

  const TemplateData& data() const { return *data_; }

 private:
  friend class TemplatePlan;
  std::shared_ptr<const TemplateData> data_;
  // Made by the first Instantiate (see TemplatePlan): the tree ready for building again.
  mutable std::shared_ptr<TemplatePlan> plan_;
};

}  // namespace engine
