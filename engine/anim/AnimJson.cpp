/*
 * Turns JSON text into checked values for the animation loaders and reports whatever doesn't fit
 * as a ResourceError naming the file. Parse comes first and deals with syntax; the Reader then
 * picks typed values out of the parsed objects, and its checks end in Fail, which throws. A key
 * that is absent and one that is null count as the same, so both give the default. Times leave
 * here as whole microseconds.
 */
#include "engine/anim/AnimJson.h"

#include <cmath>

namespace engine::animjson {

Json Parse(std::string_view text, const std::string& path, std::string_view what) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // The error's byte counts from 1, so the offending character is at byte - 1; a byte of 0 means
    // no position and is taken as the start.
    size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    int line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string reason = e.what();
    // nlohmann's text repeats the position; keep the part after the last ": ".
    size_t cut = reason.rfind(": ");
    if (cut != std::string::npos) reason = reason.substr(cut + 2);
    throw ResourceError(path, std::string(what) + " \"" + path + "\": JSON error at line " +
                                  std::to_string(line) + ", column " + std::to_string(column) +
                                  ": " + reason);
  } catch (const Json::exception& e) {  // a number out of range (no position)
    throw ResourceError(path, std::string(what) + " \"" + path + "\": JSON error: " + e.what());
  }
}

// Rounds to the nearest microsecond, so a product that lands just under a whole number isn't cut
// down by one.
int64_t SecondsToUs(double seconds) {
  return int64_t(std::llround(seconds * 1e6));
}

void Reader::Fail(const std::string& where, const std::string& message) const {
  throw ResourceError(
      path_, what_ + " \"" + path_ + "\": " + (where.empty() ? message : where + ": " + message));
}

double Reader::Number(const Json& obj, const char* key, double fallback,
                      const std::string& where) const {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return fallback;
  if (!it->is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
  double v = it->get<double>();
  // TimeUs depends on this too: rounding infinity or NaN to an integer has no meaningful result.
  if (!std::isfinite(v)) Fail(where, std::string("\"") + key + "\" must be finite");
  return v;
}

bool Reader::Bool(const Json& obj, const char* key, bool fallback, const std::string& where) const {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return fallback;
  if (it->is_boolean()) return it->get<bool>();
  // Also takes the integers 0 and 1; 1.0 is refused because it is stored as a floating-point
  // number.
  if (it->is_number_integer() && (it->get<int64_t>() == 0 || it->get<int64_t>() == 1))
    return it->get<int64_t>() == 1;
  Fail(where, std::string("\"") + key + "\" must be true or false");
}

std::string Reader::String(const Json& obj, const char* key, const std::string& fallback,
                           const std::string& where) const {
  auto it = obj.find(key);
  // An empty text is a value like others and is returned as it is; it doesn't bring in the
  // fallback.
  if (it == obj.end() || it->is_null()) return fallback;
  if (!it->is_string()) Fail(where, std::string("\"") + key + "\" must be a text");
  return it->get<std::string>();
}

namespace {
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color Reader::ColorValue(const Json& v, const std::string& where) const {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      uint8_t b[4] = {0, 0, 0, 255};
      bool ok = true;
      // Takes two digits at a time: i = 1, 3, 5, 7 fills b[0] to b[3]. "#FF8000" gives 255, 128, 0
      // and keeps the preset alpha of 255. The length test above keeps i / 2 inside the array.
      for (size_t i = 1; i + 1 < s.size(); i += 2) {
        int hi = Hex(s[i]), lo = Hex(s[i + 1]);
        if (hi < 0 || lo < 0) ok = false;
        b[i / 2] = uint8_t(hi * 16 + lo);
      }
      if (ok) return Color::FromBytes(b[0], b[1], b[2], b[3]);
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Preset to 1 so that a three-number colour comes out opaque.
    float f[4] = {1, 1, 1, 1};
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number())
        ok = false;
      else
        f[i] = v[i].get<float>();
    }
    if (ok) return {f[0], f[1], f[2], f[3]};
  }
  Fail(where, "a colour must be [r, g, b], [r, g, b, a] (0..1) or \"#RRGGBB[AA]\"");
}

int64_t Reader::TimeUs(const Json& obj, const char* key, double fallback,
                       const std::string& where) const {
  double s = Number(obj, key, fallback, where);
  // The fallback goes through this check as well, so a negative default fails even when the key is
  // absent.
  if (s < 0) Fail(where, std::string("\"") + key + "\" must not be negative");
  return SecondsToUs(s);
}

AnimCurve Reader::Curve(const Json& key, const std::string& where) const {
  AnimCurve c;
  auto it = key.find("curve");
  if (it == key.end() || it->is_null()) return c;
  if (it->is_string()) {
    const std::string& name = it->get_ref<const std::string&>();
    // Caught before the ease search, so "Linear" stays the plain linear kind and doesn't become an
    // eased curve.
    if (name == "linear" || name == "Linear") return c;
    if (name == "stepped") {
      c.kind = AnimCurve::Kind::Stepped;
      return c;
    }
    for (int i = 0; i < int(Ease::Count); ++i) {
      if (name == Easing::Name(Ease(i))) {
        c.kind = AnimCurve::Kind::Eased;
        c.ease = Ease(i);
        return c;
      }
    }
    Fail(where,
         "unknown curve \"" + name + "\" (linear, stepped, [cx1, cy1, cx2, cy2] or an ease)");
  }
  if (it->is_array() && it->size() == 4) {
    float f[4];
    for (size_t i = 0; i < 4; ++i) {
      if (!(*it)[i].is_number()) Fail(where, "a Bezier curve is four numbers");
      f[i] = (*it)[i].get<float>();
    }
    // AnimCurve::Apply finds its point by bisection, which needs x to rise steadily; x outside
    // 0..1 could break that. The y values are left free, so a curve may overshoot its keys.
    if (f[0] < 0 || f[0] > 1 || f[2] < 0 || f[2] > 1)
      Fail(where, "the Bezier control points' x must lie in 0..1");
    c.kind = AnimCurve::Kind::Bezier;
    c.c1x = f[0];
    c.c1y = f[1];
    c.c2x = f[2];
    c.c2y = f[3];
    return c;
  }
  Fail(where, "\"curve\" must be \"linear\", \"stepped\", [cx1, cy1, cx2, cy2] or an ease name");
}

const Json& Reader::Object(const Json& parent, const char* key, const std::string& where) const {
  // One shared empty object stands in for an absent one, so the caller can read keys from the
  // result without a test. Otherwise the reference points into the parent and lasts no longer than
  // it does.
  static const Json kEmpty = Json::object();
  auto it = parent.find(key);
  if (it == parent.end() || it->is_null()) return kEmpty;
  if (!it->is_object()) Fail(where, std::string("\"") + key + "\" must be a JSON object");
  return *it;
}

}  // namespace engine::animjson
