/*
 * Turns a skeleton's JSON text into one shared, read-only SkeletonData. Load looks in a
 * process-wide cache by path and, on a miss, reads the text and hands it to Parse, which can also
 * be called alone and leaves the cache untouched. Parse reads bones, slots, skins, event defaults
 * and animations in that order, because later sections turn names into indexes of earlier ones. A
 * malformed section ends the parse through Reader's Fail, so a half-built skeleton isn't returned
 * or cached.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/anim/AnimJson.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/res/Resources.h"

namespace engine {
namespace {

using animjson::Json;
using animjson::Reader;

// Allocated once and not destroyed, so it stays usable while other statics are torn down at exit.
// The transparent std::less<> lets Load search with a string_view without building a string.
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
  static auto* c = new std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>();
  return *c;
}

// Gives the list under a key, treating a missing key and a null alike as an empty list. The empty
// array is static because callers keep the returned reference after the call.
const Json& Array(const Reader& r, const Json& parent, const char* key, const std::string& where) {
  static const Json kEmpty = Json::array();
  auto it = parent.find(key);
  if (it == parent.end() || it->is_null()) return kEmpty;
  if (!it->is_array()) r.Fail(where, std::string("\"") + key + "\" must be an array");
  return *it;
}

// Equal times pass, so two keys may share a moment: 0, 0.5, 0.5 is accepted, while 0.5, 0.2 fails.
// Key types differ between timelines, so callers collect the bare times for this check.
void CheckOrder(const Reader& r, const std::vector<int64_t>& times, const std::string& where) {
  for (size_t i = 1; i < times.size(); ++i)
    if (times[i] < times[i - 1]) r.Fail(where, "keys must be in time order");
}

}  // namespace

// The sign is tested before the cast, since a negative slot would become a huge size_t. The
// pointer refers into this skin's map and lasts only as long as the skin does.
const SkeletonAttachment* SkeletonSkin::Find(int slot, const std::string& name) const {
  if (slot < 0 || size_t(slot) >= slots.size()) return nullptr;
  auto it = slots[slot].find(name);
  return it == slots[slot].end() ? nullptr : &it->second;
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view json, std::string path) {
  Reader r("skeleton", path);
  Json j = animjson::Parse(json, path, "skeleton");
  if (!j.is_object()) r.Fail("", "the skeleton must be a JSON object");
  auto d = std::make_shared<SkeletonData>();
  d->path_ = path;

  const Json& bones = Array(r, j, "bones", "");
  if (bones.empty()) r.Fail("", "a skeleton needs at least one bone");
  for (size_t i = 0; i < bones.size(); ++i) {
    const Json& bj = bones[i];
    std::string w = "bone " + std::to_string(i);
    if (!bj.is_object()) r.Fail(w, "a bone must be a JSON object");
    SkeletonBoneData b;
    b.name = r.String(bj, "name", "", w);
    if (b.name.empty()) r.Fail(w, "a bone needs a \"name\"");
    // The bone is pushed only at the end of the loop, so this search sees earlier bones and not
    // the one being read.
    if (d->FindBone(b.name) >= 0) r.Fail(w, "bone \"" + b.name + "\" twice");
    w = "bone \"" + b.name + "\"";
    std::string parent = r.String(bj, "parent", "", w);
    if (!parent.empty()) {
      // For the same reason a bone can't be its own parent, and a parent's index is always lower
      // than its child's. One forward pass over the bones therefore meets parents first, and
      // cycles can't occur.
      b.parent = d->FindBone(parent);
      if (b.parent < 0) r.Fail(w, "parent \"" + parent + "\" is not a bone listed before it");
    }
    b.x = float(r.Number(bj, "x", 0, w));
    b.y = float(r.Number(bj, "y", 0, w));
    b.rotation = float(r.Number(bj, "rotation", 0, w));
    b.scaleX = float(r.Number(bj, "scaleX", 1, w));
    b.scaleY = float(r.Number(bj, "scaleY", 1, w));
    d->bones_.push_back(std::move(b));
  }

  const Json& slots = Array(r, j, "slots", "");
  for (size_t i = 0; i < slots.size(); ++i) {
    const Json& sj = slots[i];
    std::string w = "slot " + std::to_string(i);
    if (!sj.is_object()) r.Fail(w, "a slot must be a JSON object");
    SkeletonSlotData s;
    s.name = r.String(sj, "name", "", w);
    if (s.name.empty()) r.Fail(w, "a slot needs a \"name\"");
    if (d->FindSlot(s.name) >= 0) r.Fail(w, "slot \"" + s.name + "\" twice");
    w = "slot \"" + s.name + "\"";
    std::string bone = r.String(sj, "bone", "", w);
    s.bone = d->FindBone(bone);
    if (s.bone < 0) r.Fail(w, "unknown bone \"" + bone + "\"");
    // Not checked against the skins, which are read further down.
    s.attachment = r.String(sj, "attachment", "", w);
    // A null colour counts as absent and leaves the slot white.
    if (auto c = sj.find("color"); c != sj.end() && !c->is_null()) s.color = r.ColorValue(*c, w);
    d->slots_.push_back(std::move(s));
  }

  const Json& skins = r.Object(j, "skins", "");
  for (auto it = skins.begin(); it != skins.end(); ++it) {
    std::string w = "skin \"" + it.key() + "\"";
    if (!it->is_object()) r.Fail(w, "a skin must be a JSON object");
    SkeletonSkin skin;
    skin.name = it.key();
    // One map per slot, including slots this skin doesn't mention, whose maps stay empty. The slot
    // list is complete by now, so an index from FindSlot is in range below.
    skin.slots.resize(d->slots_.size());
    for (auto s = it->begin(); s != it->end(); ++s) {
      int slot = d->FindSlot(s.key());
      std::string sw = w + ", slot \"" + s.key() + "\"";
      if (slot < 0) r.Fail(sw, "unknown slot");
      if (!s->is_object()) r.Fail(sw, "must be a JSON object of attachments");
      for (auto a = s->begin(); a != s->end(); ++a) {
        std::string aw = sw + ", attachment \"" + a.key() + "\"";
        if (!a->is_object()) r.Fail(aw, "an attachment must be a JSON object");
        SkeletonAttachment att;
        att.name = a.key();
        att.spritePath = r.String(*a, "sprite", "", aw);
        if (att.spritePath.empty()) r.Fail(aw, "an attachment needs a \"sprite\"");
        // A missing sprite is logged rather than failing the parse; the attachment is still
        // stored, with a null sprite, so it can be found by name.
        att.sprite = Resources::TryLoadSprite(att.spritePath);
        if (!att.sprite)
          Log::Error("skeleton \"" + path + "\": " + aw + ": sprite \"" + att.spritePath +
                     "\" not found");
        att.x = float(r.Number(*a, "x", 0, aw));
        att.y = float(r.Number(*a, "y", 0, aw));
        att.rotation = float(r.Number(*a, "rotation", 0, aw));
        att.scaleX = float(r.Number(*a, "scaleX", 1, aw));
        att.scaleY = float(r.Number(*a, "scaleY", 1, aw));
        // The sprite's own size fills in whichever dimension the file omits: for a 2 by 3 sprite,
        // "width": 4 alone gives 4 by 3. Without a sprite the fallback is 0 by 0.
        Vector2 native = att.sprite ? att.sprite->size() : Vector2{0, 0};
        att.width = float(r.Number(*a, "width", native.x, aw));
        att.height = float(r.Number(*a, "height", native.y, aw));
        // The key is copied from att.name before the value is moved, as a pair builds its first
        // member before its second.
        skin.slots[slot].emplace(att.name, std::move(att));
      }
    }
    d->skins_.push_back(std::move(skin));
  }

  // Needed only during the parse: each event key below copies its defaults, so the finished
  // skeleton doesn't refer to this map.
  std::map<std::string, SkeletonEvent> eventDefaults;
  const Json& events = r.Object(j, "events", "");
  for (auto it = events.begin(); it != events.end(); ++it) {
    std::string w = "event \"" + it.key() + "\"";
    if (!it->is_object()) r.Fail(w, "must be a JSON object");
    SkeletonEvent e;
    e.name = it.key();
    e.intValue = int(r.Number(*it, "int", 0, w));
    e.floatValue = float(r.Number(*it, "float", 0, w));
    e.stringValue = r.String(*it, "string", "", w);
    eventDefaults[e.name] = e;
  }

  const Json& anims = r.Object(j, "animations", "");
  for (auto it = anims.begin(); it != anims.end(); ++it) {
    std::string w = "animation \"" + it.key() + "\"";
    if (!it->is_object()) r.Fail(w, "must be a JSON object");
    SkeletonAnimation anim;
    anim.name = it.key();
    // Latest key time over the bone, slot and event keys of this animation, used as its default
    // duration. It stays 0 when there are no keys.
    int64_t lastKey = 0;

    const Json& bt = r.Object(*it, "bones", w);
    for (auto b = bt.begin(); b != bt.end(); ++b) {
      std::string bw = w + ", bone \"" + b.key() + "\"";
      int bone = d->FindBone(b.key());
      if (bone < 0) r.Fail(bw, "unknown bone");
      if (!b->is_object()) r.Fail(bw, "must be a JSON object of timelines");
      for (auto t = b->begin(); t != b->end(); ++t) {
        std::string tw = bw + ", \"" + t.key() + "\"";
        SkeletonBoneTimeline tl;
        tl.bone = bone;
        if (t.key() == "translate") {
          tl.kind = SkeletonBoneTimeline::Kind::Translate;
        } else if (t.key() == "rotate") {
          tl.kind = SkeletonBoneTimeline::Kind::Rotate;
        } else if (t.key() == "scale") {
          tl.kind = SkeletonBoneTimeline::Kind::Scale;
        } else {
          r.Fail(tw, "a bone timeline is \"translate\", \"rotate\" or \"scale\"");
        }
        // An empty list is refused, so each stored timeline has a first key whose value can be
        // held before its time.
        if (!t->is_array() || t->empty()) r.Fail(tw, "must be a non-empty array of keys");
        std::vector<int64_t> times;
        for (size_t k = 0; k < t->size(); ++k) {
          const Json& kj = (*t)[k];
          std::string kw = tw + ", key " + std::to_string(k);
          if (!kj.is_object()) r.Fail(kw, "a key must be a JSON object");
          SkeletonBoneKey key;
          key.timeUs = r.TimeUs(kj, "time", 0, kw);
          // An omitted axis must leave the setup pose unchanged, and scales multiply while
          // translations add. A key with only "x": 2 thus becomes (2, 1) for scale and (2, 0) for
          // translate.
          const float def = tl.kind == SkeletonBoneTimeline::Kind::Scale ? 1.0f : 0.0f;
          // A rotation uses only a; b stays 0.
          if (tl.kind == SkeletonBoneTimeline::Kind::Rotate) {
            key.a = float(r.Number(kj, "angle", 0, kw));
          } else {
            key.a = float(r.Number(kj, "x", def, kw));
            key.b = float(r.Number(kj, "y", def, kw));
          }
          key.curve = r.Curve(kj, kw);
          times.push_back(key.timeUs);
          lastKey = std::max(lastKey, key.timeUs);
          tl.keys.push_back(key);
        }
        CheckOrder(r, times, tw);
        anim.bones.push_back(std::move(tl));
      }
    }

    const Json& st = r.Object(*it, "slots", w);
    for (auto s = st.begin(); s != st.end(); ++s) {
      std::string sw = w + ", slot \"" + s.key() + "\"";
      int slot = d->FindSlot(s.key());
      if (slot < 0) r.Fail(sw, "unknown slot");
      if (!s->is_object()) r.Fail(sw, "must be a JSON object of timelines");
      for (auto t = s->begin(); t != s->end(); ++t) {
        std::string tw = sw + ", \"" + t.key() + "\"";
        if (!t->is_array() || t->empty()) r.Fail(tw, "must be a non-empty array of keys");
        std::vector<int64_t> times;
        // Attachment keys carry no curve, as names can't be blended. A key without a name stores
        // an empty one, which hides the slot.
        if (t.key() == "attachment") {
          SkeletonAttachmentTimeline tl;
          tl.slot = slot;
          for (size_t k = 0; k < t->size(); ++k) {
            const Json& kj = (*t)[k];
            std::string kw = tw + ", key " + std::to_string(k);
            if (!kj.is_object()) r.Fail(kw, "a key must be a JSON object");
            SkeletonAttachmentKey key;
            key.timeUs = r.TimeUs(kj, "time", 0, kw);
            key.name = r.String(kj, "name", "", kw);
            times.push_back(key.timeUs);
            lastKey = std::max(lastKey, key.timeUs);
            tl.keys.push_back(std::move(key));
          }
          CheckOrder(r, times, tw);
          anim.attachments.push_back(std::move(tl));
        } else if (t.key() == "color") {
          SkeletonColorTimeline tl;
          tl.slot = slot;
          for (size_t k = 0; k < t->size(); ++k) {
            const Json& kj = (*t)[k];
            std::string kw = tw + ", key " + std::to_string(k);
            if (!kj.is_object()) r.Fail(kw, "a key must be a JSON object");
            SkeletonColorKey key;
            key.timeUs = r.TimeUs(kj, "time", 0, kw);
            // Unlike the bone values, a colour has no default here, so the key must supply one.
            auto c = kj.find("color");
            if (c == kj.end()) r.Fail(kw, "a colour key needs a \"color\"");
            key.color = r.ColorValue(*c, kw);
            key.curve = r.Curve(kj, kw);
            times.push_back(key.timeUs);
            lastKey = std::max(lastKey, key.timeUs);
            tl.keys.push_back(key);
          }
          CheckOrder(r, times, tw);
          anim.colors.push_back(std::move(tl));
        } else {
          r.Fail(tw, "a slot timeline is \"attachment\" or \"color\"");
        }
      }
    }

    const Json& ev = Array(r, *it, "events", w);
    for (size_t k = 0; k < ev.size(); ++k) {
      const Json& ej = ev[k];
      std::string ew = w + ", event " + std::to_string(k);
      if (!ej.is_object()) r.Fail(ew, "an event must be a JSON object");
      SkeletonEventKey key;
      key.timeUs = r.TimeUs(ej, "time", 0, ew);
      std::string name = r.String(ej, "name", "", ew);
      if (name.empty()) r.Fail(ew, "an event needs a \"name\"");
      // An event needn't be declared under "events"; an undeclared one starts from zeros and an
      // empty string.
      auto def = eventDefaults.find(name);
      key.event = def != eventDefaults.end() ? def->second : SkeletonEvent{};
      // Set for both cases, since the blank event has no name.
      key.event.name = name;
      key.event.time = float(double(key.timeUs) / 1e6);
      // The key's own values override the defaults one by one: with a default int of 1 and a key
      // giving only "float": 0.5, the event carries 1 and 0.5.
      key.event.intValue = int(r.Number(ej, "int", key.event.intValue, ew));
      key.event.floatValue = float(r.Number(ej, "float", key.event.floatValue, ew));
      key.event.stringValue = r.String(ej, "string", key.event.stringValue, ew);
      lastKey = std::max(lastKey, key.timeUs);
      anim.events.push_back(std::move(key));
    }
    // Event keys may be listed in any order, unlike timeline keys. The stable sort keeps file
    // order for events at the same time.
    std::stable_sort(
        anim.events.begin(), anim.events.end(),
        [](const SkeletonEventKey& a, const SkeletonEventKey& b) { return a.timeUs < b.timeUs; });
    // Without a "duration" the last key decides: 1500000 µs gives 1.5 s. A given duration isn't
    // compared with the last key here.
    anim.durationUs = r.TimeUs(*it, "duration", double(lastKey) / 1e6, w);
    d->animations_.push_back(std::move(anim));
  }
  return d;
}

// The entry is added only after Parse succeeds, so a missing or malformed file is tried again on
// the next call.
std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string p(path);
  std::optional<std::string> text = Resources::TryLoadText(p);
  if (!text) throw ResourceError(p, "skeleton \"" + p + "\" not found");
  auto d = Parse(*text, p);
  cache.emplace(p, d);
  return d;
}

// Drops only the cache's references: skeletons still held elsewhere stay alive, and the next Load
// of a path parses it afresh, giving a separate object.
void SkeletonData::ClearCache() {
  Cache().clear();
}

// Linear search returning the position in file order, or -1. Parse calls it while the list is
// still growing.
int SkeletonData::FindBone(std::string_view name) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return int(i);
  return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return int(i);
  return -1;
}

// The pointer refers into this object's vector, so the caller must keep the SkeletonData alive
// while using it.
const SkeletonSkin* SkeletonData::FindSkin(std::string_view name) const {
  for (const SkeletonSkin& s : skins_)
    if (s.name == name) return &s;
  return nullptr;
}

const SkeletonAnimation* SkeletonData::FindAnimation(std::string_view name) const {
  for (const SkeletonAnimation& a : animations_)
    if (a.name == name) return &a;
  return nullptr;
}

}  // namespace engine
