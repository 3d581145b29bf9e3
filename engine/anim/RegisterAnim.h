#pragma once
// Registers the animation components with the template registry: "Animator", "Skeleton",
// "BoneFollower" and "ParticleSystem". Call once at start-up (safe to call again).
//
// Template properties:
//   Animator        "controller" (resource path), "speed", "keepAnimatorStateOnDisable"
//   Skeleton        "skeleton" (resource path), "skin", "animation" (played on track 0 at
//                   start), "loop" (default true), "timeScale", "color", "rendererEnabled",
//                   "sortingOrder", "sortingLayer", "useUnscaledTime"
//   BoneFollower    "skeleton" (node path of the object with the Skeleton; default: the
//                   nearest one up the tree), "bone", "followRotation", "keepZ"
//   ParticleSystem  "duration", "looping", "playOnAwake", "useUnscaledTime", "maxParticles",
//                   "startDelay", "startLifetime", "startSpeed", "startSize", "startRotation"
//                   (each [min, max]; [v, v] for a constant), "startColor", "startColor2"
//                   (a random blend of the two), "gravityModifier",
//                   "simulationSpace" ("local" | "world"), "rateOverTime",
//                   "bursts": [{"time", "count" or "minCount"/"maxCount", "cycles",
//                   "interval"}], "shape": {"type": "point" | "circle" | "box" | "cone",
//                   "radius", "angle", "box": [w, h], "rotation", "edge", "randomDirection"},
//                   "sizeOverLifetime": [from, to], "colorOverLifetime": [{"time", "color"}],
//                   "rotationOverLifetime": [min, max], "sprite" or "sprites",
//                   "sortingOrder", "sortingLayer", "rendererEnabled",
//                   "stopAction" ("none" | "disable" | "destroy"), "randomSeed"

namespace engine {

void RegisterAnimComponents();

}  // namespace engine
