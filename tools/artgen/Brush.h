#pragma once

#include <algorithm>

#include "Canvas.h"

namespace artgen {

// Small drawing helpers shared by the icon shapes and the figure parts.

constexpr double kPi = 3.14159265358979323846;

inline Colour rgb(int r, int g, int b, int a = 255) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
inline const Colour kWhite{1, 1, 1, 1};

// The dark line drawn round a shape of this colour.
inline Colour lineOf(const Colour& c) { return c.shade(-0.62f); }

// A vertical blend from a lighter top to a darker bottom of one colour.
inline Paint lit(const Colour& c, double top, double bottom, float light = 0.35f, float dark = -0.25f) {
    return Paint::linear(c.shade(light), c.shade(dark), {0, top}, {0, bottom});
}

// A soft white gleam, for the upper left of round things.
inline void gleam(Canvas& cv, double cx, double cy, double rx, double ry, float alpha = 0.55f) {
    cv.fill(Path().ellipse(cx, cy, rx, ry),
            Paint::radial(kWhite.withAlpha(alpha), kWhite.withAlpha(0), {cx, cy}, std::max(rx, ry)));
}

// A soft halo of a colour fading out at radius r.
inline void glow(Canvas& cv, double cx, double cy, double r, const Colour& c, float alpha = 0.6f) {
    cv.fill(Path().circle(cx, cy, r), Paint::radial(c.withAlpha(alpha), c.withAlpha(0), {cx, cy}, r));
}

}  // namespace artgen
