#pragma once
// The physics module: what game code includes for bodies, colliders, joints and
// scene queries. Bullet does the work behind it; no Bullet type shows here.
//
// Decisions:
// - Units: metres, kilograms, seconds; angles in degrees where authored (joint
//   limits), radians per second for angular velocity.
// - Axes: X right, Y up, Z forward, as the Transform. Gravity is -Y.
// - Ownership: bodies, colliders and joints are components owned by their
//   SceneObject. The PhysicsWorld (made by the host, registered as an engine
//   system and service) owns every Bullet object and rebuilds them from the
//   components when those change; nothing outside it holds a Bullet pointer.
// - A Rigidbody gathers the colliders on its object and its children (down to the
//   next Rigidbody) into one body. A collider with no body above it is static.
// - The body collides as its own object's layer; triggers and mesh colliders
//   collide as their own object's layer.
// - Kinematic bodies and static colliders follow their Transform before each
//   step; dynamic bodies write their pose to the Transform after it.
// - Contacts are reported in the fixed step, after the physics step; an exit is
//   also reported at once when a touching collider is disabled or destroyed.
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/convex_hull_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/joint.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ragdoll.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
