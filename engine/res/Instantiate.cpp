/*
 * Turns a template into live objects, through a ready plan when there is one and otherwise with a
 * Builder that walks the JSON. The walk creates objects depth first and only queues their
 * component lists; a second pass creates the components and queues their JSON, and a third reads
 * the properties. The queues hold bare pointers into the JSON and the property contexts, so both
 * must live until the third pass ends. Live objects are copied by writing them out as a temporary
 * template and building that.
 */
#include "engine/res/Instantiate.h"

#include <deque>
#include <exception>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/res/TemplateData.h"
#include "engine/res/TemplatePlan.h"

namespace engine {
namespace {

// Bounds the recursion through nested templates. A root template with a path takes one place, so
// 31 more can be open inside it at once.
constexpr int kMaxNesting = 32;

// Serves one build: the queues are not emptied at the end, so a second Build on the same Builder
// would create the first tree's components again.
class Builder {
 public:
  GameObject* Build(const Template& t, Transform* parent) {
    PropsContext& ctx = NewContext(t.data());
    if (!t.path().empty()) nesting_.insert(t.path());
    bool active = true;
    GameObject* root = BuildNode(t.data().root, parent, ctx, &active, "");
    AddComponents();
    ReadProperties();
    // Everything is in place: wake the tree (parent first) if it is to be active.
    root->SetActive(active);
    return root;
  }

 private:
  struct Pending {
    Component* component;
    const ComponentType* type;
    const Json* node;
    const PropsContext* ctx;
    std::string where;
  };
  struct ComponentList {
    GameObject* go;
    const Json* list;
    const PropsContext* ctx;
    std::string nodePath;
  };

  // Each template taking part, nested ones included, gets its own context, so node indexes,
  // handles and error texts belong to the template the JSON came from. BuildNode fills in root and
  // nodes.
  PropsContext& NewContext(const TemplateData& data) {
    PropsContext& ctx = contexts_.emplace_back();
    ctx.templatePath = &data.path;
    ctx.handles = &data.handles;
    return ctx;
  }

  void NodeError(const PropsContext& ctx, const std::string& nodePath, const std::string& msg) {
    Log::Error("template \"" + *ctx.templatePath + "\", node \"" + nodePath + "\": " + msg);
  }

  // Builds `node` under `parent`. The whole tree's root (rootActive != null) is created
  // inactive; its own active flag is handed back through rootActive.
  GameObject* BuildNode(const Json& node, Transform* parent, PropsContext& ctx, bool* rootActive,
                        std::string nodePath) {
    // A key of the wrong type counts as absent, without an error: "layer": 2.5 is neither an
    // integer nor a text, so the layer is left alone.
    auto has = [&](const char* key, bool (Json::*is)() const noexcept) {
      return node.contains(key) && (node[key].*is)();
    };
    std::string name =
        has("name", &Json::is_string) ? node["name"].get<std::string>() : std::string("GameObject");
    // Only a template's root arrives with an empty path. Hand under Arm under the root Body
    // becomes "Body/Arm/Hand"; a nested template starts afresh from its own root's name.
    if (nodePath.empty()) nodePath = name;

    GameObject* go = nullptr;
    // A nested root is entered in two contexts, by the inner BuildNode and again here. The objects
    // below it are not entered here, so one JSON node takes one index in ctx.nodes.
    if (has("template", &Json::is_string)) {
      go = BuildNested(node, parent, ctx, rootActive, nodePath);
      if (go) {
        ctx.nodes.push_back(go);
        if (!ctx.root) ctx.root = go;
      }
    }
    if (!go) {
      go = GameObject::Create(name, parent);
      if (rootActive) go->SetActive(false);
      ctx.nodes.push_back(go);
      if (!ctx.root) ctx.root = go;
      // The type must be settled before the values are set and before children attach to
      // go->transform().
      ApplyTransformType(go, node, ctx, nodePath);
    }
    // A nested template's root keeps what the template says unless this node says otherwise.
    if (node.contains("name")) go->SetName(name);
    bool active = has("active", &Json::is_boolean) ? node["active"].get<bool>() : true;
    // Skipped when the node names a template and has no "active" key, so a nested root that says
    // false stays false; with "active": true here, this node wins. If that template could not be
    // built, the object keeps its current flag, and *rootActive keeps the true that Build gave it.
    if (node.contains("active") || !has("template", &Json::is_string)) {
      if (rootActive)
        *rootActive = active;
      else
        go->SetActive(active);
    }
    if (has("layer", &Json::is_number_integer)) {
      go->SetLayer(node["layer"].get<int>());
    } else if (has("layer", &Json::is_string)) {
      int layer = LayerMask::NameToLayer(node["layer"].get<std::string>());
      if (layer < 0)
        NodeError(ctx, nodePath, "no room for layer \"" + node["layer"].get<std::string>() + "\"");
      else
        go->SetLayer(layer);
    }
    if (has("tag", &Json::is_string)) go->SetTag(node["tag"].get<std::string>());
    if (node.contains("transform") && node["transform"].is_object())
      ApplyTransformValues(go, node["transform"], ctx, nodePath);

    // The lists of a nested template were queued inside BuildNested, so components added by this
    // node are created after the template's own.
    if (node.contains("components") && node["components"].is_array())
      lists_.push_back({go, &node["components"], &ctx, nodePath});
    if (node.contains("children") && node["children"].is_array())
      for (const Json& child : node["children"]) {
        std::string childName =
            child.is_object() && child.contains("name") && child["name"].is_string()
                ? child["name"].get<std::string>()
                : std::string("GameObject");
        BuildNode(child, go->transform(), ctx, nullptr, nodePath + "/" + childName);
      }
    return go;
  }

  // The node names another template: build that one here. Null when it cannot be used.
  GameObject* BuildNested(const Json& node, Transform* parent, PropsContext& ctx, bool* rootActive,
                          const std::string& nodePath) {
    std::string path = node["template"].get<std::string>();
    if (nesting_.count(path) || int(nesting_.size()) >= kMaxNesting) {
      NodeError(ctx, nodePath, "template \"" + path + "\" includes itself; built without it");
      return nullptr;
    }
    std::shared_ptr<const Template> nested;
    try {
      nested = Resources::LoadTemplate(path);
    } catch (const ResourceError& e) {
      NodeError(ctx, nodePath, std::string(e.what()) + "; built without it");
      return nullptr;
    }
    // The queued lists point into this template's JSON and are read long after this call returns,
    // so the Builder shares ownership.
    keep_.push_back(nested);
    // A path is listed only while its own tree is being built. Two siblings may therefore use the
    // same template, while A naming B naming A is stopped at the second A.
    nesting_.insert(path);
    PropsContext& inner = NewContext(nested->data());
    GameObject* go = BuildNode(nested->data().root, parent, inner, rootActive, "");
    nesting_.erase(path);
    return go;
  }

  void ApplyTransformType(GameObject* go, const Json& node, const PropsContext& ctx,
                          const std::string& nodePath) {
    if (!node.contains("transform") || !node["transform"].is_object()) return;
    const Json& t = node["transform"];
    if (!t.contains("type") || !t["type"].is_string()) return;
    std::string type = t["type"].get<std::string>();
    if (type == "Transform") return;
    const ComponentType* entry = ComponentRegistry::Find(type);
    if (!entry || !entry->isTransform) {
      NodeError(ctx, nodePath,
                "unknown transform type \"" + type + "\"; a plain Transform is used");
      return;
    }
    entry->create(*go);
  }

  // Also runs on nested roots: keys given here override the nested template's values, and absent
  // or null keys keep the current ones.
  void ApplyTransformValues(GameObject* go, const Json& t, const PropsContext& ctx,
                            const std::string& nodePath) {
    Transform* tr = go->transform();
    Props p(&t, &ctx, "node \"" + nodePath + "\", transform");
    if (p.Has("position")) tr->SetLocalPosition(p.GetVec3("position", tr->localPosition()));
    if (p.Has("rotation")) {
      if (t["rotation"].is_array())
        tr->SetLocalRotationZ(p.GetVec3("rotation").z);
      else
        tr->SetLocalRotationZ(p.GetFloat("rotation", tr->localRotationZ()));
    }
    if (p.Has("scale")) {
      if (t["scale"].is_number()) {
        float s = p.GetFloat("scale", 1);
        tr->SetLocalScale({s, s, s});
      } else {
        tr->SetLocalScale(p.GetVec3("scale", tr->localScale()));
      }
    }
    // Runs after the common values, so the type's read function finds position, rotation and scale
    // already set. An exception is logged and the build goes on.
    if (const ComponentType* entry = ComponentRegistry::FindFor(*tr); entry && entry->read) {
      try {
        entry->read(*tr, p);
      } catch (const std::exception& e) {
        p.Error(std::string("cannot read the transform: ") + e.what());
      }
    }
  }

  void AddComponents() {
    for (const ComponentList& l : lists_) {
      for (const Json& c : *l.list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        std::string type = c["type"].get<std::string>();
        const ComponentType* entry = ComponentRegistry::Find(type);
        if (!entry) {
          // insert tells whether the pair is new: fifty nodes with the same unknown type in one
          // template log one error, naming the first node.
          if (unknown_.insert(*l.ctx->templatePath + "\n" + type).second)
            NodeError(*l.ctx, l.nodePath,
                      "unknown component type \"" + type + "\"; the component is left out");
          continue;
        }
        if (entry->isTransform) {
          NodeError(*l.ctx, l.nodePath,
                    "\"" + type +
                        "\" is a transform type: it goes in \"transform\", not in "
                        "\"components\"");
          continue;
        }
        Component* component = entry->create(*l.go);
        if (!component) continue;
        if (c.contains("enabled") && c["enabled"].is_boolean() && !c["enabled"].get<bool>())
          component->SetEnabled(false);
        pending_.push_back({component, entry, &c, l.ctx,
                            "node \"" + l.nodePath + "\", component \"" + type + "\""});
      }
    }
  }

  void ReadProperties() {
    for (const Pending& p : pending_) {
      // The component may have been destroyed since it was created, for instance by an earlier
      // read.
      if (!p.type->read || !p.component->alive()) continue;
      Props props(p.node, p.ctx, p.where);
      try {
        p.type->read(*p.component, props);
      } catch (const std::exception& e) {
        props.Error(std::string("cannot read the properties: ") + e.what());
      }
    }
  }

  std::deque<PropsContext> contexts_;  // stable addresses: Props point at them
  std::vector<std::shared_ptr<const Template>> keep_;
  std::set<std::string> nesting_;
  std::vector<ComponentList> lists_;
  std::vector<Pending> pending_;
  std::set<std::string> unknown_;
};

}  // namespace

GameObject* Instantiate(const Template& t, Transform* parent) {
  // The steps below, walked once into the template's plan; templates that log are walked
  // every time.
  if (std::shared_ptr<TemplatePlan> plan = TemplatePlan::For(t)) return plan->Build(parent);
  Builder builder;
  return builder.Build(t, parent);
}

GameObject* Instantiate(const std::shared_ptr<const Template>& t, Transform* parent) {
  if (!t) {
    Log::Error("Instantiate: no template");
    return nullptr;
  }
  return Instantiate(*t, parent);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original || !original->alive()) {
    Log::Error("Instantiate: the original object is gone");
    return nullptr;
  }
  // Built once: no plan.
  Template snapshot(WriteTree(original, true));
  // The Builder only points into snapshot, which has to stay in scope until Build returns.
  Builder builder;
  return builder.Build(snapshot, parent);
}

}  // namespace engine
