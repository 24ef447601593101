#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Types.h"
#include "tmx/TmxValue.h"

namespace ox {

// The flip bits of a tile number as the editor stores them: horizontal, vertical, diagonal and the hexagonal
// 120-degree turn. The reader keeps them apart from the tile number.
constexpr uint32_t kTmxFlippedHorizontally = 0x80000000u;
constexpr uint32_t kTmxFlippedVertically = 0x40000000u;
constexpr uint32_t kTmxFlippedDiagonally = 0x20000000u;
constexpr uint32_t kTmxRotatedHexagonal120 = 0x10000000u;
constexpr uint32_t kTmxFlipMask = 0xF0000000u;

// One tile set of a map, inline or from its ".tsx" file.
struct TmxTileset {
    std::string name;
    uint32_t firstGid = 1;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;
    int columns = 0;
    // The image's path as the map's file names it: relative to the map, or to the ".tsx" the set came from,
    // joined onto that file's folder.
    std::string image;
    int imageWidth = 0;
    int imageHeight = 0;
    // Tiles that carry properties, by their number within the set.
    std::map<uint32_t, TmxProperties> tileProperties;
};

// One tile layer: a tile number (0 for none) per cell, row by row from the top-left.
struct TmxLayerData {
    std::string name;
    int width = 0;
    int height = 0;
    bool visible = true;
    float opacity = 1;
    // Pixels, x to the right and y down, as in the file.
    Vec2 offset;
    TmxProperties properties;
    std::vector<uint32_t> tiles;  // flip bits masked off
    std::vector<uint32_t> flips;  // the flip bits of each cell (kTmx... masks)
};

// One object: a text table of "name", "type" (the file's "type", or "class" in newer files), "x" and "y", then
// its properties, in that order. "name" and "type" are there only when the file gives them. "x" and "y" are in
// map pixels with y counted up from the bottom of the map, as the map's nodes count it.
class TmxObject {
public:
    using Entry = std::pair<std::string, std::string>;

    // Appends a key; a key already present keeps its first value.
    void set(const std::string& key, const std::string& value);
    // Null when absent.
    const std::string* find(const std::string& key) const;
    bool has(const std::string& key) const { return find(key) != nullptr; }
    // The value, or an empty text.
    std::string get(const std::string& key) const;
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

struct TmxObjectGroup {
    std::string name;
    bool visible = true;
    TmxProperties properties;
    std::vector<TmxObject> objects;  // in file order
};

// A map as the Tiled editor saves it (".tmx"), read without making any node. Only orthogonal maps of fixed
// size are read; tile data may be XML, CSV or base64, this raw or compressed with zlib or gzip. Layer groups
// are read through: their layers and object groups count in file order, their offsets added.
class TmxMapData {
public:
    // Reads the map through the engine's file lookup. Null, and one error line naming the file and the fault,
    // when the map or one of its tile sets cannot be read, the map is not orthogonal or of fixed size, or a
    // layer's data is cut short, cannot be decoded or does not hold width x height tiles.
    static std::unique_ptr<TmxMapData> load(const std::string& file);
    // The same from the text of the file; `file` names it in log lines and is where ".tsx" files and images
    // are looked up from.
    static std::unique_ptr<TmxMapData> parse(const std::string& text, const std::string& file);

    const std::string& getFile() const { return m_file; }
    const std::string& getOrientation() const { return m_orientation; }
    // Tiles across and down.
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    int getTileWidth() const { return m_tileWidth; }
    int getTileHeight() const { return m_tileHeight; }
    const TmxProperties& getProperties() const { return m_properties; }
    const std::vector<TmxTileset>& getTilesets() const { return m_tilesets; }
    const std::vector<TmxLayerData>& getLayers() const { return m_layers; }
    const std::vector<TmxObjectGroup>& getObjectGroups() const { return m_objectGroups; }

    // Null when absent; of two with one name the first.
    const TmxLayerData* getLayer(const std::string& name) const;
    const TmxObjectGroup* getObjectGroup(const std::string& name) const;
    // The set a tile number belongs to (the one with the highest first number not above it); null for 0.
    const TmxTileset* getTilesetForGid(uint32_t gid) const;
    // The properties of a tile, or null when the tile has none.
    const TmxProperties* getTileProperties(uint32_t gid) const;

private:
    friend class TmxMapReader;

    std::string m_file;
    std::string m_orientation = "orthogonal";
    int m_width = 0;
    int m_height = 0;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
    TmxProperties m_properties;
    std::vector<TmxTileset> m_tilesets;
    std::vector<TmxLayerData> m_layers;
    std::vector<TmxObjectGroup> m_objectGroups;
};

}  // namespace ox
