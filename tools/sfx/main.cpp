// fruvelle_sfx: synthesises every sound of the game.
//
//   fruvelle_sfx OUT_DIR [--keys FILE] [--write-keys FILE] [--only NAME]
//
// Writes OUT_DIR/<key>.wav for every sound key (16-bit mono, 22.05 kHz) and
// OUT_DIR/music/<name>.ogg for the eight music loops (Ogg Vorbis, mono, 44.1 kHz), so the clips
// are the resources "Audio/<key>" and "Audio/music/<name>". --keys checks that FILE (one key a
// line: the list the "Audio" table is made from) names exactly the keys made here;
// --write-keys writes that list. Everything is deterministic: the same source gives the same
// files.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Effects.h"
#include "Music.h"
#include "Output.h"
#include "Synth.h"

namespace {

// Cuts the silent end of an effect and fades its edges.
void Finish(sfx::Buffer& b, float peak) {
  b.Normalize(1.0f);
  // The end is where the sound has fallen below -36 dB for good; a short fade follows.
  size_t end = b.samples.size();
  while (end > 0 && std::fabs(b.samples[end - 1]) < 0.016f) --end;
  const size_t fade = size_t(b.rate * 0.06);
  end = std::min(b.samples.size(), end + fade / 2);
  b.samples.resize(std::max<size_t>(end, 64));
  b.FadeEdges(0.0008, std::min(0.06, b.seconds() * 0.3));
  b.Normalize(peak);
}

std::vector<std::string> ReadKeys(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> keys;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) keys.push_back(line);
  }
  return keys;
}

bool CheckKeys(const std::string& path) {
  std::set<std::string> listed, made;
  for (const std::string& k : ReadKeys(path)) listed.insert(k);
  for (const sfx::Effect& e : sfx::Effects()) made.insert(e.key);
  bool ok = true;
  for (const std::string& k : listed)
    if (!made.count(k)) {
      std::fprintf(stderr, "fruvelle_sfx: %s lists \"%s\", which has no sound\n", path.c_str(),
                   k.c_str());
      ok = false;
    }
  for (const std::string& k : made)
    if (!listed.count(k)) {
      std::fprintf(stderr, "fruvelle_sfx: sound \"%s\" is missing from %s\n", k.c_str(),
                   path.c_str());
      ok = false;
    }
  return ok;
}

uint32_t Serial(const std::string& name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
  return h;
}

int Run(int argc, char** argv) {
  std::string out, keysFile, writeKeys, only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
      return argv[++i];
    };
    if (a == "--keys")
      keysFile = next();
    else if (a == "--write-keys")
      writeKeys = next();
    else if (a == "--only")
      only = next();
    else if (!a.empty() && a[0] == '-')
      throw std::runtime_error("unknown option " + a);
    else
      out = a;
  }
  if (!writeKeys.empty()) {
    std::ofstream f(writeKeys, std::ios::binary);
    for (const sfx::Effect& e : sfx::Effects()) f << e.key << '\n';
    if (!f) throw std::runtime_error("cannot write " + writeKeys);
  }
  if (!keysFile.empty() && !CheckKeys(keysFile)) return 1;
  if (out.empty()) {
    if (writeKeys.empty() && keysFile.empty()) {
      std::fprintf(stderr,
                   "usage: fruvelle_sfx OUT_DIR [--keys FILE] [--write-keys FILE] [--only NAME]\n");
      return 2;
    }
    return 0;
  }
  std::filesystem::create_directories(out + "/music");
  int made = 0;
  for (const sfx::Effect& e : sfx::Effects()) {
    if (!only.empty() && only != e.key) continue;
    sfx::Buffer b = e.make();
    Finish(b, e.peak);
    sfx::WriteWav(b, out + "/" + e.key + ".wav");
    ++made;
  }
  for (const sfx::MusicTrack& t : sfx::MusicTracks()) {
    if (!only.empty() && only != t.name) continue;
    sfx::Buffer b = t.make();
    sfx::WriteOgg(b, out + "/music/" + t.name + ".ogg", t.name, Serial(t.name), 0.3f);
    ++made;
  }
  if (!only.empty() && made == 0) throw std::runtime_error("no sound named " + only);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fruvelle_sfx: %s\n", e.what());
    return 1;
  }
}
