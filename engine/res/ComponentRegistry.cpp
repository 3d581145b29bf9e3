#include "engine/res/ComponentRegistry.h"

#include <algorithm>
#include <memory>

namespace engine {
namespace {

// Entries stay where they are while others come and go.
std::vector<std::unique_ptr<ComponentType>>& entries() {
  static std::vector<std::unique_ptr<ComponentType>> list;
  return list;
}

}  // namespace

void ComponentRegistry::EnsureEngineComponents() {
  if (!engineRegistered_) RegisterEngineComponents();
}

void ComponentRegistry::Add(ComponentType entry) {
  auto& list = entries();
  // One entry per name and one per C++ type: the newest registration wins.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const std::unique_ptr<ComponentType>& e) {
                              return e->name == entry.name || e->type == entry.type;
                            }),
             list.end());
  list.push_back(std::make_unique<ComponentType>(std::move(entry)));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  EnsureEngineComponents();
  for (const auto& e : entries())
    if (e->name == name) return e.get();
  return nullptr;
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) {
  EnsureEngineComponents();
  for (const auto& e : entries())
    if (e->type == type) return e.get();
  return nullptr;
}

const ComponentType* ComponentRegistry::FindFor(const Component& component) {
  return FindByType(typeid(component));
}

std::vector<std::string> ComponentRegistry::Names() {
  EnsureEngineComponents();
  std::vector<std::string> out;
  for (const auto& e : entries()) out.push_back(e->name);
  return out;
}

void ComponentRegistry::Unregister(std::string_view name) {
  EnsureEngineComponents();
  auto& list = entries();
  list.erase(
      std::remove_if(list.begin(), list.end(),
                     [&](const std::unique_ptr<ComponentType>& e) { return e->name == name; }),
      list.end());
}

}  // namespace engine
