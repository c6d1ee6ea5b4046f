#pragma once
// The render module: what game code includes to put things on screen. No GL type
// shows here; the GL back-end sits behind Renderer (engine/render/gl/, chosen by the
// host), the null one runs headless.
//
// Decisions:
//  - Units: metres and degrees; colours are RGBA 0..1. Screen points are window
//    pixels from the top left, as Input gives them.
//  - Axes: X right, Y up, Z forward, left-handed, as the Transform. Cameras look along
//    +Z; triangles wind counter-clockwise seen from outside.
//  - Ownership: meshes, materials and textures are shared through std::shared_ptr;
//    the components that draw them hold one each. A renderer's colour override
//    changes that renderer only, never the shared material. The GL back-end keeps
//    uploaded copies keyed by id and frees them once the CPU-side object is gone.
//  - Each frame, per camera: drawables outside the view or the camera's layers are
//    culled; opaque draws are grouped by shader, material and mesh to cut state
//    changes; blob shadows go over the opaque world; transparent draws (materials
//    marked so, particles, lines, trails) go last, back to front.
//  - Look: one warm directional key light plus the location's ambient colour, softly
//    wrapped shading, a sky gradient and optional fog (RenderSettings).
//  - A texture or shader that cannot be loaded is reported once, by name, and drawn
//    magenta; the game goes on.
#include "engine/render/blob_shadow.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_asset.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_quad.h"
#include "engine/render/ray.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/render/trail_renderer.h"
