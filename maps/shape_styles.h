// The style names of shapefile attribute columns as the shapefile layer draws them. Names are
// compared without regard to case, blanks, '-' and '_' ("Dash-Dot", "DASH_DOT" and "dash dot"
// are one name). An empty name is the default (solid lines, a solid fill, a square symbol). A
// name this build does not know is drawn as the default; the layer says so once per file and
// column when it loads (shapeStyleCheck).
#pragma once

#include <cstdint>
#include <string>

// Line and border styles: the 16-bit stipple pattern of the line (factor 1); 0xFFFF solid, 0
// not drawn. "Solid"; "Dash"/"Dashed"; "Dot"/"Dotted"; "Dash Dot"; "Dash Dot Dot";
// "Null"/"None"/"No Pen" (no line).
constexpr uint16_t SHAPE_LINE_SOLID = 0xFFFF;
uint16_t shapeLinePattern(const std::string& name, bool* known = nullptr);

// Fill styles: "Solid"/"Solid Fill"; "No Fill"/"None"/"Hollow"; hatches "Horizontal Hatch",
// "Vertical Hatch", "Cross Hatch", "Forward Diagonal Hatch", "Backward Diagonal Hatch",
// "Diagonal Cross Hatch" (the word "Hatch" may be left out).
enum ShapeFill {
  SF_Solid, SF_None, SF_Horizontal, SF_Vertical, SF_Cross, SF_Forward, SF_Backward,
  SF_DiagonalCross
};
int shapeFill(const std::string& name, bool* known = nullptr);
// The 32 x 32 polygon stipple of a hatch (128 bytes, rows from the bottom).
void shapeHatchMask(int fill, uint8_t mask[128]);

// Point symbols: "Square"/"Box"; "Dot"/"Point"; "Circle"; "Triangle"; "Cross"/"Plus"; "X";
// "Diamond".
enum ShapeSymbol {
  SS_Square, SS_Dot, SS_Circle, SS_Triangle, SS_Cross, SS_X, SS_Diamond
};
int shapeSymbol(const std::string& name, bool* known = nullptr);
