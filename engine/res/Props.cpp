/*
 * Gives typed access to one JSON object of a template. A getter finds the key with Value, converts
 * it with the ReadAs overload for its type, and on a mismatch logs the place and returns the
 * caller's fallback; an absent key or null gives the fallback quietly. Sprites, templates and
 * object references also go through the context: its handles, its nodes, and lookups remembered
 * until Resources' cache changes. Props own neither the JSON nor the context, so both must outlive
 * them and whatever Child and Items return.
 */
#include "engine/res/Props.h"

#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/res/Resources.h"
#include "engine/res/Template.h"
#include "engine/res/TemplateData.h"

namespace engine {
namespace {

// Undoes the const void* under which Props holds its node; p must point to a Json and not be null.
const Json& J(const void* p) {
  return *static_cast<const Json*>(p);
}

bool ReadAs(const Json& v, double& out) {
  if (!v.is_number()) return false;
  out = v.get<double>();
  return true;
}
bool ReadAs(const Json& v, float& out) {
  double d;
  if (!ReadAs(v, d)) return false;
  out = float(d);
  return true;
}
// Accepts floats that hold a whole number in range: 3.0 reads as 3, while 3.5 and 3e9 are refused.
// The range is tested before the cast because converting an out-of-range double to int is
// undefined.
bool ReadAs(const Json& v, int& out) {
  if (v.is_number_integer()) {
    long long i = v.get<long long>();
    if (i < INT_MIN || i > INT_MAX) return false;
    out = int(i);
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (d != std::floor(d) || d < INT_MIN || d > INT_MAX) return false;
    out = int(d);
    return true;
  }
  return false;
}
// Besides true and false, the integers 0 and 1 are accepted; 2 and 1.0 are refused.
bool ReadAs(const Json& v, bool& out) {
  if (v.is_boolean()) {
    out = v.get<bool>();
    return true;
  }
  if (v.is_number_integer()) {
    long long i = v.get<long long>();
    if (i != 0 && i != 1) return false;
    out = i == 1;
    return true;
  }
  return false;
}
bool ReadAs(const Json& v, std::string& out) {
  if (!v.is_string()) return false;
  out = v.get<std::string>();
  return true;
}
// out needs room for maxCount floats. Elements the array does not have keep what the caller put
// there, which is how defaults work; after a failure out may be partly overwritten, so callers
// pass a local array.
bool ReadNumbers(const Json& v, size_t minCount, size_t maxCount, float* out) {
  if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
  for (size_t i = 0; i < v.size(); ++i)
    if (!ReadAs(v[i], out[i])) return false;
  return true;
}
// A third number is checked but dropped: [1, 2, 9] reads as (1, 2).
bool ReadAs(const Json& v, Vector2& out) {
  float f[3] = {0, 0, 0};
  if (!ReadNumbers(v, 2, 3, f)) return false;
  out = {f[0], f[1]};
  return true;
}
// Two numbers are enough, and z is then 0: [3, 4] reads as (3, 4, 0), whatever z the caller's
// fallback has.
bool ReadAs(const Json& v, Vector3& out) {
  float f[3] = {0, 0, 0};
  if (!ReadNumbers(v, 2, 3, f)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// Takes "#RRGGBB", "#RRGGBBAA" or an array of three or four numbers. Without an alpha the colour
// is opaque: byte 255 in the text form, 1 in the array form.
bool ReadAs(const Json& v, Color& out) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    uint8_t bytes[4] = {0, 0, 0, 255};
    // i steps over digit pairs, the +1 and +2 skipping the '#'. For "#FF8000" i is 0, 2, 4, giving
    // 255, 8 * 16 + 0 = 128 and 0, and bytes[3] keeps its 255.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
      if (hi < 0 || lo < 0) return false;
      bytes[i / 2] = uint8_t(hi * 16 + lo);
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
  }
  float f[4] = {0, 0, 0, 1};
  if (!ReadNumbers(v, 3, 4, f)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

// The words that complete "must be" in a type error. The general template has no body, so a type
// used with Get needs its own specialization as well as a ReadAs.
template <typename T>
const char* Expected();
template <>
const char* Expected<double>() {
  return "a number";
}
template <>
const char* Expected<float>() {
  return "a number";
}
template <>
const char* Expected<int>() {
  return "a whole number";
}
template <>
const char* Expected<bool>() {
  return "true or false";
}
template <>
const char* Expected<std::string>() {
  return "a text";
}
template <>
const char* Expected<Vector2>() {
  return "[x, y]";
}
template <>
const char* Expected<Vector3>() {
  return "[x, y, z]";
}
template <>
const char* Expected<Color>() {
  return "[r, g, b, a] or \"#RRGGBBAA\"";
}

// {"$handle": i} and the like; -1 when `v` is not such a marker.
long long Marker(const Json& v, const char* key) {
  // The size test keeps an object with further keys from passing as a marker. The contains test
  // must come before v[key], since a const Json may not be indexed with an absent key.
  if (!v.is_object() || v.size() != 1 || !v.contains(key) || !v[key].is_number_integer()) return -1;
  long long i = v[key].get<long long>();
  return i < 0 ? -1 : i;
}

}  // namespace

Props::Props(const void* node, const PropsContext* context, std::string where)
    : node_(node), context_(context), where_(std::move(where)) {}

// Keeps only the pointer, which saves a copy of the text; the string must outlive this Props.
Props::Props(const void* node, const PropsContext* context, const std::string* where)
    : node_(node), context_(context), whereRef_(where) {}

// The result points into the JSON itself, not at a copy. SpriteValue and GetTemplate rely on that,
// using the address of a value as the key for what they remember.
const void* Props::Value(std::string_view key) const {
  if (!node_ || !J(node_).is_object()) return nullptr;
  // The object's keys in order; read functions ask for a handful of keys each, most of them
  // absent, so the loop compares lengths and first letters before whole keys.
  for (const auto& [name, value] : J(node_).get_ref<const Json::object_t&>())
    if (name.size() == key.size() &&
        (key.empty() || (name[0] == key[0] && name.compare(0, name.size(), key) == 0)))
      return &value;
  return nullptr;
}

bool Props::Has(std::string_view key) const {
  return Value(key) != nullptr;
}

bool Props::IsNull(std::string_view key) const {
  const void* v = Value(key);
  return v && J(v).is_null();
}

std::vector<std::string> Props::Keys() const {
  std::vector<std::string> out;
  if (node_ && J(node_).is_object())
    for (auto it = J(node_).begin(); it != J(node_).end(); ++it) out.push_back(it.key());
  return out;
}

const std::string& Props::templatePath() const {
  // The function returns a reference, so the empty result needs a string that outlasts the call.
  static const std::string none;
  return context_ && context_->templatePath ? *context_->templatePath : none;
}

// With a place made by the Builder this reads: template "a", node "Body/Arm", component "T".
std::string Props::where() const {
  std::string w = "template \"" + templatePath() + "\"";
  if (!place().empty()) w += ", " + place();
  return w;
}

void Props::Error(std::string_view message) const {
  Log::Error(where() + ": " + std::string(message));
}

void Props::TypeError(std::string_view key, std::string_view expected) const {
  Error("\"" + std::string(key) + "\" must be " + std::string(expected));
}

// Starts from a fresh T and returns it only when the whole value converts, so a half-read value
// never mixes with the fallback.
template <typename T>
T Props::Get(std::string_view key, T fallback) const {
  const void* v = Value(key);
  if (!v || J(v).is_null()) return fallback;
  T out{};
  if (ReadAs(J(v), out)) return out;
  TypeError(key, Expected<T>());
  return fallback;
}

// The body of Get is in this source file, so other source files can link only against the types
// instantiated here.
template float Props::Get<float>(std::string_view, float) const;
template double Props::Get<double>(std::string_view, double) const;
template int Props::Get<int>(std::string_view, int) const;
template bool Props::Get<bool>(std::string_view, bool) const;
template std::string Props::Get<std::string>(std::string_view, std::string) const;
template Vector2 Props::Get<Vector2>(std::string_view, Vector2) const;
template Vector3 Props::Get<Vector3>(std::string_view, Vector3) const;
template Color Props::Get<Color>(std::string_view, Color) const;

float Props::GetFloat(std::string_view key, float fallback) const {
  return Get<float>(key, fallback);
}
int Props::GetInt(std::string_view key, int fallback) const {
  return Get<int>(key, fallback);
}
bool Props::GetBool(std::string_view key, bool fallback) const {
  return Get<bool>(key, fallback);
}
std::string Props::GetString(std::string_view key, std::string fallback) const {
  return Get<std::string>(key, std::move(fallback));
}
Vector2 Props::GetVec2(std::string_view key, Vector2 fallback) const {
  return Get<Vector2>(key, fallback);
}
Vector3 Props::GetVec3(std::string_view key, Vector3 fallback) const {
  return Get<Vector3>(key, fallback);
}
Color Props::GetColor(std::string_view key, Color fallback) const {
  return Get<Color>(key, fallback);
}

namespace {
// Stops at the first bad item and leaves the earlier ones in out. The callers clear the list then,
// so one wrong item gives an empty list and not a shortened one.
template <typename T>
bool ReadList(const Json& v, std::vector<T>& out) {
  if (!v.is_array()) return false;
  for (const Json& item : v) {
    T x{};
    if (!ReadAs(item, x)) return false;
    out.push_back(std::move(x));
  }
  return true;
}
}  // namespace

std::vector<float> Props::GetFloats(std::string_view key) const {
  std::vector<float> out;
  const void* v = Value(key);
  if (v && !J(v).is_null() && !ReadList(J(v), out)) {
    TypeError(key, "an array of numbers");
    out.clear();
  }
  return out;
}

std::vector<int> Props::GetInts(std::string_view key) const {
  std::vector<int> out;
  const void* v = Value(key);
  if (v && !J(v).is_null() && !ReadList(J(v), out)) {
    TypeError(key, "an array of whole numbers");
    out.clear();
  }
  return out;
}

std::vector<std::string> Props::GetStrings(std::string_view key) const {
  std::vector<std::string> out;
  const void* v = Value(key);
  if (v && !J(v).is_null() && !ReadList(J(v), out)) {
    TypeError(key, "an array of texts");
    out.clear();
  }
  return out;
}

namespace {
// The lookups a template instance remembers, valid for Resources' current cache; null when
// the instance remembers nothing.
ResolvedValues* Remembered(const PropsContext* ctx) {
  if (!ctx || !ctx->resolved) return nullptr;
  ResolvedValues* r = ctx->resolved;
  const uint64_t now = Resources::cacheGeneration();
  // A different generation means the cache has changed since the entries were stored, so both maps
  // are emptied together before anything is looked up in them.
  if (r->generation != now) {
    r->sprites.clear();
    r->templates.clear();
    r->generation = now;
  }
  return r;
}

// One sprite value: a resource path, a copy's handle, or null. `ok` false on a bad value.
// Paths found are remembered per value (Resources gives the same sprite until its cache is
// cleared); missing ones are asked for again each time.
std::shared_ptr<Sprite> SpriteValue(const Json& v, const PropsContext* ctx, bool& ok,
                                    std::string& missing) {
  ok = true;
  if (v.is_null()) return nullptr;
  if (v.is_string()) {
    const std::string& path = v.get_ref<const std::string&>();
    if (path.empty()) return nullptr;
    ResolvedValues* r = Remembered(ctx);
    // The key is the address of the JSON value, so entries hold only while that JSON stays alive
    // and in place.
    if (r)
      if (auto it = r->sprites.find(&v); it != r->sprites.end()) return it->second;
    // A path that is not found leaves ok true and reports through missing, so callers can tell
    // "not found" from "wrong type". missing is not written otherwise and must come in empty.
    auto s = Resources::TryLoadSprite(path);
    if (!s)
      missing = path;
    else if (r)
      r->sprites.emplace(&v, s);
    return s;
  }
  // A handle is an index into the context's sprites; one past the end counts as a bad value.
  long long h = Marker(v, "$handle");
  if (h >= 0 && ctx && ctx->handles && size_t(h) < ctx->handles->sprites.size())
    return ctx->handles->sprites[size_t(h)];
  ok = false;
  return nullptr;
}
}  // namespace

std::shared_ptr<Sprite> Props::GetSprite(std::string_view key) const {
  const void* v = Value(key);
  if (!v) return nullptr;
  bool ok;
  std::string missing;
  auto s = SpriteValue(J(v), context_, ok, missing);
  if (!ok) TypeError(key, "a sprite path");
  if (!missing.empty()) Error("\"" + std::string(key) + "\": sprite \"" + missing + "\" not found");
  return s;
}

std::vector<std::shared_ptr<Sprite>> Props::GetSprites(std::string_view key) const {
  std::vector<std::shared_ptr<Sprite>> out;
  const void* v = Value(key);
  if (!v || J(v).is_null()) return out;
  const Json& j = J(v);
  if (j.is_string()) {
    auto list = Resources::TryLoadSprites(j.get<std::string>());
    if (!list) {
      Error("\"" + std::string(key) + "\": sprite list \"" + j.get<std::string>() + "\" not found");
      return out;
    }
    return *list;
  }
  if (!j.is_array()) {
    TypeError(key, "an array of sprite paths or the path of a sprite list");
    return out;
  }
  // A missing sprite keeps its place as null, so with the second of three not found the list still
  // has three entries. A value of the wrong type drops the whole list.
  for (const Json& item : j) {
    bool ok;
    std::string missing;
    out.push_back(SpriteValue(item, context_, ok, missing));
    if (!ok) {
      TypeError(key, "an array of sprite paths");
      return {};
    }
    if (!missing.empty())
      Error("\"" + std::string(key) + "\": sprite \"" + missing + "\" not found");
  }
  return out;
}

std::shared_ptr<const Template> Props::GetTemplate(std::string_view key) const {
  const void* v = Value(key);
  if (!v || J(v).is_null()) return nullptr;
  const Json& j = J(v);
  if (j.is_string()) {
    const std::string& path = j.get_ref<const std::string&>();
    if (path.empty()) return nullptr;
    // Templates are remembered through weak pointers: an entry does not keep its template alive,
    // and when lock gives null the path is asked for again.
    ResolvedValues* r = Remembered(context_);
    if (r)
      if (auto it = r->templates.find(&j); it != r->templates.end())
        if (auto kept = it->second.lock()) return kept;
    auto t = Resources::TryLoadTemplate(path);
    // Assigned with [] and not emplace, because a dead entry may still sit under this key and has
    // to be replaced.
    if (!t)
      Error("\"" + std::string(key) + "\": template \"" + path + "\" not found");
    else if (r)
      r->templates[&j] = t;
    return t;
  }
  // Tested before the inline form, since a marker is an object too; an index out of range is an
  // error and is not parsed as a template.
  long long h = Marker(j, "$handle");
  if (h >= 0) {
    if (context_ && context_->handles && size_t(h) < context_->handles->templates.size())
      return context_->handles->templates[size_t(h)];
    TypeError(key, "a template path");
    return nullptr;
  }
  if (j.is_object()) {
    // A template written inline.
    try {
      // Parsed anew on each call, as nothing is remembered for inline templates. Key "item" in
      // template "a" gets the path "a#item", which shows up in later errors.
      return Template::Parse(j.dump(), templatePath() + "#" + std::string(key));
    } catch (const ResourceError& e) {
      Error(e.what());
      return nullptr;
    }
  }
  TypeError(key, "a template path");
  return nullptr;
}

// Texts are paths below the template's root, with "" and "." for the root itself; markers are
// indexes. Null, or a Props without a context or root, gives null without an error.
GameObject* Props::ResolveObject(const void* value, std::string_view key) const {
  const Json& v = J(value);
  if (v.is_null() || !context_) return nullptr;
  if (v.is_string()) {
    const std::string& path = v.get_ref<const std::string&>();
    GameObject* root = context_->root;
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    if (Transform* t = root->transform()->Find(path)) return t->gameObject();
    Error("\"" + std::string(key) + "\": no node \"" + path + "\" under the template root");
    return nullptr;
  }
  // nodes has to be complete by now, or an index to a later node would miss; the Builder reads
  // properties only after all objects exist. An index out of range falls through to the type error
  // below.
  if (long long n = Marker(v, "$node"); n >= 0) {
    if (size_t(n) < context_->nodes.size()) return context_->nodes[size_t(n)];
  } else if (long long o = Marker(v, "$object"); o >= 0) {
    if (context_->handles && size_t(o) < context_->handles->objects.size())
      return context_->handles->objects[size_t(o)].get();
  }
  TypeError(key, "a node path");
  return nullptr;
}

GameObject* Props::GetObject(std::string_view key) const {
  const void* v = Value(key);
  return v ? ResolveObject(v, key) : nullptr;
}

std::vector<GameObject*> Props::GetObjects(std::string_view key) const {
  std::vector<GameObject*> out;
  const void* v = Value(key);
  if (!v || J(v).is_null()) return out;
  if (!J(v).is_array()) {
    TypeError(key, "an array of node paths");
    return out;
  }
  // One entry per item, null where it does not resolve, so positions match the JSON array.
  for (const Json& item : J(v)) out.push_back(ResolveObject(&item, key));
  return out;
}

// The result can be used without a check: when the key is absent, null or not an object, it wraps
// no node and its getters return their fallbacks. The key is added to the place, so errors from
// inside name the full way down.
Props Props::Child(std::string_view key) const {
  const void* v = Value(key);
  if (!v || J(v).is_null()) return Props({}, context_, place());
  if (!J(v).is_object()) {
    TypeError(key, "a JSON object");
    return Props({}, context_, place());
  }
  return Props(v, context_,
               place() + (place().empty() ? "" : ", ") + "\"" + std::string(key) + "\"");
}

std::vector<Props> Props::Items(std::string_view key) const {
  std::vector<Props> out;
  const void* v = Value(key);
  if (!v || J(v).is_null()) return out;
  if (!J(v).is_array()) {
    TypeError(key, "an array");
    return out;
  }
  size_t i = 0;
  // i counts every item, including skipped ones, so labels follow the JSON while the result may be
  // shorter: [{}, 5, {}] gives two Props, labelled [0] and [2], and an error for [1].
  for (const Json& item : J(v)) {
    std::string w = place() + (place().empty() ? "" : ", ") + "\"" + std::string(key) + "\"[" +
                    std::to_string(i++) + "]";
    if (!item.is_object()) {
      Props(nullptr, context_, w).Error("must be a JSON object");
      continue;
    }
    out.emplace_back(&item, context_, std::move(w));
  }
  return out;
}

}  // namespace engine
