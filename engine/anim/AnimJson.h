#pragma once
// Internal to engine/anim: JSON reading shared by the controller and skeleton loaders. Included
// only by .cpp files of this folder (it pulls in nlohmann/json.hpp).

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/anim/AnimCurve.h"
#include "engine/core/Math.h"
#include "engine/res/ResourceError.h"

namespace engine::animjson {

using Json = nlohmann::json;

// Parses `text`; a syntax error throws ResourceError "<what> "<path>": JSON error at line L,
// column C: <reason>".
Json Parse(std::string_view text, const std::string& path, std::string_view what);

// Builds error messages of the form "<what> "<path>": <where>: <message>" and throws them.
class Reader {
 public:
  Reader(std::string what, std::string path) : what_(std::move(what)), path_(std::move(path)) {}
  [[noreturn]] void Fail(const std::string& where, const std::string& message) const;
  const std::string& path() const { return path_; }

  // Typed reads of `obj[key]` (obj must be an object); a missing key gives the fallback, a
  // value of the wrong type fails naming `where` and the key.
  double Number(const Json& obj, const char* key, double fallback, const std::string& where) const;
  bool Bool(const Json& obj, const char* key, bool fallback, const std::string& where) const;
  std::string String(const Json& obj, const char* key, const std::string& fallback,
                     const std::string& where) const;
  Color ColorValue(const Json& value, const std::string& where) const;
  // A time in seconds as microseconds (must not be negative).
  int64_t TimeUs(const Json& obj, const char* key, double fallback, const std::string& where) const;
  // The "curve" of a key (see AnimCurve).
  AnimCurve Curve(const Json& key, const std::string& where) const;
  const Json& Object(const Json& parent, const char* key, const std::string& where) const;

 private:
  std::string what_, path_;
};

int64_t SecondsToUs(double seconds);

}  // namespace engine::animjson
