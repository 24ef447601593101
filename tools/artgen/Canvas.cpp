/*
 * Rasterises vector shapes and text into a float RGBA picture. Shapes are gathered as closed point
 * loops in the caller's units, whose direction tells solid from hole, and the transform is applied
 * only when they are filled. Filling and text both build a per-pixel coverage map first and pass
 * it to one blending routine, so overlapping parts of a single path or string are blended once.
 * The transform in force at the time of a call decides where things land, so it must be set before
 * drawing. The font is shared by all canvases, and text draws nothing until one has been loaded.
 */
#include "Canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Sample rows per pixel; coverage along a row is exact.
constexpr int kRows = 5;

// Shoelace sum over the edges from each point's predecessor to the point. The square (0,0), (1,0),
// (1,1), (0,1) gives +1, which is clockwise with y growing downwards.
double signedArea(const std::vector<Point>& p) {
    double area = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        area += (p[j].x - p[i].x) * (p[j].y + p[i].y);
    return area / 2;
}

std::vector<Point> circlePoints(double cx, double cy, double rx, double ry) {
    // The point count follows the radius in path units, before any transform: radius 10 gives 25
    // points, and anything below 5.2 gets the minimum of 12. A small circle drawn under a large
    // scale therefore shows its corners.
    const int n = std::max(12, static_cast<int>(std::max(rx, ry) * 2.5));
    std::vector<Point> points;
    points.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double t = 2 * kPi * i / n;
        points.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return points;
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

struct FontFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FontFace() {
        // The face belongs to the library, so it has to go first. The null checks let a
        // half-opened font be dropped when loading fails midway.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};
// Its pixel size is state shared by measuring and drawing: whoever uses the face must set the size
// first and again after calling something that changes it.
std::unique_ptr<FontFace> g_font;

// The code points of a UTF-8 text; a broken sequence reads as '?'.
std::vector<unsigned> decode(const std::string& s) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        // The leading bits give the number of continuation bytes; a stray continuation byte
        // matches none of them and yields -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            out.push_back('?');
            // Only one byte is skipped, so decoding picks up again at the very next byte, and the
            // loop still moves forward on bad input.
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte, and each further byte adds six. For C3
        // A9, 0xC3 & 0x1f is 3, and 3 << 6 joined with 0x29 gives 0xE9.
        unsigned cp = extra == 0 ? c : (c & (0x3f >> extra));
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace

Colour Colour::shade(float amount) const {
    // The target carries this colour's own alpha, so shading never changes opacity. A channel of
    // 0.5 shaded by -0.62 becomes 0.5 * 0.38 = 0.19.
    const Colour target = amount >= 0 ? Colour{1, 1, 1, a} : Colour{0, 0, 0, a};
    return mix(*this, target, std::fabs(amount));
}

// Does not clamp t; values outside 0..1 extrapolate, which is why the gradients clamp before
// calling.
Colour Colour::mix(const Colour& from, const Colour& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

bool parseColour(const std::string& text, Colour& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return false;
    // Alpha starts at 255, so the short form is opaque. "#ff8000" reads as 255, 128, 0, 255.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        char* end = nullptr;
        const std::string part = text.substr(1 + i * 2, 2);
        v[i] = static_cast<unsigned>(std::strtoul(part.c_str(), &end, 16));
        // Parsing that stops before the end of the pair means a character that is not hexadecimal.
        // `out` is still untouched here, so callers keep their old value on failure.
        if (*end)
            return false;
    }
    out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
}

// Every builder goes through here to get its direction fixed, so callers may list points either
// way round. Loops of fewer than three points enclose nothing and are dropped, which also lets
// later code take the first and last point without checking.
void Path::add(std::vector<Point> points, bool hole) {
    if (points.size() < 3)
        return;
    // Screen y grows downwards, so a positive area here is clockwise on screen.
    const bool clockwise = signedArea(points) > 0;
    // Solids end up counter-clockwise and holes clockwise, so their windings have opposite signs
    // and cancel when filled. One hole takes off one level of winding only.
    if (clockwise != hole)
        std::reverse(points.begin(), points.end());
    m_contours.push_back(std::move(points));
}

Path& Path::polygon(const std::vector<Point>& points, bool hole) {
    add(points, hole);
    return *this;
}

Path& Path::rect(double x, double y, double w, double h, bool hole) {
    add({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, hole);
    return *this;
}

Path& Path::roundRect(double x, double y, double w, double h, double r, bool hole) {
    // Limiting the radius to half the shorter side keeps neighbouring corner arcs from crossing; a
    // 20 by 10 box can have at most radius 5.
    r = std::min({r, w / 2, h / 2});
    if (r <= 0)
        return rect(x, y, w, h, hole);
    std::vector<Point> points;
    const int n = std::max(4, static_cast<int>(r * 1.5));
    // Corner centres run from top right clockwise, matching the arcs that start at -90 degrees and
    // advance 90 per corner. The straight sides need no points of their own, since they join the
    // end of one arc to the start of the next.
    const Point corners[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= n; ++i) {
            const double t = (-90 + 90 * c + 90.0 * i / n) * kPi / 180;
            points.push_back({corners[c].x + r * std::cos(t), corners[c].y + r * std::sin(t)});
        }
    }
    add(points, hole);
    return *this;
}

Path& Path::ellipse(double cx, double cy, double rx, double ry, bool hole) {
    add(circlePoints(cx, cy, rx, ry), hole);
    return *this;
}

Path& Path::ring(double cx, double cy, double r, double width) {
    ellipse(cx, cy, r, r);
    // A width of r or more shrinks the hole to a single point, which cuts nothing and leaves a
    // full disc.
    return ellipse(cx, cy, std::max(0.0, r - width), std::max(0.0, r - width), true);
}

Path& Path::star(double cx, double cy, double outer, double inner, int n, double turn) {
    std::vector<Point> points;
    for (int i = 0; i < n * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        // Taking off 90 degrees puts the first point at the top. With n = 5 the steps are 36
        // degrees, alternating tip and notch.
        const double t = (turn - 90 + 180.0 * i / n) * kPi / 180;
        points.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    add(points, false);
    return *this;
}

Path& Path::stroke(const std::vector<Point>& points, double width) {
    const double h = width / 2;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Point a = points[i], b = points[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // A repeated point has no direction and would divide by zero. It still gets its disc
        // below, so a stroke of one point draws a round dot.
        if (len <= 0)
            continue;
        const double nx = -dy / len * h, ny = dx / len * h;
        add({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, false);
    }
    // Discs at the points make the round joins and ends. Their direction agrees with that of the
    // segment boxes, so the overlaps merge under the non-zero rule.
    for (const Point& p : points)
        add(circlePoints(p.x, p.y, h, h), false);
    return *this;
}

Path& Path::pie(double cx, double cy, double r, double from, double to) {
    std::vector<Point> points{{cx, cy}};
    // About one step per 6 degrees, so a quarter wedge has 15. The sweep may run backwards,
    // because the loop's direction is put right afterwards.
    const int n = std::max(6, static_cast<int>(std::fabs(to - from) / 6));
    for (int i = 0; i <= n; ++i) {
        const double t = (from + (to - from) * i / n) * kPi / 180;
        points.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    add(points, false);
    return *this;
}

Path& Path::curve(Point a, Point c, Point b, double width) {
    std::vector<Point> points;
    const int n = 16;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n, u = 1 - t;
        // Quadratic Bezier weights: halfway along, the point is a quarter of a, half of c and a
        // quarter of b, so the line bends towards c without reaching it in general.
        points.push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
    }
    return stroke(points, width);
}

Path Path::rotated(double degrees, double cx, double cy) const {
    const double t = degrees * kPi / 180, c = std::cos(t), s = std::sin(t);
    Path out;
    for (const auto& contour : m_contours) {
        std::vector<Point> points;
        for (const Point& p : contour) {
            const double x = p.x - cx, y = p.y - cy;
            points.push_back({cx + x * c - y * s, cy + x * s + y * c});
        }
        // Stored directly rather than through add(): turning keeps each loop's direction, so holes
        // stay holes, while add() would need to be told which loops they are.
        out.m_contours.push_back(std::move(points));
    }
    return out;
}

// The position must be in the same space as a, b and radius; fill() converts those to pixels
// before this is called.
Colour Paint::at(double x, double y) const {
    switch (kind) {
    case Kind::Solid:
        return from;
    case Kind::Linear: {
        const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        // Projects the position onto the line from a to b. With a = (0,0) and b = (0,10), y = 2.5
        // gives a quarter of the way. Positions beyond either end take the end colour, and
        // coincident points give `from` everywhere.
        const double t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
        return Colour::mix(from, to, clamp01(static_cast<float>(t)));
    }
    case Kind::Radial: {
        const double t = radius > 0 ? std::hypot(x - a.x, y - a.y) / radius : 0;
        return Colour::mix(from, to, clamp01(static_cast<float>(t)));
    }
    }
    return from;
}

Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_rgba(static_cast<size_t>(width) * height * 4, 0.f) {}

void Canvas::setTransform(double a, double b, double c, double d, double e, double f) {
    m_t[0] = a, m_t[1] = b, m_t[2] = c, m_t[3] = d, m_t[4] = e, m_t[5] = f;
}

// The offset is in current units, so it passes through the scale and turn already set: after
// scale(2), translate(3, 0) moves by 6 pixels.
void Canvas::translate(double x, double y) {
    m_t[4] += m_t[0] * x + m_t[2] * y;
    m_t[5] += m_t[1] * x + m_t[3] * y;
}

// Leaves the offset alone, so scaling happens about the current origin. The order of scale and
// translate matters for this reason.
void Canvas::scale(double s) {
    for (int i = 0; i < 4; ++i)
        m_t[i] *= s;
}

void Canvas::flipX() {
    m_t[0] = -m_t[0];
    m_t[1] = -m_t[1];
}

// Pixels per unit of length, as the square root of the area factor. Mirroring does not affect it,
// and uneven scales of 2 and 8 give their geometric mean, 4.
double Canvas::unitScale() const { return std::sqrt(std::fabs(m_t[0] * m_t[3] - m_t[1] * m_t[2])); }

Point Canvas::apply(Point p) const {
    return {m_t[0] * p.x + m_t[2] * p.y + m_t[4], m_t[1] * p.x + m_t[3] * p.y + m_t[5]};
}

void Canvas::fill(const Path& path, const Paint& paint) {
    struct Edge {
        Point a, b;
        int dir;
    };
    std::vector<Edge> edges;
    for (const auto& contour : path.contours()) {
        for (size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
            Point a = apply(contour[j]), b = apply(contour[i]);
            // A level edge never crosses a sample row in a usable way and would divide by zero
            // below. The others are stored top to bottom, with dir remembering the original
            // direction.
            if (a.y == b.y)
                continue;
            int dir = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            edges.push_back({a, b, dir});
        }
    }
    std::vector<float> coverage(static_cast<size_t>(m_width) * m_height, 0.f);
    std::vector<std::pair<double, int>> crossings;
    for (int py = 0; py < m_height; ++py) {
        for (int row = 0; row < kRows; ++row) {
            // Rows are sampled at the middle of each fifth of a pixel: 0.1, 0.3, 0.5, 0.7 and 0.9.
            const double y = py + (row + 0.5) / kRows;
            crossings.clear();
            for (const Edge& e : edges) {
                // The top end counts and the bottom end does not, so a corner shared by two
                // stacked edges is crossed exactly once and the winding stays balanced.
                if (y < e.a.y || y >= e.b.y)
                    continue;
                crossings.push_back({e.a.x + (y - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y), e.dir});
            }
            if (crossings.empty())
                continue;
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].second;
                if (winding == 0)
                    continue;
                const double x0 = std::max(0.0, crossings[i].first);
                const double x1 = std::min<double>(m_width, crossings[i + 1].first);
                if (x1 <= x0)
                    continue;
                float* line = &coverage[static_cast<size_t>(py) * m_width];
                // The span touches pixels p0 to p1. From 2.25 to 4.5 that is 2 to 4, which gain
                // 0.75, 1 and 0.5 of a row's fifth.
                const int p0 = static_cast<int>(x0), p1 = static_cast<int>(std::ceil(x1)) - 1;
                for (int px = p0; px <= p1 && px < m_width; ++px) {
                    const double left = std::max<double>(px, x0), right = std::min<double>(px + 1, x1);
                    if (right > left)
                        line[px] += static_cast<float>((right - left) / kRows);
                }
            }
        }
    }
    // The paint is given in the caller's units but sampled per pixel, so its points and radius go
    // through the transform on a copy. A radial blend stays circular even under uneven scaling.
    Paint pixelPaint = paint;
    pixelPaint.a = apply(paint.a);
    pixelPaint.b = apply(paint.b);
    pixelPaint.radius = paint.radius * unitScale();
    blendCoverage(coverage, pixelPaint);
}

void Canvas::blendCoverage(const std::vector<float>& coverage, const Paint& paint) {
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // Sums of row shares can pass 1 slightly through rounding.
            const float cov = std::min(1.f, coverage[static_cast<size_t>(y) * m_width + x]);
            if (cov <= 0)
                continue;
            const Colour c = paint.at(x + 0.5, y + 0.5);
            const float sa = clamp01(c.a) * cov;
            if (sa <= 0)
                continue;
            // Source-over for straight alpha: colours are weighted by their alphas and divided by
            // the result, which is above zero because sa is. On an empty pixel the paint's colour
            // is stored unchanged; half-opaque white over opaque black gives 0.5.
            float* d = &m_rgba[(static_cast<size_t>(y) * m_width + x) * 4];
            const float da = d[3];
            const float oa = sa + da * (1 - sa);
            d[0] = (c.r * sa + d[0] * da * (1 - sa)) / oa;
            d[1] = (c.g * sa + d[1] * da * (1 - sa)) / oa;
            d[2] = (c.b * sa + d[2] * da * (1 - sa)) / oa;
            d[3] = oa;
        }
    }
}

void Canvas::outlined(const Path& path, const Paint& paint, const Colour& line, double width) {
    Path grown;
    for (const auto& contour : path.contours()) {
        std::vector<Point> loop = contour;
        // A stroke is open-ended, so the first point is repeated to close the loop.
        loop.push_back(contour.front());
        // Half of a stroke falls on each side of the outline, hence the doubled width. The inner
        // half is covered by the final fill, and shows through if that paint is translucent.
        grown.stroke(loop, width * 2);
        grown.polygon(contour);
    }
    fill(grown, line);
    fill(path, paint);
}

bool Canvas::loadFont(const std::string& file, std::string& error) {
    auto font = std::make_unique<FontFace>();
    if (FT_Init_FreeType(&font->library) != 0) {
        error = "FreeType does not start";
        return false;
    }
    if (FT_New_Face(font->library, file.c_str(), 0, &font->face) != 0) {
        error = "cannot read the font " + file;
        return false;
    }
    // Takes over only after both steps succeed, so a failed load leaves the earlier font in use.
    g_font = std::move(font);
    return true;
}

double Canvas::textWidth(const std::string& utf8, double size) const {
    if (!g_font)
        return 0;
    // Measures at the size in pixels under the current transform and converts back to caller units
    // at the end. This changes the shared face's size.
    FT_Set_Pixel_Sizes(g_font->face, 0, static_cast<FT_UInt>(std::lround(size * unitScale())));
    double width = 0;
    for (unsigned cp : decode(utf8)) {
        if (FT_Load_Char(g_font->face, cp, FT_LOAD_DEFAULT) == 0)
            width += g_font->face->glyph->advance.x / 64.0;
    }
    return width / unitScale();
}

// Only the centre point and the unit scale come from the transform, so glyphs stay upright and
// readable even when the canvas is turned or mirrored.
void Canvas::text(const std::string& utf8, double x, double y, double size, const Colour& colour,
                  const Colour& outline, double outlineWidth) {
    if (!g_font || utf8.empty())
        return;
    const double pixelSize = std::max(4.0, size * unitScale());
    FT_Face face = g_font->face;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(pixelSize)));
    const Point centre = apply({x, y});
    const double width = textWidth(utf8, size) * unitScale();
    // textWidth() has just set its own size, without the minimum of 4 pixels, so the drawing size
    // must be restored before glyphs are rendered.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(pixelSize)));
    // Capital height of this face is about 0.73 em.
    const double baseline = centre.y + pixelSize * 0.73 / 2;
    std::vector<float> mask(static_cast<size_t>(m_width) * m_height, 0.f);
    double pen = centre.x - width / 2;
    for (unsigned cp : decode(utf8)) {
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot g = face->glyph;
        const int left = static_cast<int>(std::lround(pen)) + g->bitmap_left;
        // bitmap_top is the height of the glyph's first row above the baseline, so it is
        // subtracted.
        const int top = static_cast<int>(std::lround(baseline)) - g->bitmap_top;
        for (unsigned row = 0; row < g->bitmap.rows; ++row) {
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const int px = left + static_cast<int>(col), py = top + static_cast<int>(row);
                if (px < 0 || py < 0 || px >= m_width || py >= m_height)
                    continue;
                const float v = g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.f;
                float& m = mask[static_cast<size_t>(py) * m_width + px];
                // Taking the larger value keeps neighbouring glyphs that touch from adding up to a
                // darker seam.
                m = std::max(m, v);
            }
        }
        pen += g->advance.x / 64.0;
    }
    const double ow = outlineWidth * unitScale();
    if (ow > 0 && outline.a > 0) {
        // The outline is the glyph mask grown by a disc of the outline's width.
        const int r = static_cast<int>(std::ceil(ow));
        std::vector<float> grown(mask.size(), 0.f);
        for (int py = 0; py < m_height; ++py) {
            for (int px = 0; px < m_width; ++px) {
                float best = 0;
                for (int dy = -r; dy <= r; ++dy) {
                    for (int dx = -r; dx <= r; ++dx) {
                        const int sx = px + dx, sy = py + dy;
                        if (sx < 0 || sy < 0 || sx >= m_width || sy >= m_height)
                            continue;
                        // Full strength up to half a pixel inside the width, fading to nothing
                        // half a pixel outside. With a width of 2, distance 1 gives 1, distance 2
                        // gives 0.5 and distance 3 gives 0. The work per pixel grows with the
                        // square of r.
                        const double falloff = std::clamp(ow + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
                        best = std::max(best, static_cast<float>(mask[static_cast<size_t>(sy) * m_width + sx] *
                                                                 falloff));
                    }
                }
                grown[static_cast<size_t>(py) * m_width + px] = best;
            }
        }
        blendCoverage(grown, Paint::solid(outline));
    }
    // The glyphs go on after the outline, which also covers the area beneath them.
    blendCoverage(mask, Paint::solid(colour));
}

// Ignores the transforms of both pictures and clips whatever falls outside this one.
void Canvas::draw(const Canvas& other, int x, int y) {
    for (int sy = 0; sy < other.m_height; ++sy) {
        for (int sx = 0; sx < other.m_width; ++sx) {
            const int dx = x + sx, dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= m_width || dy >= m_height)
                continue;
            const float* s = &other.m_rgba[(static_cast<size_t>(sy) * other.m_width + sx) * 4];
            // Skipping empty source pixels also keeps oa above zero for the division.
            if (s[3] <= 0)
                continue;
            float* d = &m_rgba[(static_cast<size_t>(dy) * m_width + dx) * 4];
            const float sa = s[3], da = d[3], oa = sa + da * (1 - sa);
            for (int k = 0; k < 3; ++k)
                d[k] = (s[k] * sa + d[k] * da * (1 - sa)) / oa;
            d[3] = oa;
        }
    }
}

void Canvas::clipTo(const Canvas& mask) {
    // A mask of another size leaves the picture as it was, with no error.
    if (mask.m_width != m_width || mask.m_height != m_height)
        return;
    // Steps through the alpha values only; with straight alpha the colours need no change.
    for (size_t i = 3; i < m_rgba.size(); i += 4)
        m_rgba[i] *= mask.m_rgba[i];
}

std::vector<unsigned char> Canvas::rgba8() const {
    std::vector<unsigned char> out(m_rgba.size());
    for (size_t i = 0; i < m_rgba.size(); i += 4) {
        const float a = clamp01(m_rgba[i + 3]);
        // Fully transparent pixels are written as zeros, so leftover colour does not reach the
        // output.
        for (int k = 0; k < 3; ++k)
            out[i + k] = a > 0 ? static_cast<unsigned char>(std::lround(clamp01(m_rgba[i + k]) * 255)) : 0;
        out[i + 3] = static_cast<unsigned char>(std::lround(a * 255));
    }
    return out;
}

}  // namespace artgen
