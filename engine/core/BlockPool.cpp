#include "engine/core/BlockPool.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // let the sanitizer see every allocation
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kStep = 16;  // block sizes: 16, 32, ... kLargest (keeps the new alignment)
constexpr size_t kSizes = BlockPool::kLargest / kStep;
constexpr size_t kSlab = 64 * 1024;  // carved into blocks as they are first needed
static_assert(kStep % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0);

struct FreeBlock {
  FreeBlock* next;
};

// Per thread, plain data (no destructor): a thread that ends leaves its free blocks behind.
struct ThreadBlocks {
  FreeBlock* free[kSizes];
  char* slab;
  size_t slabLeft;
};
thread_local ThreadBlocks t_blocks;

// Every slab stays reachable (and is never freed): blocks move between threads' lists.
char* NewSlab() {
  static auto* mutex = new std::mutex();
  static auto* slabs = new std::vector<void*>();
  void* slab = ::operator new(kSlab);
  std::lock_guard lock(*mutex);
  slabs->push_back(slab);
  return static_cast<char*>(slab);
}

}  // namespace

void* BlockPool::Allocate(size_t size) {
  if (!kPooled || size > kLargest) return ::operator new(size);
  const size_t index = size == 0 ? 0 : (size - 1) / kStep;
  ThreadBlocks& t = t_blocks;
  if (FreeBlock* b = t.free[index]) {
    t.free[index] = b->next;
    return b;
  }
  const size_t bytes = (index + 1) * kStep;
  if (t.slabLeft < bytes) {
    // The tail of the old slab (under kLargest) goes to the list of its size.
    if (t.slabLeft >= kStep) {
      FreeBlock* tail = reinterpret_cast<FreeBlock*>(t.slab);
      const size_t tailIndex = t.slabLeft / kStep - 1;
      tail->next = t.free[tailIndex];
      t.free[tailIndex] = tail;
    }
    t.slab = NewSlab();
    t.slabLeft = kSlab;
  }
  void* block = t.slab;
  t.slab += bytes;
  t.slabLeft -= bytes;
  return block;
}

void BlockPool::Release(void* block, size_t size) noexcept {
  if (!block) return;
  if (!kPooled || size > kLargest) {
    ::operator delete(block);
    return;
  }
  const size_t index = size == 0 ? 0 : (size - 1) / kStep;
  ThreadBlocks& t = t_blocks;
  FreeBlock* b = static_cast<FreeBlock*>(block);
  b->next = t.free[index];
  t.free[index] = b;
}

}  // namespace engine
