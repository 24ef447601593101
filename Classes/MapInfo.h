#pragma once

#include "base/Types.h"

namespace ox {
class TmxTileLayer;
}

// The map properties of the current map; the defaults stand for an absent property.
struct MapInfo {
    char name[128] = {};
    char miniMapFileName[256] = {};
    char music[128] = {};
    unsigned level = 0;
    ox::Rect miniMapRegion;
    float roleSizeRatio = 1.0f;
    float heroMoveSpeedRatio = 1.0f;
    ox::Vec2 battleBgCenter;  // in tiles; half the map size unless set
    int bgColor[3] = {0, 0, 0};
    // Roles between rows A and B shrink by up to the factor ("magic_size_ratio"); -1 for no row.
    int sizeFalloffRowA = -1;
    int sizeFalloffRowB = -1;
    float sizeFalloffFactor = 1.0f;
};

// A tile layer that scrolls against the view: its position is its offset plus its parameters times the
// view's distance from the map centre.
struct FarLayer {
    ox::Vec2 offset;
    ox::TmxTileLayer* layer = nullptr;  // a child of the tile map
    float paramX = 0;
    float paramY = 0;
};

// A tile layer that runs the wave grid effect.
struct WaveLayer {
    ox::TmxTileLayer* layer = nullptr;
    float time = 0;
    float amplitude = 10;
    bool horizontal = true;
    bool vertical = true;
};

// A tile layer that map effects attach to by index.
struct AttachedLayer {
    ox::TmxTileLayer* layer = nullptr;
    int index = 0;
};

// Where the hero may enter a map, in map pixels, and which way it faces there.
struct SpawnInfo {
    ox::Vec2 position;
    int faceTo = 0;
};
