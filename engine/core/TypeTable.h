#pragma once
// A small open table keyed by a dynamic type's type_info address (one per type in our statically
// linked program). Passes that ask something of every component they visit look their answers
// up here: no division, no node to chase, and the type's name is never read.

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

template <typename V>
class TypeTable {
 public:
  // The value kept for `type`, or null when there is none yet.
  const V* Find(const std::type_info* type) const {
    for (size_t i = Home(type);; i = Next(i)) {
      if (slots_[i].type == type) return &slots_[i].value;
      if (!slots_[i].type) return nullptr;
    }
  }
  // The value kept for `type`, made as V{} when it is new.
  V& At(const std::type_info* type) {
    for (size_t i = Home(type);; i = Next(i)) {
      if (slots_[i].type == type) return slots_[i].value;
      if (slots_[i].type) continue;
      if ((used_ + 1) * 2 > slots_.size()) {  // kept at most half full: a probe always ends
        Grow();
        return At(type);
      }
      ++used_;
      slots_[i].type = type;
      return slots_[i].value;
    }
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    V value{};
  };
  size_t Home(const std::type_info* type) const {
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(type)) * 0x9e3779b97f4a7c15ull) >> 40) &
           (slots_.size() - 1);
  }
  size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.size() * 2, Slot{});
    used_ = 0;
    for (const Slot& s : old)
      if (s.type) At(s.type) = s.value;
  }
  std::vector<Slot> slots_ = std::vector<Slot>(256);  // a power of two
  size_t used_ = 0;
};

}  // namespace engine
