/*
 * Draws named pictures on a canvas from the parameters of a description. Two tables carry the
 * work: one maps a sign's name to a function that builds its path around a centre, the other maps
 * a shape's name to a function that paints a whole picture of w by h. drawShape looks up the
 * shape, and shapes that carry a sign go on to drawSymbol, which looks up the sign, fills and
 * outlines it. Coordinates run from the top left with y down, and later fills cover earlier ones,
 * so the order of drawing matters. Unknown names are reported as faults on the parameters.
 * Portraits pass through a hook that must be set before one is drawn.
 */
#include "Shapes.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "Brush.h"

namespace artgen {

namespace {

// Shared by setPortraitHook and portrait(); while it is null, a portrait ends in a fault instead
// of a call.
PortraitHook g_portrait = nullptr;

// ---- signs ----------------------------------------------------------------------------------------------

using SymbolFn = std::function<Path(double cx, double cy, double s)>;

// Builds the sword around (cx, cy) with lengths as shares of `s`. The pieces overlap so that no
// gap opens between them: with s = 100 the blade ends at cy + 18 while the guard starts at cy +
// 16, and the grip starts at cy + 22, inside the guard that ends at cy + 24. The turn comes last
// and about the same centre, so the sign stays in its place.
Path swordPath(double cx, double cy, double s) {
    Path p;
    // Drawn pointing up, then turned 45 degrees.
    p.polygon({{cx - s * 0.07, cy + s * 0.18}, {cx - s * 0.07, cy - s * 0.36}, {cx, cy - s * 0.48},
               {cx + s * 0.07, cy - s * 0.36}, {cx + s * 0.07, cy + s * 0.18}});
    p.roundRect(cx - s * 0.22, cy + s * 0.16, s * 0.44, s * 0.08, s * 0.03);
    p.rect(cx - s * 0.045, cy + s * 0.22, s * 0.09, s * 0.18);
    p.circle(cx, cy + s * 0.43, s * 0.065);
    return p.rotated(45, cx, cy);
}

// The signs by name, built on the first call and kept for the program's life. A sign's function
// gets its centre and size `s`, and its points stay within about half of `s` from the centre,
// which lets callers place signs by size alone. A new sign should keep to that, or it will stick
// out of badges and icons.
const std::map<std::string, SymbolFn>& symbols() {
    static const std::map<std::string, SymbolFn> table = {
        {"sword", swordPath},
        {"swords",
         [](double cx, double cy, double s) {
             Path a = swordPath(cx, cy, s * 0.95);
             Path p = a;
             // swordPath already turned the first blade by 45 degrees, so 90 degrees back puts the
             // second at -45 and the two cross at right angles. Its contours are appended to the
             // first path because a sign is one path with one outline.
             const Path turned = a.rotated(-90, cx, cy);
             for (const auto& contour : turned.contours())
                 p.polygon(contour);
             return p;
         }},
        {"flame",
         [](double cx, double cy, double s) {
             std::vector<Point> pts;
             // The base is a half circle. With y down, the angles from 0 to pi run from the right
             // end through the bottom (i = 8 gives cy0 + r, or cy + 0.44s) to the left end.
             const double r = s * 0.28, cy0 = cy + s * 0.16;
             for (int i = 0; i <= 16; ++i) {
                 const double t = kPi * i / 16;
                 pts.push_back({cx + r * std::cos(t), cy0 + r * std::sin(t)});
             }
             // Appends a quadratic Bezier curve from `a` to `b`, pulled towards `c`. It starts at
             // i = 1 because `a` is already the last point in the list; at t = 0.5 the weights of
             // a, c and b are 0.25, 0.5 and 0.25, and at t = 1 the point is exactly `b`.
             auto bend = [&pts](Point a, Point c, Point b) {
                 for (int i = 1; i <= 10; ++i) {
                     const double t = i / 10.0, u = 1 - t;
                     pts.push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
                 }
             };
             const Point left{cx - r, cy0}, side{cx - s * 0.24, cy - s * 0.22}, notch{cx - s * 0.08, cy - s * 0.06};
             const Point tip{cx + s * 0.06, cy - s * 0.48}, right{cx + r, cy0};
             // The four bends must follow on from each other: up the left side to the small
             // tongue, down into the notch, up to the tip, then down to `right`, where the half
             // circle began. That closes the outline without a crossing edge.
             bend(left, {cx - s * 0.32, cy - s * 0.04}, side);
             bend(side, {cx - s * 0.12, cy - s * 0.16}, notch);
             bend(notch, {cx - s * 0.1, cy - s * 0.3}, tip);
             bend(tip, {cx + s * 0.34, cy - s * 0.16}, right);
             return Path().polygon(pts);
         }},
        {"ice",
         [](double cx, double cy, double s) {
             Path p;
             // One bar runs through the centre and so makes two opposite arms; three bars at 0, 60
             // and 120 degrees give the six arms of a flake.
             for (int i = 0; i < 3; ++i) {
                 Path arm;
                 arm.stroke({{cx, cy - s * 0.42}, {cx, cy + s * 0.42}}, s * 0.09);
                 arm.stroke({{cx - s * 0.12, cy - s * 0.34}, {cx, cy - s * 0.22}, {cx + s * 0.12, cy - s * 0.34}},
                            s * 0.07);
                 arm.stroke({{cx - s * 0.12, cy + s * 0.34}, {cx, cy + s * 0.22}, {cx + s * 0.12, cy + s * 0.34}},
                            s * 0.07);
                 const Path turned = arm.rotated(60.0 * i, cx, cy);
                 for (const auto& c : turned.contours())
                     p.polygon(c);
             }
             return p;
         }},
        {"star", [](double cx, double cy, double s) { return Path().star(cx, cy + s * 0.03, s * 0.46, s * 0.2, 5); }},
        {"sparkle",
         [](double cx, double cy, double s) {
             Path p;
             p.star(cx - s * 0.08, cy + s * 0.04, s * 0.4, s * 0.09, 4);
             p.star(cx + s * 0.26, cy - s * 0.24, s * 0.17, s * 0.05, 4);
             return p;
         }},
        {"whirl",
         [](double cx, double cy, double s) {
             Path p;
             std::vector<Point> pts;
             // An opening spiral of 61 points: the angle grows to 3.2 pi, or 1.6 turns, while the
             // radius grows from 0.04s to 0.42s. Halfway, at i = 30, it has made 0.8 of a turn at
             // radius 0.23s.
             for (int i = 0; i <= 60; ++i) {
                 const double t = i / 60.0 * 3.2 * kPi;
                 const double r = s * 0.04 + s * 0.38 * i / 60.0;
                 pts.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
             }
             p.stroke(pts, s * 0.1);
             return p;
         }},
        {"bolt",
         [](double cx, double cy, double s) {
             return Path().polygon({{cx + s * 0.08, cy - s * 0.48},
                                    {cx - s * 0.26, cy + s * 0.06},
                                    {cx - s * 0.02, cy + s * 0.06},
                                    {cx - s * 0.12, cy + s * 0.48},
                                    {cx + s * 0.26, cy - s * 0.08},
                                    {cx + s * 0.02, cy - s * 0.08}});
         }},
        {"shield",
         [](double cx, double cy, double s) {
             // Straight sides down to the middle, then curving in to the point.
             auto half = [](double t) { return t < 0.45 ? 1.0 : std::cos((t - 0.45) / 0.55 * kPi / 2); };
             // The middle of the top edge lies at 0.4s above the centre and the corners at 0.36s,
             // which gives the top its slight peak.
             std::vector<Point> pts{{cx, cy - s * 0.4}};
             // Down the right side, from 0.36s above the centre to 0.46s below. `half` gives the
             // share of the full half-width: 1 until t = 0.45, about 0.71 at t = 0.725 and 0 at t
             // = 1, the point.
             for (int i = 0; i <= 20; ++i) {
                 const double t = i / 20.0;
                 pts.push_back({cx + s * 0.36 * half(t), cy - s * 0.36 + s * 0.82 * t});
             }
             // Back up the left side in reverse order, so that the outline goes round once; the
             // same walk out and back is used for the leaf and the eye.
             for (int i = 20; i >= 0; --i) {
                 const double t = i / 20.0;
                 pts.push_back({cx - s * 0.36 * half(t), cy - s * 0.36 + s * 0.82 * t});
             }
             return Path().polygon(pts);
         }},
        {"heart",
         [](double cx, double cy, double s) {
             std::vector<Point> pts;
             // Stops at 59 because i = 60 would repeat the first point.
             for (int i = 0; i < 60; ++i) {
                 const double t = i / 60.0 * 2 * kPi;
                 // The well-known heart curve, which has y up and reaches 16 units to the side and
                 // 17 down. The factor 0.027 brings 16 units to 0.432s, and y is subtracted to
                 // suit a canvas with y down: the lowest point, y = -17 at i = 30, lands 0.439s
                 // below the centre.
                 const double x = 16 * std::pow(std::sin(t), 3);
                 const double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
                 pts.push_back({cx + x * s * 0.027, cy - y * s * 0.027 - s * 0.02});
             }
             return Path().polygon(pts);
         }},
        {"cross",
         [](double cx, double cy, double s) {
             Path p;
             p.roundRect(cx - s * 0.13, cy - s * 0.4, s * 0.26, s * 0.8, s * 0.05);
             p.roundRect(cx - s * 0.4, cy - s * 0.13, s * 0.8, s * 0.26, s * 0.05);
             return p;
         }},
        {"hand",
         [](double cx, double cy, double s) {
             Path p;
             // The palm starts at 0.06s above the centre, and the fingers reach down past that
             // line, so palm and fingers join. Fingers are 0.09s wide at steps of 0.11s, which
             // leaves slits of 0.02s; the outer two start 0.06s lower than the middle two.
             p.roundRect(cx - s * 0.24, cy - s * 0.06, s * 0.44, s * 0.42, s * 0.14);
             for (int i = 0; i < 4; ++i)
                 p.roundRect(cx - s * 0.24 + i * s * 0.11, cy - s * (0.4 - (i == 0 || i == 3 ? 0.06 : 0)),
                             s * 0.09, s * 0.42, s * 0.045);
             p.roundRect(cx + s * 0.1, cy + s * 0.0, s * 0.3, s * 0.1, s * 0.05);
             return p;
         }},
        {"paw",
         [](double cx, double cy, double s) {
             Path p;
             p.ellipse(cx, cy + s * 0.16, s * 0.22, s * 0.18);
             p.ellipse(cx - s * 0.28, cy - s * 0.06, s * 0.09, s * 0.12);
             p.ellipse(cx - s * 0.11, cy - s * 0.26, s * 0.09, s * 0.12);
             p.ellipse(cx + s * 0.11, cy - s * 0.26, s * 0.09, s * 0.12);
             p.ellipse(cx + s * 0.28, cy - s * 0.06, s * 0.09, s * 0.12);
             return p;
         }},
        {"fang",
         [](double cx, double cy, double s) {
             Path p;
             p.polygon({{cx - s * 0.36, cy - s * 0.3}, {cx - s * 0.04, cy - s * 0.3}, {cx - s * 0.2, cy + s * 0.38}});
             p.polygon({{cx + s * 0.04, cy - s * 0.3}, {cx + s * 0.36, cy - s * 0.3}, {cx + s * 0.2, cy + s * 0.38}});
             return p;
         }},
        {"wave",
         [](double cx, double cy, double s) {
             Path p;
             // Three lines at 0.26s above, on and below the centre. Each makes one and a half
             // waves across 0.8s, swinging 0.07s to either side.
             for (int row = 0; row < 3; ++row) {
                 std::vector<Point> pts;
                 for (int i = 0; i <= 24; ++i) {
                     const double t = i / 24.0;
                     pts.push_back({cx - s * 0.4 + s * 0.8 * t,
                                    cy - s * 0.26 + row * s * 0.26 + std::sin(t * 2 * kPi * 1.5) * s * 0.07});
                 }
                 p.stroke(pts, s * 0.09);
             }
             return p;
         }},
        {"leaf",
         [](double cx, double cy, double s) {
             std::vector<Point> pts;
             // The leaf's axis runs from the lower left to the upper right. The sine moves one
             // edge up and, on the way back, the other edge down by up to 0.24s; it is zero at
             // both ends, so the edges meet in points.
             for (int i = 0; i <= 20; ++i) {
                 const double t = i / 20.0;
                 pts.push_back({cx - s * 0.36 + s * 0.72 * t, cy + s * 0.36 - s * 0.72 * t - std::sin(t * kPi) * s * 0.24});
             }
             for (int i = 20; i >= 0; --i) {
                 const double t = i / 20.0;
                 pts.push_back({cx - s * 0.36 + s * 0.72 * t, cy + s * 0.36 - s * 0.72 * t + std::sin(t * kPi) * s * 0.24});
             }
             Path p;
             p.polygon(pts);
             // The stalk starts outside the leaf's lower tip and ends inside the leaf, so the two
             // join.
             p.stroke({{cx - s * 0.44, cy + s * 0.44}, {cx - s * 0.3, cy + s * 0.3}}, s * 0.07);
             return p;
         }},
        {"vine",
         [](double cx, double cy, double s) {
             Path p;
             std::vector<Point> pts;
             for (int i = 0; i <= 30; ++i) {
                 const double t = i / 30.0;
                 pts.push_back({cx - s * 0.4 + s * 0.8 * t, cy + std::sin(t * 2 * kPi) * s * 0.22});
             }
             p.stroke(pts, s * 0.09);
             // The stem makes one full wave, lowest at cx - 0.2s and highest at cx + 0.2s. The
             // leaves sit at those same places on the opposite side, where the wave leaves room.
             p.ellipse(cx - s * 0.2, cy - s * 0.28, s * 0.1, s * 0.06);
             p.ellipse(cx + s * 0.2, cy + s * 0.28, s * 0.1, s * 0.06);
             return p;
         }},
        {"bubble",
         [](double cx, double cy, double s) {
             Path p;
             p.ring(cx - s * 0.1, cy + s * 0.08, s * 0.28, s * 0.08);
             p.ring(cx + s * 0.24, cy - s * 0.24, s * 0.14, s * 0.06);
             p.circle(cx + s * 0.3, cy + s * 0.26, s * 0.07);
             return p;
         }},
        {"cloud",
         [](double cx, double cy, double s) {
             Path p;
             p.circle(cx - s * 0.18, cy + s * 0.06, s * 0.2);
             p.circle(cx + s * 0.06, cy - s * 0.08, s * 0.24);
             p.circle(cx + s * 0.26, cy + s * 0.1, s * 0.17);
             p.roundRect(cx - s * 0.38, cy + s * 0.04, s * 0.8, s * 0.22, s * 0.1);
             return p;
         }},
        {"drop",
         [](double cx, double cy, double s) {
             std::vector<Point> pts{{cx, cy - s * 0.46}};
             // The arc runs from -30 to 210 degrees, through 90 degrees at the bottom. Its ends
             // lie level on the right and left, and the polygon's straight edges join them to the
             // tip above.
             for (int i = 0; i <= 24; ++i) {
                 const double t = (-30 + 240.0 * i / 24) * kPi / 180;
                 pts.push_back({cx + std::cos(t) * s * 0.28, cy + s * 0.12 + std::sin(t) * s * 0.28});
             }
             return Path().polygon(pts);
         }},
        {"note",
         [](double cx, double cy, double s) {
             Path p;
             p.ellipse(cx - s * 0.2, cy + s * 0.28, s * 0.14, s * 0.1);
             p.ellipse(cx + s * 0.22, cy + s * 0.2, s * 0.14, s * 0.1);
             // The stems end at the height of their heads' centres: -0.36 + 0.64 = 0.28 on the
             // left and -0.44 + 0.64 = 0.2 on the right. The beam below uses the stems' top
             // corners, so move them together.
             p.rect(cx - s * 0.08, cy - s * 0.36, s * 0.07, s * 0.64);
             p.rect(cx + s * 0.34, cy - s * 0.44, s * 0.07, s * 0.64);
             p.polygon({{cx - s * 0.08, cy - s * 0.36}, {cx + s * 0.41, cy - s * 0.44}, {cx + s * 0.41, cy - s * 0.3},
                        {cx - s * 0.08, cy - s * 0.22}});
             return p;
         }},
        {"arrow_up",
         [](double cx, double cy, double s) {
             return Path().polygon({{cx, cy - s * 0.44},
                                    {cx + s * 0.36, cy - s * 0.02},
                                    {cx + s * 0.14, cy - s * 0.02},
                                    {cx + s * 0.14, cy + s * 0.42},
                                    {cx - s * 0.14, cy + s * 0.42},
                                    {cx - s * 0.14, cy - s * 0.02},
                                    {cx - s * 0.36, cy - s * 0.02}});
         }},
        {"arrow_down",
         [](double cx, double cy, double s) {
             // The points of "arrow_up" with both offsets negated, so the two signs keep the same
             // size and proportions; change them as a pair.
             return Path().polygon({{cx, cy + s * 0.44},
                                    {cx - s * 0.36, cy + s * 0.02},
                                    {cx - s * 0.14, cy + s * 0.02},
                                    {cx - s * 0.14, cy - s * 0.42},
                                    {cx + s * 0.14, cy - s * 0.42},
                                    {cx + s * 0.14, cy + s * 0.02},
                                    {cx + s * 0.36, cy + s * 0.02}});
         }},
        {"stone",
         [](double cx, double cy, double s) {
             return Path().polygon({{cx - s * 0.38, cy + s * 0.3},
                                    {cx - s * 0.3, cy - s * 0.12},
                                    {cx - s * 0.06, cy - s * 0.34},
                                    {cx + s * 0.26, cy - s * 0.26},
                                    {cx + s * 0.4, cy + s * 0.06},
                                    {cx + s * 0.3, cy + s * 0.32}});
         }},
        {"swirl",
         [](double cx, double cy, double s) {
             Path p;
             // Three arms start a third of a turn apart at radius 0.42s and wind inwards to 0.1s
             // over 1.6 pi, or 288 degrees. They stop short of the centre, which keeps the arms
             // apart there.
             for (int arm = 0; arm < 3; ++arm) {
                 std::vector<Point> pts;
                 for (int i = 0; i <= 20; ++i) {
                     const double t = arm * 2 * kPi / 3 + i / 20.0 * 1.6 * kPi;
                     const double r = s * (0.42 - 0.32 * i / 20.0);
                     pts.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
                 }
                 p.stroke(pts, s * 0.08);
             }
             return p;
         }},
        {"ring",
         [](double cx, double cy, double s) {
             Path p;
             p.ring(cx, cy, s * 0.4, s * 0.09);
             // The ends of the crossed bars lie 0.28s * 1.414 = 0.396s from the centre, so they
             // reach the ring's 0.4s without passing it.
             p.stroke({{cx - s * 0.28, cy - s * 0.28}, {cx + s * 0.28, cy + s * 0.28}}, s * 0.06);
             p.stroke({{cx + s * 0.28, cy - s * 0.28}, {cx - s * 0.28, cy + s * 0.28}}, s * 0.06);
             return p;
         }},
        {"wing",
         [](double cx, double cy, double s) {
             Path p;
             // Four feathers, 0.16s apart and 0.14s high, so a slit of 0.02s shows between them.
             // Each starts 0.06s further right and is 0.14s shorter than the one above: 0.72s,
             // 0.58s, 0.44s and 0.3s.
             for (int i = 0; i < 4; ++i)
                 p.roundRect(cx - s * 0.36 + i * s * 0.06, cy - s * 0.3 + i * s * 0.16, s * (0.72 - i * 0.14), s * 0.14,
                             s * 0.07);
             return p;
         }},
        {"sun",
         [](double cx, double cy, double s) {
             Path p;
             p.circle(cx, cy, s * 0.22);
             // Eight rays at steps of 45 degrees. They begin at 0.3s, outside the disc's 0.22s,
             // which leaves a gap around the disc.
             for (int i = 0; i < 8; ++i) {
                 const double t = i * kPi / 4;
                 p.stroke({{cx + std::cos(t) * s * 0.3, cy + std::sin(t) * s * 0.3},
                           {cx + std::cos(t) * s * 0.44, cy + std::sin(t) * s * 0.44}},
                          s * 0.08);
             }
             return p;
         }},
        {"moon",
         [](double cx, double cy, double s) {
             std::vector<Point> pts;
             // The outer edge: a large arc from 60 to 300 degrees through 180, the left side.
             for (int i = 0; i <= 30; ++i) {
                 const double t = (60 + 240.0 * i / 30) * kPi / 180;
                 pts.push_back({cx + std::cos(t) * s * 0.4, cy + std::sin(t) * s * 0.4});
             }
             // The inner edge goes back from 280 to 80 degrees on a smaller circle moved right and
             // up, so the body is thick on the left and thins out towards the horns. Going
             // backwards keeps the outline a single loop.
             for (int i = 30; i >= 0; --i) {
                 const double t = (80 + 200.0 * i / 30) * kPi / 180;
                 pts.push_back({cx + s * 0.14 + std::cos(t) * s * 0.3, cy - s * 0.04 + std::sin(t) * s * 0.3});
             }
             return Path().polygon(pts);
         }},
        {"fist",
         [](double cx, double cy, double s) {
             Path p;
             p.roundRect(cx - s * 0.3, cy - s * 0.26, s * 0.6, s * 0.5, s * 0.14);
             p.roundRect(cx - s * 0.2, cy + s * 0.16, s * 0.4, s * 0.26, s * 0.06);
             return p;
         }},
        {"pause",
         [](double cx, double cy, double s) {
             Path p;
             p.roundRect(cx - s * 0.28, cy - s * 0.34, s * 0.2, s * 0.68, s * 0.05);
             p.roundRect(cx + s * 0.08, cy - s * 0.34, s * 0.2, s * 0.68, s * 0.05);
             return p;
         }},
        {"eye",
         [](double cx, double cy, double s) {
             std::vector<Point> pts;
             for (int i = 0; i <= 20; ++i) {
                 const double t = i / 20.0;
                 pts.push_back({cx - s * 0.44 + s * 0.88 * t, cy - std::sin(t * kPi) * s * 0.3});
             }
             for (int i = 20; i >= 0; --i) {
                 const double t = i / 20.0;
                 pts.push_back({cx - s * 0.44 + s * 0.88 * t, cy + std::sin(t * kPi) * s * 0.3});
             }
             Path p;
             p.polygon(pts);
             // The `true` contour is cut out of the eye as the inner one in frame() is, and the
             // pupil then stands inside the opening: between 0.08s and 0.15s from the centre the
             // eye is clear.
             p.circle(cx, cy, s * 0.15, true);
             p.circle(cx, cy, s * 0.08);
             return p;
         }},
        {"z",
         [](double cx, double cy, double s) {
             Path p;
             p.stroke({{cx - s * 0.3, cy - s * 0.3}, {cx + s * 0.3, cy - s * 0.3}, {cx - s * 0.3, cy + s * 0.3},
                       {cx + s * 0.3, cy + s * 0.3}},
                      s * 0.13);
             return p;
         }},
        {"exclaim",
         [](double cx, double cy, double s) {
             Path p;
             p.roundRect(cx - s * 0.09, cy - s * 0.42, s * 0.18, s * 0.56, s * 0.08);
             p.circle(cx, cy + s * 0.32, s * 0.1);
             return p;
         }},
        {"info",
         [](double cx, double cy, double s) {
             Path p;
             p.roundRect(cx - s * 0.09, cy - s * 0.12, s * 0.18, s * 0.54, s * 0.06);
             p.circle(cx, cy - s * 0.32, s * 0.11);
             return p;
         }},
    };
    return table;
}

// ---- shapes ---------------------------------------------------------------------------------------------

using ShapeFn = std::function<void(Canvas&, const Params&, double w, double h)>;

void coin(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(242, 193, 78));
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.44;
    cv.outlined(Path().circle(cx, cy, r), lit(c, cy - r, cy + r, 0.3f, -0.2f), lineOf(c), std::min(w, h) * 0.035);
    // The rim groove, the star and the gleam lie on the finished plate, so they must come after
    // it.
    cv.fill(Path().ring(cx, cy, r * 0.78, r * 0.1), c.shade(-0.25f));
    cv.fill(Path().star(cx, cy + r * 0.04, r * 0.46, r * 0.2, 5), c.shade(0.45f));
    gleam(cv, cx - r * 0.35, cy - r * 0.4, r * 0.35, r * 0.22);
}

// The gem's outline as shares of its size: the widest corners at 0.12 above the centre, the flat
// top at 0.36 above and the point at 0.42 below. gemAt repeats these numbers for its facets, so a
// change here must be made there too.
Path gemPath(double cx, double cy, double s) {
    return Path().polygon({{cx - s * 0.44, cy - s * 0.12},
                           {cx - s * 0.24, cy - s * 0.36},
                           {cx + s * 0.24, cy - s * 0.36},
                           {cx + s * 0.44, cy - s * 0.12},
                           {cx, cy + s * 0.42}});
}

// Paints one gem at a place and size, shared by gem(), pouch() and gems(). The light facets go
// over the outlined body from large to small: the crown, the middle wedge down to the point, and a
// white glint.
void gemAt(Canvas& cv, const Colour& c, double cx, double cy, double s) {
    cv.outlined(gemPath(cx, cy, s), lit(c, cy - s * 0.36, cy + s * 0.42), lineOf(c), s * 0.035);
    cv.fill(Path().polygon({{cx - s * 0.44, cy - s * 0.12}, {cx + s * 0.44, cy - s * 0.12}, {cx + s * 0.24, cy - s * 0.36},
                            {cx - s * 0.24, cy - s * 0.36}}),
            c.shade(0.4f));
    cv.fill(Path().polygon({{cx - s * 0.14, cy - s * 0.12}, {cx + s * 0.14, cy - s * 0.12}, {cx, cy + s * 0.42}}),
            c.shade(0.2f));
    cv.fill(Path().polygon({{cx - s * 0.2, cy - s * 0.3}, {cx - s * 0.06, cy - s * 0.3}, {cx - s * 0.14, cy - s * 0.16}}),
            kWhite.withAlpha(0.8f));
}

// The gem is 0.88 of its size wide, so 0.95 of the shorter side covers about 0.84 of it and leaves
// a margin for the outline.
void gem(Canvas& cv, const Params& p, double w, double h) {
    gemAt(cv, p.colour("colour", rgb(79, 195, 247)), w / 2, h / 2, std::min(w, h) * 0.95);
}

void feather(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(217, 221, 230));
    std::vector<Point> pts;
    // The vane follows a slanted line from (0.2w, 0.84h) to (0.82w, 0.14h). The sine pushes one
    // edge out to the upper left and, in the second loop, the other to the lower right. It is zero
    // at both ends, so the edges meet there, and the different factors make the two sides unequal.
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0;
        pts.push_back({w * (0.2 + 0.62 * t) - std::sin(t * kPi) * w * 0.16, h * (0.84 - 0.7 * t) - std::sin(t * kPi) * h * 0.1});
    }
    for (int i = 24; i >= 0; --i) {
        const double t = i / 24.0;
        pts.push_back({w * (0.2 + 0.62 * t) + std::sin(t * kPi) * w * 0.12, h * (0.84 - 0.7 * t) + std::sin(t * kPi) * h * 0.14});
    }
    cv.outlined(Path().polygon(pts), lit(c, h * 0.1, h * 0.9, 0.4f, -0.2f), lineOf(c), w * 0.03);
    // The quill starts at (0.14w, 0.92h), below the vane's end at (0.2w, 0.84h), so its tip shows
    // bare.
    cv.fill(Path().curve({w * 0.14, h * 0.92}, {w * 0.46, h * 0.56}, {w * 0.8, h * 0.16}, w * 0.04), c.shade(-0.4f));
    // Four barbs at shares 0.2, 0.4, 0.6 and 0.8 of the quill; the ends at 0 and 1 are left out
    // because the vane has no width there.
    for (int i = 1; i < 5; ++i) {
        const double t = i / 5.0;
        const double x = w * (0.2 + 0.6 * t), y = h * (0.84 - 0.68 * t);
        cv.fill(Path().stroke({{x, y}, {x - w * 0.1, y - h * 0.02}}, w * 0.02), c.shade(-0.25f));
    }
}

void herb(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(108, 194, 74));
    const Colour g = p.colour("glow", rgb(255, 247, 160));
    // Drawn first so that the light lies behind the stem and the leaves.
    glow(cv, w / 2, h * 0.45, std::min(w, h) * 0.5, g, 0.7f);
    cv.fill(Path().curve({w * 0.5, h * 0.94}, {w * 0.46, h * 0.6}, {w * 0.52, h * 0.2}, w * 0.06), c.shade(-0.35f));
    // One leaf in a row: its centre as shares of the width and height, then its turn in degrees.
    // The first stands upright on the stem's end and the others lean out to the sides in pairs.
    const double leaves[][3] = {{0.5, 0.22, 0}, {0.3, 0.44, -50}, {0.7, 0.5, 50}, {0.34, 0.7, -60}, {0.66, 0.74, 60}};
    for (const auto& l : leaves) {
        const double x = w * l[0], y = h * l[1];
        // Turned about its own centre, so the turn leaves the leaf at the place the table gives.
        Path leaf = Path().ellipse(x, y, w * 0.09, h * 0.17).rotated(l[2], x, y);
        cv.outlined(leaf, lit(c, y - h * 0.17, y + h * 0.17), lineOf(c), w * 0.025);
    }
    cv.fill(Path().circle(w * 0.5, h * 0.16, w * 0.06), g);
}

void key(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(214, 167, 60));
    // The key is laid out flat and turned as one path, so a single outline runs round bow, shaft
    // and teeth. The teeth start at 0.36h, inside the shaft that reaches from 0.3h to 0.39h, to
    // leave no gap.
    Path k;
    k.ring(w * 0.3, h * 0.34, w * 0.2, w * 0.09);
    k.roundRect(w * 0.42, h * 0.3, w * 0.46, h * 0.09, h * 0.03);
    k.rect(w * 0.7, h * 0.36, w * 0.07, h * 0.18);
    k.rect(w * 0.8, h * 0.36, w * 0.07, h * 0.12);
    Path turned = k.rotated(35, w / 2, h / 2);
    cv.outlined(turned, lit(c, h * 0.1, h * 0.9), lineOf(c), w * 0.03);
}

void letter(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(243, 231, 201));
    const Colour seal = p.colour("seal", rgb(192, 57, 43));
    const double x = w * 0.1, y = h * 0.22, ew = w * 0.8, eh = h * 0.56;
    cv.outlined(Path().roundRect(x, y, ew, eh, w * 0.04), lit(c, y, y + eh, 0.2f, -0.15f), lineOf(c), w * 0.03);
    // The flap's fold meets at 0.55 of the envelope's height. The seal below uses the same point
    // and is drawn later, so it covers the corner; with h = 100 that is 22 + 56 * 0.55 = 52.8.
    cv.fill(Path().stroke({{x + w * 0.02, y + h * 0.02}, {w / 2, y + eh * 0.55}, {x + ew - w * 0.02, y + h * 0.02}},
                          w * 0.03),
            lineOf(c));
    cv.outlined(Path().circle(w / 2, y + eh * 0.55, w * 0.1), Paint::solid(seal), lineOf(seal), w * 0.02);
}

void shard(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(154, 163, 173));
    Path s = Path().polygon({{w * 0.36, h * 0.08}, {w * 0.7, h * 0.26}, {w * 0.82, h * 0.6}, {w * 0.56, h * 0.92},
                             {w * 0.22, h * 0.7}, {w * 0.28, h * 0.4}});
    cv.outlined(s, lit(c, h * 0.08, h * 0.92), lineOf(c), w * 0.03);
    // The lit face shares three corners with the shard's outline and adds one point inside it;
    // move those corners together.
    cv.fill(Path().polygon({{w * 0.36, h * 0.08}, {w * 0.7, h * 0.26}, {w * 0.5, h * 0.5}, {w * 0.28, h * 0.4}}),
            c.shade(0.35f));
}

void orb(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(255, 122, 47));
    // The radius is kept small for the glow around it: 0.32 * 1.55 = 0.496 of the shorter side,
    // just within the picture's half.
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.32;
    glow(cv, cx, cy, r * 1.55, c.shade(0.3f), 0.7f);
    // The light's centre is moved up and to the left by 0.2r, the same side as the gleam, so that
    // the ball looks lit from there.
    cv.outlined(Path().circle(cx, cy, r), Paint::radial(c.shade(0.7f), c.shade(-0.2f), {cx - r * 0.2, cy - r * 0.2}, r * 1.2),
                lineOf(c), r * 0.08);
    gleam(cv, cx - r * 0.3, cy - r * 0.35, r * 0.35, r * 0.22, 0.7f);
}

void card(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(224, 102, 47));
    const Colour paper = rgb(250, 243, 224);
    // Goes round from the top left. The torn edge starts at 0.5h and its seven points are 0.07h
    // apart, so the last one comes to 0.5 + 0.42 = 0.92h, the bottom edge. Points with an odd
    // number are drawn in by 0.08w, which makes the teeth; a change to the step or the count moves
    // the end away from the bottom edge.
    std::vector<Point> pts{{w * 0.18, h * 0.08}, {w * 0.82, h * 0.08}, {w * 0.82, h * 0.5}};
    // The torn right edge of a piece.
    for (int i = 0; i <= 6; ++i)
        pts.push_back({w * (0.82 - (i % 2 ? 0.08 : 0.0)), h * (0.5 + 0.07 * i)});
    pts.push_back({w * 0.82, h * 0.92});
    pts.push_back({w * 0.18, h * 0.92});
    cv.outlined(Path().polygon(pts), lit(paper, 0, h, 0.1f, -0.1f), lineOf(c), w * 0.035);
    cv.fill(Path().roundRect(w * 0.26, h * 0.16, w * 0.44, h * 0.68, w * 0.05), lit(c, h * 0.16, h * 0.84));
    const std::string label = p.text("label");
    if (!label.empty())
        cv.text(label, w * 0.48, h * 0.5, h * 0.44, kWhite, lineOf(c), h * 0.05);
}

void sword(Canvas& cv, const Params& p, double w, double h) {
    const Colour blade = p.colour("colour", rgb(207, 216, 220));
    const Colour hilt = p.colour("hilt", rgb(141, 110, 99));
    const double cx = w / 2, cy = h / 2, s = std::min(w, h);
    // The glow is optional and goes first, behind the sword.
    if (p.has("glow"))
        glow(cv, cx, cy, s * 0.5, p.colour("glow", blade), 0.55f);
    // The blade and the hilt are separate paths, unlike in swordPath, because they have colours of
    // their own. Both are turned by the same angle about the same centre, which keeps them in
    // line, and the hilt comes second so that its guard, from 0.12s, covers the blade's end at
    // 0.14s.
    Path b = Path().polygon({{cx - s * 0.07, cy + s * 0.14}, {cx - s * 0.07, cy - s * 0.32}, {cx, cy - s * 0.46},
                             {cx + s * 0.07, cy - s * 0.32}, {cx + s * 0.07, cy + s * 0.14}});
    cv.outlined(b.rotated(45, cx, cy), lit(blade, 0, h, 0.45f, -0.2f), lineOf(blade), s * 0.03);
    Path g;
    g.roundRect(cx - s * 0.22, cy + s * 0.12, s * 0.44, s * 0.09, s * 0.04);
    g.roundRect(cx - s * 0.05, cy + s * 0.2, s * 0.1, s * 0.2, s * 0.03);
    g.circle(cx, cy + s * 0.43, s * 0.06);
    cv.outlined(g.rotated(45, cx, cy), lit(hilt, 0, h), lineOf(hilt), s * 0.03);
}

void bread(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(217, 163, 95));
    cv.outlined(Path().roundRect(w * 0.1, h * 0.3, w * 0.8, h * 0.46, h * 0.2), lit(c, h * 0.3, h * 0.76), lineOf(c),
                w * 0.03);
    // Three slanted cuts, 0.18w apart: they start at 0.3w, 0.48w and 0.66w and end 0.08w further
    // right.
    for (int i = 0; i < 3; ++i)
        cv.fill(Path().stroke({{w * (0.3 + i * 0.18), h * 0.38}, {w * (0.38 + i * 0.18), h * 0.52}}, w * 0.05),
                c.shade(0.4f));
}

void bone(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(245, 230, 200));
    Path b;
    // The shaft ends at 0.22w and 0.78w, inside the knobs centred at 0.2w and 0.8w. All five
    // pieces are one path, so they get a common outline and turn together.
    b.roundRect(w * 0.22, h * 0.42, w * 0.56, h * 0.16, h * 0.06);
    b.circle(w * 0.2, h * 0.4, w * 0.1);
    b.circle(w * 0.2, h * 0.6, w * 0.1);
    b.circle(w * 0.8, h * 0.4, w * 0.1);
    b.circle(w * 0.8, h * 0.6, w * 0.1);
    cv.outlined(b.rotated(-30, w / 2, h / 2), lit(c, h * 0.2, h * 0.8, 0.2f, -0.2f), lineOf(c), w * 0.03);
}

void pouch(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(160, 82, 45));
    Path bag;
    bag.ellipse(w * 0.5, h * 0.62, w * 0.34, h * 0.3);
    bag.polygon({{w * 0.36, h * 0.36}, {w * 0.64, h * 0.36}, {w * 0.58, h * 0.2}, {w * 0.42, h * 0.2}});
    cv.outlined(bag, lit(c, h * 0.2, h * 0.92), lineOf(c), w * 0.03);
    // The cord goes over the place where the neck runs into the round bag.
    cv.fill(Path().roundRect(w * 0.34, h * 0.3, w * 0.32, h * 0.07, h * 0.03), c.shade(-0.45f));
    // Only "gem" selects the gem. Other words give the coin without a fault, and the default
    // colour of the content depends on which of the two is drawn.
    const std::string content = p.text("content", "coin");
    if (content == "gem") {
        gemAt(cv, p.colour("content_colour", rgb(79, 195, 247)), w * 0.5, h * 0.64, w * 0.38);
    } else {
        const Colour gold = p.colour("content_colour", rgb(242, 193, 78));
        cv.outlined(Path().circle(w * 0.5, h * 0.64, w * 0.15), lit(gold, h * 0.5, h * 0.8), lineOf(gold), w * 0.02);
    }
}

void jewel(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(229, 57, 53));
    const double cx = w / 2, cy = h / 2, s = std::min(w, h);
    // A "chip" is a three-cornered splinter with its own glint and ends here; any other cut gives
    // the six-sided stone below.
    if (p.text("cut", "stone") == "chip") {
        Path chip = Path().polygon({{cx - s * 0.3, cy + s * 0.22}, {cx - s * 0.08, cy - s * 0.3}, {cx + s * 0.32, cy + s * 0.16}});
        cv.outlined(chip, lit(c, cy - s * 0.3, cy + s * 0.22), lineOf(c), s * 0.035);
        cv.fill(Path().polygon({{cx - s * 0.1, cy - s * 0.18}, {cx - s * 0.02, cy - s * 0.02}, {cx - s * 0.16, cy + s * 0.04}}),
                kWhite.withAlpha(0.7f));
        return;
    }
    std::vector<Point> hex;
    // The extra 30 degrees put corners at 90 and 270, so the stone stands on a point and its left
    // and right sides are upright.
    for (int i = 0; i < 6; ++i)
        hex.push_back({cx + std::cos((i * 60 + 30) * kPi / 180) * s * 0.4, cy + std::sin((i * 60 + 30) * kPi / 180) * s * 0.4});
    cv.outlined(Path().polygon(hex), lit(c, cy - s * 0.4, cy + s * 0.4), lineOf(c), s * 0.035);
    std::vector<Point> inner;
    // The table of the stone is the same hexagon drawn in to 0.55 of its size about the centre: a
    // corner 40 away from it moves to 22.
    for (const Point& q : hex)
        inner.push_back({cx + (q.x - cx) * 0.55, cy + (q.y - cy) * 0.55});
    cv.fill(Path().polygon(inner), c.shade(0.3f));
    gleam(cv, cx - s * 0.12, cy - s * 0.14, s * 0.14, s * 0.09, 0.8f);
}

void pack(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(141, 110, 99));
    const Colour strap = p.colour("strap", rgb(93, 64, 55));
    // The handle comes first, so the bag, which starts at 0.22h, covers the lower part of the ring
    // centred at 0.24h.
    cv.fill(Path().ring(w * 0.5, h * 0.24, w * 0.16, w * 0.06), strap);
    cv.outlined(Path().roundRect(w * 0.18, h * 0.22, w * 0.64, h * 0.7, w * 0.14), lit(c, h * 0.22, h * 0.92), lineOf(c),
                w * 0.03);
    cv.outlined(Path().roundRect(w * 0.28, h * 0.52, w * 0.44, h * 0.32, w * 0.08), lit(c.shade(0.15f), h * 0.5, h * 0.84),
                lineOf(c), w * 0.025);
    cv.fill(Path().roundRect(w * 0.18, h * 0.38, w * 0.64, h * 0.07, h * 0.02), strap);
    // The buckle reaches from 0.36h to 0.48h, past both edges of the strap at 0.38h and 0.45h, and
    // must be drawn after it.
    cv.fill(Path().roundRect(w * 0.45, h * 0.36, w * 0.1, h * 0.12, h * 0.02), rgb(242, 193, 78));
}

// A round coloured plate with a sign: the buff marks.
void badge(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(120, 144, 156));
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.45;
    cv.outlined(Path().circle(cx, cy, r), lit(c, cy - r, cy + r, 0.3f, -0.3f), lineOf(c), r * 0.1);
    const std::string sign = p.need("symbol");
    // drawSymbol gives false for an unknown name and draws nothing. The fault is noted and the
    // drawing goes on, so the plate and the gleam still appear.
    if (!drawSymbol(cv, sign, cx, cy, r * 1.45, lineOf(c), p.colour("ink", kWhite)))
        p.fault("\"symbol\" names no sign: " + sign);
    // The second, smaller sign is optional and sits at the lower right of the plate. Without
    // "mark" the test stops at its first half, so neither a search nor a fault follows; its dark
    // outline sets it off from the main sign under it.
    if (p.has("mark") && !drawSymbol(cv, p.text("mark"), cx + r * 0.5, cy + r * 0.5, r * 0.8, rgb(30, 30, 30),
                                     p.colour("mark_colour", rgb(255, 235, 59))))
        p.fault("\"mark\" names no sign: " + p.text("mark"));
    gleam(cv, cx - r * 0.35, cy - r * 0.45, r * 0.4, r * 0.22, 0.45f);
}

// A rounded square with a sign and an optional caption: the skill icons.
void skill(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(120, 144, 156));
    const double s = std::min(w, h);
    cv.outlined(Path().roundRect(s * 0.06, s * 0.06, w - s * 0.12, h - s * 0.12, s * 0.18),
                Paint::radial(c.shade(0.35f), c.shade(-0.35f), {w * 0.4, h * 0.3}, s * 0.8), lineOf(c), s * 0.04);
    cv.fill(Path().roundRect(s * 0.12, s * 0.12, w - s * 0.24, h * 0.3, s * 0.12), kWhite.withAlpha(0.16f));
    const std::string sign = p.need("symbol");
    const std::string label = p.text("label");
    // A caption needs room at the bottom, so the sign moves up and shrinks with one. On a 100 by
    // 100 icon it is 70 high around 50 without a caption, and 60 high around 44, from 14 to 74,
    // above a caption placed at 82.
    const double cy = label.empty() ? h * 0.5 : h * 0.44;
    if (!drawSymbol(cv, sign, w * 0.5, cy, s * (label.empty() ? 0.7 : 0.6), lineOf(c), p.colour("ink", kWhite)))
        p.fault("\"symbol\" names no sign: " + sign);
    if (!label.empty())
        cv.text(label, w * 0.5, h * 0.82, s * 0.2, kWhite, lineOf(c), s * 0.035);
}

// A small landscape with a caption: the level icons.
void scene(Canvas& cv, const Params& p, double w, double h) {
    const Colour sky = p.colour("sky", rgb(135, 196, 235));
    const Colour ground = p.colour("ground", rgb(104, 170, 82));
    const Colour frame = p.colour("frame", rgb(92, 64, 51));
    Path box = Path().roundRect(2, 2, w - 4, h - 4, 10);
    // The sky is painted first, then the ground, the feature, the caption and the border, each
    // over the last.
    cv.fill(box, Paint::linear(sky.shade(0.25f), sky, {0, 0}, {0, h * 0.6}));
    Path hills;
    std::vector<Point> pts{{2, h - 2}};
    // The ridge is a piece of a sine wave between the two bottom corners. It starts at the angle
    // 0.4, rises to 0.48h a little after a quarter of the width and sinks to about 0.68h at the
    // right edge.
    for (int i = 0; i <= 30; ++i) {
        const double t = i / 30.0;
        pts.push_back({2 + (w - 4) * t, h * 0.58 - std::sin(t * kPi * 1.3 + 0.4) * h * 0.1});
    }
    pts.push_back({w - 2, h - 2});
    cv.fill(Path().polygon(pts), Paint::linear(ground.shade(0.15f), ground.shade(-0.25f), {0, h * 0.5}, {0, h}));
    // Without the parameter the scene shows a path. An unknown word is a fault but does not stop
    // the drawing: the caption and border follow all the same.
    const std::string feature = p.text("feature", "path");
    if (feature == "path") {
        // The path is 0.08w wide at the ridge and 0.4w at the bottom edge, which makes it seem to
        // lead away.
        cv.fill(Path().polygon({{w * 0.44, h * 0.56}, {w * 0.52, h * 0.56}, {w * 0.7, h - 2}, {w * 0.3, h - 2}}),
                rgb(214, 186, 140));
        cv.fill(Path().circle(w * 0.2, h * 0.5, h * 0.12).circle(w * 0.8, h * 0.46, h * 0.14), ground.shade(-0.35f));
    } else if (feature == "oak") {
        cv.fill(Path().roundRect(w * 0.44, h * 0.3, w * 0.12, h * 0.4, 3), rgb(109, 76, 65));
        cv.fill(Path().circle(w * 0.5, h * 0.28, h * 0.2).circle(w * 0.38, h * 0.36, h * 0.14).circle(w * 0.62, h * 0.36, h * 0.14),
                ground.shade(-0.3f));
        // The dark hollow lies on the trunk, which spans 0.44w to 0.56w, so it has to come after
        // trunk and crown.
        cv.fill(Path().ellipse(w * 0.5, h * 0.56, w * 0.04, h * 0.07), rgb(40, 28, 24));
    } else if (feature == "fire") {
        glow(cv, w * 0.5, h * 0.52, h * 0.4, rgb(255, 160, 60), 0.8f);
        // The result needs no test, since "flame" is a fixed entry of the sign table.
        drawSymbol(cv, "flame", w * 0.5, h * 0.5, h * 0.5, rgb(150, 40, 20), rgb(255, 196, 80));
    } else {
        p.fault("\"feature\" is not path, oak or fire: " + feature);
    }
    const std::string label = p.text("label");
    if (!label.empty())
        cv.text(label, w * 0.5, h * 0.84, h * 0.16, kWhite, rgb(40, 30, 20), h * 0.025);
    Path border = Path().roundRect(2, 2, w - 4, h - 4, 10);
    // The inner rectangle is cut out of the outer one, which leaves a band 4 units wide, from 2 to
    // 6 from the picture's edge. These are fixed units, so the band does not grow with the
    // picture.
    border.roundRect(6, 6, w - 12, h - 12, 7, true);
    cv.fill(border, lit(frame, 0, h, 0.3f, -0.3f));
}

// A wrapped box: the gift package icons.
void gift(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(229, 57, 53));
    const Colour ribbon = p.colour("ribbon", rgb(255, 213, 79));
    cv.outlined(Path().roundRect(w * 0.14, h * 0.4, w * 0.72, h * 0.5, w * 0.05), lit(c, h * 0.4, h * 0.9), lineOf(c),
                w * 0.03);
    // The lid is wider than the box and reaches down to 0.44h, past the box's top at 0.4h, so it
    // must be drawn over it.
    cv.outlined(Path().roundRect(w * 0.1, h * 0.28, w * 0.8, h * 0.16, w * 0.04), lit(c.shade(0.15f), h * 0.28, h * 0.44),
                lineOf(c), w * 0.03);
    // The ribbon runs from the lid's top at 0.28h to the box's bottom at 0.9h and so covers the
    // seam between them.
    cv.fill(Path().rect(w * 0.44, h * 0.28, w * 0.12, h * 0.62), ribbon);
    // The two loops of the bow are mirror images: the same ellipse at equal distances from the
    // middle, turned about its own centre by opposite angles.
    cv.fill(Path().ellipse(w * 0.38, h * 0.22, w * 0.12, h * 0.08).rotated(-25, w * 0.38, h * 0.22), ribbon);
    cv.fill(Path().ellipse(w * 0.62, h * 0.22, w * 0.12, h * 0.08).rotated(25, w * 0.62, h * 0.22), ribbon);
    // The sign is optional; a name that is given but unknown is a fault, while a missing one is
    // not.
    if (p.has("symbol") && !drawSymbol(cv, p.text("symbol"), w * 0.5, h * 0.66, w * 0.3, lineOf(c)))
        p.fault("\"symbol\" names no sign: " + p.text("symbol"));
    const std::string label = p.text("label");
    if (!label.empty())
        cv.text(label, w * 0.5, h * 0.84, h * 0.2, kWhite, rgb(40, 30, 20), h * 0.035);
}

// A heap of diamonds with the amount: the diamond packs of the shop.
void gems(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(79, 195, 247));
    // The number loses its fraction and is held between 1 and 6, the rows in `spots`: 2.9 gives 2,
    // 0 gives 1 and 9 gives 6.
    const int count = std::max(1, std::min(6, static_cast<int>(p.number("count", 3))));
    // One gem in a row: its centre as shares of the width and height, then its size as a share of
    // the width. Rows are in order of use, so a small count takes the first ones, starting with
    // the large gem in the middle.
    const double spots[6][3] = {{0.5, 0.42, 0.5}, {0.3, 0.56, 0.4}, {0.7, 0.56, 0.4},
                                {0.5, 0.62, 0.42}, {0.2, 0.66, 0.32}, {0.8, 0.66, 0.32}};
    // The order of painting, back to front, which differs from the order of use. The outer gems go
    // first and the large one, number 0, last, so it lies on top; with a count of 3 the gems
    // painted are 1, 2 and 0. It must name every row of `spots` once.
    static const int order[6] = {4, 5, 1, 2, 3, 0};
    for (int k = 0; k < 6; ++k) {
        const int i = order[k];
        if (i >= count)
            continue;
        gemAt(cv, c, w * spots[i][0], h * spots[i][1], w * spots[i][2]);
    }
    const std::string label = p.text("label");
    if (!label.empty())
        cv.text(label, w * 0.5, h * 0.86, h * 0.22, kWhite, rgb(20, 60, 100), h * 0.04);
}

// A nine-slice panel: a rounded plate with a border, even all round so any centre slice stretches cleanly.
void panel(Canvas& cv, const Params& p, double w, double h) {
    const Colour fill = p.colour("colour", rgb(60, 72, 96));
    const Colour border = p.colour("border", rgb(214, 190, 140));
    const double radius = p.number("radius", 20), line = p.number("line", 8);
    // The plate is filled whole in the border's colour and the inner plate laid on it, so `line`
    // units of border stay visible. The inner corner radius is smaller by the same amount, 20 - 8
    // = 12 by default, which keeps the border equally wide round the corners; it is held at 1 or
    // more in case the line is thicker than the radius.
    cv.fill(Path().roundRect(0, 0, w, h, radius), Paint::linear(border.shade(0.25f), border.shade(-0.3f), {0, 0}, {0, h}));
    cv.fill(Path().roundRect(line, line, w - 2 * line, h - 2 * line, std::max(1.0, radius - line)),
            Paint::linear(fill.shade(0.12f), fill.shade(-0.12f), {0, line}, {0, h - line}));
}

// A nine-slice button, raised, or pressed in (darker, light from below).
void button(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(67, 160, 71));
    // Any number but 0 means pressed.
    const bool pressed = p.number("pressed", 0) != 0;
    const double radius = p.number("radius", 22), line = p.number("line", 6);
    const Colour edge = lineOf(c);
    // The dark plate shows as the button's edge around the smaller face, built as in panel().
    cv.fill(Path().roundRect(0, 0, w, h, radius), edge);
    const Colour face = pressed ? c.shade(-0.2f) : c;
    // A pressed face is first darkened as a whole, and its gradient then runs from dark at the top
    // to light at the bottom, the reverse of the raised one.
    cv.fill(Path().roundRect(line, line, w - 2 * line, h - 2 * line, std::max(1.0, radius - line)),
            pressed ? Paint::linear(face.shade(-0.1f), face.shade(0.15f), {0, line}, {0, h - line})
                    : Paint::linear(face.shade(0.3f), face.shade(-0.15f), {0, line}, {0, h - line}));
    // The gloss on the upper part belongs to the raised look, so a pressed button goes without it.
    if (!pressed)
        cv.fill(Path().roundRect(line * 1.6, line * 1.4, w - line * 3.2, h * 0.3, std::max(1.0, radius - line * 1.5)),
                kWhite.withAlpha(0.22f));
}

// A rarity frame: a coloured border around a clear centre.
void frame(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(200, 200, 200));
    const double line = p.number("line", 12), radius = p.number("radius", 16);
    Path f = Path().roundRect(0, 0, w, h, radius);
    // The inner rectangle is cut out, so that the gradient colours just the band and what lies
    // under the frame can show through the middle.
    f.roundRect(line, line, w - 2 * line, h - 2 * line, std::max(1.0, radius - line), true);
    cv.fill(f, Paint::linear(c.shade(0.35f), c.shade(-0.3f), {0, 0}, {0, h}));
    // The middle gets a thin tint of the frame's colour, at 0.18 opacity. It uses the same
    // rectangle and radius as the cut-out above, so the two must change together.
    cv.fill(Path().roundRect(line, line, w - 2 * line, h - 2 * line, std::max(1.0, radius - line)), c.withAlpha(0.18f));
}

// A round mark with a sign: hint dots, the tips icon.
void dot(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(229, 57, 53));
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.44;
    // The outline is white instead of the darker line colour used by the other plates, to set the
    // mark off from the picture it lies on.
    cv.outlined(Path().circle(cx, cy, r), lit(c, cy - r, cy + r, 0.35f, -0.25f), kWhite, r * 0.14);
    if (p.has("symbol") && !drawSymbol(cv, p.text("symbol"), cx, cy, r * 1.5, lineOf(c)))
        p.fault("\"symbol\" names no sign: " + p.text("symbol"));
}

void lock(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(255, 202, 40));
    cv.fill(Path().ring(w * 0.5, h * 0.4, w * 0.26, w * 0.1), Paint::solid(rgb(176, 190, 197)));
    // Two straight legs carry the ring's sides down from its centre at 0.4h to 0.52h. The body
    // starts at 0.46h and is drawn later, so it hides their ends and the lower part of the ring.
    cv.fill(Path().rect(w * 0.24, h * 0.4, w * 0.1, h * 0.12).rect(w * 0.66, h * 0.4, w * 0.1, h * 0.12),
            rgb(176, 190, 197));
    cv.outlined(Path().roundRect(w * 0.14, h * 0.46, w * 0.72, h * 0.48, w * 0.1), lit(c, h * 0.46, h * 0.94), lineOf(c),
                w * 0.05);
    // The keyhole is a circle with a slot that starts at the circle's centre, so the two join.
    cv.fill(Path().circle(w * 0.5, h * 0.64, w * 0.08).rect(w * 0.46, h * 0.64, w * 0.08, h * 0.16), lineOf(c));
}

// A ground shadow under figures.
void shadow(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", rgb(0, 0, 0, 150));
    // The colour fades to clear at 0.48 of the longer side, which for a wide picture is where the
    // ellipse ends on the left and right. Both stops have the same colour and differ in alpha
    // alone.
    cv.fill(Path().ellipse(w / 2, h / 2, w * 0.48, h * 0.44),
            Paint::radial(c, c.withAlpha(0), {w / 2, h / 2}, std::max(w, h) * 0.48));
}

// A soft round spot, for particles.
void spot(Canvas& cv, const Params& p, double w, double h) {
    const Colour c = p.colour("colour", kWhite);
    // The colour's own alpha sets the strength of the glow, so a half-clear colour gives a fainter
    // spot.
    glow(cv, w / 2, h / 2, std::min(w, h) * 0.5, c, static_cast<float>(c.a));
}

// Only a sign, for symbols shown on their own.
void sign(Canvas& cv, const Params& p, double w, double h) {
    // One colour serves for the sign, and the outline is derived from it unless "line" gives
    // another.
    const Colour c = p.colour("colour", kWhite);
    const std::string name = p.need("symbol");
    if (!drawSymbol(cv, name, w / 2, h / 2, std::min(w, h) * 0.9, p.colour("line", lineOf(c)), c))
        p.fault("\"symbol\" names no sign: " + name);
}

// A map seen from above, for the HUD's small map: the ground, paths across it (rows and columns as shares of
// the height and width), a pond and a house as rectangles of shares "x,y,w,h" (from the top left), a border.
void minimap(Canvas& cv, const Params& p, double w, double h) {
    const Colour ground = p.colour("colour", rgb(88, 160, 72));
    const Colour path = p.colour("path", rgb(196, 168, 112));
    // The width is given as a share of the shorter side, so rows and columns come out equally wide
    // on an oblong map: 0.05 on a 300 by 200 map gives 10 units for both.
    const double width = p.number("path_width", 0.05) * std::min(w, h);
    cv.fill(Path().rect(0, 0, w, h), Paint::linear(ground.shade(0.1f), ground.shade(-0.1f), {0, 0}, {0, h}));
    // Reads a list of numbers parted by commas. Empty items are dropped, so "0.25,,0.5" gives two
    // numbers, and atof turns an item that does not start with a number into 0 without a fault.
    // Empty text gives an empty list and so no paths.
    auto shares = [&p](const std::string& key) {
        std::vector<double> list;
        std::stringstream items(p.text(key));
        std::string item;
        while (std::getline(items, item, ','))
            if (!item.empty())
                list.push_back(std::atof(item.c_str()));
        return list;
    };
    // A share marks the middle of a path: row 0.5 on a map 200 high with a width of 10 covers 95
    // to 105. Shares of 0 or 1 put half of the path outside the map.
    for (double row : shares("rows"))
        cv.fill(Path().rect(0, row * h - width / 2, w, width), path);
    for (double column : shares("columns"))
        cv.fill(Path().rect(column * w - width / 2, 0, width, h), path);
    // Draws one optional rectangle. A missing key is passed over silently, but a list without
    // exactly four numbers is a fault and draws nothing, which also keeps the indexes below in
    // range. On a 100 by 200 map "0.1,0.2,0.3,0.4" gives a rectangle at (10, 40), 30 wide and 80
    // high.
    auto area = [&](const std::string& key, const Colour& colour) {
        if (!p.has(key))
            return;
        const std::vector<double> r = shares(key);
        if (r.size() != 4) {
            p.fault("\"" + key + "\" is not \"x,y,w,h\": " + p.text(key));
            return;
        }
        cv.outlined(Path().roundRect(r[0] * w, r[1] * h, r[2] * w, r[3] * h, std::min(w, h) * 0.02),
                    Paint::solid(colour), lineOf(colour), std::min(w, h) * 0.01);
    };
    // Drawn after the paths, so the pond and the house cover any path that crosses them, and the
    // house covers the pond.
    area("water", p.colour("water_colour", rgb(64, 120, 200)));
    area("house", p.colour("house_colour", rgb(170, 60, 50)));
    Path border = Path().rect(0, 0, w, h);
    // At least one unit, so the border stays visible on small maps: 0.015 of 40 would be 0.6.
    const double line = std::max(1.0, std::min(w, h) * 0.015);
    border.rect(line, line, w - 2 * line, h - 2 * line, true);
    cv.fill(border, p.colour("border", rgb(40, 40, 40)));
}

// Hands the drawing to the hook and turns its false into a fault. The test for null comes first,
// so a program that set no hook gets the same fault and no call is made.
void portrait(Canvas& cv, const Params& p, double w, double h) {
    if (!g_portrait || !g_portrait(cv, p, w, h))
        p.fault("\"figure\" names no figure: " + p.text("figure"));
}

// The shapes by the name that "shape" takes in a description, built on the first call. A new shape
// function becomes reachable by its entry here, which also puts it into shapeNames.
const std::map<std::string, ShapeFn>& shapes() {
    static const std::map<std::string, ShapeFn> table = {
        {"coin", coin},     {"gem", gem},       {"feather", feather}, {"herb", herb},   {"key", key},
        {"letter", letter}, {"shard", shard},   {"orb", orb},         {"card", card},   {"sword", sword},
        {"bread", bread},   {"bone", bone},     {"pouch", pouch},     {"jewel", jewel}, {"pack", pack},
        {"badge", badge},   {"skill", skill},   {"scene", scene},     {"gift", gift},   {"gems", gems},
        {"panel", panel},   {"button", button}, {"frame", frame},     {"dot", dot},     {"lock", lock},
        {"shadow", shadow}, {"spot", spot},     {"sign", sign},       {"portrait", portrait},
        {"minimap", minimap},
    };
    return table;
}

}  // namespace

// Finds the sign, builds its path at the wanted centre and size, and paints it with an outline of
// a twentieth of the size, so a sign of 100 has a line of 5. The ink darkens slightly from top to
// bottom. For an unknown name it gives false before touching the canvas and reports nothing
// itself; the callers add the fault, since they know which parameter held the name.
bool drawSymbol(Canvas& canvas, const std::string& name, double cx, double cy, double size, const Colour& outline,
                const Colour& ink) {
    auto it = symbols().find(name);
    if (it == symbols().end())
        return false;
    canvas.outlined(it->second(cx, cy, size), Paint::linear(ink, ink.shade(-0.12f), {0, cy - size / 2}, {0, cy + size / 2}),
                    outline, size * 0.05);
    return true;
}

// The names come out sorted, because the table is an ordered map.
std::vector<std::string> symbolNames() {
    std::vector<std::string> names;
    for (const auto& entry : symbols())
        names.push_back(entry.first);
    return names;
}

// Picks the shape by the "shape" parameter and passes it the same canvas, parameters and size. An
// unknown name is a fault and leaves the canvas as it was.
void drawShape(Canvas& canvas, const Params& params, double w, double h) {
    const std::string name = params.need("shape");
    auto it = shapes().find(name);
    if (it == shapes().end()) {
        // An empty name adds no fault at this place; it just ends the drawing.
        if (!name.empty())
            params.fault("\"shape\" is not a known shape: " + name);
        return;
    }
    it->second(canvas, params, w, h);
}

// Sorted by name as in symbolNames, whatever the order of the entries in the table.
std::vector<std::string> shapeNames() {
    std::vector<std::string> names;
    for (const auto& entry : shapes())
        names.push_back(entry.first);
    return names;
}

// Replaces the hook set before; null switches portraits off again, so that they end in a fault.
// Call it before the first "portrait" is drawn.
void setPortraitHook(PortraitHook hook) { g_portrait = hook; }

}  // namespace artgen
