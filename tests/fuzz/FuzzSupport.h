// Shared by the fuzz targets: a quiet engine with the game's assets as the resource root, and
// the contract check that ends a run with a report when a parser breaks its promise.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/store/Prefs.h"

namespace fuzz {

// Once per process: no log echo, the source assets as the only root, a store in memory.
inline void Init() {
  static const bool done = [] {
    engine::Log::SetEcho(false);
    engine::Resources::ResetRoots();
    engine::Resources::AddRoot(FRUVELLE_SOURCE_ASSETS);
    engine::Prefs::OpenInMemory();
    return true;
  }();
  (void)done;
}

// The log keeps every line; a long run must not grow it without end.
inline void DropLog() {
  engine::Log::Clear();
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A broken contract: printed, then abort() so that libFuzzer keeps the input.
[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "contract broken: %s\n", what.c_str());
  std::abort();
}

inline void Expect(bool ok, const std::string& what) {
  if (!ok) Broken(what);
}

}  // namespace fuzz
