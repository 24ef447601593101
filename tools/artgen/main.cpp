// The demo art generator: reads the description files (tools/art/*.art) and draws every picture, sprite sheet,
// armature and skeleton they describe into the content folder. With --check it draws them in memory and
// compares them with the files there instead, so a test notices art that no longer matches its description.
//
//   orvix_artgen --art tools/art --content content [--check]
//
// docs/art.md describes the description files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Description.h"
#include "Figure.h"
#include "PngFile.h"
#include "Shapes.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// Largest difference of one colour channel that --check lets pass, for rounding that differs between builds.
constexpr int kTolerance = 3;

// Everything one run produces, held in memory. build() fills it, then either writeAll() stores it
// or checkAll() compares it with the disk, so both modes work from identical results. The maps are
// ordered by path, which makes messages and writes come in the same order on each run.
struct Outputs {
    std::map<std::string, std::string> texts;  // by path relative to the content folder
    std::map<std::string, Canvas> pictures;
    std::map<std::string, std::vector<std::string>> sources;  // folder -> lines of its SOURCES.txt
};

// "ui/icons/a.png" gives "ui/icons". A path without a slash gives "", which stands for the content
// folder itself and gets its own case when build() names the SOURCES.txt files.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string fileOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Adds one line to the list of the folder that holds `path`. A line with both "name" and "label"
// shows only the name; the label is the fallback and is put in quotes.
void noteSource(Outputs& out, const std::string& path, const Params& p, const std::string& what) {
    std::string line = fileOf(path) + ": " + what + ", " + p.where();
    if (p.has("name"))
        line += " (" + p.text("name") + ")";
    else if (p.has("label"))
        line += " (\"" + p.text("label") + "\")";
    out.sources[folderOf(path)].push_back(line);
}

// The range is tested before the casts, so the results stay within 1 to 4096. Fractions are cut
// off: 64.9 becomes 64. On failure a fault is recorded and `w` and `h` keep their old values, so
// callers must skip the line.
bool sizeOf(const Params& p, int& w, int& h) {
    double a = 0, b = 0;
    if (!p.pair("size", a, b) || a < 1 || b < 1 || a > 4096 || b > 4096) {
        p.fault("\"size\" must be \"w,h\" in pixels");
        return false;
    }
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// Turns pixels into the units drawShape() expects. For 64x32 the scale is 0.32, so the shape is
// told 200 by 100 and its shorter side is 100 units whatever the pixel size.
Canvas drawPicture(const Params& p, int w, int h) {
    Canvas canvas(w, h);
    const double s = std::min(w, h) / 100.0;
    canvas.scale(s);
    drawShape(canvas, p, w / s, h / s);
    return canvas;
}

// Pictures of one sheet go left to right in description order, wrapping at the sheet's width.
void addSheet(Outputs& out, const std::string& sheet, const std::vector<const Params*>& lines) {
    // 0 means not set yet. The first line with a valid size supplies the width for the whole
    // sheet; once it is set, "sheet_width" on later lines is not read.
    int sheetW = 0;
    // `x` and `y` are where the next picture goes, `shelf` is the height of the tallest picture in
    // the current row, and `usedW` is the right edge of the widest row so far.
    int x = 0, y = 0, shelf = 0, usedW = 0;
    struct Frame {
        std::string name;
        int x, y, w, h;
        Canvas picture;
    };
    // Pictures wait here with their places, because the texture's size is known only once the last
    // one has been placed.
    std::vector<Frame> frames;
    for (const Params* p : lines) {
        int w = 0, h = 0;
        if (!sizeOf(*p, w, h))
            continue;
        if (sheetW == 0)
            sheetW = static_cast<int>(p->number("sheet_width", 4096));
        // The test for x > 0 keeps a picture wider than the sheet at the start of its row instead
        // of opening an empty row before it. With a width of 100, pictures of 60x20, 50x30 and
        // 40x10 land at (0,0), (0,20) and (50,20).
        if (x > 0 && x + w > sheetW) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        frames.push_back({p->name(), x, y, w, h, drawPicture(*p, w, h)});
        x += w;
        usedW = std::max(usedW, x);
        shelf = std::max(shelf, h);
    }
    // Reached when no line had a usable size. sizeOf() has recorded a fault for each of them, so
    // the run still ends with an error.
    if (frames.empty())
        return;
    // The last row was never closed by a wrap, so its height is added here. The three pictures of
    // the example above need 90 by 50.
    Canvas texture(usedW, y + shelf);
    std::ostringstream xml;
    const std::string png = sheet + ".png";
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Drawn by tools/artgen from " << lines.front()->where()
        << " on. -->\n<spritesheet texture=\"" << fileOf(png) << "\">\n";
    for (const Frame& f : frames) {
        texture.draw(f.picture, f.x, f.y);
        xml << "  <frame name=\"" << f.name << "\" x=\"" << f.x << "\" y=\"" << f.y << "\" w=\"" << f.w << "\" h=\""
            << f.h << "\"/>\n";
    }
    xml << "</spritesheet>\n";
    out.pictures.emplace(png, std::move(texture));
    out.texts[sheet + ".xml"] = xml.str();
    noteSource(out, png, *lines.front(), "sprite sheet drawn by tools/artgen (frames listed in " + fileOf(sheet) + ".xml)");
    noteSource(out, sheet + ".xml", *lines.front(), "its frame list, written by tools/artgen");
}

// Sorts the description lines by their keys: "kind" makes a figure, "sheet" a frame of a sprite
// sheet, and the rest are single pictures. The SOURCES.txt texts must come last, since each
// earlier stage adds notes to them. Pointers into `lines` are kept throughout, so the vector must
// not change meanwhile.
void build(const std::vector<Params>& lines, Outputs& out) {
    // Figures first: portraits and the title draw them. A name may be described once per format (a role's
    // armature and its skeleton); the first description is the one portraits and the title find.
    std::vector<std::pair<const Params*, Figure>> built;
    for (const Params& p : lines) {
        if (!p.has("kind"))
            continue;
        Figure figure;
        if (!buildFigure(p, figure))
            continue;
        // Has to happen before the figure is moved into `built` below, which leaves `figure`
        // without its contents.
        if (!findFigure(figure.name))
            keepFigure(figure);
        built.emplace_back(&p, std::move(figure));
    }
    // Goes through all built figures, including those whose name was already kept, so a second
    // format of the same figure gets its files too.
    for (const auto& entry : built) {
        const Params& p = *entry.first;
        const Figure* figure = &entry.second;
        std::map<std::string, std::string> texts;
        std::map<std::string, Canvas> pictures;
        exportFigure(*figure, texts, pictures);
        for (auto& t : texts) {
            noteSource(out, t.first, p, figure->format + " data written by tools/artgen");
            out.texts[t.first] = t.second;
        }
        for (auto& pic : pictures) {
            noteSource(out, pic.first, p, "part sheet drawn by tools/artgen");
            out.pictures.emplace(pic.first, std::move(pic.second));
        }
    }
    std::map<std::string, std::vector<const Params*>> sheets;
    // The map sorts sheets by name; this list remembers the order in which they first appear, and
    // they are drawn in that order.
    std::vector<std::string> sheetOrder;
    for (const Params& p : lines) {
        if (p.has("kind"))
            continue;
        if (p.has("sheet")) {
            const std::string sheet = p.text("sheet");
            if (!sheets.count(sheet))
                sheetOrder.push_back(sheet);
            // Lines of one sheet need not stand together: each is added to its sheet's list, and
            // the order in that list decides the place of its frame.
            sheets[sheet].push_back(&p);
            continue;
        }
        int w = 0, h = 0;
        if (!sizeOf(p, w, h))
            continue;
        const std::string folder = p.need("out");
        const std::string path = folder + "/" + p.name();
        // emplace() would silently keep the first picture, so a path that is already taken is
        // reported as a fault, which makes main() stop before writing.
        if (out.pictures.count(path)) {
            p.fault("the picture " + path + " is described twice");
            continue;
        }
        out.pictures.emplace(path, drawPicture(p, w, h));
        noteSource(out, path, p, "drawn by tools/artgen, shape " + p.text("shape"));
    }
    for (const std::string& sheet : sheetOrder)
        addSheet(out, sheet, sheets[sheet]);

    for (auto& folder : out.sources) {
        // Sorted so that the text does not depend on the order in which the stages above added
        // their notes.
        std::sort(folder.second.begin(), folder.second.end());
        std::string text =
            "Files of this folder made by the project's art generator (tools/artgen, from the description files\n"
            "tools/art/*.art; docs/art.md tells how). They are the project's own work, under the same terms as its\n"
            "source code. Text drawn on them uses the DejaVu Sans font (content/fonts/LICENSE-DejaVu.txt).\n"
            "Regenerate them with: tools/dev.sh art\n\n";
        for (const std::string& line : folder.second)
            text += line + "\n";
        // The slash is added only for a named folder. "/SOURCES.txt" would count as a path from
        // the root, and joining it to the content folder would lose that folder.
        out.texts[(folder.first.empty() ? "" : folder.first + "/") + "SOURCES.txt"] = text;
    }
}

// Reads in binary mode so that line ends arrive unchanged and checkAll() can compare byte for
// byte. `text` is left alone when the file cannot be opened.
bool readText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// A file that cannot be written is reported and counted, and the rest are still tried. The result
// is main()'s exit code: 0 when all went well, otherwise 1.
int writeAll(const Outputs& out, const fs::path& content) {
    int failures = 0;
    for (const auto& t : out.texts) {
        const fs::path path = content / t.first;
        fs::create_directories(path.parent_path());
        std::ofstream file(path, std::ios::binary);
        file << t.second;
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            ++failures;
        }
    }
    for (const auto& p : out.pictures) {
        const fs::path path = content / p.first;
        fs::create_directories(path.parent_path());
        std::string error;
        if (!writePng(path.string(), {p.second.width(), p.second.height(), p.second.rgba8()}, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            ++failures;
        }
    }
    std::printf("orvix_artgen: wrote %zu pictures and %zu text files under %s\n", out.pictures.size(),
                out.texts.size(), content.string().c_str());
    return failures == 0 ? 0 : 1;
}

// Gathers all mismatches before reporting, so one run lists everything that is stale. Texts must
// match exactly, pictures within kTolerance. Only paths in `out` are looked at; other files in the
// content folder go unnoticed.
int checkAll(const Outputs& out, const fs::path& content) {
    std::vector<std::string> stale;
    for (const auto& t : out.texts) {
        std::string present;
        if (!readText(content / t.first, present))
            stale.push_back(t.first + ": missing");
        else if (present != t.second)
            stale.push_back(t.first + ": differs from what its description gives");
    }
    for (const auto& p : out.pictures) {
        PngPixels present;
        std::string error;
        if (!readPng((content / p.first).string(), present, error)) {
            stale.push_back(p.first + ": " + error);
            continue;
        }
        // Must come before the pixel loop, which uses the drawn picture's indices on the pixels
        // read from disk.
        if (present.width != p.second.width() || present.height != p.second.height()) {
            stale.push_back(p.first + ": " + std::to_string(present.width) + "x" + std::to_string(present.height) +
                            ", its description gives " + std::to_string(p.second.width()) + "x" +
                            std::to_string(p.second.height()));
            continue;
        }
        const std::vector<unsigned char> drawn = p.second.rgba8();
        int worst = 0;
        // Four bytes make a pixel, alpha last, so i - i % 4 + 3 is the alpha of the pixel that
        // byte i belongs to: for i = 6 it is 7. A colour byte is skipped only when both pictures
        // are fully clear there; alpha itself is always compared.
        for (size_t i = 0; i < drawn.size(); ++i) {
            // Colour of fully clear pixels does not count.
            if (i % 4 != 3 && drawn[i - i % 4 + 3] == 0 && present.rgba[i - i % 4 + 3] == 0)
                continue;
            worst = std::max(worst, std::abs(static_cast<int>(drawn[i]) - present.rgba[i]));
        }
        // One channel of one pixel is enough: a largest difference of 3 passes, 4 makes the
        // picture stale.
        if (worst > kTolerance)
            stale.push_back(p.first + ": pixels differ by up to " + std::to_string(worst) +
                            " from what its description gives");
    }
    for (const std::string& line : stale)
        std::fprintf(stderr, "stale: %s\n", line.c_str());
    if (!stale.empty()) {
        std::fprintf(stderr, "orvix_artgen: %zu files do not match their descriptions; run tools/dev.sh art\n",
                     stale.size());
        return 1;
    }
    std::printf("orvix_artgen: %zu pictures and %zu text files match their descriptions\n", out.pictures.size(),
                out.texts.size());
    return 0;
}

}  // namespace

// Exit codes: 2 for a wrong command line, 1 for a failed run or stale art, 0 for success.
int main(int argc, char** argv) {
    fs::path art, content;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last, without its value, fails the i + 1 < argc test and ends in the
        // usage message.
        if (a == "--art" && i + 1 < argc)
            art = argv[++i];
        else if (a == "--content" && i + 1 < argc)
            content = argv[++i];
        else if (a == "--check")
            check = true;
        else {
            std::fprintf(stderr, "usage: orvix_artgen --art DIR --content DIR [--check]\n");
            return 2;
        }
    }
    if (art.empty() || content.empty()) {
        std::fprintf(stderr, "usage: orvix_artgen --art DIR --content DIR [--check]\n");
        return 2;
    }
    std::string error;
    // The font comes from the content folder, so it must be there before the first run, and it is
    // loaded before build() draws any text.
    if (!Canvas::loadFont((content / "fonts/DejaVuSans.ttf").string(), error)) {
        std::fprintf(stderr, "orvix_artgen: %s\n", error.c_str());
        return 1;
    }
    // Must be set before build(), as portraits are drawn through this hook.
    setPortraitHook(drawPortrait);

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(art))
        if (entry.path().extension() == ".art")
            files.push_back(entry.path());
    // directory_iterator gives files in no fixed order. Sorting them fixes the places of frames in
    // a sheet and which figure of a name is found first.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "orvix_artgen: no description files (*.art) in %s\n", art.string().c_str());
        return 1;
    }
    std::vector<Params> lines;
    for (const fs::path& file : files) {
        // The name passed along starts with "tools/art/" whatever --art says, so it does not vary
        // with where the folder lies.
        if (!readDescription(file.string(), "tools/art/" + file.filename().string(), lines, error)) {
            std::fprintf(stderr, "orvix_artgen: %s\n", error.c_str());
            return 1;
        }
    }
    Outputs out;
    build(lines, out);
    // Faults are collected while reading and drawing, and all are printed together. This test
    // stands before writeAll(), so a faulty description leaves the content folder untouched.
    if (!Params::faults().empty()) {
        for (const std::string& fault : Params::faults())
            std::fprintf(stderr, "%s\n", fault.c_str());
        std::fprintf(stderr, "orvix_artgen: %zu faults in the descriptions; nothing written\n", Params::faults().size());
        return 1;
    }
    return check ? checkAll(out, content) : writeAll(out, content);
}
