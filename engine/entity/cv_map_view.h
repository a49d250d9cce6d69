// The running scenario's map shown in a rectangle of the HMI window (a GdiMap area), and the
// pointer in that rectangle passed on to the special zones' shapes. The runtime sprite of a
// GdiMap area owns one and makes three calls:
//   each frame, after its design sprite was drawn   draw(context, left, bottom, right, top)
//   each pointer event                              pointer(event, x, y)
//   each wheel event                                wheel(delta, x, y)
// Coordinates are those the HMI draws its sprites in: window pixels, y up from the bottom of
// the HMI area. The map area is fitted to the rectangle: its extent, with a tenth more as a
// margin, fits inside the rectangle, centred on it (the pan offsets still apply);
// nothing is drawn outside the rectangle. Press, drag, release and motion reach
// `ShapeRep::onMouseDown`, `onMouseMove` and `onMouseUp` of the shape under the pointer
// (a drag and the release go to the shape pressed), which raise "<shape>:Down", ":Move" and
// ":Up" in the scenario when the zone sends mouse events. The wheel zooms the map about the
// pointer, by 1.1 a notch. The scenario is the one running at each call; nothing is owned.
// Several views (one per area) share the scenario's map area: each fits it to its own
// rectangle again when it draws or takes the pointer; the pan offsets are the map area's.
#pragma once

class Cv_Scenario;
class OpenGlLib;
class TerrainRep;
class ShapeRep;

// The pointer events of a map area, as the HMI gives them to its runtime sprites.
enum MapPointerEvent { MAP_PRESS = 0, MAP_RELEASE = 1, MAP_DRAG = 2, MAP_MOTION = 3 };

class Cv_MapView {
 public:
  // The running scenario's map features fitted to the rectangle. 1 when drawn; 0 without a
  // running scenario, its map area or a context, or for an empty rectangle.
  int draw(OpenGlLib* context, float left, float bottom, float right, float top);
  // 1 when the event reached a shape (whether or not its zone sends mouse events), else 0.
  // A point outside the rectangle last drawn reaches nothing; a release ends the press even
  // there. The shape pressed is looked up again at each drag and at the release, so a shape
  // removed meanwhile is simply forgotten.
  int pointer(int event, float x, float y);
  // Zooms in for a positive delta, out for a negative one, keeping the map point under
  // (x, y) in place. 1 when the view changed.
  int wheel(int delta, float x, float y);

  // The shape under the point of the rectangle last drawn (the zones drawn last first,
  // hidden zones left out), or null.
  ShapeRep* shapeAt(float x, float y);
  // The point of the map area's screen (as the features draw and pick in it) at (x, y).
  void toMapScreen(float x, float y, float* sx, float* sy) const;

 private:
  Cv_Scenario* scenario() const;
  // The map area fitted to the rectangle last drawn (again when another view changed it);
  // 0 without one.
  int fit(Cv_Scenario* s, TerrainRep* area);
  // Whether the shape is still one of the running scenario's zone shapes.
  bool holds(const ShapeRep* shape) const;

  float left_ = 0, bottom_ = 0, right_ = 0, top_ = 0;  // the rectangle last drawn
  float zoom_ = 1.0f;                                   // the wheel's, over the fit
  int drawnDisplayMode_ = 0;                           // the context's: 2 shows hidden zones
  Cv_Scenario* fittedFor_ = nullptr;
  ShapeRep* pressed_ = nullptr;
  Cv_Scenario* pressedIn_ = nullptr;
};
