/*
 * Turns a description line into a jointed cut-out figure, then draws or exports it. buildFigure
 * picks a builder that lists the parts, adds movements that key the bones, scales the result and
 * measures it; the caller may then keep the figure by name, which is where portraits and the title
 * picture look it up. Figure coordinates have y pointing up from a ground origin, while each
 * part's picture has y pointing down from its top left corner. The order of the parts list is the
 * drawing order, back to front, in drawFigure and in both export formats. Exporting packs the part
 * pictures into one sheet and writes matching texts.
 */
#include "Figure.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Brush.h"
#include "Shapes.h"

namespace artgen {

namespace {

using Json = nlohmann::ordered_json;

// Movement lengths are counted in frames at this rate, so a movement of 30 frames lasts one
// second. The armature export writes the rate beside its frame numbers, while the skeleton export
// divides by it to get seconds.
constexpr int kFrameRate = 30;
constexpr int kPad = 2;  // clear pixels round every part picture, so soft edges are never cut

// The store lives inside the function, so it is built on first use and does not depend on the
// order in which static objects of other sources are set up.
std::map<std::string, Figure>& figures() {
    static std::map<std::string, Figure> all;
    return all;
}

// Keeps three decimals in the exported texts: 1.0471975 becomes 1.047.
double round3(double v) { return std::round(v * 1000) / 1000; }

// ---- the parts of each kind of figure -------------------------------------------------------------------

struct Look {
    // The builders' drawing lambdas hold their own copy of these colours, because they run long
    // after the builder and its Params are gone.
    Colour skin, hair, cloth, cloth2, accent, eyes, fur, belly, wing, glowColour;
};

// Several defaults derive from colours read just before them, so the order of these lines matters:
// cloth2 follows cloth, and belly, wing and glow follow fur. Setting only "fur" therefore
// recolours the belly as well. "fur" itself falls back to "colour", and only then to the fixed
// orange.
Look lookOf(const Params& p) {
    Look l;
    l.skin = p.colour("skin", rgb(241, 201, 165));
    l.hair = p.colour("hair", rgb(107, 62, 38));
    l.cloth = p.colour("cloth", rgb(61, 111, 182));
    l.cloth2 = p.colour("cloth2", l.cloth.shade(-0.35f));
    l.accent = p.colour("accent", rgb(232, 193, 90));
    l.eyes = p.colour("eyes", rgb(40, 30, 30));
    l.fur = p.colour("fur", p.colour("colour", rgb(224, 102, 47)));
    l.belly = p.colour("belly", l.fur.shade(0.55f));
    l.wing = p.colour("wing", l.fur.shade(0.3f));
    l.glowColour = p.colour("glow", l.fur.shade(0.5f));
    return l;
}

// Two eyes looking to the left, with a gleam each.
void eyes(Canvas& c, double x1, double x2, double y, double r, const Colour& ink) {
    c.fill(Path().ellipse(x1, y, r * 0.8, r).ellipse(x2, y, r * 0.8, r), ink);
    // Both gleams sit up and to the left of the eye's centre; up is minus y, since pictures count
    // downwards. With r = 3.2 a gleam has a radius of about 1, moved 0.8 left and 1.12 up.
    c.fill(Path().circle(x1 - r * 0.25, y - r * 0.35, r * 0.32).circle(x2 - r * 0.25, y - r * 0.35, r * 0.32), kWhite);
}

void blush(Canvas& c, double x, double y, double r) { c.fill(Path().ellipse(x, y, r, r * 0.6), rgb(255, 120, 120, 90)); }

// Builds a standing figure that faces left, so minus x is forwards. "hair_style", "hat" and
// "weapon" are compared with known words only; a word that matches none leaves the matching piece
// out without recording a fault.
void humanoid(const Params& p, Figure& f) {
    const Look l = lookOf(p);
    const std::string hairStyle = p.text("hair_style", "short");
    const std::string hat = p.text("hat", "none");
    const bool beard = p.number("beard", 0) != 0;
    const std::string weapon = p.text("weapon", "none");
    const double legH = 30;

    // Returns a drawing function for one leg. The back leg uses another shade of the same cloth,
    // so the two can be told apart when they cross in a stride.
    auto leg = [l](bool front) {
        return [l, front](Canvas& c) {
            const Colour cloth = front ? l.cloth2 : l.cloth2.shade(-0.2f);
            c.outlined(Path().roundRect(2, 0, 10, 26, 4), lit(cloth, 0, 26), lineOf(cloth), 1.2);
            const Colour shoe = rgb(93, 64, 55).shade(front ? 0 : -0.2f);
            c.outlined(Path().roundRect(-0.5, 23, 14, 8, 4), lit(shoe, 23, 31), lineOf(shoe), 1.2);
        };
    };
    // The hand is the circle round (6, 25) of the arm picture. The weapons are hung to meet it, so
    // moving the hand means moving their places too.
    auto arm = [l](bool front) {
        return [l, front](Canvas& c) {
            const Colour cloth = front ? l.cloth : l.cloth.shade(-0.2f);
            c.outlined(Path().roundRect(1, 0, 10, 22, 5), lit(cloth, 0, 22), lineOf(cloth), 1.2);
            c.outlined(Path().circle(6, 25, 4.5), lit(l.skin, 20, 30), lineOf(l.skin), 1.2);
        };
    };
    // A row reads: name, parent, role, picture size, pivot inside the picture, place of the pivot
    // relative to the parent's pivot, and the drawing. This shoulder is at (15, 30) from the body,
    // whose pivot is 28 above the ground, so it ends up 58 high. It comes first to be drawn behind
    // the rest; a part may precede its parent, because parents are found by name.
    f.parts.push_back({"arm_b", "body", "arm_b", 12, 30, 6, 4, 15, 30, arm(false)});
    // The legs have no parent and hang on the root, so the body can bob or lean without lifting
    // the feet off the ground.
    f.parts.push_back({"leg_b", "", "leg_b", 14, 32, 7, 3, 7, legH, leg(false)});
    f.parts.push_back({"leg_f", "", "leg_f", 14, 32, 7, 3, -7, legH, leg(true)});
    // The pivot is near the bottom of the picture, at y = 34 of 36, so a turn leans the body from
    // the hips. Placed 2 below the top of the legs, it overlaps them and leaves no gap when they
    // swing.
    f.parts.push_back({"body", "", "body", 34, 36, 17, 34, 0, legH - 2, [l](Canvas& c) {
                           c.outlined(Path().roundRect(2, 2, 30, 32, 9), lit(l.cloth, 2, 34), lineOf(l.cloth), 1.4);
                           c.fill(Path().rect(3, 24, 28, 5), l.accent);
                           c.fill(Path().roundRect(14, 23, 6, 7, 1.5), l.accent.shade(0.3f));
                           c.fill(Path().polygon({{11, 2}, {23, 2}, {17, 10}}), l.skin);
                       }});
    // The order of the drawing makes the layers: long hair and the hood go behind the face, then
    // face, beard, fringe and the rest of the hat go over it. The eyes are centred on x = 21 while
    // the head is centred on 24, which makes it look left.
    f.parts.push_back({"head", "body", "head", 48, 56, 24, 46, 0, 30, [l, hairStyle, hat, beard](Canvas& c) {
                           const Colour hl = lineOf(l.hair);
                           if (hairStyle == "long")
                               c.outlined(Path().roundRect(5, 14, 38, 40, 12), lit(l.hair, 14, 54), hl, 1.4);
                           if (hat == "hood")
                               c.outlined(Path().roundRect(2, 2, 44, 46, 20), lit(l.cloth, 2, 48), lineOf(l.cloth), 1.4);
                           c.outlined(Path().circle(24, 26, 19), lit(l.skin, 7, 45, 0.2f, -0.15f), lineOf(l.skin), 1.4);
                           eyes(c, 15, 27, 28, 3.2, l.eyes);
                           blush(c, 11, 35, 3);
                           blush(c, 31, 35, 3);
                           c.fill(Path().curve({17, 38}, {20, 40}, {23, 38}, 1.2), lineOf(l.skin));
                           if (beard) {
                               c.outlined(Path().polygon({{8, 32}, {40, 32}, {34, 46}, {24, 54}, {14, 46}}),
                                          lit(l.hair, 32, 54, 0.3f, -0.1f), hl, 1.2);
                               // The beard has just covered the mouth, so the mouth is drawn
                               // again, one unit lower.
                               c.fill(Path().curve({17, 39}, {20, 41}, {23, 39}, 1.2), lineOf(l.skin));
                           }
                           // A hood covers the brow, so it leaves the fringe out; the other hats
                           // are drawn over the fringe.
                           if (hat != "hood" && hairStyle != "bald") {
                               Path fringe;
                               fringe.polygon({{5, 24}, {6, 12}, {14, 5}, {26, 3}, {38, 7}, {44, 18}, {43, 26}, {36, 17},
                                               {28, 20}, {20, 15}, {12, 21}});
                               c.outlined(fringe, lit(l.hair, 3, 26), hl, 1.4);
                           }
                           if (hat == "helm") {
                               const Colour m = l.accent;
                               c.outlined(Path().pie(24, 21, 21, 180, 360), lit(m, 0, 21, 0.4f, -0.2f), lineOf(m), 1.4);
                               c.fill(Path().roundRect(2, 18, 44, 5, 2), m.shade(-0.2f));
                               c.fill(Path().rect(22, 1, 4, 18), m.shade(0.3f));
                           } else if (hat == "cap") {
                               const Colour m = l.accent;
                               c.outlined(Path().pie(24, 18, 18, 180, 360), lit(m, 0, 18), lineOf(m), 1.4);
                               c.outlined(Path().roundRect(0, 15, 26, 5, 2.5), lit(m, 15, 20), lineOf(m), 1.2);
                           } else if (hat == "hood") {
                               // The hood itself was drawn before the face; only its hem across
                               // the brow comes on top.
                               c.fill(Path().curve({6, 14}, {24, -2}, {42, 14}, 3), l.cloth.shade(0.25f));
                           } else if (hat == "wide") {
                               const Colour m = l.accent;
                               c.outlined(Path().ellipse(24, 14, 24, 5), lit(m, 9, 19), lineOf(m), 1.2);
                               c.outlined(Path().roundRect(12, 0, 24, 15, 6), lit(m, 0, 15), lineOf(m), 1.2);
                           }
                       }});
    // Sword and staff are added before the front arm, so the hand is drawn over the grip. The
    // weapon's pivot is 24 below the shoulder, which is y = 4 + 24 = 28 in the arm picture and so
    // inside the hand. As a child of the arm it follows each swing.
    if (weapon == "sword")
        f.parts.push_back({"weapon", "arm_f", "weapon", 14, 50, 7, 40, 0, -24, [](Canvas& c) {
                               const Colour blade = rgb(207, 216, 220), hilt = rgb(141, 110, 99);
                               c.outlined(Path().polygon({{4.5, 34}, {4.5, 7}, {7, 1}, {9.5, 7}, {9.5, 34}}),
                                          lit(blade, 0, 34, 0.45f, -0.1f), lineOf(blade), 1.2);
                               c.outlined(Path().roundRect(0.5, 33, 13, 4, 2), lit(rgb(232, 193, 90), 33, 37),
                                          lineOf(rgb(232, 193, 90)), 1);
                               c.outlined(Path().roundRect(5, 36, 4, 12, 1.5), lit(hilt, 36, 48), lineOf(hilt), 1);
                           }});
    else if (weapon == "staff")
        f.parts.push_back({"weapon", "arm_f", "weapon", 16, 80, 8, 52, 0, -24, [l](Canvas& c) {
                               const Colour wood = rgb(141, 110, 99);
                               c.outlined(Path().roundRect(6, 10, 4, 68, 2), lit(wood, 10, 78), lineOf(wood), 1);
                               glow(c, 8, 8, 8, l.accent, 0.8f);
                               c.outlined(Path().circle(8, 8, 5), lit(l.accent, 3, 13, 0.5f, -0.1f), lineOf(l.accent), 1);
                           }});
    f.parts.push_back({"arm_f", "body", "arm_f", 12, 30, 6, 4, -15, 30, arm(true)});
    // The shield is added after the front arm, because it has to cover the hand rather than be
    // held behind it.
    if (weapon == "shield")
        f.parts.push_back({"weapon", "arm_f", "weapon", 30, 36, 15, 18, -2, -20, [l](Canvas& c) {
                               const Colour m = l.accent;
                               Path s;
                               s.polygon({{2, 3}, {15, 0}, {28, 3}, {27, 20}, {15, 35}, {3, 20}});
                               c.outlined(s, lit(m, 0, 35), lineOf(m), 1.4);
                               c.fill(Path().polygon({{8, 7}, {15, 5}, {22, 7}, {21, 19}, {15, 28}, {9, 19}}), l.cloth);
                           }});
}

// Builds a four-legged figure facing left. An unknown "ears" word gives no ears, while an unknown
// "tail" word gives the round stub of the last branch; only "none" leaves the tail out.
void beast(const Params& p, Figure& f) {
    const Look l = lookOf(p);
    const std::string ears = p.text("ears", "pointy");
    const std::string tail = p.text("tail", "bushy");
    // The "shell" setting is both the switch and the colour: its presence alone adds the shell,
    // and a value that is no colour gives the fallback colour.
    const bool shell = p.has("shell");
    const Colour shellColour = p.colour("shell", rgb(120, 150, 80));
    const double legH = 16;

    // The far legs get another shade of fur and belly, so that they read as lying behind the near
    // ones.
    auto leg = [l](bool near) {
        return [l, near](Canvas& c) {
            const Colour fur = near ? l.fur : l.fur.shade(-0.25f);
            c.outlined(Path().roundRect(2, 0, 9, 19, 4), lit(fur, 0, 19), lineOf(fur), 1.2);
            c.fill(Path().ellipse(6, 17, 4.5, 2.5), l.belly.shade(near ? 0 : -0.2f));
        };
    };
    if (tail != "none")
        f.parts.push_back({"tail", "body", "tail", 36, 32, 4, 26, 26, 4, [l, tail](Canvas& c) {
                               const Colour lc = lineOf(l.fur);
                               if (tail == "bushy") {
                                   Path t;
                                   t.polygon({{2, 26}, {12, 14}, {22, 4}, {34, 2}, {30, 12}, {20, 24}, {8, 30}});
                                   c.outlined(t, lit(l.fur, 2, 30), lc, 1.4);
                                   c.fill(Path().polygon({{26, 3}, {34, 2}, {31, 10}, {25, 9}}), l.belly);
                               } else if (tail == "thin") {
                                   // A curve has no outline of its own, so a wide stroke in the
                                   // line colour is laid under a narrower one in fur: widths 4.5
                                   // and 2.5 leave an edge of 1 on either side.
                                   c.fill(Path().curve({3, 26}, {26, 30}, {30, 6}, 4.5), lc);
                                   c.fill(Path().curve({3, 26}, {26, 30}, {30, 6}, 2.5), l.fur);
                               } else if (tail == "fin") {
                                   c.outlined(Path().polygon({{2, 24}, {20, 16}, {34, 6}, {32, 22}, {34, 30}, {18, 28}}),
                                              lit(l.fur, 6, 30), lc, 1.4);
                               } else {
                                   c.outlined(Path().ellipse(8, 22, 7, 6), lit(l.fur, 16, 28), lc, 1.4);
                               }
                           }});
    // In the leg names the first letter tells fore from hind and the second tells near (f) from
    // far (b). The far pair is listed before the body and the near pair after it, so the body is
    // drawn between them. The run movement relies on these names to pair the legs diagonally.
    f.parts.push_back({"leg_fb", "", "leg_fb", 13, 20, 6.5, 3, -14, legH, leg(false)});
    f.parts.push_back({"leg_bb", "", "leg_bb", 13, 20, 6.5, 3, 20, legH, leg(false)});
    f.parts.push_back({"body", "", "body", 62, 46, 31, 29, 0, legH + 12, [l, shell, shellColour](Canvas& c) {
                           c.outlined(Path().ellipse(31, 30, 28, 14), lit(l.fur, 16, 44), lineOf(l.fur), 1.4);
                           c.fill(Path().ellipse(28, 36, 18, 6), l.belly);
                           if (shell) {
                               c.outlined(Path().pie(33, 30, 26, 180, 360), lit(shellColour, 4, 30), lineOf(shellColour), 1.4);
                               // The middle spot is 6 higher to follow the dome: the centres are
                               // (20, 20), (33, 14) and (46, 20).
                               for (int i = 0; i < 3; ++i)
                                   c.fill(Path().circle(20 + i * 13, 20 - (i == 1 ? 6 : 0), 4.5), shellColour.shade(0.35f));
                               c.fill(Path().circle(22, 10, 3).circle(40, 12, 2.5), rgb(139, 195, 74));
                           }
                       }});
    f.parts.push_back({"leg_ff", "", "leg_ff", 13, 20, 6.5, 3, -20, legH, leg(true)});
    f.parts.push_back({"leg_bf", "", "leg_bf", 13, 20, 6.5, 3, 14, legH, leg(true)});
    f.parts.push_back({"head", "body", "head", 46, 46, 30, 36, -20, 8, [l, ears](Canvas& c) {
                           const Colour lc = lineOf(l.fur);
                           // Pointy and round ears are drawn before the skull, which covers their
                           // roots. Floppy ears come after it, because they hang down over the
                           // face.
                           if (ears == "pointy") {
                               c.outlined(Path().polygon({{8, 16}, {10, 0}, {20, 12}}), lit(l.fur, 0, 16), lc, 1.3);
                               c.outlined(Path().polygon({{24, 12}, {33, 0}, {37, 17}}), lit(l.fur, 0, 17), lc, 1.3);
                               c.fill(Path().polygon({{11, 13}, {11.5, 5}, {16, 11}}), l.belly);
                               c.fill(Path().polygon({{27, 12}, {32, 5}, {34, 14}}), l.belly);
                           } else if (ears == "round") {
                               c.outlined(Path().circle(11, 10, 7).circle(33, 10, 7), lit(l.fur, 3, 17), lc, 1.3);
                               c.fill(Path().circle(11, 10, 3.5).circle(33, 10, 3.5), l.belly);
                           }
                           c.outlined(Path().ellipse(22, 24, 19, 16), lit(l.fur, 8, 40, 0.25f, -0.2f), lc, 1.4);
                           c.fill(Path().ellipse(14, 31, 11, 8), l.belly);
                           if (ears == "floppy") {
                               c.outlined(Path().ellipse(6, 24, 6, 12).rotated(20, 6, 24), lit(l.fur.shade(-0.2f), 12, 36), lc, 1.3);
                               c.outlined(Path().ellipse(38, 24, 6, 12).rotated(-20, 38, 24), lit(l.fur.shade(-0.2f), 12, 36), lc, 1.3);
                           }
                           eyes(c, 12, 24, 22, 3, l.eyes);
                           c.fill(Path().ellipse(5.5, 29, 3, 2.2), rgb(50, 30, 30));
                           c.fill(Path().curve({7, 34}, {10, 36}, {13, 34}, 1.1), lc);
                       }});
}

// Builds a flying figure. Only "head" set to "bird" gives the crest and beak; any other word gives
// feelers. The body's pivot is 48 above the ground, and the root bob from hovers() moves the whole
// figure on top of that.
void winged(const Params& p, Figure& f) {
    const Look l = lookOf(p);
    const bool bird = p.text("head", "moth") == "bird";
    const Colour pattern = p.colour("pattern", l.wing.shade(0.4f));
    auto wing = [l, pattern](bool front) {
        return [l, pattern, front](Canvas& c) {
            const Colour w = front ? l.wing : l.wing.shade(-0.25f);
            Path shape;
            shape.polygon({{4, 44}, {10, 22}, {26, 6}, {46, 2}, {54, 12}, {46, 28}, {30, 40}, {12, 48}});
            // The gradient runs from the wing's root near (4, 44) to its tip. The part's pivot,
            // (6, 44), lies at the same root, so a flap turns the wing about its joint with the
            // body.
            c.outlined(shape, Paint::linear(w.shade(0.35f), w.shade(-0.15f), {4, 44}, {50, 4}), lineOf(w), 1.4);
            // The far wing's pattern is partly see-through, so that the near wing stands out in
            // front of it.
            c.fill(Path().circle(34, 16, 6).circle(22, 30, 4), pattern.withAlpha(front ? 1.f : 0.6f));
        };
    };
    f.parts.push_back({"wing_b", "body", "wing_b", 56, 50, 6, 44, 8, 6, wing(false)});
    f.parts.push_back({"body", "", "body", 26, 42, 13, 21, 0, 48, [l](Canvas& c) {
                           c.outlined(Path().ellipse(13, 22, 10, 18), lit(l.fur, 4, 40), lineOf(l.fur), 1.4);
                           for (int i = 0; i < 3; ++i)
                               c.fill(Path().rect(4, 22 + i * 6, 18, 2), l.fur.shade(-0.3f));
                       }});
    // The near wing follows the body and precedes the head, so it covers the one and stays behind
    // the other.
    f.parts.push_back({"wing_f", "body", "wing_f", 56, 50, 6, 44, 2, 4, wing(true)});
    f.parts.push_back({"head", "body", "head", 34, 36, 18, 30, -4, 16, [l, bird](Canvas& c) {
                           const Colour lc = lineOf(l.fur);
                           if (!bird) {
                               c.fill(Path().curve({12, 14}, {8, 4}, {2, 2}, 1.6), lc);
                               c.fill(Path().curve({20, 14}, {22, 4}, {28, 1}, 1.6), lc);
                               c.fill(Path().circle(2, 2, 2.2).circle(28, 1.5, 2.2), l.glowColour);
                           } else {
                               c.outlined(Path().polygon({{18, 10}, {24, 0}, {28, 12}}), lit(l.wing, 0, 12), lc, 1.2);
                           }
                           c.outlined(Path().circle(17, 21, 12), lit(l.fur, 9, 33, 0.3f, -0.15f), lc, 1.4);
                           eyes(c, 11, 20, 20, 2.8, l.eyes);
                           // The beak's tip is at x = -0.5, just outside the picture; the kPad
                           // margin of the sheet keeps it from being cut.
                           if (bird)
                               c.outlined(Path().polygon({{6, 23}, {-0.5, 26}, {6, 28}}), Paint::solid(rgb(255, 193, 7)),
                                          lineOf(rgb(255, 193, 7)), 1);
                       }});
}

// Builds a floating light with a tail below, a symbol above and two sparks. Any "crown" other than
// "sun" gives the star.
void wisp(const Params& p, Figure& f) {
    const Look l = lookOf(p);
    const std::string crown = p.text("crown", "star");
    f.parts.push_back({"tail", "body", "tail", 44, 52, 22, 6, 0, -14, [l](Canvas& c) {
                           Path t;
                           t.polygon({{6, 4}, {38, 4}, {34, 20}, {26, 34}, {24, 50}, {16, 36}, {8, 22}});
                           // The tail fades to full transparency at its lower end, so it has no
                           // outline; an outline would show where the colour has gone.
                           c.fill(t, Paint::linear(l.fur.shade(0.3f).withAlpha(0.95f), l.fur.withAlpha(0.0f), {0, 4}, {0, 50}));
                       }});
    f.parts.push_back({"body", "", "body", 56, 56, 28, 28, 0, 52, [l](Canvas& c) {
                           glow(c, 28, 28, 28, l.glowColour, 0.7f);
                           c.outlined(Path().circle(28, 28, 18), Paint::radial(l.fur.shade(0.6f), l.fur, {24, 22}, 20),
                                      lineOf(l.fur).withAlpha(0.7f), 1.2);
                           eyes(c, 21, 32, 28, 3, l.eyes);
                           c.fill(Path().curve({23, 36}, {26, 38}, {29, 36}, 1.2), l.eyes);
                       }});
    // The part is named "crown" but has the role "top", so it takes the same keys as a blob's top.
    // Movements go by role, while the exported bone keeps the name.
    f.parts.push_back({"crown", "body", "top", 40, 26, 20, 22, 0, 16, [l, crown](Canvas& c) {
                           if (crown == "sun")
                               drawSymbol(c, "sun", 20, 13, 24, lineOf(l.accent), l.accent);
                           else
                               drawSymbol(c, "star", 20, 13, 24, lineOf(l.accent), l.accent);
                       }});
    // Both sparks share one role, so a single set of keys moves them alike. They are placed at
    // (-30, 10) and (28, -8) from the body.
    for (int i = 0; i < 2; ++i)
        f.parts.push_back({"spark" + std::to_string(i + 1), "body", "spark", 14, 14, 7, 7, i ? 28.0 : -30.0,
                           i ? -8.0 : 10.0, [l](Canvas& c) {
                               glow(c, 7, 7, 7, l.glowColour, 0.9f);
                               c.fill(Path().star(7, 7, 6, 1.6, 4), kWhite);
                           }});
}

// Builds a round figure on two feet. The switches "arms" and "spikes" are numbers, with anything
// but 0 meaning on.
void blob(const Params& p, Figure& f) {
    const Look l = lookOf(p);
    const std::string top = p.text("top", "none");
    const bool arms = p.number("arms", 0) != 0;
    const bool spikes = p.number("spikes", 0) != 0;
    auto foot = [l](bool front) {
        return [l, front](Canvas& c) {
            const Colour fc = l.fur.shade(front ? -0.15f : -0.35f);
            c.outlined(Path().ellipse(8, 5, 7, 4.5), lit(fc, 0, 10), lineOf(fc), 1.2);
        };
    };
    // The arm is drawn reaching left, with the shoulder at the right end and two short strokes as
    // a claw at the left. The front arm's pivot is therefore at x = 26 of the 28 wide picture.
    auto arm = [l](bool front) {
        return [l, front](Canvas& c) {
            const Colour a = l.cloth.shade(front ? 0 : -0.25f);
            c.outlined(Path().roundRect(2, 4, 24, 7, 3.5), lit(a, 4, 11), lineOf(a), 1.2);
            c.fill(Path().stroke({{4, 7}, {0.5, 2}}, 2.5).stroke({{4, 8}, {0.5, 12}}, 2.5), a);
        };
    };
    if (arms)
        f.parts.push_back({"arm_b", "body", "arm_b", 28, 14, 2, 7, 20, 24, [arm](Canvas& c) {
                               // The back arm is the front one mirrored.
                               c.translate(28, 0);
                               // The flip maps x to -x, which would put the picture off the
                               // canvas; the shift by the full width of 28 before it makes that 28
                               // - x. The shoulder at 26 lands on 2, which is the pivot given for
                               // this part, so the width, the shift and the pivot have to change
                               // together.
                               c.flipX();
                               arm(false)(c);
                           }});
    f.parts.push_back({"foot_b", "", "foot_b", 16, 10, 8, 2, 10, 8, foot(false)});
    f.parts.push_back({"foot_f", "", "foot_f", 16, 10, 8, 2, -10, 8, foot(true)});
    f.parts.push_back({"body", "", "body", 60, 52, 30, 50, 0, 4, [l, spikes](Canvas& c) {
                           if (spikes)
                               for (int i = 0; i < 5; ++i) {
                                   // The spikes are centred on x = 10, 20, 30, 40 and 50. They are
                                   // drawn before the body, which then lies over their feet.
                                   const double x = 10 + i * 10;
                                   c.outlined(Path().polygon({{x - 5, 14}, {x, 1}, {x + 5, 14}}), lit(l.accent, 0, 14),
                                              lineOf(l.accent), 1.1);
                               }
                           // The outline is an ellipse with five shallow waves of 4 percent, and
                           // its lower half is pressed flatter by 0.95. At i = 0 the point is (57,
                           // 30); at i = 10, the bottom, r is 1.04 and y is 30 + 21 * 1.04 * 0.95,
                           // about 50.7.
                           std::vector<Point> pts;
                           for (int i = 0; i < 40; ++i) {
                               const double t = i / 40.0 * 2 * kPi;
                               const double r = 1 + 0.04 * std::sin(t * 5);
                               pts.push_back({30 + std::cos(t) * 27 * r, 30 + std::sin(t) * 21 * r * (std::sin(t) > 0 ? 0.95 : 1.0)});
                           }
                           c.outlined(Path().polygon(pts), lit(l.fur, 8, 50), lineOf(l.fur), 1.5);
                           c.fill(Path().ellipse(28, 38, 16, 9), l.belly);
                           eyes(c, 19, 32, 26, 3.6, l.eyes);
                           c.fill(Path().curve({21, 36}, {25, 39}, {29, 36}, 1.4), lineOf(l.fur));
                       }});
    // Any word but "none" adds the part. One that matches no branch below gives an empty picture,
    // which still takes its place in the sheet and in the measured box.
    if (top != "none")
        f.parts.push_back({"top", "body", "top", 32, 28, 16, 26, -2, 40, [l, top](Canvas& c) {
                               if (top == "leaf") {
                                   c.fill(Path().stroke({{16, 27}, {16, 16}}, 2), rgb(85, 139, 47));
                                   c.outlined(Path().ellipse(9, 12, 8, 4.5).rotated(-30, 9, 12), lit(rgb(124, 179, 66), 6, 18),
                                              lineOf(rgb(124, 179, 66)), 1.1);
                                   c.outlined(Path().ellipse(23, 10, 8, 4.5).rotated(30, 23, 10), lit(rgb(139, 195, 74), 4, 16),
                                              lineOf(rgb(139, 195, 74)), 1.1);
                               } else if (top == "crown") {
                                   const Colour g = l.accent;
                                   c.outlined(Path().polygon({{3, 26}, {3, 8}, {10, 16}, {16, 3}, {22, 16}, {29, 8}, {29, 26}}),
                                              lit(g, 3, 26, 0.45f, -0.2f), lineOf(g), 1.3);
                                   c.fill(Path().circle(16, 19, 3), rgb(229, 57, 53));
                               } else if (top == "antennae") {
                                   c.fill(Path().curve({12, 27}, {8, 12}, {3, 5}, 1.8), lineOf(l.fur));
                                   c.fill(Path().curve({20, 27}, {24, 12}, {29, 5}, 1.8), lineOf(l.fur));
                                   c.fill(Path().circle(3, 5, 3).circle(29, 5, 3), l.accent);
                               }
                           }});
    if (arms)
        f.parts.push_back({"arm_f", "body", "arm_f", 28, 14, 26, 7, -20, 24, arm(true)});
}

// A chest: base and lid hinged at the back; a shine that shows once it is open.
void chest(const Params& p, Figure& f) {
    const Colour wood = p.colour("colour", rgb(141, 94, 60));
    const Colour trim = p.colour("trim", rgb(232, 193, 90));
    // The names "lid" and "shine" further down are the ones addChestMovements keys directly, so
    // renaming a part means changing both places.
    f.parts.push_back({"base", "", "body", 64, 36, 32, 35, 0, 0, [wood, trim](Canvas& c) {
                           c.outlined(Path().roundRect(2, 2, 60, 32, 4), lit(wood, 2, 34), lineOf(wood), 1.5);
                           c.fill(Path().rect(2, 2, 60, 4), trim.shade(-0.2f));
                           c.fill(Path().rect(8, 2, 5, 32).rect(51, 2, 5, 32), trim);
                           c.outlined(Path().roundRect(27, 4, 10, 12, 2), lit(trim, 4, 16), lineOf(trim), 1.2);
                       }});
    // The pivot is the lower right corner of the lid, and it sits at (30, 33) on the base. A
    // negative turn is clockwise, which lifts the left edge and opens the chest.
    f.parts.push_back({"lid", "base", "lid", 66, 24, 63, 22, 30, 33, [wood, trim](Canvas& c) {
                           c.outlined(Path().roundRect(2, 2, 62, 20, 9), lit(wood, 2, 22, 0.45f, -0.1f), lineOf(wood), 1.5);
                           c.fill(Path().rect(9, 2, 5, 20).rect(52, 2, 5, 20), trim);
                       }});
    f.parts.push_back({"shine", "base", "spark", 48, 48, 24, 24, 0, 40, [trim](Canvas& c) {
                           glow(c, 24, 24, 24, trim.shade(0.5f), 0.9f);
                           c.fill(Path().star(24, 24, 20, 4, 4), kWhite);
                       }});
}

// A coin lying on a map.
void coin(const Params& p, Figure& f) {
    const Colour c = p.colour("colour", rgb(242, 193, 78));
    // The pivot is the middle of the coin, so narrowing it in "spin" squeezes it evenly from both
    // sides. Placed 16 above the ground with 16 of picture below the pivot, it rests on the
    // ground.
    f.parts.push_back({"coin", "", "coin", 32, 32, 16, 16, 0, 16, [c](Canvas& cv) {
                           cv.outlined(Path().circle(16, 16, 14), lit(c, 2, 30, 0.3f, -0.2f), lineOf(c), 1.2);
                           cv.fill(Path().ring(16, 16, 11, 1.4), c.shade(-0.25f));
                           cv.fill(Path().star(16, 16.5, 6.5, 2.8, 5), c.shade(0.45f));
                       }});
}

// Grass tufts that sway when something walks through them.
void grass(const Params& p, Figure& f) {
    const Colour c0 = p.colour("colour", rgb(124, 179, 66));
    // Makes tuft1 to tuft3 at x = -14, 0 and 14, with the middle one in its own shade.
    // addGrassMovements builds the same three names, so both loops need the same count. The pivot
    // lies at the roots, so the blades sway from the ground.
    for (int i = 0; i < 3; ++i) {
        const Colour c = c0.shade(i == 1 ? 0.15f : -0.1f);
        f.parts.push_back({"tuft" + std::to_string(i + 1), "", "tuft", 22, 26, 11, 25, (i - 1) * 14.0, 0, [c](Canvas& cv) {
                               Path blades;
                               blades.polygon({{2, 25}, {4, 8}, {8, 25}});
                               blades.polygon({{7, 25}, {11, 1}, {15, 25}});
                               blades.polygon({{14, 25}, {19, 6}, {20, 25}});
                               cv.outlined(blades, lit(c, 0, 25, 0.3f, -0.3f), lineOf(c), 1.1);
                           }});
    }
}

// One floating sign per movement; only the movement's own sign shows.
void signs(const Params& p, Figure& f) {
    // "movements" is a list separated by commas, and each name in it leads to a setting "sign_"
    // plus that name. Names are taken exactly as written, so a space after a comma becomes part of
    // the name.
    std::stringstream list(p.need("movements"));
    std::string name;
    while (std::getline(list, name, ',')) {
        const std::string setting = p.need("sign_" + name);
        // The first comma splits the setting: "star,#ffcc00" gives the symbol "star" and the
        // colour text "#ffcc00".
        const size_t comma = setting.find(',');
        Colour colour;
        if (comma == std::string::npos || !parseColour(setting.substr(comma + 1), colour)) {
            p.fault("\"sign_" + name + "\" is not \"symbol,#colour\": " + setting);
            // Only this sign is dropped and the loop goes on, so one run reports the faults of the
            // other signs too. If none is left, buildFigure returns false.
            continue;
        }
        const std::string symbol = setting.substr(0, comma);
        const std::vector<std::string> known = symbolNames();
        if (std::find(known.begin(), known.end(), symbol) == known.end()) {
            p.fault("\"sign_" + name + "\" names no sign: " + symbol);
            continue;
        }
        // The part is named after its movement; addSignMovements depends on that to show one sign
        // and hide the others.
        f.parts.push_back({name, "", "sign", 40, 40, 20, 20, 0, 60, [symbol, colour](Canvas& c) {
                               glow(c, 20, 20, 20, colour, 0.6f);
                               drawSymbol(c, symbol, 20, 20, 26, lineOf(colour), colour.shade(0.2f));
                           }});
    }
}

// ---- movements ------------------------------------------------------------------------------------------

// Keys of a value at n + 1 even steps of a loop: value(t) for t = 0, 1/n, ..., 1.
std::vector<BoneKey> cycle(int n, const std::function<BoneKey(double t)>& value) {
    // n has to be at least 1, since the shares are divided by it. A value that goes through whole
    // cycles has the same pose at both ends, which makes the loop join without a jump.
    std::vector<BoneKey> keys;
    for (int i = 0; i <= n; ++i) {
        BoneKey k = value(static_cast<double>(i) / n);
        // The share is set here, so `value` need not fill it in, and whatever it did put there is
        // replaced.
        k.t = static_cast<double>(i) / n;
        keys.push_back(k);
    }
    return keys;
}

// Turns are in degrees, anticlockwise when positive. With the figure facing left, a hanging arm
// swings forwards on a negative turn. The fields not set here keep the rest pose of a fresh
// BoneKey.
BoneKey turnKey(double turn) {
    BoneKey k;
    k.turn = turn;
    return k;
}
BoneKey moveKey(double dx, double dy) {
    BoneKey k;
    k.dx = dx;
    k.dy = dy;
    return k;
}
BoneKey scaleKey(double sx, double sy) {
    BoneKey k;
    k.sx = sx;
    k.sy = sy;
    return k;
}

// Keys at given shares with the same field set by `make`.
std::vector<BoneKey> track(std::initializer_list<std::pair<double, BoneKey>> points) {
    // The keys stay in the order given and are not sorted, so list the shares rising from 0 to 1.
    std::vector<BoneKey> keys;
    for (const auto& point : points) {
        BoneKey k = point.second;
        k.t = point.first;
        keys.push_back(k);
    }
    return keys;
}

// The phase is counted in cycles, not radians: 0.5 gives the opposite swing. sine(0.25) is 1.
double sine(double t, double cycles = 1, double phase = 0) { return std::sin((t * cycles + phase) * 2 * kPi); }
// 0 at the ends, 1 in the middle of each cycle.
double bump(double t, double cycles = 1) { return (1 - std::cos(t * cycles * 2 * kPi)) / 2; }

// These kinds have no feet on the ground, so their idle and run movements also move the root.
bool hovers(const std::string& kind) { return kind == "winged" || kind == "wisp"; }

// Gives the living kinds the same set of movements. Limbs are addressed by role, and a role the
// figure lacks simply adds nothing, so one list serves legs, wings, tails and sparks alike. "body"
// and "root" are keyed by name, which requires each of these kinds to have a part called "body".
// Movements that do not loop end at rest, apart from "die".
void addRoleMovements(Figure& f, const std::string& kind) {
    const bool standing = kind == "humanoid";

    // Gives the same keys to each part with this role, under the part's own name. A later call for
    // the same part replaces the earlier keys.
    auto forParts = [&f](Movement& m, const std::string& role, const std::vector<BoneKey>& keys) {
        for (const Part& part : f.parts)
            if (part.role == role)
                m.keys[part.name] = keys;
    };
    // n has to be more than twice the cycles. With 8 keys and 2 cycles the keys read 0, 1, 0, -1
    // times amp; with 4 cycles each key would fall on a zero and nothing would move.
    auto swing = [](int n, double amp, double cycles, double phase) {
        return cycle(n, [=](double t) { return turnKey(amp * sine(t, cycles, phase)); });
    };
    auto bob = [](int n, double amp, double cycles) {
        return cycle(n, [=](double t) { return moveKey(0, amp * bump(t, cycles)); });
    };
    // The wing is shortened to 0.75 at full turn, which suggests depth. Two keys a cycle are
    // enough here, as bump then alternates between 0 and 1.
    auto flap = [](int n, double amp, double cycles, double sign) {
        return cycle(n, [=](double t) {
            BoneKey k = turnKey(sign * amp * bump(t, cycles));
            k.sy = 1 - 0.25 * bump(t, cycles);
            return k;
        });
    };
    // `look` is the angle of a glance to the side, and `stretch` the share by which the body
    // grows. A stretch above 0 also raises the arms by 60 degrees and slows the body to one breath
    // a loop instead of two.
    auto idleLike = [&](const std::string& name, int frames, double look, double stretch) {
        Movement m{name, frames, true, 6, {}};
        m.keys["body"] = cycle(8, [=](double t) {
            BoneKey k = moveKey(0, 1.5 * bump(t, stretch > 0 ? 1 : 2));
            k.sy = 1 + stretch * bump(t);
            return k;
        });
        // The head holds its glance from 0.3 to 0.6, then swings past the middle to half the angle
        // on the other side: for 10 degrees it goes to 10, then -5, then 0.
        if (look != 0)
            forParts(m, "head", track({{0, turnKey(0)}, {0.3, turnKey(look)}, {0.6, turnKey(look)},
                                       {0.8, turnKey(-look / 2)}, {1, turnKey(0)}}));
        else
            forParts(m, "head", swing(8, 2, 1, 0));
        if (stretch > 0) {
            forParts(m, "arm_f", cycle(8, [](double t) { return turnKey(-60 * bump(t)); }));
            forParts(m, "arm_b", cycle(8, [](double t) { return turnKey(60 * bump(t)); }));
        } else {
            forParts(m, "arm_f", swing(8, -3, 1, 0));
            forParts(m, "arm_b", swing(8, 3, 1, 0.5));
        }
        forParts(m, "tail", swing(8, stretch > 0 ? 18 : 10, 2, 0));
        forParts(m, "wing_f", flap(16, 20, 4, 1));
        forParts(m, "wing_b", flap(16, 16, 4, 1));
        forParts(m, "spark", bob(8, 4, 2));
        forParts(m, "top", swing(8, 4, 1, 0.25));
        forParts(m, "tuft", swing(8, 3, 1, 0));
        if (hovers(kind))
            m.keys["root"] = bob(8, 5, 1);
        f.movements.push_back(m);
    };
    idleLike("idle", 40, 0, 0);
    idleLike("idle1", 60, 10, 0);
    idleLike("idle2", 60, 0, 0.05);

    // `amp` scales the strides, so that walk is the run at 0.55 of the swing over 24 frames
    // instead of 16. The wing flaps and the bobs of sparks and root keep their full size.
    auto runLike = [&](const std::string& name, int frames, double amp) {
        Movement m{name, frames, true, 4, {}};
        // The body rises twice a loop, once for each step, while a leg swings forwards and back
        // once.
        m.keys["body"] = cycle(8, [=](double t) {
            BoneKey k = moveKey(0, 3 * amp * bump(t, 2));
            k.turn = standing ? 5 * amp : 0;
            return k;
        });
        forParts(m, "head", swing(8, 3 * amp, 2, 0));
        forParts(m, "leg_f", swing(8, 30 * amp, 1, 0));
        forParts(m, "leg_b", swing(8, 30 * amp, 1, 0.5));
        // Each arm swings half a cycle apart from the leg on its own side, as in a natural walk.
        forParts(m, "arm_f", swing(8, 35 * amp, 1, 0.5));
        forParts(m, "arm_b", swing(8, 35 * amp, 1, 0));
        // The near fore leg and the far hind leg move together, and the other two half a cycle
        // later, which gives a trot.
        forParts(m, "leg_ff", swing(8, 32 * amp, 1, 0));
        forParts(m, "leg_bb", swing(8, 32 * amp, 1, 0));
        forParts(m, "leg_fb", swing(8, 32 * amp, 1, 0.5));
        forParts(m, "leg_bf", swing(8, 32 * amp, 1, 0.5));
        forParts(m, "tail", swing(8, 16 * amp, 2, 0));
        forParts(m, "wing_f", flap(8, 30, 2, 1));
        forParts(m, "wing_b", flap(8, 26, 2, 1));
        // Cutting the sine off at 0 keeps a foot on the ground for half of the loop. In a run the
        // front foot is 5 up at 0.25 and the back foot, using the negated sine, at 0.75.
        forParts(m, "foot_f", cycle(8, [=](double t) { return moveKey(0, 5 * amp * std::max(0.0, sine(t))); }));
        forParts(m, "foot_b", cycle(8, [=](double t) { return moveKey(0, 5 * amp * std::max(0.0, -sine(t))); }));
        forParts(m, "spark", bob(8, 6, 2));
        forParts(m, "tuft", swing(8, 14, 2, 0));
        // Replaces the body keys set above. The squash goes with the hop: at t = 0 the body is
        // down, 1.05 wide and 0.95 high, and at t = 0.25 it is up and stretched the other way.
        if (kind == "blob")
            m.keys["body"] = cycle(8, [=](double t) {
                BoneKey k = moveKey(0, 4 * amp * bump(t, 2));
                k.sx = 1 + 0.05 * sine(t, 2, 0.25);
                k.sy = 1 - 0.05 * sine(t, 2, 0.25);
                return k;
            });
        // The whole figure leans forwards while it flies: 8 degrees in a run, 4.4 in a walk.
        if (hovers(kind))
            m.keys["root"] = cycle(8, [=](double t) {
                BoneKey k = moveKey(0, 6 * bump(t, 2));
                k.turn = 8 * amp;
                return k;
            });
        f.movements.push_back(m);
    };
    runLike("run", 16, 1);
    runLike("walk", 24, 0.55);

    {
        // A wind-up of 4 backwards at 0.35 and a lunge of 16 forwards at 0.55, then back to rest.
        // The body, arms, head and tail use the same shares, so the blow lands at one moment: of
        // 18 frames, frames 6 and 10.
        Movement m{"attack", 18, false, 3, {}};
        m.keys["root"] = track({{0, moveKey(0, 0)}, {0.35, moveKey(4, 0)}, {0.55, moveKey(-16, 0)}, {1, moveKey(0, 0)}});
        // Only an upright figure bends at the hips. The others lie low or are round, so they
        // stretch to 1.1 by 0.92 in the lunge instead of turning.
        BoneKey lean = turnKey(standing ? 12 : 0);
        if (!standing) {
            lean.sx = 1.1;
            lean.sy = 0.92;
        }
        BoneKey back = turnKey(standing ? -8 : 0);
        m.keys["body"] = track({{0, BoneKey()}, {0.35, back}, {0.55, lean}, {1, BoneKey()}});
        forParts(m, "arm_f", track({{0, turnKey(0)}, {0.35, turnKey(80)}, {0.55, turnKey(-110)}, {1, turnKey(0)}}));
        forParts(m, "arm_b", track({{0, turnKey(0)}, {0.35, turnKey(-20)}, {0.55, turnKey(30)}, {1, turnKey(0)}}));
        forParts(m, "head", track({{0, turnKey(0)}, {0.35, turnKey(8)}, {0.55, turnKey(-14)}, {1, turnKey(0)}}));
        forParts(m, "tail", track({{0, turnKey(0)}, {0.35, turnKey(-20)}, {0.55, turnKey(25)}, {1, turnKey(0)}}));
        forParts(m, "wing_f", flap(6, 35, 3, 1));
        forParts(m, "wing_b", flap(6, 30, 3, 1));
        f.movements.push_back(m);
    }
    {
        // The pose is reached at 0.4 and held until 0.7 by repeating the same key; without the
        // second key the arms would start to sink at once.
        Movement m{"magic", 24, false, 3, {}};
        m.keys["root"] = track({{0, moveKey(0, 0)}, {0.4, moveKey(0, 5)}, {0.7, moveKey(0, 5)}, {1, moveKey(0, 0)}});
        // Floating figures grow by 0.15 both ways; those on the ground only get taller, by 0.05,
        // and keep their width.
        const BoneKey big = scaleKey(hovers(kind) ? 1.15 : 1.0, hovers(kind) ? 1.15 : 1.05);
        m.keys["body"] = track({{0, BoneKey()}, {0.4, big}, {0.7, big}, {1, BoneKey()}});
        forParts(m, "arm_f", track({{0, turnKey(0)}, {0.4, turnKey(-150)}, {0.7, turnKey(-150)}, {1, turnKey(0)}}));
        forParts(m, "arm_b", track({{0, turnKey(0)}, {0.4, turnKey(150)}, {0.7, turnKey(150)}, {1, turnKey(0)}}));
        forParts(m, "head", track({{0, turnKey(0)}, {0.4, turnKey(-6)}, {0.7, turnKey(-6)}, {1, turnKey(0)}}));
        forParts(m, "spark", track({{0, scaleKey(1, 1)}, {0.5, scaleKey(1.8, 1.8)}, {1, scaleKey(1, 1)}}));
        forParts(m, "top", track({{0, scaleKey(1, 1)}, {0.5, scaleKey(1.3, 1.3)}, {1, scaleKey(1, 1)}}));
        forParts(m, "wing_f", flap(8, 30, 4, 1));
        forParts(m, "wing_b", flap(8, 26, 4, 1));
        forParts(m, "tail", swing(8, 20, 2, 0));
        f.movements.push_back(m);
    }
    {
        // The knock is towards plus x, away from where the figure faces, and it fades slowly after
        // its peak at 0.3.
        Movement m{"hurt", 12, false, 2, {}};
        m.keys["root"] = track({{0, moveKey(0, 0)}, {0.3, moveKey(10, 0)}, {1, moveKey(0, 0)}});
        m.keys["body"] = track({{0, turnKey(0)}, {0.3, turnKey(standing ? -10 : -4)}, {1, turnKey(0)}});
        forParts(m, "head", track({{0, turnKey(0)}, {0.3, turnKey(-14)}, {1, turnKey(0)}}));
        f.movements.push_back(m);
    }
    {
        // The last keys are not the rest pose, so the figure stays down when the movement has run
        // out.
        Movement m{"die", 24, false, 3, {}};
        if (standing) {
            BoneKey k1 = turnKey(-20), k2 = turnKey(-85), k3 = turnKey(-90);
            // Turned about the feet, the body would lie half under the ground: it is lifted by its half width.
            k1.dx = 4, k1.dy = 6, k2.dx = 14, k2.dy = 20, k3.dx = 14, k3.dy = 18;
            m.keys["root"] = track({{0, BoneKey()}, {0.3, k1}, {0.7, k2}, {1, k3}});
        } else {
            // A figure that is not upright slumps instead of falling over: it ends 1.2 wide and
            // 0.55 high, tilted by 20 degrees.
            BoneKey k1 = scaleKey(1.05, 0.9), k2 = scaleKey(1.15, 0.6), k3 = scaleKey(1.2, 0.55);
            k1.turn = -8, k2.turn = -20, k3.turn = -20;
            m.keys["root"] = track({{0, BoneKey()}, {0.3, k1}, {0.7, k2}, {1, k3}});
        }
        forParts(m, "head", track({{0, turnKey(0)}, {0.5, turnKey(-20)}, {1, turnKey(-25)}}));
        forParts(m, "arm_f", track({{0, turnKey(0)}, {1, turnKey(-60)}}));
        forParts(m, "arm_b", track({{0, turnKey(0)}, {1, turnKey(60)}}));
        forParts(m, "wing_f", track({{0, turnKey(0)}, {1, turnKey(-40)}}));
        forParts(m, "wing_b", track({{0, turnKey(0)}, {1, turnKey(-30)}}));
        forParts(m, "spark", track({{0, scaleKey(1, 1)}, {1, scaleKey(0.2, 0.2)}}));
        f.movements.push_back(m);
    }
    {
        // The root is scaled about the ground point, so the figure gets lower without its feet
        // leaving the ground. It loops within the crouch, between 0.8 and 0.77 of the height, and
        // has no keys for going down or getting up.
        Movement m{"squat", 24, true, 4, {}};
        m.keys["root"] = cycle(8, [](double t) { return scaleKey(1, 0.8 - 0.03 * bump(t)); });
        forParts(m, "arm_f", cycle(8, [](double t) { return turnKey(-40 - 15 * bump(t)); }));
        forParts(m, "arm_b", cycle(8, [](double t) { return turnKey(-20 - 10 * bump(t)); }));
        forParts(m, "head", cycle(8, [](double) { return turnKey(10); }));
        f.movements.push_back(m);
    }
    {
        // Crouch, leap and landing use the shares 0.2, 0.5 and 0.8, so in 20 frames they fall on
        // 4, 10 and 16. The top of the leap is 40 up, before the figure's size is applied.
        Movement m{"jump", 20, false, 2, {}};
        BoneKey low = scaleKey(1.1, 0.8), high = moveKey(0, 40), land = scaleKey(1.1, 0.85);
        high.sy = 1.05;
        m.keys["root"] = track({{0, BoneKey()}, {0.2, low}, {0.5, high}, {0.8, land}, {1, BoneKey()}});
        forParts(m, "arm_f", track({{0, turnKey(0)}, {0.5, turnKey(-120)}, {1, turnKey(0)}}));
        forParts(m, "arm_b", track({{0, turnKey(0)}, {0.5, turnKey(120)}, {1, turnKey(0)}}));
        forParts(m, "tail", track({{0, turnKey(0)}, {0.5, turnKey(30)}, {1, turnKey(0)}}));
        f.movements.push_back(m);
    }
}

// The keys name the chest's parts directly. "idle" and "closed" are the same movement under two
// names: the lid is left at rest and the shine is hidden.
void addChestMovements(Figure& f) {
    BoneKey hide;
    hide.hidden = true;
    for (const char* name : {"idle", "closed"}) {
        Movement m{name, 30, true, 0, {}};
        m.keys["shine"] = {hide};
        f.movements.push_back(m);
    }
    Movement open{"open", 20, false, 0, {}};
    // The lid overshoots to 110 degrees, bounces back to 95 and settles at 100. Ending there keeps
    // the chest open.
    open.keys["lid"] = track({{0, turnKey(0)}, {0.6, turnKey(-110)}, {0.8, turnKey(-95)}, {1, turnKey(-100)}});
    BoneKey small = scaleKey(0.2, 0.2);
    // The first key is hidden and the next one is not, so the shine appears at 0.5, when the lid
    // is already well up.
    small.hidden = true;
    open.keys["shine"] = track({{0, small}, {0.5, scaleKey(0.3, 0.3)}, {0.8, scaleKey(1.3, 1.3)}, {1, scaleKey(1, 1)}});
    f.movements.push_back(open);
}

void addGrassMovements(Figure& f) {
    // No keys at all: the armature export then writes one rest key for each bone, and the skeleton
    // export marks the length with its end event.
    f.movements.push_back({"idle", 30, true, 0, {}});
    Movement move{"move", 20, true, 2, {}};
    // Each tuft is a fifth of a cycle from its neighbour, so the sway runs through the grass as a
    // wave.
    for (int i = 0; i < 3; ++i)
        move.keys["tuft" + std::to_string(i + 1)] =
            cycle(8, [i](double t) { return turnKey(16 * sine(t, 1, i * 0.2)); });
    f.movements.push_back(move);
}

// The coin turns on the spot ("spin", looping) and, picked up, jumps and shrinks away ("pick", once).
void addCoinMovements(Figure& f, const Params& p) {
    // The settings "spin" and "pick" rename the movements; the part's key stays "coin" either way.
    Movement spin{p.text("spin", "spin"), 24, true, 0, {}};
    spin.keys["coin"] = cycle(12, [](double t) {
        BoneKey k = moveKey(0, 3 * bump(t));
        // The width follows the cosine of the turn, so the coin looks seen from the side twice a
        // loop. At t = 0.25 the cosine is 0, and the floor of 0.12 leaves a thin edge instead of
        // letting the coin vanish.
        k.sx = std::max(0.12, std::fabs(std::cos(t * 2 * kPi)));
        return k;
    });
    f.movements.push_back(spin);
    Movement pick{p.text("pick", "pick"), 12, false, 0, {}};
    // The coin grows to 1.2 while rising to 36, then shrinks to 0.2 at 48. The hidden last key
    // keeps a small coin from being left in the air.
    BoneKey gone = scaleKey(0.2, 0.2);
    gone.dy = 48;
    gone.hidden = true;
    BoneKey up = scaleKey(1.2, 1.2);
    up.dy = 36;
    pick.keys["coin"] = track({{0, scaleKey(1, 1)}, {0.6, up}, {1, gone}});
    f.movements.push_back(pick);
}

// Makes one movement for each sign, under the sign's own name, in which the other signs are hidden
// by a single key. `loop` and `frames` apply to all of them.
void addSignMovements(Figure& f, bool loop, int frames) {
    BoneKey hide;
    hide.hidden = true;
    for (const Part& own : f.parts) {
        Movement m{own.name, frames, loop, 0, {}};
        for (const Part& other : f.parts)
            if (other.name != own.name)
                m.keys[other.name] = {hide};
        m.keys[own.name] = cycle(8, [](double t) {
            // The sign climbs by 14 over the movement while its size goes from 0.8 to 1.1 and
            // back. When looped it starts again from below.
            BoneKey k = moveKey(0, 14 * t);
            k.sx = k.sy = 0.8 + 0.3 * bump(t);
            return k;
        });
        f.movements.push_back(m);
    }
}

// Has to run after the movements are added, or their offsets would keep the old size, and before
// measure. Turns and scales are ratios and stay as they are: at size 2 a 34 wide body becomes 68
// wide and a jump of 40 becomes 80.
void scaleFigure(Figure& f, double size) {
    if (size == 1)
        return;
    for (Part& p : f.parts) {
        p.w *= size, p.h *= size, p.px *= size, p.py *= size, p.x *= size, p.y *= size;
        // The old drawing is copied first, because the new one calls it; it still draws in its own
        // units on a canvas that has been scaled beforehand.
        auto draw = p.draw;
        p.draw = [draw, size](Canvas& c) {
            c.scale(size);
            draw(c);
        };
    }
    for (Movement& m : f.movements)
        for (auto& bone : m.keys)
            for (BoneKey& k : bone.second)
                k.dx *= size, k.dy *= size;
}

// Takes the box round the part pictures in the rest pose; movements are not counted. For a part at
// height 28 with py = 34 and h = 36 the top is 62 and the bottom 26.
void measure(Figure& f) {
    // The first part sets the box outright, so the origin is not drawn into it. A sign, for
    // example, spans 40 to 80 and the bottom stays 40, not 0.
    bool first = true;
    for (const Part& p : f.parts) {
        const Point at = f.boneAt(p.name);
        const double l = at.x - p.px, r = l + p.w, t = at.y + p.py, b = t - p.h;
        if (first) {
            f.left = l, f.right = r, f.top = t, f.bottom = b;
            first = false;
        } else {
            f.left = std::min(f.left, l), f.right = std::max(f.right, r);
            f.top = std::max(f.top, t), f.bottom = std::min(f.bottom, b);
        }
    }
}

// The title's two pieces: a strip of landscape and the hero with a pet standing on it.
void title(const Params& p, Figure& f) {
    const Colour ground = p.colour("ground", rgb(104, 170, 82));
    f.parts.push_back({"body", "", "body", 420, 150, 210, 150, 0, 0, [ground](Canvas& c) {
                           // A small island of country: earth below, a far hill with trees, the near grass with a
                           // path and flowers.
                           const Colour earth = rgb(121, 85, 72);
                           c.outlined(Path().ellipse(210, 112, 200, 36), lit(earth, 80, 148, 0.1f, -0.35f), lineOf(earth), 2);
                           // The hill, the trees and then the near grass are laid over one another
                           // in this order, so the grass covers the feet of the hill and no edge
                           // has to match.
                           c.fill(Path().ellipse(220, 70, 180, 34), lit(ground.shade(-0.25f), 36, 104));
                           const double trees[][2] = {{82, 62}, {122, 54}, {300, 52}, {344, 62}};
                           for (const auto& t : trees) {
                               c.fill(Path().roundRect(t[0] - 4, t[1] - 6, 8, 22, 3), rgb(109, 76, 65));
                               c.outlined(Path().circle(t[0], t[1] - 16, 16).circle(t[0] - 10, t[1] - 6, 11).circle(t[0] + 10, t[1] - 6, 11),
                                          lit(ground.shade(-0.15f), t[1] - 32, t[1] + 4), lineOf(ground), 1.5);
                           }
                           c.outlined(Path().ellipse(210, 96, 206, 34), lit(ground, 62, 130, 0.2f, -0.25f), lineOf(ground), 2);
                           c.fill(Path().polygon({{198, 64}, {222, 64}, {262, 128}, {158, 128}}), rgb(214, 186, 140));
                           for (int i = 0; i < 12; ++i)
                               c.fill(Path().circle(46 + i * 30, 96 + (i % 3) * 8, 2.5), i % 2 ? rgb(255, 235, 59) : kWhite);
                       }});
    // Only the names are stored. The two figures are looked up when the picture is drawn, so they
    // have to be kept before the title is exported or drawn, but not before it is built. A name
    // that is not found leaves its place empty.
    const std::string hero = p.need("hero"), pet = p.need("pet");
    // Both figures stand at y = 132 of a picture 140 high. With the scale of 1.05 there is room
    // for a hero of about 125 units above the ground; a taller one is cut at the top.
    f.parts.push_back({"head", "body", "head", 200, 140, 100, 134, 0, 60, [hero, pet](Canvas& c) {
                           if (const Figure* h = findFigure(hero))
                               drawFigure(c, *h, 70, 132, 1.05);
                           if (const Figure* a = findFigure(pet))
                               drawFigure(c, *a, 140, 132, 1.0);
                       }});
}

}  // namespace

// The pointer leads into `parts`, so it lasts only until that list is changed.
const Part* Figure::part(const std::string& partName) const {
    for (const Part& p : parts)
        if (p.name == partName)
            return &p;
    return nullptr;
}

// Adds up the offsets along the chain of parents, in the rest pose and without turns. An empty or
// unknown name, such as "root", gives (0, 0). The chain must not lead back to itself, or the loop
// would not end.
Point Figure::boneAt(const std::string& partName) const {
    Point at;
    for (const Part* p = part(partName); p; p = p->parent.empty() ? nullptr : part(p->parent)) {
        at.x += p->x;
        at.y += p->y;
    }
    return at;
}

// Starts from a fresh figure, so nothing is left over from an earlier use. On false the figure may
// already have its name and format but is not ready for use; the reasons have been recorded as
// faults.
bool buildFigure(const Params& params, Figure& figure) {
    figure = Figure();
    figure.name = params.name();
    figure.format = params.text("format", "armature");
    if (figure.format != "armature" && figure.format != "skeleton") {
        params.fault("\"format\" is not armature or skeleton: " + figure.format);
        return false;
    }
    const std::string kind = params.need("kind");
    static const std::map<std::string, void (*)(const Params&, Figure&)> builders = {
        {"humanoid", humanoid}, {"beast", beast}, {"winged", winged}, {"wisp", wisp}, {"blob", blob},
        {"chest", chest},       {"grass", grass}, {"signs", signs},   {"title", title},
        {"coin", coin},
    };
    auto it = builders.find(kind);
    if (it == builders.end()) {
        // A missing "kind" has already been recorded by need, so only a word that is present but
        // unknown gets a fault here.
        if (!kind.empty())
            params.fault("\"kind\" is not a kind of figure: " + kind);
        return false;
    }
    it->second(params, figure);
    if (kind == "chest")
        addChestMovements(figure);
    else if (kind == "grass")
        addGrassMovements(figure);
    else if (kind == "coin")
        addCoinMovements(figure, params);
    else if (kind == "signs")
        addSignMovements(figure, params.number("loop", 1) != 0, static_cast<int>(params.number("frames", 30)));
    else if (kind == "title") {
        Movement idle{"idle", 45, true, 0, {}};
        // The head piece hangs on the body, so its bob adds to the island's: at t = 0.25 the body
        // is 2 up and the head 6 more, 8 in all.
        idle.keys["body"] = cycle(8, [](double t) { return moveKey(0, 4 * bump(t)); });
        idle.keys["head"] = cycle(8, [](double t) { return moveKey(0, 6 * bump(t, 2)); });
        figure.movements.push_back(idle);
    } else
        addRoleMovements(figure, kind);
    // The size comes last so that it covers parts and movements alike, and the box is taken
    // afterwards so that it is in the final units.
    scaleFigure(figure, params.number("size", 1));
    measure(figure);
    return !figure.parts.empty();
}

// Draws the rest pose with the figure's origin at (x, y), leaving out parts whose role is
// `without`; an empty `without` draws them all.
void drawFigure(Canvas& canvas, const Figure& figure, double x, double y, double scale, const std::string& without) {
    const Canvas::Transform saved = canvas.transform();
    for (const Part& p : figure.parts) {
        if (!without.empty() && p.role == without)
            continue;
        const Point at = figure.boneAt(p.name);
        // Each part starts again from the caller's transform; otherwise the shifts and scales of
        // the parts before it would add up.
        canvas.setTransform(saved);
        // Turns the part's upper left corner from y up to y down. For a body at (0, 28) with pivot
        // (17, 34), drawn at (70, 132) with scale 1.05, the corner is at x = 70 - 17.85 = 52.15
        // and y = 132 - 65.1 = 66.9.
        canvas.translate(x + (at.x - p.px) * scale, y - (at.y + p.py) * scale);
        canvas.scale(scale);
        p.draw(canvas);
    }
    canvas.setTransform(saved);
}

// Draws a framed picture of a figure that has been kept before; if there is none by that name, it
// returns false before drawing anything. Measures go by the shorter side, so the frame has the
// same thickness on a wide or a tall portrait.
bool drawPortrait(Canvas& canvas, const Params& params, double w, double h) {
    const Figure* f = findFigure(params.text("figure"));
    if (!f)
        return false;
    const Colour plate = params.colour("plate", rgb(90, 110, 140));
    const double m = std::min(w, h);
    Path box = Path().roundRect(m * 0.03, m * 0.03, w - m * 0.06, h - m * 0.06, m * 0.16);
    Canvas mask(canvas.width(), canvas.height());
    // The mask and the figure's layer take over the canvas's transform, so the box, the figure and
    // the plate line up wherever the portrait is placed.
    mask.setTransform(canvas.transform());
    mask.fill(box, kWhite);
    canvas.fill(box, Paint::radial(plate.shade(0.35f), plate.shade(-0.3f), {w * 0.5, h * 0.35}, m * 0.75));

    Canvas layer(canvas.width(), canvas.height());
    layer.setTransform(canvas.transform());
    const Part* head = f->part("head");
    if (params.text("view", "head") == "head" && head) {
        const Point at = f->boneAt("head");
        const double left = at.x - head->px, top = at.y + head->py;
        // The longer side of the head fills 0.86 of the shorter side of the portrait: for a head
        // of 48 by 56 and m = 100 the scale is 86 / 56, about 1.54. Subtracting the scaled centre
        // then puts the middle of the head at half the width and 0.54 of the height.
        const double s = m * 0.86 / std::max(head->w, head->h);
        const double cx = left + head->w / 2, cy = top - head->h / 2;
        // A weapon held up would cross the face.
        drawFigure(layer, *f, w / 2 - s * cx, h * 0.54 + s * cy, s, "weapon");
    } else {
        // The whole figure is shown when asked for, and also when it has no part named "head". It
        // is centred by its measured box, fills at most 0.84 of either side and has its lowest
        // edge at 0.92 of the height.
        const double fw = f->right - f->left, fh = f->top - f->bottom;
        const double s = 0.84 * std::min(w / fw, h / fh);
        drawFigure(layer, *f, w / 2 - s * (f->left + f->right) / 2, h * 0.92 + s * f->bottom, s);
    }
    // The figure is cut to the box on its own layer, so the plate drawn on the canvas is left
    // untouched.
    layer.clipTo(mask);
    canvas.draw(layer, 0, 0);
    Path rim = Path().roundRect(m * 0.03, m * 0.03, w - m * 0.06, h - m * 0.06, m * 0.16);
    rim.roundRect(m * 0.07, m * 0.07, w - m * 0.14, h - m * 0.14, m * 0.12, true);
    // The rim is drawn last and lies over the cut edge of the figure.
    canvas.fill(rim, lit(plate.shade(0.2f), 0, h, 0.3f, -0.4f));
    return true;
}

// The pointer stays good when other figures are kept, as map entries do not move. Keeping one of
// the same name changes the figure behind it.
const Figure* findFigure(const std::string& name) {
    auto it = figures().find(name);
    return it == figures().end() ? nullptr : &it->second;
}

// Stores a copy, replacing an earlier figure of the same name. Later changes to the caller's
// figure do not reach it.
void keepFigure(const Figure& figure) { figures()[figure.name] = figure; }

namespace {

// Points into the figure's own parts list, and the exporters find a part's place by comparing
// addresses. The figure must stay alive and unchanged from pack until the texts are written, and
// the same object has to be passed to each step.
struct Placed {
    const Part* part;
    int x = 0, y = 0, w = 0, h = 0;  // in the sheet, padding included
};

// Packs the part pictures in shelves, tallest first; the order of equal heights is the parts' order.
std::vector<Placed> pack(const Figure& f, int& sheetW, int& sheetH) {
    std::vector<Placed> placed;
    double area = 0;
    int widest = 0;
    for (const Part& p : f.parts) {
        // Sizes are rounded up to whole pixels and the margin is added on both sides: 34 by 36
        // becomes 38 by 40.
        Placed q{&p, 0, 0, static_cast<int>(std::ceil(p.w)) + 2 * kPad, static_cast<int>(std::ceil(p.h)) + 2 * kPad};
        area += q.w * q.h;
        widest = std::max(widest, q.w);
        placed.push_back(q);
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.h > b.h; });
    // Aims at a sheet a little wider than a square of the same area, which allows for the space
    // lost on the shelves. It is at least as wide as the widest piece, so each piece fits on an
    // empty shelf.
    sheetW = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area) * 1.3)));
    // Rounds up to a multiple of 8: 100 becomes 104, and 104 stays.
    sheetW = (sheetW + 7) / 8 * 8;
    int x = 0, y = 0, shelf = 0;
    for (Placed& q : placed) {
        // The piece does not fit on this shelf, so a new one begins below the tallest piece of the
        // old one. Pieces touch each other; the clear space between the pictures comes from their
        // own margins.
        if (x + q.w > sheetW) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        q.x = x, q.y = y;
        x += q.w;
        shelf = std::max(shelf, q.h);
    }
    sheetH = y + shelf;
    return placed;
}

Canvas drawSheet(const std::vector<Placed>& placed, int w, int h) {
    Canvas sheet(w, h);
    for (const Placed& q : placed) {
        // Each part is drawn on a canvas of its own, so a stroke beyond its margin is cut there
        // and cannot run into a neighbour on the sheet.
        Canvas piece(q.w, q.h);
        piece.translate(kPad, kPad);
        q.part->draw(piece);
        sheet.draw(piece, q.x, q.y);
    }
    return sheet;
}

// The JSON indented one step a level, but an object or list holding no other one on a single line, so a key
// frame reads as one line.
std::string tidy(const Json& doc) {
    // The dump puts each value on a line of its own; the loop below copies it and joins up the
    // innermost objects and lists. Something like {, "x": 0, "y": 1, } over four lines comes out
    // as {"x": 0, "y": 1}.
    const std::string text = doc.dump(1);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            size_t j = i + 1;
            // Stops at the first bracket of either kind. If that is the matching close, nothing is
            // nested inside and the piece can go on one line; otherwise only the opening bracket
            // is copied and the scan goes on inside.
            while (j < text.size() && text[j] != close && text[j] != '{' && text[j] != '[' && text[j] != '}' &&
                   text[j] != ']')
                ++j;
            if (j < text.size() && text[j] == close) {
                out += c;
                bool space = false;
                for (size_t k = i + 1; k < j; ++k) {
                    if (text[k] == '\n' || text[k] == ' ') {
                        space = true;
                        continue;
                    }
                    // A run of line breaks and spaces becomes one space, but none directly after
                    // the opening bracket. A run before the closing one is dropped, as nothing
                    // follows it within the loop.
                    if (space && out.back() != c)
                        out += ' ';
                    space = false;
                    out += text[k];
                }
                out += close;
                i = j;
                continue;
            }
        }
        out += c;
    }
    return out + "\n";
}

const BoneKey* keyAt(const std::vector<BoneKey>& keys, size_t i) { return i < keys.size() ? &keys[i] : nullptr; }

// The bones of the figure: the root, then each part's, parents before children.
std::vector<std::string> boneOrder(const Figure& f) {
    std::vector<std::string> order;
    // Goes down from each part to its children before the next part of the same parent. For a
    // humanoid this gives leg_b, leg_f, body, arm_b, head, arm_f and then the weapon, although
    // arm_b stands before the body in the list. A part whose parent does not exist would not be
    // reached.
    std::function<void(const std::string&)> visit = [&](const std::string& parent) {
        for (const Part& p : f.parts)
            if (p.parent == parent) {
                order.push_back(p.name);
                visit(p.name);
            }
    };
    visit("");
    return order;
}

// Writes the bones, the movements and the pictures' sizes and pivots as one JSON text, and the
// places in the sheet as XML through `sheetXml`. The ordered JSON type keeps the keys in the order
// they are added here.
std::string exportArmature(const Figure& f, const std::vector<Placed>& placed, std::string& sheetXml) {
    Json doc;
    doc["content_scale"] = 1;
    doc["frame_rate"] = kFrameRate;
    Json bones = Json::array();
    bones.push_back({{"name", "root"}, {"parent", ""}, {"x", 0}, {"y", 0}, {"z", 0}, {"cX", 1}, {"cY", 1},
                     {"kX", 0}, {"kY", 0}, {"display_data", Json::array()}});
    // The bones are written parents first, which is not the drawing order, so each one carries its
    // index in the parts list as z.
    std::map<std::string, int> zOf;
    for (size_t i = 0; i < f.parts.size(); ++i)
        zOf[f.parts[i].name] = static_cast<int>(i);
    for (const std::string& name : boneOrder(f)) {
        const Part& p = *f.part(name);
        Json display = Json::array();
        // This name has to match the frame name in the XML below, ending included; the texture
        // entries use it without ".png".
        display.push_back({{"name", f.name + "_" + p.name + ".png"}, {"displayType", 0}});
        bones.push_back({{"name", p.name}, {"parent", p.parent.empty() ? "root" : p.parent}, {"x", round3(p.x)},
                         {"y", round3(p.y)}, {"z", zOf[p.name]}, {"cX", 1}, {"cY", 1}, {"kX", 0}, {"kY", 0},
                         {"display_data", display}});
    }
    doc["armature_data"] = Json::array({{{"name", f.name}, {"bone_data", bones}}});

    Json movs = Json::array();
    for (const Movement& m : f.movements) {
        Json boneData = Json::array();
        std::vector<std::string> names{"root"};
        for (const std::string& b : boneOrder(f))
            names.push_back(b);
        for (const std::string& name : names) {
            auto it = m.keys.find(name);
            // Each bone gets a frame list in each movement. One without keys gets a single rest
            // key, so that it does not keep a pose from the movement before.
            std::vector<BoneKey> keys = it == m.keys.end() ? std::vector<BoneKey>{BoneKey()} : it->second;
            Json frames = Json::array();
            for (size_t i = 0; const BoneKey* k = keyAt(keys, i); ++i) {
                // Turns here are degrees anticlockwise, and the format takes radians clockwise,
                // hence the minus: 80 becomes about -1.396. Writing the same angle to kX and kY
                // gives a plain turn without slant.
                const double rad = -k->turn * kPi / 180;
                // Shares become whole frame numbers: 0.35 of 18 frames is 6.3 and gives 6, 0.55 is
                // 9.9 and gives 10. Keys very close together in a short movement can fall on the
                // same frame.
                frames.push_back({{"fi", static_cast<int>(std::lround(k->t * m.frames))},
                                  {"x", round3(k->dx)}, {"y", round3(k->dy)}, {"cX", round3(k->sx)},
                                  {"cY", round3(k->sy)}, {"kX", round3(rad)}, {"kY", round3(rad)},
                                  {"dI", k->hidden ? -1 : 0}, {"z", name == "root" ? 0 : zOf[name]},
                                  {"twE", 0}, {"tweenFrame", true}});
            }
            boneData.push_back({{"name", name}, {"dl", 0}, {"frame_data", frames}});
        }
        movs.push_back({{"name", m.name}, {"dr", m.frames}, {"lp", m.loop}, {"to", m.blendFrames}, {"sc", 1},
                        {"mov_bone_data", boneData}});
    }
    doc["animation_data"] = Json::array({{{"name", f.name}, {"mov_data", movs}}});

    Json textures = Json::array();
    // The figure's whole box first, so a reader that sizes an armature by its largest texture sizes it right.
    textures.push_back({{"name", f.name}, {"width", round3(f.right - f.left)}, {"height", round3(f.top - f.bottom)},
                        {"pX", round3(-f.left / (f.right - f.left))}, {"pY", round3(-f.bottom / (f.top - f.bottom))}});
    // The pivot is given as a share of the padded picture, with y counted from the bottom. For a
    // body of 34 by 36 with pivot (17, 34) that is 19 / 38 = 0.5 and 1 - 36 / 40 = 0.1.
    for (const Part& p : f.parts)
        textures.push_back({{"name", f.name + "_" + p.name}, {"width", round3(p.w + 2 * kPad)},
                            {"height", round3(p.h + 2 * kPad)}, {"pX", round3((p.px + kPad) / (p.w + 2 * kPad))},
                            {"pY", round3(1 - (p.py + kPad) / (p.h + 2 * kPad))}});
    doc["texture_data"] = textures;
    doc["config_file_path"] = Json::array({f.name + ".xml"});
    doc["config_png_path"] = Json::array({f.name + ".png"});

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- The parts of the figure " << f.name
        << ", drawn by tools/artgen. -->\n<spritesheet texture=\"" << f.name << ".png\">\n";
    // Frames are listed in the order of the parts, not of the packing, so each part's place is
    // searched for.
    for (const Part& p : f.parts) {
        for (const Placed& q : placed)
            if (q.part == &p)
                xml << "  <frame name=\"" << f.name << "_" << p.name << ".png\" x=\"" << q.x << "\" y=\"" << q.y
                    << "\" w=\"" << q.w << "\" h=\"" << q.h << "\"/>\n";
    }
    xml << "</spritesheet>\n";
    sheetXml = xml.str();
    return tidy(doc);
}

// Writes the same figure for the other format: bones, slots, one skin and the animations as JSON,
// and the places in the sheet through `atlas`. The blend frames of a movement are not written
// here.
std::string exportSkeleton(const Figure& f, const std::vector<Placed>& placed, int w, int h, std::string& atlas) {
    Json doc;
    doc["skeleton"] = {{"hash", f.name + "-" + std::to_string(f.parts.size()) + "-" + std::to_string(f.movements.size())},
                       {"spine", "3.6.53"},
                       {"width", round3(f.right - f.left)},
                       {"height", round3(f.top - f.bottom)},
                       {"x", round3(f.left)},
                       {"y", round3(f.bottom)},
                       {"images", ""}};
    Json bones = Json::array({{{"name", "root"}}});
    for (const std::string& name : boneOrder(f)) {
        const Part& p = *f.part(name);
        bones.push_back({{"name", p.name}, {"parent", p.parent.empty() ? "root" : p.parent}, {"x", round3(p.x)},
                         {"y", round3(p.y)}});
    }
    doc["bones"] = bones;
    Json slots = Json::array();
    Json skin = Json::object();
    // The slots follow the parts list, because their order is the drawing order in this format;
    // the bones above go parents first instead.
    for (const Part& p : f.parts) {
        slots.push_back({{"name", p.name}, {"bone", p.name}, {"attachment", p.name}});
        // An attachment is placed by its centre relative to the bone, with y up. A body of 34 by
        // 36 with pivot (17, 34) gives (0, 16). The margin is equal on all sides, so it enlarges
        // the size but does not move the centre.
        skin[p.name] = {{p.name,
                         {{"x", round3(p.w / 2 - p.px)}, {"y", round3(p.py - p.h / 2)}, {"width", round3(p.w + 2 * kPad)},
                          {"height", round3(p.h + 2 * kPad)}}}};
    }
    doc["slots"] = slots;
    doc["skins"] = {{"default", skin}};
    Json animations = Json::object();
    for (const Movement& m : f.movements) {
        Json boneTimelines = Json::object();
        Json slotTimelines = Json::object();
        // Only bones with keys get timelines; the others stay in the pose given in "bones".
        for (const auto& entry : m.keys) {
            Json rotate = Json::array(), translate = Json::array(), scale = Json::array(), attach = Json::array();
            bool lastHidden = false;
            for (size_t i = 0; i < entry.second.size(); ++i) {
                const BoneKey& k = entry.second[i];
                // Shares become seconds: 0.35 of 18 frames is 6.3 / 30 = 0.21.
                const double time = round3(k.t * m.frames / kFrameRate);
                rotate.push_back({{"time", time}, {"angle", round3(k.turn)}});
                translate.push_back({{"time", time}, {"x", round3(k.dx)}, {"y", round3(k.dy)}});
                scale.push_back({{"time", time}, {"x", round3(k.sx)}, {"y", round3(k.sy)}});
                // Visibility is a switch, so it is written at the first key and then only where it
                // changes. A null name shows nothing in the slot.
                if (i == 0 || k.hidden != lastHidden)
                    attach.push_back({{"time", time}, {"name", k.hidden ? Json() : Json(entry.first)}});
                lastHidden = k.hidden;
            }
            boneTimelines[entry.first] = {{"rotate", rotate}, {"translate", translate}, {"scale", scale}};
            // A single visible entry says no more than the slot's default and is left out. The
            // chest's shine in "idle" has one entry but is hidden, so it is kept; in "open" it has
            // two, hidden at 0 and shown at 0.333. The root has no slot.
            if (entry.first != "root" && (attach.size() > 1 || lastHidden))
                slotTimelines[entry.first] = {{"attachment", attach}};
        }
        Json animation = Json::object();
        if (!slotTimelines.empty())
            animation["slots"] = slotTimelines;
        animation["bones"] = boneTimelines;
        // A movement with no key past its start still lasts its length.
        animation["events"] = Json::array({{{"time", round3(static_cast<double>(m.frames) / kFrameRate)}, {"name", "end"}}});
        animations[m.name] = animation;
    }
    doc["events"] = {{"end", Json::object()}};
    doc["animations"] = animations;

    // The region names are the plain part names, which are also the attachment names in the skin,
    // so that each attachment finds its picture. The pictures are not trimmed, hence "orig" equals
    // "size" with no offset.
    std::ostringstream text;
    text << "\n" << f.name << ".png\nsize: " << w << "," << h
         << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const Part& p : f.parts)
        for (const Placed& q : placed)
            if (q.part == &p)
                text << p.name << "\n  rotate: false\n  xy: " << q.x << ", " << q.y << "\n  size: " << q.w << ", "
                     << q.h << "\n  orig: " << q.w << ", " << q.h << "\n  offset: 0, 0\n  index: -1\n";
    atlas = text.str();
    return tidy(doc);
}

}  // namespace

// Adds one picture and two texts for the figure, under a folder chosen by its format. The texts
// replace earlier ones of the same path, while emplace leaves a picture that is already there.
void exportFigure(const Figure& figure, std::map<std::string, std::string>& texts,
                  std::map<std::string, Canvas>& pictures) {
    int w = 0, h = 0;
    // Packed once for both the picture and the texts, so the places written down are the ones
    // drawn.
    const std::vector<Placed> placed = pack(figure, w, h);
    const std::string folder = figure.format == "armature" ? "armature/" : "spine/";
    pictures.emplace(folder + figure.name + ".png", drawSheet(placed, w, h));
    std::string side;
    if (figure.format == "armature") {
        // This call also fills `side`, which the next line stores, so the two lines must stay in
        // this order.
        texts[folder + figure.name + ".ExportJson"] = exportArmature(figure, placed, side);
        texts[folder + figure.name + ".xml"] = side;
    } else {
        texts[folder + figure.name + ".json"] = exportSkeleton(figure, placed, w, h, side);
        texts[folder + figure.name + ".atlas"] = side;
    }
}

}  // namespace artgen
