#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "Description.h"

namespace artgen {

// Draws the picture a description line asks for. The canvas is scaled so that the shorter side of the picture
// is 100 units; `w` and `h` are the picture's sides in those units. An unknown shape is a fault.
void drawShape(Canvas& canvas, const Params& params, double w, double h);

// The names drawShape knows, for the documentation and the faults.
std::vector<std::string> shapeNames();

// A small white sign (sword, flame, star, ...) centred on (cx, cy) in a box of `size` units, outlined in
// `outline`. False when the name is not a sign.
bool drawSymbol(Canvas& canvas, const std::string& name, double cx, double cy, double size, const Colour& outline,
                const Colour& ink = {1, 1, 1, 1});
std::vector<std::string> symbolNames();

// Figures draw their portraits through this hook, set by the figure module.
using PortraitHook = bool (*)(Canvas& canvas, const Params& params, double w, double h);
void setPortraitHook(PortraitHook hook);

}  // namespace artgen
