#pragma once
// Particles: an emitter that spawns sprites with a lifetime, a speed, a size, a colour and a
// rotation, moves them under gravity, and draws each as a quad (world units, under the main
// camera, sorted like a sprite renderer: band 0, sorting layer and order).
//
// Timing. The system advances in Update by the frame's scaled delta (or the unscaled one with
// useUnscaledTime), in integer microseconds. A system started during frame F emits its
// time-0 bursts in its first Update (in frame F when it updates after the start, else F + 1)
// and is one frame's delta further each frame after. A cycle lasts `duration`; emission starts
// after `startDelay`; a looping system repeats its cycle (bursts fire every cycle), a one-shot
// stops emitting after one. Rate emission is exact: after t seconds of emission, floor(rate x t)
// particles have been made. A particle's age counts from its emission time (a burst's time, or
// the moment the rate reached it), so it dies on the first frame at or after emission time +
// lifetime. At most `maxParticles` live at once; emission beyond
// that is skipped.
//
// States. Play starts (or resumes after Pause) this system and, withChildren, every particle
// system below it; a playing system ignores Play. Stop ends emission (StopEmittingAndClear also
// removes the live particles). A system is stopped once it no longer emits and its last
// particle has died; then its stopAction runs once (Disable switches the object off, Destroy
// destroys it at the end of the frame).
//
// Randomness. Each system draws from its own generator, seeded from engine::Random when it
// starts playing (one number taken from the shared sequence per start), or from `randomSeed`
// when that is not 0, so a seeded run replays exactly.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/anim/ParticleRandom.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

class Sprite;
class Texture;
class Transform;

enum class ParticleShape { Point, Circle, Box, Cone };
enum class ParticleSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleStopAction { None, Disable, Destroy };

// A random value between min and max (both included); min == max is a constant.
struct ParticleRange {
  float min = 0, max = 0;
  constexpr ParticleRange() = default;
  constexpr ParticleRange(float v) : min(v), max(v) {}  // NOLINT: a constant converts freely
  constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int minCount = 0, maxCount = 0;
  int cycles = 1;  // how many times it fires per cycle (0: as often as fits)
  float interval = 0.01f;
};

struct ParticleColorKey {
  float time = 0;  // 0..1 of the lifetime
  Color color;
};

struct Particle {
  Vector2 position;  // local or world units, by the simulation space
  Vector2 velocity;
  float rotation = 0;         // degrees
  float angularVelocity = 0;  // degrees a second
  float size = 1;             // units, at start
  Color color;                // start colour
  int64_t ageUs = 0;
  int64_t lifetimeUs = 0;
  int sprite = 0;  // index into the sprite list
  float z = 0;
};

// Everything a system's template sets but its renderer part: one struct, so that the whole set
// can be copied at once (a template node's settings are read once and copied after that).
struct ParticleSettings {
  // ---- main --------------------------------------------------------------------------------
  float duration = 5;
  bool looping = true;
  ParticleRange startDelay = 0;
  ParticleRange startLifetime = 5;
  ParticleRange startSpeed = 5;
  ParticleRange startSize = 1;
  ParticleRange startRotation = 0;  // degrees
  Color startColor = Color::white();
  // When set, each particle's start colour is a random blend between startColor and this.
  bool randomBetweenColors = false;
  Color startColor2 = Color::white();
  float gravityModifier = 0;  // times 9.81 units/s² downwards in world space
  ParticleSpace simulationSpace = ParticleSpace::Local;
  int maxParticles = 1000;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  ParticleStopAction stopAction = ParticleStopAction::None;
  uint32_t randomSeed = 0;  // 0: drawn from engine::Random at each start

  // ---- emission ----------------------------------------------------------------------------
  float rateOverTime = 10;  // particles a second
  std::vector<ParticleBurst> bursts;

  // ---- shape: where particles start and which way they fly (local space) ------------------
  // Point: at the origin, any direction. Circle: anywhere in the radius (on its edge with
  // emitFromEdge), flying outwards. Box: anywhere in boxSize, flying up (+y). Cone: from a
  // disc of `radius`, flying up within `angle` degrees of +y. shapeRotation turns the shape;
  // randomDirection makes every shape fly any way.
  ParticleShape shape = ParticleShape::Cone;
  float radius = 1;
  float angle = 25;
  Vector2 boxSize{1, 1};
  float shapeRotation = 0;
  bool emitFromEdge = false;
  bool randomDirection = false;

  // ---- over lifetime -----------------------------------------------------------------------
  bool sizeOverLifetime = false;
  float sizeFrom = 1, sizeTo = 1;  // multipliers, linear over the lifetime
  // Multiplies the start colour; 2 to 4 keys at lifetime fractions (empty: no change).
  std::vector<ParticleColorKey> colorOverLifetime;
  ParticleRange rotationOverLifetime = 0;  // degrees a second
};

class ParticleSystem : public Drawable, public ParticleSettings {
 public:
  ParticleSystem();
  ~ParticleSystem() override;
  const char* typeName() const override { return "ParticleSystem"; }

  // ---- renderer ----------------------------------------------------------------------------
  // Particles draw the sprite (a random one of several per particle); without one a solid
  // square. SetTexture uses the whole texture as the one sprite.
  void SetSprite(std::shared_ptr<Sprite> sprite);
  void SetSprites(std::vector<std::shared_ptr<Sprite>> sprites);
  void SetTexture(std::shared_ptr<Texture> texture);
  const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
  std::shared_ptr<Texture> texture() const;
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int o) { sortingOrder_ = o; }
  int sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int l) { sortingLayer_ = l; }
  // A hidden renderer keeps simulating.
  bool rendererEnabled() const { return rendererEnabled_; }
  void SetRendererEnabled(bool on) { rendererEnabled_ = on; }

  // ---- control -----------------------------------------------------------------------------
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Makes `count` particles now (outside the emission schedule).
  void Emit(int count);
  // Destroys this object `seconds` of game time from now.
  void DestroyAfter(float seconds);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  // Not playing or paused, and no particle alive.
  bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds since the current start (including the start delay).
  float time() const { return float(double(timeUs_) / 1e6); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void CollectDraw(DrawContext& ctx) override;

 private:
  enum class State { Stopped, Playing, Paused };
  void PlaySelf();
  void Simulate(int64_t dtUs);
  void EmitOne(int64_t ageUs);
  void EmitUntil(int64_t fromUs, int64_t toUs, bool inclusive);
  void Finish();
  float Rand01();
  float RandRange(ParticleRange r);
  std::vector<ParticleSystem*> Family(bool withChildren);

  State state_ = State::Stopped;
  bool emitting_ = false;
  bool stopActionPending_ = false;  // started since the last stop: the stop action is due
  int64_t timeUs_ = 0;
  int64_t delayUs_ = 0;
  int64_t emittedByRate_ = 0;
  bool fresh_ = false;
  int playFrame_ = -1;
  std::vector<Particle> particles_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
  ParticleRandom rng_;  // std::mt19937's sequence, made as it is drawn
  // World-space emission: the emitter's world matrix and depth, worked out again only after a
  // transform has changed somewhere (a burst sends many particles from one place).
  const Transform* emitTransform_ = nullptr;
  uint64_t emitClock_ = 0;
  Affine2D emitMatrix_;
  float emitZ_ = 0;
  int sortingOrder_ = 0;
  int sortingLayer_ = 0;
  bool rendererEnabled_ = true;
};

}  // namespace engine
