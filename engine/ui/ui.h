#pragma once
// The interface module: what game code includes to build and drive screens.
//
// Decisions:
//  - Units are canvas pixels of the reference resolution (720x1280 portrait by
//    default, CanvasScaler), y down from the top left like the script's window
//    pixels: anchor (0, 0) is a parent's top left corner. Window pixels appear only
//    where the window meets the interface (pointer positions, the draw list,
//    the safe area, the script driver's centres).
//  - An interface object is a SceneObject with a RectTransform component beside its
//    Transform, under an object with a Canvas. The Transform's local scale and z
//    rotation act about the pivot; its position is ignored.
//  - Ownership: components belong to their objects as everywhere in the scene; a
//    control's events (Button::OnClick, Toggle::OnValueChanged, ...) hold their
//    listeners, dropped when a listening Object dies. Sprites, fonts and the glyph
//    atlas are shared for the whole process; the draw list is the UiSystem's, rebuilt
//    each frame and valid until the next build.
//  - Layout runs whole before each pointer event and each frame's drawing, so
//    whatever the game changes shows at once; rectangles read in between are the
//    last layout's.
//  - Drawing is a pure CPU list (engine/ui/ui_draw_list.h) in window pixels (world
//    canvases: on their planes, with their cameras' view); a back-end
//    (engine/ui/gl_ui_renderer.h) draws it after the 3D scene.
//  - Presses that miss the interface reach 3D colliders through a PhysicsRaycaster
//    on a camera. SpriteRenderer draws sprites in the 3D scene by sorting order.
//  - A missing sprite draws white and a missing font falls back to the default, each
//    with one error naming it.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/physics_raycaster.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
