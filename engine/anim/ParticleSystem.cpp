/*
 * Runs a particle emitter from its start to its stop action, and draws it. PlaySelf seeds the
 * generator and resets the clock; Update picks a delta for Simulate, which moves and removes live
 * particles, then has EmitUntil make the ones due through EmitOne. Once emission has ended and the
 * list is empty, Finish runs the stop action. Particle values come from one generator, so the
 * order of draws decides what a seeded run shows. CollectDraw only reads the particles.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/Random.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

Vector2 Rotate(Vector2 v, float degrees) {
  if (degrees == 0) return v;
  float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Color Gradient(const std::vector<ParticleColorKey>& keys, float f) {
  if (keys.empty()) return Color::white();
  if (f <= keys.front().time) return keys.front().color;
  // Keys must be in ascending time order. With keys at 0 and 0.5, f = 0.25 gives t = 0.5. Two keys
  // at one time make a hard step from the first colour to the second.
  for (size_t i = 1; i < keys.size(); ++i) {
    if (f <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      float t = span > 0 ? (f - keys[i - 1].time) / span : 1;
      return Color::Lerp(keys[i - 1].color, keys[i].color, t);
    }
  }
  return keys.back().color;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::SetSprite(std::shared_ptr<Sprite> sprite) {
  sprites_.clear();
  if (sprite) sprites_.push_back(std::move(sprite));
}

void ParticleSystem::SetSprites(std::vector<std::shared_ptr<Sprite>> sprites) {
  sprites_.clear();
  for (auto& s : sprites)
    if (s) sprites_.push_back(std::move(s));
}

void ParticleSystem::SetTexture(std::shared_ptr<Texture> texture) {
  SetSprite(texture ? Sprite::FromTexture(std::move(texture)) : nullptr);
}

std::shared_ptr<Texture> ParticleSystem::texture() const {
  return sprites_.empty() ? nullptr : sprites_.front()->texture();
}

float ParticleSystem::Rand01() {
  // 24 random bits over 2^24 - 1: both ends reachable, the same on every machine.
  return float(rng_() >> 8) / 16777215.0f;
}

// Equal ends take no number from the generator, so turning a constant into a range shifts the
// later draws of a seeded run.
float ParticleSystem::RandRange(ParticleRange r) {
  if (r.min == r.max) return r.min;
  return r.min + (r.max - r.min) * Rand01();
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  std::vector<ParticleSystem*> out{this};
  if (withChildren && gameObject())
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
      if (p != this) out.push_back(p);
  return out;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->PlaySelf();
}

void ParticleSystem::PlaySelf() {
  if (state_ == State::Playing) return;
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  state_ = State::Playing;
  emitting_ = true;
  timeUs_ = 0;
  emittedByRate_ = 0;
  fresh_ = true;
  playFrame_ = Time::frameCount();
  // Seeded before the delay is drawn, since startDelay takes its value from this same generator.
  rng_.Seed(randomSeed != 0 ? randomSeed : Random::NextUInt());
  delayUs_ = Time::SecondsToUs(std::max(0.0f, RandRange(startDelay)));
  stopActionPending_ = true;
}

// Two passes: each system is marked stopped before the first stop action runs, as an action may
// switch off or destroy an object. Systems with particles left get their action later, from
// Simulate.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->state_ = State::Stopped;
    p->emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) p->particles_.clear();
  }
  // Stop actions of systems left without particles run at once.
  for (ParticleSystem* p : Family(withChildren))
    if (p->alive() && p->particles_.empty() && p->stopActionPending_) p->Finish();
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren))
    if (p->state_ == State::Playing) p->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne(0);
}

void ParticleSystem::DestroyAfter(float seconds) {
  if (gameObject()) Destroy(gameObject(), seconds);
}

void ParticleSystem::Finish() {
  // Once per start: the action set at the time the system stops.
  stopActionPending_ = false;
  switch (stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      if (gameObject()) gameObject()->SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      if (gameObject()) Destroy(gameObject());
      break;
  }
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  state_ = State::Stopped;
  emitting_ = false;
  // Cleared so that being switched off doesn't itself count as a finish and run the stop action.
  stopActionPending_ = false;
  particles_.clear();
}

void ParticleSystem::EmitOne(int64_t ageUs) {
  if (int(particles_.size()) >= maxParticles) return;
  Particle p;
  Vector2 pos{0, 0}, dir{0, 1};
  switch (shape) {
    case ParticleShape::Point: {
      float a = Rand01() * 2 * kPi;
      dir = {std::cos(a), std::sin(a)};
      break;
    }
    case ParticleShape::Circle: {
      float a = Rand01() * 2 * kPi;
      // The square root spreads particles evenly over the area: a draw of 0.25 gives half the
      // radius, and the disc of half the radius holds a quarter of the area.
      float r = emitFromEdge ? radius : radius * std::sqrt(Rand01());
      dir = {std::cos(a), std::sin(a)};
      pos = dir * r;
      break;
    }
    case ParticleShape::Box:
      pos = {(Rand01() - 0.5f) * boxSize.x, (Rand01() - 0.5f) * boxSize.y};
      break;
    case ParticleShape::Cone: {
      float u = emitFromEdge ? (Rand01() < 0.5f ? -1.0f : 1.0f) : Rand01() * 2 - 1;
      pos = {u * radius, 0};
      float a = (90 + (Rand01() * 2 - 1) * angle) * kDeg2Rad;
      dir = {std::cos(a), std::sin(a)};
      break;
    }
  }
  if (randomDirection) {
    float a = Rand01() * 2 * kPi;
    dir = {std::cos(a), std::sin(a)};
  }
  pos = Rotate(pos, shapeRotation);
  dir = Rotate(dir, shapeRotation);
  Vector2 velocity = dir * RandRange(startSpeed);
  p.lifetimeUs = Time::SecondsToUs(std::max(0.0f, RandRange(startLifetime)));
  p.size = RandRange(startSize);
  p.rotation = RandRange(startRotation);
  p.angularVelocity = RandRange(rotationOverLifetime);
  p.color = randomBetweenColors ? Color::Lerp(startColor, startColor2, Rand01()) : startColor;
  // Rand01 can return exactly 1, which with 3 sprites would give index 3; the min brings it back
  // to 2.
  if (sprites_.size() > 1)
    p.sprite = std::min(int(sprites_.size()) - 1, int(Rand01() * float(sprites_.size())));
  const Transform* t = simulationSpace == ParticleSpace::World ? transform() : nullptr;
  if (t) {
    if (const uint64_t clock = Transform::changeClock();
        t != emitTransform_ || clock != emitClock_) {
      emitMatrix_ = t->localToWorld();
      emitZ_ = t->position().z;
      emitTransform_ = t;
      emitClock_ = clock;
    }
    p.position = emitMatrix_.Apply(pos);
    p.velocity = emitMatrix_.ApplyVector(velocity);
    p.z = emitZ_;
  } else {
    p.position = pos;
    p.velocity = velocity;
  }
  // Made `ageUs` ago (earlier in this frame): it has flown that long already.
  p.ageUs = ageUs;
  // Dead on arrival, as with a lifetime of 0, or after a long frame: 0.15 s old with 0.1 s to
  // live. Its random numbers have been drawn by now, so the sequence moves on just the same.
  if (p.ageUs >= p.lifetimeUs) return;
  const float age = float(double(ageUs) / 1e6);
  p.position += p.velocity * age;
  p.rotation += p.angularVelocity * age;
  particles_.push_back(p);
}

void ParticleSystem::EmitUntil(int64_t fromUs, int64_t toUs, bool inclusive) {
  // Emission-clock times: 0 is the end of the start delay. A burst at b fires when
  // lower < b + k * cycle <= to; each particle starts with the age it has had since its
  // emission time, so lifetimes end on exact frames.
  const int64_t cycle = Time::SecondsToUs(std::max(0.0f, duration));
  // One microsecond back turns the open lower end into a closed one, so a burst at time 0 fires on
  // the first step.
  const int64_t lower = inclusive ? fromUs - 1 : fromUs;
  const int64_t to = looping ? toUs : std::min(toUs, cycle);
  if (to < 0 || to <= lower) return;
  for (const ParticleBurst& b : bursts) {
    const int64_t interval = std::max<int64_t>(1, Time::SecondsToUs(b.interval));
    const int64_t first = Time::SecondsToUs(std::max(0.0f, b.time));
    const int repeats = b.cycles > 0 ? b.cycles : 1 << 20;
    for (int r = 0; r < repeats; ++r) {
      const int64_t at = first + r * interval;
      if (cycle > 0 && at > cycle) break;
      if (cycle <= 0 && r > 0) break;
      int64_t kmin = 0, kmax = -1;
      // Finds the cycles k whose firing time at + k * cycle falls in (lower, to]. With cycle 100,
      // at 20, lower 130 and to 230, kmax = 210 / 100 = 2 and kmin = 110 / 100 + 1 = 2, so it
      // fires once, at 220. A long frame may span several cycles.
      if (looping && cycle > 0) {
        if (to >= at) {
          kmax = (to - at) / cycle;
          kmin = lower < at ? 0 : (lower - at) / cycle + 1;
        }
      } else if (at > lower && at <= to) {
        kmax = 0;
      }
      for (int64_t k = kmin; k <= kmax; ++k) {
        int n = b.minCount;
        // The upper end is one higher so that each count gets an equal share: 2 to 4 draws from 2
        // to 5 and rounds down. A draw of exactly 5 is cut back to 4.
        if (b.maxCount > b.minCount)
          n = std::min(b.maxCount,
                       int(std::floor(RandRange({float(b.minCount), float(b.maxCount + 1)}))));
        for (int i = 0; i < n; ++i) EmitOne(toUs - (at + k * cycle));
      }
    }
  }
  if (rateOverTime > 0 && to > 0) {
    const double perUs = double(rateOverTime) / 1e6;
    // Worked out from the total time, not from the step, so rounding doesn't build up. At rate 10
    // and to = toUs = 250000 the target is 2; those particles belong to 100000 and 200000 and
    // start 150000 and 50000 microseconds old. The 1e-9 keeps a product just under a whole number
    // from losing one.
    const int64_t target = int64_t(std::floor(perUs * double(to) + 1e-9));
    for (; emittedByRate_ < target; ++emittedByRate_) {
      const int64_t at = int64_t(std::llround(double(emittedByRate_ + 1) / perUs));
      EmitOne(std::max<int64_t>(0, toUs - at));
    }
  }
}

void ParticleSystem::Simulate(int64_t dtUs) {
  const float dt = float(double(dtUs) / 1e6);
  if (dtUs > 0 && !particles_.empty()) {
    Vector2 gravity{0, -kGravity * gravityModifier};
    if (simulationSpace == ParticleSpace::Local && gravityModifier != 0 && transform())
      gravity = transform()->worldToLocal().ApplyVector(gravity);
    // Movement comes before emission: new particles already carry their age up to the end of this
    // step and would otherwise move twice.
    for (Particle& p : particles_) {
      p.ageUs += dtUs;
      p.velocity += gravity * dt;
      p.position += p.velocity * dt;
      p.rotation += p.angularVelocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.ageUs >= p.lifetimeUs; }),
                     particles_.end());
  }
  if (state_ == State::Playing && emitting_) {
    const int64_t prev = timeUs_;
    timeUs_ += dtUs;
    const bool inclusive = fresh_;
    fresh_ = false;
    EmitUntil(prev - delayUs_, timeUs_ - delayUs_, inclusive);
    if (!looping && timeUs_ - delayUs_ >= Time::SecondsToUs(std::max(0.0f, duration)))
      emitting_ = false;
  }
  if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
  if (state_ == State::Stopped && particles_.empty() && stopActionPending_) Finish();
}

void ParticleSystem::Update() {
  if (state_ == State::Paused) return;
  if (state_ == State::Stopped && particles_.empty()) {
    if (stopActionPending_) Finish();
    return;
  }
  int64_t dt = useUnscaledTime ? Time::unscaledDeltaUs() : Time::deltaUs();
  // The delta of the frame in which Play ran covers time before the start, so this step has length
  // 0. It still fires time-0 bursts, because fresh_ makes it inclusive.
  if (fresh_ && playFrame_ == Time::frameCount()) dt = 0;
  Simulate(dt);
}

void ParticleSystem::CollectDraw(DrawContext& ctx) {
  if (!rendererEnabled_ || particles_.empty() || !ctx.camera || !ctx.list) return;
  const Camera& cam = *ctx.camera;
  Vector3 eye = cam.transform()->position();
  float ppu = 1.0f / cam.unitsPerPixel();
  Affine2D toScreen{
      ppu, 0, 0, ppu, ctx.screenWidth * 0.5f - eye.x * ppu, ctx.screenHeight * 0.5f - eye.y * ppu};
  const bool local = simulationSpace == ParticleSpace::Local;
  const Affine2D m = local ? toScreen * transform()->localToWorld() : toScreen;
  Vector2 scale{1, 1};
  // m holds only the camera here, so the object's scale goes into the quad size; local particles
  // get it through localToWorld. Absolute values keep a mirrored object from flipping its
  // particles.
  if (!local) {
    Vector3 s = transform()->lossyScale();
    scale = {std::fabs(s.x), std::fabs(s.y)};
  }
  SortKey key;
  key.sortingLayer = sortingLayer_;
  key.order = sortingOrder_;
  const float depth = transform()->position().z;
  for (const Particle& p : particles_) {
    const float f = p.lifetimeUs > 0 ? float(double(p.ageUs) / double(p.lifetimeUs)) : 1.0f;
    Color c = p.color * Gradient(colorOverLifetime, f);
    if (c.a <= 0) continue;
    float size = p.size * (sizeOverLifetime ? mathf::Lerp(sizeFrom, sizeTo, f) : 1.0f);
    if (size <= 0) continue;
    // The index was chosen at birth and the sprite list may have changed since; the modulo keeps
    // it in range, so index 3 with 2 sprites left draws sprite 1.
    const Sprite* sprite =
        sprites_.empty() ? nullptr : sprites_[size_t(p.sprite) % sprites_.size()].get();
    const std::shared_ptr<Texture>& tex = sprite ? sprite->texture() : Texture::White();
    if (!tex || tex->width() <= 0 || tex->height() <= 0) continue;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1, aspect = 1;
    if (sprite) {
      const Rect& r = sprite->rect();
      const float tw = float(tex->width()), th = float(tex->height());
      u0 = r.x / tw;
      v0 = r.y / th;
      u1 = (r.x + r.width) / tw;
      v1 = (r.y + r.height) / th;
      // Size is the width and the height follows the sprite's shape: a 64 x 32 rect at size 2 is 2
      // wide and 1 high.
      if (r.width > 0) aspect = r.height / r.width;
    }
    const float hw = size * 0.5f * scale.x, hh = size * 0.5f * aspect * scale.y;
    const Vector2 local4[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    Vector2 corners[4];
    for (int k = 0; k < 4; ++k) corners[k] = m.Apply(p.position + Rotate(local4[k], p.rotation));
    // World particles keep the depth they were born with; local ones follow the system's present
    // z.
    key.depth = local ? depth : p.z;
    ctx.list->AddQuad(key, tex, corners, u0, v0, u1, v1, c);
  }
}

}  // namespace engine
