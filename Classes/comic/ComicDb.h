#pragma once

#include <string>
#include <vector>

// One animation item of a comic page: a movement of the part's armature and the sound it starts with.
struct AniItem {
    std::string animation;
    std::string sound;  // under "sound/"
};

struct ComicPage {
    std::vector<AniItem> items;
    std::string music;     // under "music/"; empty for none
    float pageTime = 0;    // kept, not used for timing
};

// One part of a comic: an armature ("comic/<name>.ExportJson") and its pages.
struct ComicArmature {
    std::string armature;
    std::vector<ComicPage> pages;
};

struct ComicDbInfo {
    unsigned comicId = 0;
    std::vector<ComicArmature> armatures;

    // Whether some page has an item to play.
    bool hasItems() const;
};

// Reads comic files: the root's children are the parts, their children the pages, theirs the items; element
// names are free, only the nesting and the attributes count. A file that is missing or has no root leaves
// the comic without parts.
class ComicDb final {
public:
    ComicDb() = delete;

    // "comic/comic_<id>.xml" for the id already set in info.
    static bool loadComicDbInfo(ComicDbInfo& info);
    static bool loadDbInfo(const std::string& path, ComicDbInfo& info);
};
