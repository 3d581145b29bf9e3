#pragma once
// Writes the properties of one component (or transform) into its template node: the other
// half of Props. Floats are written in their shortest form ("0.7", not "0.699999988").
//
// Two modes. Saving (Template::FromObject) writes portable JSON: sprites and templates by
// resource path (null when they have none), objects inside the saved tree by node path (null
// for objects outside it). Cloning (Instantiate of a live object) keeps exact references:
// sprites, templates and objects outside the tree are carried as handles, objects inside it by
// their place in the tree, so a copy refers to its own children.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Component;
class GameObject;
class Sprite;
class Template;
struct WriterContext;

class PropsWriter {
 public:
  // Internal: `node` is the JSON object written into.
  PropsWriter(void* node, WriterContext* context) : node_(node), context_(context) {}

  void SetFloat(std::string_view key, float value);
  void SetInt(std::string_view key, int value);
  void SetBool(std::string_view key, bool value);
  void SetString(std::string_view key, std::string_view value);
  void SetVec2(std::string_view key, Vector2 value);
  void SetVec3(std::string_view key, Vector3 value);
  void SetColor(std::string_view key, Color value);
  void SetFloats(std::string_view key, const std::vector<float>& values);
  void SetInts(std::string_view key, const std::vector<int>& values);
  void SetStrings(std::string_view key, const std::vector<std::string>& values);

  void SetSprite(std::string_view key, const std::shared_ptr<Sprite>& sprite);
  void SetSprites(std::string_view key, const std::vector<std::shared_ptr<Sprite>>& sprites);
  void SetTemplate(std::string_view key, const std::shared_ptr<const Template>& t);
  void SetObject(std::string_view key, const GameObject* object);
  void SetObjects(std::string_view key, const std::vector<GameObject*>& objects);
  // Written as its object (Props::GetComponent<T> takes the first T of that object).
  void SetComponent(std::string_view key, const Component* component);

  // A nested object, and a new object at the end of an array (records of a list field). They
  // stay valid while their parent is written on.
  PropsWriter Child(std::string_view key);
  PropsWriter AppendItem(std::string_view key);

  // True while copying a live object (references stay exact); false while saving.
  bool cloning() const;

 private:
  PropsWriter(void* node, WriterContext* context, std::string pointer)
      : node_(node), context_(context), pointer_(std::move(pointer)) {}
  void* Node() const;

  void* node_;
  WriterContext* context_;
  std::string pointer_;  // JSON pointer from node_ to the object written (empty: node_ itself)
};

}  // namespace engine
