#pragma once
// Component types by name, for templates. A registered type can be built from a template
// node and written back into one (for saving and for copying live objects).
//
// Registration is explicit, by functions called at start-up (RegisterEngineComponents, and
// the game's own), never by static initialisers, which the linker drops from static libraries.
//
//   ComponentRegistry::Register<Blinker>("Blinker",
//       [](Blinker& b, const Props& p) { b.period = p.GetFloat("period", 1); },
//       [](const Blinker& b, PropsWriter& w) { w.SetFloat("period", b.period); });
//
// or, for a type with members `void Deserialize(const Props&)` and
// `void Serialize(PropsWriter&) const` (or static `Deserialize(T&, const Props&)` and
// `Serialize(const T&, PropsWriter&)`; either may be missing):
//
//   FRUVELLE_REGISTER_COMPONENT(Blinker);      // registers under the name "Blinker"
//
// Transform types (Transform, RectTransform) register with RegisterTransform; a template
// names them in its "transform" object. Registering a name again replaces the entry.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/res/Props.h"
#include "engine/res/PropsWriter.h"

namespace engine {

void RegisterEngineComponents();

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  bool isTransform = false;
  // Adds a default component of this type to the object (replaces the transform for
  // transform types) and returns it.
  std::function<Component*(GameObject&)> create;
  std::function<void(Component&, const Props&)> read;         // may be empty
  std::function<void(const Component&, PropsWriter&)> write;  // may be empty
  // Optional (both or neither), for a type whose read, given a freshly made component and the
  // same JSON, always leaves the same result: it reads nothing but that JSON and the resources
  // it names, and nothing else's read touches the component. `keep` takes what a read left,
  // `restore` puts it on a fresh component. A template's builds then read each such node once
  // (when the read logs nothing) and restore the kept result after that.
  std::function<std::shared_ptr<const void>(const Component&)> keep;
  std::function<void(Component&, const void*)> restore;
};

class ComponentRegistry {
 public:
  template <typename T>
  static void Register(std::string name, std::function<void(T&, const Props&)> read = {},
                       std::function<void(const T&, PropsWriter&)> write = {}) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>,
                  "components register with Register, transforms with RegisterTransform");
    Add(Make<T>(std::move(name), false, std::move(read), std::move(write)));
  }

  template <typename T>
  static void RegisterTransform(std::string name, std::function<void(T&, const Props&)> read = {},
                                std::function<void(const T&, PropsWriter&)> write = {}) {
    static_assert(std::is_base_of_v<Transform, T>);
    Add(Make<T>(std::move(name), true, std::move(read), std::move(write)));
  }

  // Register, with a kept read (ComponentType::keep): `keep` copies the read's result out of a
  // component into an S, `restore` copies an S back into a fresh one.
  template <typename T, typename S>
  static void RegisterKept(std::string name, std::function<void(T&, const Props&)> read,
                           std::function<void(const T&, PropsWriter&)> write,
                           std::function<S(const T&)> keep,
                           std::function<void(T&, const S&)> restore) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>);
    ComponentType e = Make<T>(std::move(name), false, std::move(read), std::move(write));
    e.keep = [keep = std::move(keep)](const Component& c) -> std::shared_ptr<const void> {
      return std::make_shared<const S>(keep(static_cast<const T&>(c)));
    };
    e.restore = [restore = std::move(restore)](Component& c, const void* kept) {
      restore(static_cast<T&>(c), *static_cast<const S*>(kept));
    };
    Add(std::move(e));
  }

  // Registers T with its own Deserialize / Serialize functions, if it has them.
  template <typename T>
  static void RegisterType(std::string name) {
    std::function<void(T&, const Props&)> read;
    std::function<void(const T&, PropsWriter&)> write;
    if constexpr (requires(T & t, const Props& p) { t.Deserialize(p); })
      read = [](T& t, const Props& p) { t.Deserialize(p); };
    else if constexpr (requires(T & t, const Props& p) { T::Deserialize(t, p); })
      read = [](T& t, const Props& p) { T::Deserialize(t, p); };
    if constexpr (requires(const T& t, PropsWriter& w) { t.Serialize(w); })
      write = [](const T& t, PropsWriter& w) { t.Serialize(w); };
    else if constexpr (requires(const T& t, PropsWriter& w) { T::Serialize(t, w); })
      write = [](const T& t, PropsWriter& w) { T::Serialize(t, w); };
    if constexpr (std::is_base_of_v<Transform, T>)
      RegisterTransform<T>(std::move(name), std::move(read), std::move(write));
    else
      Register<T>(std::move(name), std::move(read), std::move(write));
  }

  // Lookups; the engine's own components are registered on first use.
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* FindByType(std::type_index type);
  static const ComponentType* FindFor(const Component& component);
  static std::vector<std::string> Names();
  static void Unregister(std::string_view name);
  // Bumped by every registration and removal (entries found before may be gone).
  static uint64_t generation();

 private:
  friend void RegisterEngineComponents();
  static void Add(ComponentType entry);
  static void EnsureEngineComponents();
  static inline bool engineRegistered_ = false;

  template <typename T>
  static ComponentType Make(std::string name, bool isTransform,
                            std::function<void(T&, const Props&)> read,
                            std::function<void(const T&, PropsWriter&)> write) {
    ComponentType e;
    e.name = std::move(name);
    e.type = typeid(T);
    e.isTransform = isTransform;
    e.create = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    if (read)
      e.read = [read = std::move(read)](Component& c, const Props& p) {
        read(static_cast<T&>(c), p);
      };
    if (write)
      e.write = [write = std::move(write)](const Component& c, PropsWriter& w) {
        write(static_cast<const T&>(c), w);
      };
    return e;
  }
};

// Registers the engine's components: Transform, SpriteRenderer, Camera. Safe to call again.
// The registry calls it itself on first use when start-up has not.
void RegisterEngineComponents();

}  // namespace engine

#define FRUVELLE_REGISTER_COMPONENT(T) ::engine::ComponentRegistry::RegisterType<T>(#T)
