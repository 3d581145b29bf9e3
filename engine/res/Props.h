#pragma once
// Reads the properties of one template node: a component's entry in "components", or the
// "transform" object. Values are JSON, seen through typed getters:
//
//   numbers      Get<float>, GetFloat, GetInt (a whole number), GetBool (true/false or 0/1)
//   text         GetString
//   vectors      [x, y] or [x, y, z] (a missing z is 0)
//   colours      [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
//   sprites      resource paths ("Img/Candy/A"); lists: an array of paths, or one path of a
//                sprite list (a sheet or folder)
//   templates    resource paths ("Prefabs/Tips")
//   objects      a node path from the root of the template ("bgImage/QuitButton"; "" or "."
//                is the root itself); null is no object
//
// A Props is valid only during the read function it is handed to: keep values, not the Props.
// A missing key gives the fallback silently. A value of the wrong type, a sprite or template
// that does not exist, or a node path that leads nowhere logs one error that names the
// template, the node and the key, and gives the fallback.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;
class Template;
struct PropsContext;

class Props {
 public:
  Props() = default;
  // Internal: `node` is the JSON object, `context` the template instance it belongs to.
  Props(const void* node, const PropsContext* context, std::string where = {});
  // Internal: the same with the place text kept by the caller (it outlives this Props).
  Props(const void* node, const PropsContext* context, const std::string* where);

  bool Has(std::string_view key) const;
  // True when the key is there and holds JSON null.
  bool IsNull(std::string_view key) const;
  std::vector<std::string> Keys() const;

  // T: float, double, int, bool, std::string, Vector2, Vector3, Color.
  template <typename T>
  T Get(std::string_view key, T fallback = T{}) const;

  float GetFloat(std::string_view key, float fallback = 0) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;
  std::string GetString(std::string_view key, std::string fallback = {}) const;
  Vector2 GetVec2(std::string_view key, Vector2 fallback = {}) const;
  Vector3 GetVec3(std::string_view key, Vector3 fallback = {}) const;
  Color GetColor(std::string_view key, Color fallback = Color::white()) const;
  std::vector<float> GetFloats(std::string_view key) const;
  std::vector<int> GetInts(std::string_view key) const;
  std::vector<std::string> GetStrings(std::string_view key) const;

  std::shared_ptr<Sprite> GetSprite(std::string_view key) const;
  std::vector<std::shared_ptr<Sprite>> GetSprites(std::string_view key) const;
  std::shared_ptr<const Template> GetTemplate(std::string_view key) const;

  GameObject* GetObject(std::string_view key) const;
  std::vector<GameObject*> GetObjects(std::string_view key) const;
  // The first component of type T on the referenced object.
  template <typename T>
  T* GetComponent(std::string_view key) const {
    GameObject* go = GetObject(key);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents(std::string_view key) const {
    std::vector<T*> out;
    for (GameObject* go : GetObjects(key))
      if (T* c = go ? go->GetComponent<T>() : nullptr) out.push_back(c);
    return out;
  }

  // A nested object, and the objects of an array (records of a component's list field).
  Props Child(std::string_view key) const;
  std::vector<Props> Items(std::string_view key) const;

  // The template this node comes from, and "template "P", node "a/b"" for messages.
  const std::string& templatePath() const;
  std::string where() const;
  // Logs one error about this node.
  void Error(std::string_view message) const;

 private:
  const void* Value(std::string_view key) const;
  void TypeError(std::string_view key, std::string_view expected) const;
  GameObject* ResolveObject(const void* value, std::string_view key) const;
  const std::string& place() const { return whereRef_ ? *whereRef_ : where_; }

  const void* node_ = nullptr;
  const PropsContext* context_ = nullptr;
  std::string where_;
  const std::string* whereRef_ = nullptr;  // used instead of where_ when set
};

}  // namespace engine
