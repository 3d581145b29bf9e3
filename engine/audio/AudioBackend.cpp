/*
 * Numbers back ends from 1 as they are built.
 */
#include "engine/audio/AudioBackend.h"

#include <atomic>

namespace engine {

AudioBackend::AudioBackend() {
  static std::atomic<uint64_t> next{1};
  id_ = next++;
}

}  // namespace engine
