#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scene/Node.h"
#include "sprite/Texture2D.h"
#include "tmx/TmxMapData.h"
#include "tmx/TmxTileLayer.h"

namespace ox {

// A tile map as a node: one TmxTileLayer child per tile layer, in file order at z-orders 0, 1, 2, ..., each
// placed at its offset; the object groups and properties are kept as data. The content size is the map's size
// in pixels, with the origin at the bottom-left. Each tile set's image is loaded as a texture (a missing image
// is logged by the texture cache and left out).
class TmxTileMap : public Node {
public:
    // Null, with the reader's one log line, when the map cannot be read (see TmxMapData::load).
    static TmxTileMap* create(const std::string& file);
    static TmxTileMap* createWithData(std::shared_ptr<const TmxMapData> map);
    bool init(std::shared_ptr<const TmxMapData> map);

    // Tiles across and down; pixels of one tile.
    const Size& getMapSize() const { return m_mapSize; }
    const Size& getTileSize() const { return m_tileSize; }
    const TmxProperties& getProperties() const { return m_map->getProperties(); }
    // Null when absent.
    const TmxValue* getProperty(const std::string& name) const { return m_map->getProperties().find(name); }

    // The layer read from the file under that name; null when absent.
    TmxTileLayer* getLayer(const std::string& name) const;
    // The layers read from the file, in file order (layers added later are not listed).
    const std::vector<RefPtr<TmxTileLayer>>& getLayers() const { return m_layers; }
    // Null when absent.
    const TmxObjectGroup* getObjectGroup(const std::string& name) const { return m_map->getObjectGroup(name); }
    const std::vector<TmxObjectGroup>& getObjectGroups() const { return m_map->getObjectGroups(); }
    // The properties of a tile of the map's tile sets, or null when it has none.
    const TmxProperties* getPropertiesForGID(uint32_t gid) const { return m_map->getTileProperties(gid); }
    const TmxMapData& getMapData() const { return *m_map; }
    // The tile sets' textures, in tile-set order; null for an image that could not be loaded.
    const std::vector<RefPtr<Texture2D>>& getTilesetTextures() const { return m_textures; }

private:
    std::shared_ptr<const TmxMapData> m_map;
    Size m_mapSize;
    Size m_tileSize;
    std::vector<RefPtr<TmxTileLayer>> m_layers;
    std::vector<RefPtr<Texture2D>> m_textures;
};

}  // namespace ox
