#pragma once

#include <map>
#include <string>
#include <vector>

#include "MapInfo.h"
#include "MapStateInfo.h"
#include "PathFinding.h"
#include "scene/Layer.h"

namespace ox {
class Layer;
class ParticleSystem;
class Texture2D;
class TmxObject;
class TmxTileLayer;
class TmxTileMap;
}  // namespace ox

class CloudsEffect;
class CoinItem;
class CollectableItem;
class MapEffect;
class Monster;
class Npc;
class Trigger;
class KivBigMapTitleLayer;

// One tile map the hero walks on, "map/map_<id>.tmx": its properties, its tile layers with parallax, wave and
// attachment settings, the "blocks" layer of walkability and area types, and everything its object group
// "objects" places, less what the map state says was removed in this level run. Once loaded it runs the map:
// the camera, the hit tests the world layer routes touches with, the per-frame update of its characters,
// monsters, titles and clouds, removals (remembered in the map state) and story visibility.
//
// Tile coordinates are (column, row) with row 0 the top row; positions are map pixels counted up from the
// bottom-left. The big-map objects and titles are made and asked through MapActors until their classes
// exist; the lists below hold what those functions give.
class MapLayer final : public ox::Layer {
public:
    // Null when the map cannot be loaded (one log line names the file and the fault).
    static MapLayer* create(unsigned mapId, const MapStateInfo& state);
    static MapLayer* create(unsigned mapId);
    // Loads the map; false when its file cannot be read as an orthogonal tile map.
    bool init(unsigned mapId);
    ~MapLayer() override;

    // --- the loaded map
    const MapInfo& getMapInfo() const { return m_mapInfo; }
    unsigned getMapId() const { return m_mapId; }
    const std::string& getMapFile() const { return m_mapFile; }
    ox::TmxTileMap* getTileMap() const { return m_tileMap; }
    ox::Layer* getDynamicLayer() const { return m_dynamicLayer; }
    // The picture of the map taken once at load, centred on "battle_bg_center"; null without a window size.
    ox::Texture2D* getBattleBgTexture() const { return m_battleBgTexture.get(); }
    // Pixels (map size in tiles times the tile size, each truncated); the tile size.
    ox::Size getMapSize() const;
    ox::Size getTiledSize() const;
    // The point the far layers scroll about: "center_pos_x", "center_pos_y" in tiles, else the map's middle.
    const ox::Vec2& getMapCenter() const { return m_mapCenter; }

    ox::Vec2 tileCoordForPosition(const ox::Vec2& position) const;
    // The centre of the tile.
    ox::Vec2 positionForTileCoord(const ox::Vec2& tile) const;
    // False outside the map; true without a "blocks" layer; else unless the area type is "NotWalkable".
    bool isWalkable(const ox::Vec2& tile) const;
    // The tile's "AreaType" on the "blocks" layer: empty without the layer, for an empty cell or a tile whose
    // properties have no area type; "NotWalkable" for a tile without any properties.
    std::string getMapAreaType(const ox::Vec2& tile) const;
    // Clears the tile on the "blocks" layer.
    void setWalkable(const ox::Vec2& tile);
    // Every tile's walkability, made on first use and kept in step with setWalkable.
    const WalkGrid& getWalkGrid() const;
    // The scale of a role standing at the point: the role size ratio, shrunk between the two rows of
    // "magic_size_ratio".
    float getRoleSizeRatio(const ox::Vec2& point) const;
    // The spawn point of that index, or the one with the smallest index; with no spawn point at all the map's
    // centre.
    SpawnInfo getSpwanInfo(unsigned index) const;
    ox::Vec2 getSpawnPosition(unsigned index) const { return getSpwanInfo(index).position; }
    const std::map<unsigned, SpawnInfo>& getSpawnPoint() const { return m_spawns; }

    const std::vector<FarLayer>& getFarLayers() const { return m_farLayers; }
    const std::vector<WaveLayer>& getWaveLayers() const { return m_waveLayers; }
    const std::vector<AttachedLayer>& getAttachedLayers() const { return m_attachedLayers; }
    ox::TmxTileLayer* getBlocksLayer() const { return m_blocksLayer; }

    // --- life in the scene
    // Showing the map sets the renderer's clear colour to "bg_color"; hiding it stops its roles walking.
    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;
    // While visible: characters, monsters, big-map titles and clouds.
    void update(float dt) override;

    // --- camera
    // Moves the world layer (this layer's parent) so the view centres on the point, kept inside the map, and
    // moves the weather and the far layers with it.
    void setViewpointCenter(const ox::Vec2& center);
    void setFocusNpc(unsigned npcId);
    Npc* getFocusNpc() const { return m_focusNpc; }
    void setFocusDummy(bool focus) { m_focusDummy = focus; }
    bool isFocusDummy() const { return m_focusDummy; }
    void setDummyPosition(const ox::Vec2& position);
    ox::Node* getCameraDummy() const { return m_cameraDummy; }

    // --- hit tests: the first match in list order
    // A visible monster within 6 tile widths.
    Monster* getNearestMonster(const ox::Vec2& point) const;
    Npc* hitTestNpc(const ox::Vec2& point) const;
    CollectableItem* hitTestCollectableItem(const ox::Vec2& point) const;
    // A visible gate containing the point (map pixels).
    Trigger* hitChangeMapTrigger(const ox::Vec2& point) const;
    // A visible trigger other than a gate that the point's tile has just entered.
    Trigger* hitTestTrigger(const ox::Vec2& point) const;
    // A coin within 64 points.
    CoinItem* hitTestCoinItem(const ox::Vec2& point) const;
    ox::Node* hitTestItemLayer(const ox::Vec2& point) const;

    // --- the map's objects
    // The character with that id whose story flag is set, or null.
    Npc* getNpc(unsigned npcId) const;
    // Whether it is still one of the map's.
    bool isValidNpc(const Npc* npc) const;
    bool isValidCollectableItem(const CollectableItem* item) const;
    CollectableItem* getCollectableItem(unsigned collectionId) const;
    const std::vector<Npc*>& getNpcs() const { return m_npcs; }
    const std::vector<Monster*>& getMonsters() const { return m_monsters; }
    const std::vector<CollectableItem*>& getCollectableItems() const { return m_collectables; }
    const std::vector<CoinItem*>& getCoinItems() const { return m_coins; }
    const std::vector<ox::Node*>& getBaseItemLayerList() const { return m_baseItems; }
    const std::vector<Trigger*>& getTriggers() const { return m_triggers; }
    const std::vector<CloudsEffect*>& getClouds() const { return m_clouds; }
    const std::vector<ox::ParticleSystem*>& getEffects() const { return m_effects; }
    // Appends the gates, or their positions.
    void getChangeMapTriggers(std::vector<Trigger*>& list) const;
    void getChangeMapPoints(std::vector<ox::Vec2>& list) const;

    Npc* createNpc(unsigned npcId, const ox::Vec2& point);
    CollectableItem* createCollectableItem(unsigned collectionId, const ox::Vec2& point);
    // The monster of this map's team `index`; null when the team has no row.
    Monster* createMonster(int index, const ox::Vec2& point);
    // Removals remember what went in the map state (coins excepted); an object not on the map is ignored.
    void deleteNpc(unsigned npcId);
    void deleteMonster(Monster* monster);
    // The item stays in the dynamic layer: it removes itself after its opened animation.
    void removeCollectableItem(CollectableItem* item);
    void removeTrigger(Trigger* trigger);
    void removeTriggerById(unsigned triggerId);
    void deleteCoinItem(CoinItem* coin);

    void showAllCoinItems(bool show);
    void showAllMonsters(bool show);
    void showMonsterByIndex(bool show, int index);
    void showTriggerById(unsigned triggerId, bool show);
    // Characters show by their story flag, with the story hint on the current step's target.
    void updateNpcState();
    // Collectables and triggers show by their "need_story_id", then the characters as above.
    void updateByStoryId(unsigned storyId);

    // A particle file over the map, the previous weather fading out; nothing for an empty name.
    void setWeather(const std::string& file);
    void stopWeather();
    ox::ParticleSystem* getWeather() const { return m_weather; }
    void hideBaseItemAnimation();
    // Debug grid: each tile's "(column,row)", magenta where walkable, white where blocked.
    void showGridCoordinate(bool show);
    void updateQuality(float quality);
    // Places an effect on the first tile layer with its attach index; an effect without one is never shown.
    void attachToLayer(MapEffect* effect);

    const MapStateInfo& getMapStateInfo() const { return m_mapState; }

private:
    MapLayer() = default;

    void readMapInfo();
    void readTileLayers();
    void readWaveLayer(ox::TmxTileLayer* layer);
    void readObjects();
    void readObject(const ox::TmxObject& object);
    void makeBattleBackground();
    void addToMap(ox::Node* node, const ox::Vec2& position, int zOrder);
    // Places a node made for the map and keeps it in its list; null passes through.
    template <typename T>
    T* keep(T* node, const ox::Vec2& position, int zOrder, std::vector<T*>& list);
    // The same for a big-map object, kept in the object list.
    template <typename T>
    T* keepItem(T* item, const ox::Vec2& position, int zOrder);
    // A place-name title at the position, in the title list.
    void addTitle(const std::string& title, bool arrowVisible, const ox::Vec2& position);
    int tileRowOf(const ox::Vec2& position) const;
    // Splits a "#"-list property into at least `parts` numbers; false (and a log line) when it has fewer.
    bool readParts(const char* key, size_t parts, std::vector<std::string>& out) const;

    unsigned m_mapId = 0;
    std::string m_mapFile;
    MapInfo m_mapInfo;
    ox::Vec2 m_mapCenter;
    int m_levelType = -1;
    MapStateInfo m_mapState;

    ox::TmxTileMap* m_tileMap = nullptr;  // child
    ox::TmxTileLayer* m_blocksLayer = nullptr;
    ox::Layer* m_dynamicLayer = nullptr;  // child of the tile map
    ox::Node* m_cameraDummy = nullptr;    // child of the dynamic layer
    ox::RefPtr<ox::Texture2D> m_battleBgTexture;
    ox::ParticleSystem* m_weather = nullptr;  // child of the tile map
    ox::Layer* m_gridLayer = nullptr;

    mutable WalkGrid m_walkGrid;
    mutable bool m_walkGridMade = false;

    std::vector<FarLayer> m_farLayers;
    std::vector<WaveLayer> m_waveLayers;
    std::vector<AttachedLayer> m_attachedLayers;
    std::map<unsigned, SpawnInfo> m_spawns;

    // Nodes of the dynamic layer, in creation order.
    std::vector<Npc*> m_npcs;
    std::vector<Monster*> m_monsters;
    std::vector<CollectableItem*> m_collectables;
    std::vector<CoinItem*> m_coins;
    std::vector<ox::ParticleSystem*> m_effects;
    std::vector<Trigger*> m_triggers;
    std::vector<ox::Node*> m_changeMapLayers;
    std::vector<ox::Node*> m_baseItems;
    std::vector<KivBigMapTitleLayer*> m_titles;
    std::vector<CloudsEffect*> m_clouds;

    Npc* m_focusNpc = nullptr;
    bool m_focusDummy = false;
};
