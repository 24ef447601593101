/*
 * Keeps one tile layer's cells in two parallel arrays, tile numbers in m_tiles and flip bits in
 * m_flips, stored row by row from the top. init fills both from the layer data, and the cell
 * getters and setTileGID reach them through indexOf, so a coordinate outside the layer reads as 0
 * and writes nothing.
 */
#include "tmx/TmxTileLayer.h"

#include <algorithm>
#include <cmath>

namespace ox {

TmxTileLayer* TmxTileLayer::create(const TmxLayerData& data, const Size& tileSize,
                                   std::shared_ptr<const TmxMapData> map) {
    return createObject<TmxTileLayer>(data, tileSize, std::move(map));
}

bool TmxTileLayer::init(const TmxLayerData& data, const Size& tileSize,
                                std::shared_ptr<const TmxMapData> map) {
    m_layerName = data.name;
    setName(data.name);
    m_layerSize = Size(static_cast<float>(data.width), static_cast<float>(data.height));
    m_tileSize = tileSize;
    m_layerOpacity = data.opacity;
    m_properties = data.properties;
    // Copied without masking, so the numbers in data.tiles must already be free of flip bits; only
    // setTileGID separates the two.
    m_tiles = data.tiles;
    m_flips = data.flips;
    // Missing flips become 0 and surplus ones are cut, so an index valid for m_tiles is also valid
    // for m_flips.
    m_flips.resize(m_tiles.size(), 0);
    m_map = std::move(map);
    setVisible(data.visible);
    setContentSize(Size(m_layerSize.width * tileSize.width, m_layerSize.height * tileSize.height));
    return true;
}

// Packs the source's current state back into a TmxLayerData and goes through create, so a copy is
// set up by the same init. The cells are copied, while the map data is shared.
TmxTileLayer* TmxTileLayer::createFrom(const TmxTileLayer* source) {
    if (!source)
        return nullptr;
    TmxLayerData data;
    data.name = source->m_layerName;
    data.width = static_cast<int>(source->m_layerSize.width);
    data.height = static_cast<int>(source->m_layerSize.height);
    data.visible = source->isVisible();
    data.opacity = source->m_layerOpacity;
    data.properties = source->m_properties;
    data.tiles = source->m_tiles;
    data.flips = source->m_flips;
    return create(data, source->m_tileSize, source->m_map);
}

long long TmxTileLayer::indexOf(const Vec2& tile) const {
    // Written as a negated "inside" test so that a NaN coordinate, for which every comparison is
    // false, is rejected too.
    if (!(tile.x >= 0 && tile.y >= 0 && tile.x < m_layerSize.width && tile.y < m_layerSize.height))
        return -1;
    long long column = static_cast<long long>(std::floor(tile.x));
    long long row = static_cast<long long>(std::floor(tile.y));
    // In a layer 10 tiles wide, (3.7, 2.2) is column 3 of row 2, giving index 2 * 10 + 3 = 23.
    long long index = row * static_cast<long long>(m_layerSize.width) + column;
    // The data may hold fewer tiles than width times height; cells past its end count as outside.
    return index < static_cast<long long>(m_tiles.size()) ? index : -1;
}

uint32_t TmxTileLayer::getTileGIDAt(const Vec2& tile) const {
    long long index = indexOf(tile);
    return index < 0 ? 0 : m_tiles[static_cast<size_t>(index)];
}

uint32_t TmxTileLayer::getTileFlagsAt(const Vec2& tile) const {
    long long index = indexOf(tile);
    return index < 0 ? 0 : m_flips[static_cast<size_t>(index)];
}

void TmxTileLayer::setTileGID(uint32_t gid, const Vec2& tile) {
    long long index = indexOf(tile);
    if (index < 0)
        return;
    // Both arrays are written together, so a gid of 0 clears the cell's old flips along with its
    // tile.
    m_tiles[static_cast<size_t>(index)] = gid & ~kTmxFlipMask;
    m_flips[static_cast<size_t>(index)] = gid & kTmxFlipMask;
}

size_t TmxTileLayer::getTileCount() const {
    return static_cast<size_t>(std::count_if(m_tiles.begin(), m_tiles.end(), [](uint32_t gid) { return gid != 0; }));
}

}  // namespace ox
