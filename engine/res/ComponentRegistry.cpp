#include "engine/res/ComponentRegistry.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace engine {
namespace {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Registry {
  // Registration order (Names); entries stay where they are while others come and go.
  std::vector<std::unique_ptr<ComponentType>> list;
  std::unordered_map<std::string, const ComponentType*, NameHash, std::equal_to<>> byName;
  std::unordered_map<std::type_index, const ComponentType*> byType;
  uint64_t generation = 0;
};

Registry& R() {
  static Registry r;
  return r;
}

}  // namespace

void ComponentRegistry::EnsureEngineComponents() {
  if (!engineRegistered_) RegisterEngineComponents();
}

void ComponentRegistry::Add(ComponentType entry) {
  Registry& r = R();
  // One entry per name and one per C++ type: the newest registration wins.
  // The lookups hold every entry under its name and its type, so the entries this one replaces
  // are found there, without comparing it with every entry (type names compare as text).
  const ComponentType* sameName = nullptr;
  const ComponentType* sameType = nullptr;
  if (auto it = r.byName.find(entry.name); it != r.byName.end()) sameName = it->second;
  if (auto it = r.byType.find(entry.type); it != r.byType.end()) sameType = it->second;
  auto& list = r.list;
  if (sameName || sameType) {
    for (const ComponentType* gone : {sameName, sameType}) {
      if (!gone) continue;
      r.byName.erase(gone->name);
      r.byType.erase(gone->type);
    }
    std::erase_if(list, [&](const std::unique_ptr<ComponentType>& e) {
      return e.get() == sameName || e.get() == sameType;
    });
  }
  list.push_back(std::make_unique<ComponentType>(std::move(entry)));
  const ComponentType* added = list.back().get();
  r.byName[added->name] = added;
  r.byType[added->type] = added;
  ++r.generation;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  EnsureEngineComponents();
  const auto& byName = R().byName;
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) {
  EnsureEngineComponents();
  const auto& byType = R().byType;
  auto it = byType.find(type);
  return it == byType.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::FindFor(const Component& component) {
  return FindByType(typeid(component));
}

std::vector<std::string> ComponentRegistry::Names() {
  EnsureEngineComponents();
  std::vector<std::string> out;
  for (const auto& e : R().list) out.push_back(e->name);
  return out;
}

void ComponentRegistry::Unregister(std::string_view name) {
  EnsureEngineComponents();
  Registry& r = R();
  auto it = r.byName.find(name);
  if (it == r.byName.end()) return;
  const ComponentType* gone = it->second;
  r.byType.erase(gone->type);
  r.byName.erase(it);
  std::erase_if(r.list, [&](const std::unique_ptr<ComponentType>& e) { return e.get() == gone; });
  ++r.generation;
}

uint64_t ComponentRegistry::generation() {
  EnsureEngineComponents();
  return R().generation;
}

}  // namespace engine
