#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Description.h"

namespace artgen {

// One drawn piece of a figure, hung on a bone of the same name.
struct Part {
    std::string name;
    std::string parent;  // a part's name, or "" for the figure's root bone
    std::string role;    // what the movements do with it: body, head, arm_f, arm_b, leg_f, leg_b, tail, ...
    double w = 0, h = 0;     // picture size in points
    double px = 0, py = 0;   // the bone's place in the picture, from its top-left corner, y down
    double x = 0, y = 0;     // the bone's place relative to its parent's bone, y up
    std::function<void(Canvas&)> draw;  // draws the picture in (0..w, 0..h)
};

// A key of a bone at a share (0..1) of a movement: offset, turn (degrees, counter-clockwise) and scale, on top
// of the setup pose.
struct BoneKey {
    double t = 0, dx = 0, dy = 0, turn = 0, sx = 1, sy = 1;
    bool hidden = false;
};

struct Movement {
    std::string name;
    int frames = 30;
    bool loop = true;
    int blendFrames = 4;
    std::map<std::string, std::vector<BoneKey>> keys;  // by part name; "" is the root bone
};

struct Figure {
    std::string name;
    std::string format;  // "armature" or "skeleton"
    std::string folder;  // under content/: "armature" or "spine" by the format unless "folder=" names another
    std::vector<Part> parts;  // in drawing order, back to front
    std::vector<Movement> movements;
    double left = 0, right = 0, bottom = 0, top = 0;  // bounds of the setup pose, y up

    const Part* part(const std::string& partName) const;
    // Where the part's bone sits in the setup pose, y up.
    Point boneAt(const std::string& partName) const;
};

// Builds the figure a description line gives ("kind=humanoid ..."); a fault and false for a bad line.
bool buildFigure(const Params& params, Figure& figure);

// Draws the setup pose with the figure's origin (its feet) at (x, y) of the canvas, `scale` canvas units per
// point, leaving out the parts of the role `without` when one is given.
void drawFigure(Canvas& canvas, const Figure& figure, double x, double y, double scale,
                const std::string& without = "");

// The "portrait" shape: a figure kept earlier ("figure=NAME"), its head ("view=head", the default) or whole
// ("view=full"), on a rounded plate ("plate=#rrggbb"). False when no figure has the name.
bool drawPortrait(Canvas& canvas, const Params& params, double w, double h);

// The figure's picture sheet and animation files: armatures as "armature/<name>.ExportJson" with the sheet
// "armature/<name>.xml" and ".png", skeletons as "spine/<name>.json", ".atlas" and ".png". Text files go into
// `texts` and pictures into `pictures`, by file name relative to the content folder, for the caller to write or
// compare.
void exportFigure(const Figure& figure, std::map<std::string, std::string>& texts,
                  std::map<std::string, Canvas>& pictures);

// The figures built so far, by name, for portraits.
const Figure* findFigure(const std::string& name);
void keepFigure(const Figure& figure);

}  // namespace artgen
