/*
 * Maps resource paths to files under an ordered list of asset roots and loads them as text,
 * textures, sprites, sprite lists and templates. The public functions pass through Load or
 * TryLoad, which normalize the path and decide whether a missing resource throws or gives an empty
 * result; the Impl functions do the search and parsing. Loaded objects other than text are kept in
 * the caches of one shared State, keyed by path or file. A change of roots must clear those
 * caches, because the same path may then name another file.
 */
#include "engine/res/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/res/Template.h"
#include "engine/res/TemplateData.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The same sprites twice: in the order of the sheet file for lists, and by name for single
// lookups. std::less<> lets byName be searched with a string_view without building a string.
struct Sheet {
  std::vector<std::shared_ptr<Sprite>> sprites;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> byName;
};

// Except for textures, the keys are normalized resource paths without extension. Entries stay
// until ClearCache, so a file changed on disk is not seen before that.
struct State {
  std::vector<std::string> roots{FRUVELLE_BUILD_ASSETS, FRUVELLE_SOURCE_ASSETS};
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures;  // by file
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
  std::unordered_map<std::string, std::vector<std::shared_ptr<Sprite>>> lists;
  std::unordered_map<std::string, std::shared_ptr<const Sheet>> sheets;
  std::set<std::string> noSheet;  // paths known to have no sheet
  std::unordered_map<std::string, std::shared_ptr<const Template>> templates;
  uint64_t generation = 0;
};

State& state() {
  static State s;
  return s;
}

// A resource path that may name a file under a root: not empty, no "..", no backslash.
bool Normalize(std::string_view in, std::string& out) {
  while (!in.empty() && in.front() == '/') in.remove_prefix(1);
  // A path of slashes alone is empty by now and is refused too. On failure out is left as it was.
  if (in.empty() || in.find('\\') != std::string_view::npos ||
      in.find('\0') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= in.size()) {
    size_t slash = in.find('/', start);
    std::string_view part =
        in.substr(start, slash == std::string_view::npos ? in.npos : slash - start);
    // Whole parts are compared, so "a..b" passes and "a/../b" does not. Empty parts and "." are
    // kept as they are, which makes "a//b" and "a/b" different cache keys.
    if (part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  out = std::string(in);
  return true;
}

bool IsFile(const std::string& p) {
  // With an error_code the query does not throw on a file system error; the path then counts as no
  // file.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool IsDir(const std::string& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

std::optional<std::string> Find(const std::string& path,
                                std::initializer_list<std::string_view> extensions) {
  // The root weighs more than the extension: for {".txt", ".json"} a .json in the first root wins
  // over a .txt in the second.
  for (const std::string& root : state().roots)
    for (std::string_view ext : extensions) {
      std::string file = root + "/" + path + std::string(ext);
      if (IsFile(file)) return file;
    }
  return std::nullopt;
}

std::string ReadFile(const std::string& file, const std::string& path, std::string_view what) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream buf;
  if (in) buf << in.rdbuf();
  // Only the input stream is tested. Copying an empty file sets the fail bit of buf, not of in, so
  // an empty file gives an empty string and no error.
  if (!in || in.bad())
    throw ResourceError(path, std::string(what) + " \"" + path + "\": cannot read " + file);
  return buf.str();
}

std::string RootsText() {
  std::string out;
  for (const std::string& r : state().roots) out += (out.empty() ? "" : ", ") + r;
  return out;
}

[[noreturn]] void Missing(const std::string& path, std::string_view what) {
  throw ResourceError(path, std::string(what) + " \"" + std::string(path) +
                                "\" not found (asset roots: " + RootsText() + ")");
}

[[noreturn]] void Bad(const std::string& file, const std::string& message) {
  throw ResourceError(file, "\"" + file + "\": " + message);
}

// ---- pictures -----------------------------------------------------------------------------

std::shared_ptr<Texture> TextureFile(const std::string& file, const std::string& path) {
  // Keyed by the file found, so a whole-picture sprite and a sheet cut from the same picture share
  // one texture. A failed load is not cached and is tried again on the next request.
  auto& cache = state().textures;
  if (auto it = cache.find(file); it != cache.end()) return it->second;
  std::string error;
  // Decoded when first drawn: a listed picture that is never shown costs only its header.
  auto texture = Texture::LoadFileOnUse(file, &error);
  if (!texture) throw ResourceError(path, "picture \"" + path + "\": " + error);
  texture->SetName(path);
  cache.emplace(file, texture);
  return texture;
}

// Needs exactly count numbers. On failure out may be partly filled, so its values count only when
// the result is true.
bool Numbers(const Json& v, size_t count, float* out) {
  if (!v.is_array() || v.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!v[i].is_number()) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}

// Pivot, pixels per unit and border from a meta file or a sheet entry.
void ReadSpriteFields(const Json& j, const std::string& where, Vector2& pivot, float& ppu,
                      SpriteBorder& border) {
  // A field that is absent leaves its argument alone, so callers must fill in the defaults before
  // the call.
  if (j.contains("pivot")) {
    float f[2];
    if (!Numbers(j["pivot"], 2, f)) Bad(where, "\"pivot\" must be [x, y]");
    pivot = {f[0], f[1]};
  }
  if (j.contains("pixelsPerUnit")) {
    if (!j["pixelsPerUnit"].is_number() || j["pixelsPerUnit"].get<float>() <= 0)
      Bad(where, "\"pixelsPerUnit\" must be a number above 0");
    ppu = j["pixelsPerUnit"].get<float>();
  }
  if (j.contains("border")) {
    float f[4];
    // The order of the tests matters: min_element reads f only after Numbers has filled all four
    // values.
    if (!Numbers(j["border"], 4, f) || *std::min_element(f, f + 4) < 0)
      Bad(where, "\"border\" must be [left, bottom, right, top], none below 0");
    border = {f[0], f[1], f[2], f[3]};
  }
}

std::shared_ptr<const Sheet> LoadSheet(const std::string& path) {
  State& s = state();
  // Null means there is no sheet file; a broken sheet throws before it is cached, so each later
  // request reads it and reports it again.
  if (auto it = s.sheets.find(path); it != s.sheets.end()) return it->second;
  if (s.noSheet.count(path)) return nullptr;
  auto file = Find(path, {".sheet.json"});
  if (!file) {
    // Remembers the absence, which saves searching every root again for this path until
    // ClearCache.
    s.noSheet.insert(path);
    return nullptr;
  }
  std::string sheetName = path + ".sheet.json";
  Json j = ParseJson(ReadFile(*file, sheetName, "sprite sheet"), sheetName, "sprite sheet");
  if (!j.is_object()) Bad(sheetName, "a sprite sheet must be a JSON object");
  // Without "image" the picture has the sheet's own path: "Img/Candy.sheet.json" cuts up
  // "Img/Candy.png". The picture is searched over all roots, so it may lie in another root than
  // the sheet.
  std::string image = path;
  if (j.contains("image")) {
    if (!j["image"].is_string()) Bad(sheetName, "\"image\" must be a resource path");
    if (!Normalize(j["image"].get<std::string>(), image)) Bad(sheetName, "bad \"image\" path");
  }
  auto picture = Find(image, {".png"});
  if (!picture) Bad(sheetName, "picture \"" + image + "\" not found");
  auto texture = TextureFile(*picture, image);
  // The default for the whole sheet; an entry with its own "pixelsPerUnit" overrides it for that
  // sprite only.
  float sheetPpu = 100;
  if (j.contains("pixelsPerUnit")) {
    if (!j["pixelsPerUnit"].is_number() || j["pixelsPerUnit"].get<float>() <= 0)
      Bad(sheetName, "\"pixelsPerUnit\" must be a number above 0");
    sheetPpu = j["pixelsPerUnit"].get<float>();
  }
  if (!j.contains("sprites") || !j["sprites"].is_array())
    Bad(sheetName, "\"sprites\" must be an array");

  auto sheet = std::make_shared<Sheet>();
  for (size_t i = 0; i < j["sprites"].size(); ++i) {
    const Json& e = j["sprites"][i];
    std::string where = sheetName + " sprites[" + std::to_string(i) + "]";
    // A "/" in the name would break the lookup: LoadSpriteImpl splits a path at its last slash
    // into sheet and sprite name.
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
        e["name"].get<std::string>().empty() ||
        e["name"].get<std::string>().find('/') != std::string::npos)
      Bad(where, "needs a \"name\" (a text without \"/\")");
    std::string name = e["name"].get<std::string>();
    if (sheet->byName.count(name)) Bad(where, "the name \"" + name + "\" is used twice");
    float r[4];
    if (!e.contains("rect") || !Numbers(e["rect"], 4, r))
      Bad(where, "needs a \"rect\": [x, y, width, height]");
    // The far edges may touch the border: in a 128 wide picture, x 64 with width 64 gives 128 and
    // passes, while x 65 fails. An empty rect is refused.
    if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > float(texture->width()) ||
        r[1] + r[3] > float(texture->height()))
      Bad(where, "\"rect\" must lie inside the " + std::to_string(texture->width()) + " x " +
                     std::to_string(texture->height()) + " picture");
    Vector2 pivot{0.5f, 0.5f};
    float ppu = sheetPpu;
    SpriteBorder border;
    ReadSpriteFields(e, where, pivot, ppu, border);
    auto sprite =
        std::make_shared<Sprite>(texture, Rect(r[0], r[1], r[2], r[3]), pivot, ppu, border);
    sprite->SetName(name);
    // Sprite "A" of sheet "Img/Candy" gets "Img/Candy/A", the path under which LoadSpriteImpl
    // looks it up and PropsWriter saves it.
    sprite->SetResourcePath(path + "/" + name);
    sheet->sprites.push_back(sprite);
    sheet->byName.emplace(name, sprite);
  }
  // Stored only when every entry has passed, so the cache never holds half a sheet.
  s.sheets.emplace(path, sheet);
  return sheet;
}

std::shared_ptr<Sprite> FileSprite(const std::string& file, const std::string& path) {
  auto texture = TextureFile(file, path);
  Vector2 pivot{0.5f, 0.5f};
  float ppu = 100;
  SpriteBorder border;
  // The meta file is optional and searched over all roots, so it can come from another root than
  // the picture.
  if (auto meta = Find(path, {".meta.json"})) {
    std::string metaName = path + ".meta.json";
    Json j = ParseJson(ReadFile(*meta, metaName, "sprite meta"), metaName, "sprite meta");
    if (!j.is_object()) Bad(metaName, "a sprite meta file must be a JSON object");
    // "ppu" counts only when the long name is absent; copying it over sends both spellings through
    // the same check.
    if (!j.contains("pixelsPerUnit") && j.contains("ppu")) j["pixelsPerUnit"] = j["ppu"];
    ReadSpriteFields(j, metaName, pivot, ppu, border);
  }
  auto sprite = std::make_shared<Sprite>(
      texture, Rect(0, 0, float(texture->width()), float(texture->height())), pivot, ppu, border);
  size_t slash = path.rfind('/');
  sprite->SetName(slash == std::string::npos ? path : path.substr(slash + 1));
  sprite->SetResourcePath(path);
  return sprite;
}

// Null when there is no such sprite; throws when it exists but cannot be used. Roots are
// searched in order; in each, the picture <path>.png first, then the region of the parent's
// sheet (only the first sheet of the parent counts, as for LoadSprites).
std::shared_ptr<Sprite> LoadSpriteImpl(const std::string& path) {
  State& s = state();
  if (auto it = s.sprites.find(path); it != s.sprites.end()) return it->second;
  size_t slash = path.rfind('/');
  std::string parent = slash == std::string::npos ? std::string() : path.substr(0, slash);
  // A path without a slash has no parent that could hold a sheet, so the flag starts as true and
  // only pictures are tried.
  bool sheetSeen = parent.empty();
  std::shared_ptr<Sprite> sprite;
  for (const std::string& root : s.roots) {
    std::string file = root + "/" + path + ".png";
    if (IsFile(file)) {
      sprite = FileSprite(file, path);
      break;
    }
    if (!sheetSeen && IsFile(root + "/" + parent + ".sheet.json")) {
      sheetSeen = true;
      auto sheet = LoadSheet(parent);
      auto it = sheet->byName.find(std::string_view(path).substr(slash + 1));
      if (it != sheet->byName.end()) {
        sprite = it->second;
        break;
      }
    }
  }
  // Only a sprite that was found is cached; a missing one is searched for again on each call.
  if (sprite) s.sprites.emplace(path, sprite);
  return sprite;
}

// "a2" before "a10": runs of digits compare as numbers.
bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      size_t i2 = i, j2 = j;
      while (i2 < a.size() && digit(a[i2])) ++i2;
      while (j2 < b.size() && digit(b[j2])) ++j2;
      std::string_view x = std::string_view(a).substr(i, i2 - i);
      std::string_view y = std::string_view(b).substr(j, j2 - j);
      while (x.size() > 1 && x.front() == '0') x.remove_prefix(1);
      while (y.size() > 1 && y.front() == '0') y.remove_prefix(1);
      // With leading zeros gone, the run with more digits is the larger number, so "2" sorts
      // before "10". Nothing is converted to an integer, and a run of any length cannot overflow.
      if (x.size() != y.size()) return x.size() < y.size();
      if (x != y) return x < y;
      i = i2;
      j = j2;
    } else {
      // Compared as unsigned, so bytes above 127 sort after ASCII whether or not char is signed.
      if (a[i] != b[j]) return (unsigned char)a[i] < (unsigned char)b[j];
      ++i;
      ++j;
    }
  }
  // One name has run out here: the shorter goes first, "a" before "a1".
  if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
  // Both names have ended and differ at most in leading zeros, as "a01" and "a1" do. The plain
  // comparison still gives them a fixed order, so the sort result does not vary.
  return a < b;
}

std::optional<std::vector<std::shared_ptr<Sprite>>> LoadSpritesImpl(const std::string& path) {
  State& s = state();
  if (auto it = s.lists.find(path); it != s.lists.end()) return it->second;
  // No value means that nothing has this path; an empty vector is a valid result, for example a
  // folder without pictures, and Load does not treat it as missing.
  std::optional<std::vector<std::shared_ptr<Sprite>>> out;
  for (const std::string& root : s.roots) {
    std::string base = root + "/" + path;
    // The first root that has any of the four forms decides alone. Within one root a sheet comes
    // before a list file, then a folder, then a single picture.
    if (IsFile(base + ".sheet.json")) {
      out = LoadSheet(path)->sprites;
      break;
    }
    if (IsFile(base + ".list.json")) {
      std::string listName = path + ".list.json";
      Json j = ParseJson(ReadFile(base + ".list.json", listName, "sprite list"), listName,
                         "sprite list");
      if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array())
        Bad(listName, "a sprite list needs \"sprites\": [resource paths]");
      out.emplace();
      for (const Json& item : j["sprites"]) {
        std::string entry;
        if (!item.is_string() || !Normalize(item.get<std::string>(), entry))
          Bad(listName, "every entry of \"sprites\" must be a resource path");
        // Each entry is loaded as one sprite and is not expanded as a list. One missing entry
        // fails the whole list, so the positions in it can be relied on.
        auto sprite = LoadSpriteImpl(entry);
        if (!sprite) Bad(listName, "sprite \"" + entry + "\" not found");
        out->push_back(sprite);
      }
      break;
    }
    if (IsDir(base)) {
      // One entry per picture name over every root's folder; each resolves by root order.
      std::set<std::string> names;
      for (const std::string& r : s.roots) {
        std::error_code ec;
        // A root without this folder sets ec, which ends the loop for that root only.
        for (fs::directory_iterator it(r + "/" + path, ec), end; !ec && it != end;
             it.increment(ec)) {
          std::error_code fec;
          if (!it->is_regular_file(fec)) continue;
          std::string file = it->path().filename().string();
          // The length test leaves out a file called just ".png", which would give an empty name.
          // The comparison is case-sensitive, so "A.PNG" is not listed.
          if (file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0)
            names.insert(file.substr(0, file.size() - 4));
        }
      }
      std::vector<std::string> sorted(names.begin(), names.end());
      // The set removed duplicates but orders names as plain text, "a10" before "a2"; this sort
      // puts them in natural order.
      std::sort(sorted.begin(), sorted.end(), NaturalLess);
      out.emplace();
      for (const std::string& name : sorted)
        if (auto sprite = LoadSpriteImpl(path + "/" + name)) out->push_back(sprite);
      break;
    }
    if (IsFile(base + ".png")) {
      out.emplace(1, LoadSpriteImpl(path));
      break;
    }
  }
  // Reached only without an exception, so a list with a fault is not cached.
  if (out) s.lists.emplace(path, *out);
  return out;
}

std::optional<std::string> LoadTextImpl(const std::string& path) {
  // The empty extension comes last and lets a path carry its own, as in "Data/levels.csv". Text is
  // not cached: each call reads the file again.
  auto file = Find(path, {".txt", ".json", ""});
  if (!file) return std::nullopt;
  std::string text = ReadFile(*file, path, "text resource");
  // Drops a UTF-8 byte order mark, which would otherwise show up as part of the text.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

std::shared_ptr<const Template> LoadTemplateImpl(const std::string& path) {
  State& s = state();
  if (auto it = s.templates.find(path); it != s.templates.end()) return it->second;
  auto file = Find(path, {".json"});
  if (!file) return nullptr;
  auto t = Template::Parse(ReadFile(*file, path, "template"), path);
  // Parse comes first, so a template that throws leaves no entry behind.
  s.templates.emplace(path, t);
  return t;
}

// Load: missing throws. TryLoad: missing is silent, broken logs one error.
template <typename Fn>
auto Load(std::string_view raw, std::string_view what, Fn fn) {
  std::string path;
  // A path that Normalize refuses is reported as not found, with the text the caller gave.
  if (!Normalize(raw, path)) Missing(std::string(raw), what);
  auto result = fn(path);
  // The same test serves both kinds of result: a null pointer and an optional without a value.
  if (!result) Missing(path, what);
  return result;
}

// The return type is spelled out because "return {}" gives the compiler nothing to deduce from.
// Only ResourceError is caught here; other exceptions reach the caller.
template <typename Fn>
auto TryLoad(std::string_view raw, Fn fn) -> decltype(fn(std::string())) {
  std::string path;
  if (!Normalize(raw, path)) return {};
  try {
    return fn(path);
  } catch (const ResourceError& e) {
    Log::Error(e.what());
    return {};
  }
}

std::shared_ptr<Texture> LoadTextureImpl(const std::string& path) {
  auto file = Find(path, {".png"});
  return file ? TextureFile(*file, path) : nullptr;
}

}  // namespace

// ---- roots --------------------------------------------------------------------------------

void Resources::AddRoot(std::string dir) {
  auto& roots = state().roots;
  // Removing the directory first keeps the list free of a second copy, so adding a known root
  // again just moves it to the front, where it is searched first.
  roots.erase(std::remove(roots.begin(), roots.end(), dir), roots.end());
  roots.insert(roots.begin(), std::move(dir));
  ClearCache();
}

void Resources::SetRoots(std::vector<std::string> dirs) {
  state().roots = std::move(dirs);
  ClearCache();
}

void Resources::ResetRoots() {
  // The same two roots, in the same order, as the initial value in State; change both together.
  SetRoots({FRUVELLE_BUILD_ASSETS, FRUVELLE_SOURCE_ASSETS});
}

const std::vector<std::string>& Resources::roots() {
  return state().roots;
}

void Resources::ClearCache() {
  // Objects still held elsewhere live on through their shared_ptr, but the next load makes new
  // ones, so pointers from before and after do not compare equal. The raised generation lets a
  // holder of old results notice this through cacheGeneration().
  State& s = state();
  s.textures.clear();
  s.sprites.clear();
  s.lists.clear();
  s.sheets.clear();
  s.noSheet.clear();
  s.templates.clear();
  ++s.generation;
}

uint64_t Resources::cacheGeneration() {
  return state().generation;
}

// ---- loading ------------------------------------------------------------------------------

std::string Resources::LoadText(std::string_view path) {
  // Load has thrown if there was no value, so the dereference always has one.
  return *Load(path, "text resource", LoadTextImpl);
}
std::optional<std::string> Resources::TryLoadText(std::string_view path) {
  return TryLoad(path, LoadTextImpl);
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
  return Load(path, "sprite", LoadSpriteImpl);
}
std::shared_ptr<Sprite> Resources::TryLoadSprite(std::string_view path) {
  return TryLoad(path, LoadSpriteImpl);
}

std::vector<std::shared_ptr<Sprite>> Resources::LoadSprites(std::string_view path) {
  return *Load(path, "sprite list", LoadSpritesImpl);
}
std::optional<std::vector<std::shared_ptr<Sprite>>> Resources::TryLoadSprites(
    std::string_view path) {
  return TryLoad(path, LoadSpritesImpl);
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
  return Load(path, "picture", LoadTextureImpl);
}
std::shared_ptr<Texture> Resources::TryLoadTexture(std::string_view path) {
  return TryLoad(path, LoadTextureImpl);
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
  return Load(path, "template", LoadTemplateImpl);
}
std::shared_ptr<const Template> Resources::TryLoadTemplate(std::string_view path) {
  return TryLoad(path, LoadTemplateImpl);
}

std::optional<std::string> Resources::FindFile(std::string_view path,
                                               std::initializer_list<std::string_view> extensions) {
  std::string p;
  if (!Normalize(path, p)) return std::nullopt;
  return Find(p, extensions);
}

std::optional<std::string> Resources::FindAudio(std::string_view path) {
  return FindFile(path, {".ogg", ".wav"});
}

bool Resources::Exists(std::string_view raw, ResourceKind kind) {
  std::string path;
  if (!Normalize(raw, path)) return false;
  // Text, textures, templates and audio are only looked up, not opened, so true does not promise
  // that the content can be loaded.
  switch (kind) {
    case ResourceKind::Text:
      return Find(path, {".txt", ".json", ""}).has_value();
    case ResourceKind::Texture:
      return Find(path, {".png"}).has_value();
    case ResourceKind::Template:
      return Find(path, {".json"}).has_value();
    case ResourceKind::Audio:
      return Find(path, {".ogg", ".wav"}).has_value();
    case ResourceKind::Sprite:
      if (Find(path, {".png"})) return true;
      try {
        // Without a picture file the sprite can only be a region of the parent's sheet, which has
        // to be loaded to know its names. That fills the caches, and a broken sheet counts as
        // absent without a log entry, unlike in TryLoadSprite.
        return LoadSpriteImpl(path) != nullptr;
      } catch (const ResourceError&) {
        return false;
      }
    case ResourceKind::SpriteList:
      for (const std::string& root : state().roots) {
        std::string base = root + "/" + path;
        // The same four forms that LoadSpritesImpl accepts; a new form has to be added in both
        // places.
        if (IsFile(base + ".sheet.json") || IsFile(base + ".list.json") || IsDir(base) ||
            IsFile(base + ".png"))
          return true;
      }
      return false;
  }
  return false;
}

}  // namespace engine
