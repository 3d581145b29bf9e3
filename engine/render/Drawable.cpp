#include "engine/render/Drawable.h"

#include <vector>

namespace engine {
namespace {

// Creation order matters (it breaks ties in the draw order), so a drawable that goes leaves an
// empty place, closed up on the next read or once the gaps are half the list: removal costs
// the same however many drawables there are.
struct Registry {
  std::vector<Drawable*> list;
  size_t holes = 0;
};

// Never destroyed: objects still alive at process exit unregister from it after other
// statics are gone.
Registry& R() {
  static auto* r = new Registry();
  return *r;
}

}  // namespace

Drawable::Drawable() {
  Registry& r = R();
  registryIndex_ = r.list.size();
  r.list.push_back(this);
}

Drawable::~Drawable() {
  Registry& r = R();
  if (registryIndex_ >= r.list.size() || r.list[registryIndex_] != this) return;
  r.list[registryIndex_] = nullptr;
  ++r.holes;
  if (r.holes > 256 && r.holes * 2 > r.list.size()) All();
}

const std::vector<Drawable*>& Drawable::All() {
  Registry& r = R();
  if (r.holes) {
    size_t n = 0;
    for (Drawable* d : r.list)
      if (d) {
        d->registryIndex_ = n;
        r.list[n++] = d;
      }
    r.list.resize(n);
    r.holes = 0;
  }
  return r.list;
}

}  // namespace engine
