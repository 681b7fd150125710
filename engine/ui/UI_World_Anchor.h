// A widget that stands at a point of the scene instead of a place on the
// screen: a station's label over its station, a speech balloon over the cat
// that speaks, a damage number where the blow fell. Put on the widget's
// object, it hands the layout a point of the world (or of an object to
// follow); each time the layout is computed it projects that point through
// the main camera and stands the widget's pivot there, moved by the screen
// offset. Only the place comes from the scene: the layout file still says the
// widget's size, pivot, text size, panel and colours.
//
// The widget is not drawn while its point is behind the camera, farther than
// its distance, or while the object it follows is gone or inactive. Widgets
// in the scene are drawn under every interface, farthest first, so a window
// covers them as it covers the scene and a near label covers a far one; the
// layout check lets them lie over the play view, over each other and past the
// screen's edges, as the things they stand on do.
#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object_Ref.h"

namespace wh {

class Camera;

class UI_World_Anchor : public Component {
 public:
  // The object it stands over; empty: World_Point alone places it.
  Object_Ref Follow;
  // [Units: m] The point, in world axes: with Follow, from Follow's position.
  Vec3 World_Point;
  // [Units: reference pixels] Moves the widget's pivot from the projected
  // point, y down; scaled with the screen as the layout's sizes are.
  Vec2 Screen_Offset;
  // [Units: m] [Limit: >= 0] Beyond this distance from the camera it is not
  // drawn; 0: as far as the camera sees.
  float Max_Distance = 0;
  // Stands at this share of the screen (0..1 of its width and height, from
  // the top left) instead of at a point of the scene, whatever the camera.
  std::optional<Vec2> Screen_Share;
  // Moved up or down into the screen when it reaches past the top or the
  // bottom, so the label of a tall thing seen from close stays readable; it
  // still goes past the sides with its point.
  bool Keep_In_Height = false;
  // Not drawn where it would lie over a nearer widget in the scene that gives
  // way too, so the labels of a far row of stalls do not pile up.
  bool Give_Way = false;
  // The parts of the interface it keeps out from under (the heads-up
  // display's panels at the screen's edges): each widget under one of these
  // objects that is drawn with a panel, as a picture or as a button. Where it
  // would lie under one it stands just below it instead, and where no room
  // is left below it is not drawn.
  std::vector<Object_Ref> Keep_Clear_Of;

  // The world point it stands at now, or nothing when it follows an object
  // that is gone or inactive.
  std::optional<Vec3> Point() const;
};

// Where an anchored widget stands on a screen of this size.
struct UI_Anchor_Point {
  bool Shown = false;
  Vec2 Screen;       // [Units: pixels] from the top left
  float Depth = 0;   // [Units: m] in front of the camera; 0 for a share of the screen
  float Distance = 0;  // [Units: m] from the camera
};

// Projects the anchor's point through the camera onto a screen of this size
// (the camera's own pixel size is scaled to it). Hidden without a camera, when
// the point is nearer than the near clip (behind the camera included) or past
// the far clip or the anchor's distance, and when it follows nothing alive.
UI_Anchor_Point Project_Anchor(const UI_World_Anchor& anchor, const Camera* camera, float width, float height);

}  // namespace wh
