/*
 * Builds instances of a template from a recorded list of steps, so that the node tree is
 * interpreted once and not for each instance. TemplatePlan::For hands out the plan stored in the
 * template, compiling it when there is none or when the registry or the resource cache has changed
 * since. Build then replays the steps in a fixed order: objects with their flags and transforms,
 * all components, all properties, and last the waking of the root. A template the Compiler cannot
 * handle gets a null plan, which the caller must be ready for.
 */
#include "engine/res/TemplatePlan.h"

#include <exception>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Props.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/res/TemplateData.h"

namespace engine {
namespace {

constexpr int kMaxNesting = 32;  // as the step-by-step builder

// [x, y] or [x, y, z] of numbers, read as Props reads a vector.
bool ReadVector(const Json& v, Vector3& out) {
  // Two numbers are enough: [3, 4] gives (3, 4, 0). On failure `out` is left untouched.
  if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
  float f[3] = {0, 0, 0};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return false;
    f[i] = float(v[i].get<double>());
  }
  out = {f[0], f[1], f[2]};
  return true;
}

// A component waiting for its properties. The pointers lead into the plan and into Work::contexts,
// so neither list may grow while an entry is pending.
struct Pending {
  Component* component;
  const ComponentType* type;
  const void* json;
  const PropsContext* ctx;
  const std::string* where;
  std::shared_ptr<const void>* kept;  // the plan's kept read for the node
};

// One build's work lists, lent out for the build and handed back with their memory (a read
// function may instantiate another template while its own build is in progress).
struct Work {
  std::vector<GameObject*> objects;
  std::vector<PropsContext> contexts;
  std::vector<Pending> pending;
};

// Holds as many entries as there have been builds in progress at once. There is no lock, so all
// builds have to run on one thread.
std::vector<std::unique_ptr<Work>>& Idle() {
  static std::vector<std::unique_ptr<Work>> idle;
  return idle;
}

// Owns one Work for the length of a build. If a read function starts a second build, the first
// Work is out on loan, so the inner build takes another one and cannot disturb the lists the outer
// build is looping over.
class Lease {
 public:
  Lease() {
    auto& idle = Idle();
    if (idle.empty()) {
      work_ = std::make_unique<Work>();
    } else {
      work_ = std::move(idle.back());
      idle.pop_back();
    }
  }
  ~Lease() { Return(); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  Work& operator*() { return *work_; }
  void Return() {
    // Build returns the work early and the destructor calls this again; by then work_ has been
    // moved from and is null, so the second call does nothing.
    if (!work_) return;
    // Clearing drops the object pointers but keeps each vector's memory. `objects` can stay as it
    // is because Build assigns it afresh.
    for (PropsContext& c : work_->contexts) c.nodes.clear();
    work_->pending.clear();
    Idle().push_back(std::move(work_));
  }

 private:
  std::unique_ptr<Work> work_;
};

}  // namespace

// Walks the template as the step-by-step builder does (Instantiate.cpp, Builder::BuildNode),
// writing down each thing it would do instead of doing it. Gives up on the first thing that
// would log a message.
class TemplatePlan::Compiler {
 public:
  explicit Compiler(TemplatePlan& plan) : plan_(plan) {}

  bool Compile(const Template& t) {
    int ctx = NewContext(t.data());
    // The template's own path counts as open from the start, so a template that names itself makes
    // the plan fail rather than recurse.
    if (!t.path().empty()) nesting_.insert(t.path());
    bool active = true;
    int root = Node(t.data().root, -1, ctx, &active, "");
    // Build takes object 0 as the root of the instance, so the walk has to end with that number.
    if (failed_ || root != 0) return false;
    plan_.rootActive_ = active;
    // Components come after the whole walk, in the order the lists were met. A nested template's
    // lists are noted before those of the node that uses it, so with A in the template and B on
    // the node, A is created first.
    for (const List& l : lists_) {
      for (const Json& c : *l.list) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        const std::string& type = c["type"].get_ref<const std::string&>();
        const ComponentType* entry = ComponentRegistry::Find(type);
        // An unknown type, or a transform type in the component list, makes the whole plan
        // unusable, not just this entry.
        if (!entry || entry->isTransform) return false;
        bool disabled =
            c.contains("enabled") && c["enabled"].is_boolean() && !c["enabled"].get<bool>();
        plan_.components_.push_back({l.node,
                                     l.ctx,
                                     entry,
                                     disabled,
                                     &c,
                                     "node \"" + l.nodePath + "\", component \"" + type + "\"",
                                     {}});
        // Counted on the object's Create op, so that Build can reserve room before the first
        // component is made.
        ++plan_.ops_[size_t(creates_[size_t(l.node)])].components;
      }
    }
    plan_.objects_ = creates_.size();
    return true;
  }

 private:
  // A "components" array put aside during the walk, with the object and context it belongs to.
  struct List {
    int node;
    const Json* list;
    int ctx;
    std::string nodePath;
  };

  // Each use of a template gets its own context, even when the same template is used twice, so
  // references inside one copy resolve to nodes of that copy.
  int NewContext(const TemplateData& data) {
    plan_.contexts_.push_back(&data);
    plan_.contextSizes_.push_back(0);
    return int(plan_.contexts_.size()) - 1;
  }

  // Finish with the returned reference before adding another op, since growing the list may move
  // its elements. That is why creates_ holds indices.
  Op& Add(OpKind kind, int node) {
    Op& op = plan_.ops_.emplace_back();
    op.kind = kind;
    op.node = node;
    return op;
  }

  // Records one node with its subtree and returns its object number, or -1 after a failure.
  // `rootActive` is non-null just for the root of the instance, including a nested template's root
  // standing in that place.
  int Node(const Json& node, int parent, int ctx, bool* rootActive, std::string nodePath) {
    auto has = [&](const char* key, bool (Json::*is)() const noexcept) {
      return node.contains(key) && (node[key].*is)();
    };
    std::string name =
        has("name", &Json::is_string) ? node["name"].get<std::string>() : std::string("GameObject");
    // An empty path marks the root of a template, so paths in messages start from the root's name
    // in that template.
    if (nodePath.empty()) nodePath = name;
    const bool nested = has("template", &Json::is_string);

    int go;
    if (nested) {
      go = Nested(node, parent, ctx, rootActive);
      if (failed_) return -1;
      // The nested root belongs to two contexts: its own template's and this one's. The nodes
      // below it stay out of this one. A root with one nested child of three nodes gives sizes 2
      // outside and 3 inside.
      Add(OpKind::Join, go).ctx = ctx;
      ++plan_.contextSizes_[size_t(ctx)];
      // The template's root keeps what the template says unless this node says otherwise.
      if (node.contains("name")) Add(OpKind::Rename, go).text = name;
    } else {
      // Numbers are given on creation, parent before child, so Build finds op.parent already made.
      go = int(creates_.size());
      creates_.push_back(int(plan_.ops_.size()));
      active_.push_back(true);
      Op& op = Add(OpKind::Create, go);
      op.parent = parent;
      op.ctx = ctx;
      op.text = name;
      op.isRoot = rootActive != nullptr;
      if (parent >= 0) ++plan_.ops_[size_t(creates_[size_t(parent)])].children;
      ++plan_.contextSizes_[size_t(ctx)];
      if (!TransformType(node, op)) return Fail();
      transforms_.push_back(op.type);
    }
    bool active = has("active", &Json::is_boolean) ? node["active"].get<bool>() : true;
    // A node with "template" but no "active" leaves the nested template's flag alone.
    if (node.contains("active") || !nested) {
      // The root's flag is kept aside and not recorded as an op, because Build holds the root
      // inactive until the end. For a nested root the outer node writes last and wins.
      if (rootActive) {
        *rootActive = active;
      } else if (active_[size_t(go)] != active) {
        // Under the inactive root: only the flag changes, no hook runs.
        active_[size_t(go)] = active;
        Add(OpKind::SetActive, go).value = active ? 1 : 0;
      }
    }
    if (has("layer", &Json::is_number_integer)) {
      Add(OpKind::Layer, go).value = node["layer"].get<int>();
    } else if (has("layer", &Json::is_string)) {
      // Looked up on every build, as the builder does (a new name takes the next number).
      Op& op = Add(OpKind::LayerByName, go);
      op.text = node["layer"].get<std::string>();
      op.where = "template \"" + plan_.contexts_[size_t(ctx)]->path + "\", node \"" + nodePath +
                 "\": no room for layer \"" + op.text + "\"";
    }
    if (has("tag", &Json::is_string)) Add(OpKind::Tag, go).text = node["tag"].get<std::string>();
    if (node.contains("transform") && node["transform"].is_object())
      if (!TransformValues(go, node["transform"], ctx, nodePath)) return Fail();

    // Noted before the children are visited, so a parent's own components precede those of its
    // children.
    if (node.contains("components") && node["components"].is_array())
      lists_.push_back({go, &node["components"], ctx, nodePath});
    if (node.contains("children") && node["children"].is_array())
      for (const Json& child : node["children"]) {
        std::string childName =
            child.is_object() && child.contains("name") && child["name"].is_string()
                ? child["name"].get<std::string>()
                : std::string("GameObject");
        Node(child, go, ctx, nullptr, nodePath + "/" + childName);
        if (failed_) return -1;
      }
    return go;
  }

  int Nested(const Json& node, int parent, int ctx, bool* rootActive) {
    (void)ctx;
    std::string path = node["template"].get<std::string>();
    // nesting_ includes the outer template's path when it has one. In that case 31 further levels
    // fit, and the next finds 32 entries and gives up.
    if (nesting_.count(path) || int(nesting_.size()) >= kMaxNesting) return Fail();
    std::shared_ptr<const Template> nested;
    try {
      nested = Resources::LoadTemplate(path);
    } catch (const ResourceError&) {
      return Fail();
    }
    // The plan must keep the nested template alive, as its ops, components and contexts point
    // straight into that template's data.
    plan_.nested_.push_back(nested);
    nesting_.insert(path);
    int inner = NewContext(nested->data());
    // The nested root goes directly under the outer node's parent; no extra object stands between
    // them.
    int go = Node(nested->data().root, parent, inner, rootActive, "");
    // Only the chain of open templates counts, so two siblings may use the same template.
    nesting_.erase(path);
    return go;
  }

  // Leaves create.type null for a plain or unstated transform and fails for a name that is not a
  // registered transform type. Nodes with "template" do not come here, so their object keeps the
  // type the nested template gave it.
  bool TransformType(const Json& node, Op& create) {
    if (!node.contains("transform") || !node["transform"].is_object()) return true;
    const Json& t = node["transform"];
    if (!t.contains("type") || !t["type"].is_string()) return true;
    const std::string& type = t["type"].get_ref<const std::string&>();
    if (type == "Transform") return true;
    const ComponentType* entry = ComponentRegistry::Find(type);
    if (!entry || !entry->isTransform) return false;
    create.type = entry;
    return true;
  }

  bool TransformValues(int go, const Json& t, int ctx, const std::string& nodePath) {
    Op op;
    op.kind = OpKind::TransformValues;
    op.node = go;
    op.ctx = ctx;
    op.json = &t;
    op.where = "node \"" + nodePath + "\", transform";
    if (t.contains("position")) {
      if (!ReadVector(t["position"], op.position)) return false;
      op.hasPosition = true;
    }
    if (t.contains("rotation")) {
      const Json& r = t["rotation"];
      // An array counts by its z part, so [0, 0, 90] and 90 mean the same; [0, 90] has no z and
      // gives 0.
      if (r.is_array()) {
        Vector3 v;
        if (!ReadVector(r, v)) return false;
        op.rotation = v.z;
      } else if (r.is_number()) {
        op.rotation = float(r.get<double>());
      } else {
        return false;
      }
      op.hasRotation = true;
    }
    if (t.contains("scale")) {
      const Json& s = t["scale"];
      // A single number scales all three axes: 2 becomes (2, 2, 2).
      if (s.is_number()) {
        float f = float(s.get<double>());
        op.scale = {f, f, f};
      } else if (!ReadVector(s, op.scale)) {
        return false;
      }
      op.hasScale = true;
    }
    // The reader of the object's transform type, as found for the live transform.
    const ComponentType* own = transforms_[size_t(go)];
    // For a nested node this is the type recorded when its object was created, not one named in
    // `t`. If the type has no read function, op.type stays null and Build sets only the common
    // values.
    const ComponentType* entry =
        ComponentRegistry::FindByType(own ? own->type : std::type_index(typeid(Transform)));
    if (entry && entry->read) op.type = entry;
    plan_.ops_.push_back(std::move(op));
    return true;
  }

  int Fail() {
    failed_ = true;
    return -1;
  }

  TemplatePlan& plan_;
  std::set<std::string> nesting_;
  std::vector<List> lists_;
  std::vector<int> creates_;                      // per object: its Create op
  std::vector<bool> active_;                      // per object: its active flag so far
  std::vector<const ComponentType*> transforms_;  // per object: its transform type (null: plain)
  bool failed_ = false;
};

TemplatePlan::TemplatePlan() = default;
TemplatePlan::~TemplatePlan() = default;

// A plan holds pointers to registry entries and resources found through the cache, so a change in
// either generation makes it stale.
bool TemplatePlan::Current() const {
  return registryGeneration_ == ComponentRegistry::generation() &&
         resourcesGeneration_ == Resources::cacheGeneration();
}

std::shared_ptr<TemplatePlan> TemplatePlan::For(const Template& t) {
  std::shared_ptr<TemplatePlan>& slot = t.plan_;
  if (!slot || !slot->Current()) {
    auto plan = std::make_shared<TemplatePlan>();
    // Taken before compiling, so that a change made during the compile shows up as a difference.
    plan->registryGeneration_ = ComponentRegistry::generation();
    plan->resourcesGeneration_ = Resources::cacheGeneration();
    Compiler compiler(*plan);
    // Compiling loads templates, so the generations are compared once more afterwards. If one
    // moved, the plan is refused and the next call compiles again.
    plan->usable_ = compiler.Compile(t) && plan->Current();
    if (plan->usable_) {
      plan->resolved_ = std::make_unique<ResolvedValues>();
      plan->resolved_->generation = plan->resourcesGeneration_;
    } else {
      // Keep only the verdict (until the registry or the cache changes).
      auto verdict = std::make_shared<TemplatePlan>();
      // With the generations copied, the refusal counts as current, and an unusable template is
      // not compiled again on every call.
      verdict->registryGeneration_ = plan->registryGeneration_;
      verdict->resourcesGeneration_ = plan->resourcesGeneration_;
      plan = verdict;
    }
    slot = plan;
  }
  return slot->usable_ ? slot : nullptr;
}

GameObject* TemplatePlan::Build(Transform* parent) {
  Lease lease;
  Work& w = *lease;
  w.objects.assign(objects_, nullptr);
  // Must come before any address in `contexts` is taken, since resizing would move them. The list
  // may be longer than this plan needs; the extra entries are left alone.
  if (w.contexts.size() < contexts_.size()) w.contexts.resize(contexts_.size());
  for (size_t i = 0; i < contexts_.size(); ++i) {
    PropsContext& c = w.contexts[i];
    c.templatePath = &contexts_[i]->path;
    c.root = nullptr;
    c.nodes.clear();
    c.nodes.reserve(contextSizes_[i]);
    c.handles = &contexts_[i]->handles;
    c.resolved = resolved_.get();
  }

  // The objects, each with its name, flags and transform, in the builder's order.
  for (const Op& op : ops_) {
    switch (op.kind) {
      case OpKind::Create: {
        // Only the root has no parent op, so it goes under the caller's `parent`.
        Transform* under = op.parent < 0 ? parent : w.objects[size_t(op.parent)]->transform();
        GameObject* go = GameObject::Create(op.text, under);
        if (op.isRoot) go->SetActive(false);  // nothing wakes while the tree is incomplete
        // The object's first transform takes one place and a special type a second: three
        // components on an object with its own transform type reserve 5.
        go->ReserveCapacity(op.components + (op.type ? 2 : 1), op.children);
        w.objects[size_t(op.node)] = go;
        PropsContext& c = w.contexts[size_t(op.ctx)];
        c.nodes.push_back(go);
        // The first node to enter a context is its root, the starting point for references.
        if (!c.root) c.root = go;
        if (op.type) op.type->create(*go);
        break;
      }
      case OpKind::Join: {
        PropsContext& c = w.contexts[size_t(op.ctx)];
        c.nodes.push_back(w.objects[size_t(op.node)]);
        // Needed when the template's root is itself a nested node: the outer context then has no
        // Create op of its own for its root.
        if (!c.root) c.root = w.objects[size_t(op.node)];
        break;
      }
      case OpKind::Rename:
        w.objects[size_t(op.node)]->SetName(op.text);
        break;
      case OpKind::SetActive:
        w.objects[size_t(op.node)]->SetActive(op.value != 0);
        break;
      case OpKind::Layer:
        w.objects[size_t(op.node)]->SetLayer(op.value);
        break;
      case OpKind::LayerByName:
        // A layer name with no room logs the prepared message and leaves the object's layer as it
        // was.
        if (int layer = LayerMask::NameToLayer(op.text); layer < 0)
          Log::Error(op.where);
        else
          w.objects[size_t(op.node)]->SetLayer(layer);
        break;
      case OpKind::Tag:
        w.objects[size_t(op.node)]->SetTag(op.text);
        break;
      case OpKind::TransformValues: {
        Transform* tr = w.objects[size_t(op.node)]->transform();
        // The common values are set first, so the type's own reader below finds them in place.
        // Values the template does not give are left alone.
        if (op.hasPosition) tr->SetLocalPosition(op.position);
        if (op.hasRotation) tr->SetLocalRotationZ(op.rotation);
        if (op.hasScale) tr->SetLocalScale(op.scale);
        if (op.type) {
          Props p(op.json, &w.contexts[size_t(op.ctx)], &op.where);
          try {
            op.type->read(*tr, p);
          } catch (const std::exception& e) {
            // A reader that throws costs only its remaining fields; the build goes on.
            p.Error(std::string("cannot read the transform: ") + e.what());
          }
        }
        break;
      }
    }
  }

  // Every component, then every component's properties (references to any node resolve).
  for (ComponentOp& c : components_) {
    Component* component = c.type->create(*w.objects[size_t(c.node)]);
    // A create function may return nothing; such an entry is skipped and gets no properties.
    if (!component) continue;
    if (c.disabled) component->SetEnabled(false);
    if (c.type->read)
      w.pending.push_back(
          {component, c.type, c.json, &w.contexts[size_t(c.ctx)], &c.where, &c.kept});
  }
  for (const Pending& p : w.pending) {
    // The read of an earlier component may have destroyed this one.
    if (!p.component->alive()) continue;
    const bool keeps = p.type->keep && p.type->restore;
    // From the first quiet read on, later builds restore the kept values and do not go through the
    // JSON. This needs both functions, keep and restore.
    if (keeps && *p.kept) {
      p.type->restore(*p.component, p.kept->get());
      continue;
    }
    // Compared after the read: if the count is 7 before and 8 after, something was logged and
    // nothing is kept.
    const uint64_t logged = keeps ? Log::WrittenCount() : 0;
    Props props(p.json, p.ctx, p.where);
    try {
      p.type->read(*p.component, props);
    } catch (const std::exception& e) {
      props.Error(std::string("cannot read the properties: ") + e.what());
    }
    // A read that logged is read again next time, so that its message comes out each time.
    if (keeps && p.component->alive() && Log::WrittenCount() == logged)
      *p.kept = p.type->keep(*p.component);
  }

  // Fetched before the work is handed back, because `w` must not be used after Return.
  GameObject* root = w.objects[0];
  // Waking the tree can run code that builds further templates, and those builds may take over
  // these very lists.
  lease.Return();
  // Everything is in place: wake the tree (parent first) if it is to be active.
  root->SetActive(rootActive_);
  return root;
}

}  // namespace engine
