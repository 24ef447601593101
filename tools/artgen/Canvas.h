#pragma once

#include <array>
#include <string>
#include <vector>

namespace artgen {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;

    Colour withAlpha(float alpha) const { return {r, g, b, a * alpha}; }
    // Towards white (amount > 0) or black (amount < 0), amount in -1..1.
    Colour shade(float amount) const;
    static Colour mix(const Colour& from, const Colour& to, float t);
};

// "#rrggbb" or "#rrggbbaa"; false when the text has another shape.
bool parseColour(const std::string& text, Colour& out);

struct Point {
    double x = 0, y = 0;
};

// Closed outlines, filled with the non-zero rule. Builders keep every outline counter-clockwise on screen
// except holes, so overlapping parts of one path join and holes cut.
class Path {
public:
    Path& polygon(const std::vector<Point>& points, bool hole = false);
    Path& rect(double x, double y, double w, double h, bool hole = false);
    Path& roundRect(double x, double y, double w, double h, double radius, bool hole = false);
    Path& ellipse(double cx, double cy, double rx, double ry, bool hole = false);
    Path& circle(double cx, double cy, double r, bool hole = false) { return ellipse(cx, cy, r, r, hole); }
    // A ring of the given outer radius and width.
    Path& ring(double cx, double cy, double r, double width);
    // n points, alternating the outer and inner radius, the first point straight up turned by `turn` degrees.
    Path& star(double cx, double cy, double outer, double inner, int n, double turn = 0);
    // A thick polyline with round ends and joins.
    Path& stroke(const std::vector<Point>& points, double width);
    // A wedge of a circle between two angles (degrees, 0 to the right, clockwise on screen).
    Path& pie(double cx, double cy, double r, double from, double to);
    // A quadratic curve from a to b bent through control c, as a thick line.
    Path& curve(Point a, Point c, Point b, double width);
    // The same path turned by `degrees` (clockwise on screen) about (cx, cy).
    Path rotated(double degrees, double cx, double cy) const;

    const std::vector<std::vector<Point>>& contours() const { return m_contours; }

private:
    void add(std::vector<Point> points, bool hole);
    std::vector<std::vector<Point>> m_contours;
};

// How a filled area takes its colour: one colour, or a linear or radial blend between two.
struct Paint {
    enum class Kind { Solid, Linear, Radial } kind = Kind::Solid;
    Colour from, to;
    Point a, b;        // linear: the points of `from` and `to`
    double radius = 1;  // radial: `from` at a, `to` at this distance

    static Paint solid(const Colour& c) { return {Kind::Solid, c, c, {}, {}, 1}; }
    static Paint linear(const Colour& from, const Colour& to, Point a, Point b) {
        return {Kind::Linear, from, to, a, b, 1};
    }
    static Paint radial(const Colour& from, const Colour& to, Point centre, double radius) {
        return {Kind::Radial, from, to, centre, {}, radius};
    }
    Colour at(double x, double y) const;
};

// An RGBA picture in straight (not premultiplied) alpha with an affine transform for drawing: paths and
// text are given in the caller's units and land where the transform puts them, so one drawing serves a sprite
// part at its own size and a portrait at another.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // x' = a x + c y + e, y' = b x + d y + f.
    void setTransform(double a, double b, double c, double d, double e, double f);
    void resetTransform() { setTransform(1, 0, 0, 1, 0, 0); }
    void translate(double x, double y);
    void scale(double s);
    // Mirrors what is drawn next left to right about the current x = 0.
    void flipX();
    double unitScale() const;
    using Transform = std::array<double, 6>;
    Transform transform() const { return {m_t[0], m_t[1], m_t[2], m_t[3], m_t[4], m_t[5]}; }
    void setTransform(const Transform& t) { setTransform(t[0], t[1], t[2], t[3], t[4], t[5]); }

    void fill(const Path& path, const Paint& paint);
    void fill(const Path& path, const Colour& colour) { fill(path, Paint::solid(colour)); }
    // The path in `line` colour, grown by `width` on every side, then filled with `paint` on top.
    void outlined(const Path& path, const Paint& paint, const Colour& line, double width);

    // Text centred on (x, y) (the middle of its capital height), with an optional outline around the glyphs.
    void text(const std::string& utf8, double x, double y, double size, const Colour& colour,
              const Colour& outline = {0, 0, 0, 0}, double outlineWidth = 0);
    double textWidth(const std::string& utf8, double size) const;

    // Lays `other` over this picture with its top-left at (x, y) (whole pixels).
    void draw(const Canvas& other, int x, int y);
    // Keeps of this picture only what lies inside `mask` (a picture of the same size): alpha times mask alpha.
    void clipTo(const Canvas& mask);

    const std::vector<float>& pixels() const { return m_rgba; }
    std::vector<unsigned char> rgba8() const;

    // The font every text is drawn with; set once before drawing.
    static bool loadFont(const std::string& file, std::string& error);

private:
    void blendCoverage(const std::vector<float>& coverage, const Paint& paint);
    Point apply(Point p) const;

    int m_width, m_height;
    std::vector<float> m_rgba;
    double m_t[6] = {1, 0, 0, 1, 0, 0};
};

}  // namespace artgen
