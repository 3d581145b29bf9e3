#include "engine/render/Drawable.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Never destroyed: objects still alive at process exit unregister from it after other
// statics are gone.
std::vector<Drawable*>& Registry() {
  static auto* all = new std::vector<Drawable*>();
  return *all;
}

}  // namespace

Drawable::Drawable() {
  Registry().push_back(this);
}

Drawable::~Drawable() {
  auto& all = Registry();
  // Recently created drawables die first more often than old ones: search from the back.
  auto it = std::find(all.rbegin(), all.rend(), this);
  if (it != all.rend()) all.erase(std::next(it).base());
}

const std::vector<Drawable*>& Drawable::All() {
  return Registry();
}

}  // namespace engine
