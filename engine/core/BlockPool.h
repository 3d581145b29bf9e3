#pragma once
// Memory for the small things a scene makes and drops by the thousand (objects, components,
// their life flags): blocks of a few sizes, each size with its own list of free blocks, per
// thread. A freed block waits for the next object of its size instead of going back to the
// system allocator, whose per-size caches are too short for a board's worth of pieces made
// or dropped at once. Larger sizes, over-aligned types and sanitizer builds use the system
// allocator directly.

#include <cstddef>
#include <new>

namespace engine {

class BlockPool {
 public:
  static constexpr size_t kLargest = 1024;  // bigger requests go to the system allocator

  static void* Allocate(size_t size);
  // `size` is the size given to Allocate.
  static void Release(void* block, size_t size) noexcept;

  // For std::allocate_shared.
  template <typename T>
  struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <typename U>
    Allocator(const Allocator<U>&) {}  // NOLINT: rebinding
    T* allocate(size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { Release(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const Allocator<U>&) const {
      return true;
    }
  };
};

}  // namespace engine
