/*
 * Turns parsed map data into a node tree. create reads the file and hands the result to
 * createWithData, and init then sets the sizes, loads the tile set textures and adds one child per
 * layer. The map and its layers share one read-only TmxMapData.
 */
#include "tmx/TmxTileMap.h"

#include "sprite/TextureCache.h"

namespace ox {

TmxTileMap* TmxTileMap::create(const std::string& file) {
    std::unique_ptr<TmxMapData> map = TmxMapData::load(file);
    if (!map)
        return nullptr;
    return createWithData(std::move(map));
}

TmxTileMap* TmxTileMap::createWithData(std::shared_ptr<const TmxMapData> map) {
    if (!map)
        return nullptr;
    return createObject<TmxTileMap>(std::move(map));
}

// Reads through the pointer unchecked, so `map` must not be null; createWithData filters that out.
bool TmxTileMap::init(std::shared_ptr<const TmxMapData> map) {
    if (!Node::init())
        return false;
    m_map = std::move(map);
    m_mapSize = Size(static_cast<float>(m_map->getWidth()), static_cast<float>(m_map->getHeight()));
    m_tileSize = Size(static_cast<float>(m_map->getTileWidth()), static_cast<float>(m_map->getTileHeight()));
    setContentSize(Size(m_mapSize.width * m_tileSize.width, m_mapSize.height * m_tileSize.height));
    // A set without an image still adds a null entry, which keeps texture indices equal to tile
    // set indices.
    for (const TmxTileset& set : m_map->getTilesets())
        m_textures.emplace_back(set.image.empty() ? nullptr : TextureCache::getInstance()->addImage(set.image));
    int z = 0;
    for (const TmxLayerData& data : m_map->getLayers()) {
        TmxTileLayer* layer = TmxTileLayer::create(data, m_tileSize, m_map);
        if (!layer)
            return false;
        // The file's offsets count y down; the node's y goes up.
        layer->setPosition(data.offset.x, -data.offset.y);
        addChild(layer, z++);
        m_layers.push_back(layer);
    }
    return true;
}

// Compares the name stored from the file, so renaming the node does not affect the search. Of
// layers sharing a name, the first in file order is returned.
TmxTileLayer* TmxTileMap::getLayer(const std::string& name) const {
    for (const RefPtr<TmxTileLayer>& layer : m_layers) {
        if (layer->getLayerName() == name)
            return layer;
    }
    return nullptr;
}

}  // namespace ox
