#pragma once
// The particles module: what game code includes for effects.
//  - An effect is a template whose objects carry ParticleSystem components
//    (Resources/Effects/Blood.json, ...); spawn it with Instantiate, recolour it
//    with SetStartColor, end it with Stop (or let a one-shot run out).
//  - Units: seconds, metres, metres per second, degrees; colours linear RGBA 0..1.
//    Gravity is 9.81 m/s² along world -Y, times each emitter's gravityModifier.
//  - The object's scale scales the emission shape, and for local-space emitters
//    everything drawn; sizes and speeds of world-space particles are not scaled.
//  - Each emitter owns a fixed pool of maxParticles, sized when its settings
//    are set or it plays; stepping never allocates.
//  - Every random pick goes through Random::Shared(), so a seeded run replays.
//  - The renderer reads ParticleWorld::ForEachLiveEmitter and each emitter's
//    Positions/Sizes/Colors/Rotations, BlendMode and TexturePath.
#include "engine/particles/particle_settings.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_world.h"
