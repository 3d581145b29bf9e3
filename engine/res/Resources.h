#pragma once
// Resources by resource path: the path of a file under an asset root, without its extension
// ("Data/GameObj", "Img/Candy/A", "Prefabs/UI/PlayUI").
//
// Roots, searched in this order (the first root holding the file wins):
//   1. extra roots given to AddRoot, the most recently added first (tests, the driver's --assets);
//   2. the build's assets (FRUVELLE_BUILD_ASSETS: generated pictures, sounds and fonts);
//   3. the source assets (FRUVELLE_SOURCE_ASSETS: the repository's assets/).
// SetRoots replaces the whole list; ResetRoots restores the default list.
//
// Extensions by kind (for each root in turn, each extension in turn):
//   text      ".txt", then ".json", then the path as given (so "Data/Config" finds Config.json
//             and "Data/level/lv1" finds lv1.txt or lv1.json)
//   sprite    ".png"; or a named region of the sprite sheet of the parent folder (below)
//   template  ".json"
//   audio     ".ogg", then ".wav" (FindFile gives the file; the audio layer opens it)
//
// Pictures. A sprite is the whole PNG with its pivot in the centre and 100 pixels per unit,
// unless a side file <path>.meta.json (found in any root) says otherwise:
//   {"pivot": [0.5, 0.5], "pixelsPerUnit": 100, "border": [left, bottom, right, top]}
// ("ppu" is read when "pixelsPerUnit" is absent; other keys are ignored).
// A sprite sheet is a PNG <path>.png with a side file <path>.sheet.json:
//   {"image": "Img/Other" (optional: the picture's resource path, default <path>),
//    "pixelsPerUnit": 100 (optional, default for every region),
//    "sprites": [{"name": "A", "rect": [x, y, w, h], "pivot": [0.5, 0.5],
//                 "border": [l, b, r, t], "pixelsPerUnit": 100}, ...]}
// with rects in pixels from the picture's top-left corner. A sheet stands for a folder: the
// region "A" of the sheet "Img/Candy" is the sprite "Img/Candy/A" (in each root a real file
// Img/Candy/A.png comes before the region), and LoadSprites("Img/Candy") lists the regions in
// the sheet's order.
//
// Sprite lists (LoadSprites): in the first root that has one of them, in this order, a sheet
// <path>.sheet.json; a list file <path>.list.json, {"sprites": ["Img/Candy/A", ...]} (sprite
// paths in order); a folder <path>/, whose PNGs (from every root, one per name) come in natural
// order ("a2" before "a10"); or a lone picture <path>.png, a list of one.
//
// Caching: sprites, sprite lists, textures (by file: every sprite of a picture shares it) and
// templates are kept by path until ClearCache; texts are read anew on every call.
//
// Errors: Load… of a missing or broken resource throws ResourceError naming the path (for JSON
// with line and column). TryLoad… returns nothing and logs nothing when the resource does not
// exist; a resource that exists but is broken logs one error and also returns nothing.
// Paths with ".." parts or backslashes are never found.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/res/ResourceError.h"

namespace engine {

class Sprite;
class Texture;
class Template;

enum class ResourceKind { Text, Sprite, SpriteList, Texture, Template, Audio };

class Resources {
 public:
  // Roots.
  static void AddRoot(std::string dir);
  static void SetRoots(std::vector<std::string> dirs);
  static void ResetRoots();
  static const std::vector<std::string>& roots();

  // Text resources (UTF-8; a leading byte order mark is dropped).
  static std::string LoadText(std::string_view path);
  static std::optional<std::string> TryLoadText(std::string_view path);

  static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  static std::shared_ptr<Sprite> TryLoadSprite(std::string_view path);
  static std::vector<std::shared_ptr<Sprite>> LoadSprites(std::string_view path);
  static std::optional<std::vector<std::shared_ptr<Sprite>>> TryLoadSprites(std::string_view path);
  // The picture itself ("<path>.png"), e.g. for particle textures.
  static std::shared_ptr<Texture> LoadTexture(std::string_view path);
  static std::shared_ptr<Texture> TryLoadTexture(std::string_view path);

  static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
  static std::shared_ptr<const Template> TryLoadTemplate(std::string_view path);

  // The file of `path` with the first extension found (an empty extension is the path as
  // given), searching the roots in order; nothing when no root has it. Audio clips:
  // FindFile(path, {".ogg", ".wav"}).
  static std::optional<std::string> FindFile(std::string_view path,
                                             std::initializer_list<std::string_view> extensions);
  // The file of an audio clip: FindFile(path, {".ogg", ".wav"}).
  static std::optional<std::string> FindAudio(std::string_view path);
  static bool Exists(std::string_view path, ResourceKind kind);

  static void ClearCache();
  // Bumped by ClearCache (and so by every change of the roots): anything looked up before may
  // now resolve to another object.
  static uint64_t cacheGeneration();
};

}  // namespace engine
