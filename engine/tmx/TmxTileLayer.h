#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/Node.h"
#include "tmx/TmxMapData.h"

namespace ox {

// One tile layer of a tile map as a node: its name (also the node's name), size in tiles, properties and the
// tile number of each cell, which can be changed. Headless, the layer draws nothing of its own. Tile
// coordinates are (column, row) with row 0 at the top; the layer's content spans its tiles with the origin at
// the bottom-left.
class TmxTileLayer : public Node {
public:
    // A layer of `data` with tiles of `tileSize` pixels; `map` is kept for the tile sets.
    static TmxTileLayer* create(const TmxLayerData& data, const Size& tileSize,
                                std::shared_ptr<const TmxMapData> map);
    // A further layer with the tiles, flips, size and properties of `source` as they are now (a repeat of a
    // layer elsewhere on the map, say); position, z-order and children are not copied. Null for no source.
    static TmxTileLayer* createFrom(const TmxTileLayer* source);
    bool init(const TmxLayerData& data, const Size& tileSize, std::shared_ptr<const TmxMapData> map);

    const std::string& getLayerName() const { return m_layerName; }
    // Tiles across and down.
    const Size& getLayerSize() const { return m_layerSize; }
    const Size& getMapTileSize() const { return m_tileSize; }
    const TmxProperties& getProperties() const { return m_properties; }
    // Null when absent.
    const TmxValue* getProperty(const std::string& name) const { return m_properties.find(name); }
    float getLayerOpacity() const { return m_layerOpacity; }

    // The tile number at a tile coordinate, without flip bits; 0 for an empty cell or a coordinate outside the
    // layer.
    uint32_t getTileGIDAt(const Vec2& tile) const;
    // The flip bits of a cell (kTmx... masks); 0 outside.
    uint32_t getTileFlagsAt(const Vec2& tile) const;
    // Sets a cell's tile number (flip bits in `gid` are kept apart); nothing outside the layer.
    void setTileGID(uint32_t gid, const Vec2& tile);
    // Empties a cell.
    void removeTileAt(const Vec2& tile) { setTileGID(0, tile); }
    // Cells that hold a tile.
    size_t getTileCount() const;
    const std::vector<uint32_t>& getTiles() const { return m_tiles; }
    const TmxMapData* getMapData() const { return m_map.get(); }

private:
    // The cell index of a coordinate, or -1 outside.
    long long indexOf(const Vec2& tile) const;

    std::string m_layerName;
    Size m_layerSize;
    Size m_tileSize;
    float m_layerOpacity = 1;
    TmxProperties m_properties;
    std::vector<uint32_t> m_tiles;
    std::vector<uint32_t> m_flips;
    std::shared_ptr<const TmxMapData> m_map;
};

}  // namespace ox
