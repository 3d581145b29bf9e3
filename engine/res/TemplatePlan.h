#pragma once
// Internal to engine/res: a template made ready for building many times. The node tree (nested
// templates included) is walked once into a flat list of steps in the order the builder takes
// them: objects with their parents and names, transform values already read, component types
// already looked up, every component's JSON and place text ready for its read function. Each
// instance then only runs the steps, reusing its work lists.
//
// Only templates whose structure builds without a message get a plan (no unknown type, no
// missing or self-including nested template, no bad transform value); the others are built
// step by step each time, so their messages come out as always. What may differ from one
// build to the next (layer numbers by name, whatever the read functions look up) is looked up
// on every build, as the step-by-step builder does. A plan is made again when the component
// registry or the Resources cache has changed since.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Template;
class Transform;
struct ComponentType;
struct ResolvedValues;
struct TemplateData;

class TemplatePlan {
 public:
  // The plan of `t`, made when first asked for or when out of date; null when `t` has no plan.
  static std::shared_ptr<TemplatePlan> For(const Template& t);

  // Builds an instance under `parent` (or at the root of the current scene), exactly as the
  // step-by-step builder does, and returns its root.
  GameObject* Build(Transform* parent);

  TemplatePlan();
  ~TemplatePlan();
  TemplatePlan(const TemplatePlan&) = delete;
  TemplatePlan& operator=(const TemplatePlan&) = delete;

 private:
  class Compiler;
  enum class OpKind { Create, Join, Rename, SetActive, Layer, LayerByName, Tag, TransformValues };
  struct Op {
    OpKind kind = OpKind::Create;
    int node = 0;         // the object the step acts on (index in creation order)
    int parent = -1;      // Create: the parent object, -1 for Instantiate's parent
    int ctx = 0;          // Create, Join, TransformValues: the template instance
    int value = 0;        // Layer: the layer; SetActive: 1 or 0
    bool isRoot = false;  // Create: the whole tree's root (made inactive until the end)
    std::string text;     // Create, Rename: the name; Tag: the tag; LayerByName: the name
    const ComponentType* type = nullptr;  // Create: the transform type (null: plain)
    size_t components = 0, children = 0;  // Create: list sizes to reserve
    // TransformValues.
    bool hasPosition = false, hasRotation = false, hasScale = false;
    Vector3 position, scale;
    float rotation = 0;
    const void* json = nullptr;  // the "transform" object, for the transform type's reader
    // TransformValues: "node "a/b", transform"; LayerByName: the message when no number is left.
    std::string where;
  };
  struct ComponentOp {
    int node;
    int ctx;
    const ComponentType* type;
    bool disabled;
    const void* json;
    std::string where;  // "node "a/b", component "T""
    // What the type's read left on the first component built here that read without a
    // message, for types whose reads may be kept (ComponentType::keep); thrown away with the
    // plan.
    std::shared_ptr<const void> kept;
  };

  bool Current() const;

  bool usable_ = false;  // false: the template is built step by step
  std::vector<std::shared_ptr<const Template>> nested_;  // kept while the plan refers to them
  std::vector<const TemplateData*> contexts_;            // one per template instance in the tree
  std::vector<size_t> contextSizes_;                     // objects each instance's node list gets
  std::vector<Op> ops_;
  std::vector<ComponentOp> components_;
  size_t objects_ = 0;
  bool rootActive_ = true;
  uint64_t registryGeneration_ = 0;
  uint64_t resourcesGeneration_ = 0;
  std::unique_ptr<ResolvedValues> resolved_;
};

}  // namespace engine
