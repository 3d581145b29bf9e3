#pragma once
// Map lookup that never fails: the value stored under a key, or the empty value of the value
// type when the key is missing (the map is left as it is). The panel stack reads its registry
// and its open panels through it.
//
//   Ref<BasePanel> p = DictionaryExtension::TryGet(panelDict, UIPanelType::Shop);

#include <utility>

class DictionaryExtension {
 public:
  DictionaryExtension() = delete;

  template <typename Map, typename Key>
  static typename Map::mapped_type TryGet(const Map& dict, const Key& key) {
    auto it = dict.find(key);
    if (it == dict.end()) return typename Map::mapped_type{};
    return it->second;
  }
};
