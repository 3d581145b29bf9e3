#pragma once
// The game's music: eight short loops ("Audio/music/<name>"), each rendered so that its end
// runs seamlessly into its start (reverb and note tails included).

#include <string>
#include <vector>

#include "Synth.h"

namespace sfx {

inline constexpr int kMusicRate = 44100;

struct MusicTrack {
  std::string name;  // file name under Audio/music/
  Buffer (*make)();
};

const std::vector<MusicTrack>& MusicTracks();

}  // namespace sfx
