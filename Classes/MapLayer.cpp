/*
 * Builds a playable map from a tile map file and runs it. init reads the map properties, the tile
 * layers and then the objects, which become nodes on m_dynamicLayer and entries in a list for
 * their kind. The hit tests, update and the show or hide calls work on those lists, while the
 * delete calls also note the loss in m_mapState, which readObject consults when a map is built
 * from that state. The camera moves the parent node and shifts the far layers against it.
 */
#include "MapLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CollectionDb.h"
#include "Helper.h"
#include "SettingManager.h"
#include "StoryManager.h"
#include "UmengWrapper.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "actions/Waves.h"
#include "armature/Armature.h"
#include "base/Director.h"
#include "base/Log.h"
#include "battle/MonsterTeamDb.h"
#include "bigmap/KivBigMapChangeMapLayer.h"
#include "bigmap/KivBigMapPetLayer.h"
#include "bigmap/KivBigMapSceneryLayer.h"
#include "bigmap/KivBigMapStopCarLayer.h"
#include "bigmap/KivBigMapTitleLayer.h"
#include "bigmap/KivBigMapTownLayer.h"
#include "cutscenes/Cutscenes.h"
#include "label/LabelTTF.h"
#include "level/LevelDb.h"
#include "CloudsEffect.h"
#include "CoinItem.h"
#include "CollectableItem.h"
#include "MapActors.h"
#include "Monster.h"
#include "Npc.h"
#include "MapEffect.h"
#include "MapThing.h"
#include "Trigger.h"
#include "misc/ParticleSystem.h"
#include "render/RenderTexture.h"
#include "tmx/TmxTileMap.h"

namespace {

// Monsters this many tile widths away or nearer meet the hero.
constexpr float kMonsterReachTiles = 6;
// Weather is a child of the tile map and competes with the tile layers, while titles and clouds
// are children of m_dynamicLayer and are ordered against the placed objects, whose z-orders are
// -1, small constants or tile rows.
constexpr int kWeatherZOrder = 100;
constexpr int kTitleZOrder = 200;
constexpr int kCloudZOrder = 300;
constexpr float kWeatherFadeSeconds = 3;

std::string text(const ox::TmxObject& object, const char* key) {
    return object.get(key);
}

// The fallback stands for an absent key; a key that is present goes through the converter whatever
// its text.
unsigned uintOf(const ox::TmxObject& object, const char* key, unsigned fallback = 0) {
    const std::string* value = object.find(key);
    return value ? ox::TmxValue(ox::TmxValue::Type::String, *value).asUint() : fallback;
}

int intOf(const ox::TmxObject& object, const char* key, int fallback = 0) {
    const std::string* value = object.find(key);
    return value ? ox::TmxValue::toInt(*value) : fallback;
}

float floatOf(const ox::TmxObject& object, const char* key, float fallback = 0) {
    const std::string* value = object.find(key);
    return value ? ox::TmxValue::toFloat(*value) : fallback;
}

bool boolOf(const ox::TmxObject& object, const char* key, bool fallback) {
    const std::string* value = object.find(key);
    return value ? ox::TmxValue::toBool(*value) : fallback;
}

// Compares pointers without following them and keeps the order of the rest. The delete methods use
// the false result to leave before they touch an item that is not on the list.
template <typename T>
bool eraseFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

}  // namespace

MapLayer* MapLayer::create(unsigned mapId, const MapStateInfo& state) {
    MapLayer* layer = new MapLayer();
    // The state has to be in place before init, because readObject uses it to leave out what was
    // removed earlier.
    layer->m_mapState = state;
    if (layer->init(mapId)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

MapLayer* MapLayer::create(unsigned mapId) {
    return create(mapId, MapStateInfo());
}

MapLayer::~MapLayer() = default;

// The steps depend on each other: the level number selects the row that gives m_levelType, the
// properties give the role sizes, and the attached layers must be listed before a map effect looks
// for one. A missing tile map fails the creation, while a missing level row or spawn point is
// logged and the map is still built.
bool MapLayer::init(unsigned mapId) {
    if (!ox::Layer::init())
        return false;
    // 1. The tile map.
    m_mapId = mapId;
    m_mapFile = "map/map_" + std::to_string(mapId) + ".tmx";
    m_tileMap = ox::TmxTileMap::create(m_mapFile);
    if (!m_tileMap)
        return false;
    addChild(m_tileMap);
    // 2. Map properties and 3. the level row.
    readMapInfo();
    if (LevelDb* levels = LevelDb::getInstance()) {
        const LevelDbInfo* row = levels->loadLevelDbInfo(m_mapInfo.level);
        if (row)
            m_levelType = row->levelType;
        else
            ox::logError("map %s: the level %u has no row", m_mapFile.c_str(), m_mapInfo.level);
    }
    // 4. Walkability.
    m_blocksLayer = m_tileMap->getLayer("blocks");
    // The blocks layer is data, not picture: it is hidden, but isWalkable goes on reading its
    // tiles.
    if (m_blocksLayer)
        m_blocksLayer->setVisible(false);
    // 5. The battle background, while only tile layers are there.
    makeBattleBackground();
    // 6. Tile layers.
    readTileLayers();
    // 7. The layer of everything placed on the map, and the camera's stand-in.
    m_dynamicLayer = ox::Layer::create();
    m_tileMap->addChild(m_dynamicLayer);
    m_cameraDummy = ox::Node::create();
    m_dynamicLayer->addChild(m_cameraDummy);
    // 8. Objects.
    readObjects();
    if (m_spawns.empty())
        ox::logError("map %s: no spawn point, the hero starts at the map's centre", m_mapFile.c_str());
    // 9. Weather, 10. quality, 11. waves.
    if (const ox::TmxValue* weather = m_tileMap->getProperty("weather"))
        setWeather(weather->asString());
    updateQuality(SettingManager::getInstance() ? SettingManager::getInstance()->getQuality() : 0);
    // By now the list also holds the repeats of far layers, so they wave with the same values as
    // their original. The battle background was drawn earlier and shows the layers at rest.
    for (const WaveLayer& wave : m_waveLayers) {
        ox::Waves* waves =
            ox::Waves::create(wave.time, ox::Size(16, 12), 1, wave.amplitude, wave.horizontal, wave.vertical);
        if (waves)
            wave.layer->runAction(ox::RepeatForever::create(waves));
    }
    return true;
}

// Splits a property at '#', as in "12#8" for two parts. An absent property returns false silently
// and one with too few parts is logged, so in both cases the caller keeps its default. Extra parts
// are accepted and stay in out.
bool MapLayer::readParts(const char* key, size_t parts, std::vector<std::string>& out) const {
    out.clear();
    const ox::TmxValue* value = m_tileMap->getProperty(key);
    if (!value)
        return false;
    Helper::split(value->asString(), '#', out);
    if (out.size() >= parts)
        return true;
    ox::logError("map %s: the property %s \"%s\" has %zu parts, %zu are needed; the default stays",
                 m_mapFile.c_str(), key, value->asString().c_str(), out.size(), parts);
    return false;
}

void MapLayer::readMapInfo() {
    const ox::TmxProperties& props = m_tileMap->getProperties();
    Helper::copyTextField(m_mapInfo.name, props.getString("name"));
    Helper::copyTextField(m_mapInfo.miniMapFileName, props.getString("MiniMapFileName"));
    Helper::copyTextField(m_mapInfo.music, props.getString("bgm"));
    if (const ox::TmxValue* level = props.find("level"))
        m_mapInfo.level = level->asUint();
    m_mapInfo.roleSizeRatio = props.getFloat("role_size_ratio", 1.0f);
    m_mapInfo.heroMoveSpeedRatio = props.getFloat("HeroMoveSpeedRatio", 1.0f);
    const ox::Size& tiles = m_tileMap->getMapSize();
    // Rounded down to a whole tile: a map of 45 x 30 tiles gives (22, 15).
    m_mapInfo.battleBgCenter = ox::Vec2(std::floor(tiles.width / 2), std::floor(tiles.height / 2));

    std::vector<std::string> parts;
    if (readParts("MiniMapRegion", 4, parts))
        m_mapInfo.miniMapRegion =
            ox::Rect(float(ox::TmxValue::toInt(parts[0])), float(ox::TmxValue::toInt(parts[1])),
                     float(ox::TmxValue::toInt(parts[2])), float(ox::TmxValue::toInt(parts[3])));
    if (readParts("battle_bg_center", 2, parts))
        m_mapInfo.battleBgCenter =
            ox::Vec2(float(ox::TmxValue::toInt(parts[0])), float(ox::TmxValue::toInt(parts[1])));
    if (readParts("bg_color", 3, parts)) {
        // The clamp keeps each channel in 0 to 255, so that setVisible's division by 255 gives 0
        // to 1.
        for (int i = 0; i < 3; ++i)
            m_mapInfo.bgColor[i] = std::clamp(ox::TmxValue::toInt(parts[i]), 0, 255);
    }
    if (readParts("magic_size_ratio", 3, parts)) {
        m_mapInfo.sizeFalloffRowA = ox::TmxValue::toInt(parts[0]);
        m_mapInfo.sizeFalloffRowB = ox::TmxValue::toInt(parts[1]);
        m_mapInfo.sizeFalloffFactor = ox::TmxValue::toFloat(parts[2]);
    }

    ox::Size pixels = getMapSize();
    const ox::Size tile = getTiledSize();
    // The centre is the reference point of the far layers and the last resort for a spawn. It is
    // half the map unless given in tiles: center_pos_x = 10 with tiles 32 wide gives 320. The y
    // value counts up from the bottom edge, whereas tile rows count from the top.
    m_mapCenter = ox::Vec2(pixels.width / 2, pixels.height / 2);
    if (const ox::TmxValue* x = props.find("center_pos_x"))
        m_mapCenter.x = float(x->asInt()) * tile.width;
    if (const ox::TmxValue* y = props.find("center_pos_y"))
        m_mapCenter.y = float(y->asInt()) * tile.height;
}

// Draws the map once into a window-sized texture. It has to run before the objects are read,
// otherwise they would be in the picture too.
void MapLayer::makeBattleBackground() {
    ox::Size win = ox::Director::getInstance()->getWinSize();
    if (win.width < 1 || win.height < 1)
        return;
    ox::RenderTexture* target =
        ox::RenderTexture::create(int(win.width), int(win.height), ox::PixelFormat::RGB565);
    if (!target)
        return;
    ox::Vec2 center = positionForTileCoord(m_mapInfo.battleBgCenter);
    // Shifts the map so that the chosen tile lies in the window's middle: for a window 960 wide
    // and a tile centre at x = 336, the map moves to 144.
    m_tileMap->setPosition(ox::Vec2(win.width / 2, win.height / 2) - center);
    target->begin();
    m_tileMap->visit();
    target->end();
    // The map goes back to the origin because positions on it are taken as positions in this
    // layer.
    m_tileMap->setPosition(0, 0);
    m_battleBgTexture = target->getTexture();
}

// The four keys count as a set, spelled as below; if one is absent none is taken, and the layer is
// still listed with the defaults of WaveLayer.
void MapLayer::readWaveLayer(ox::TmxTileLayer* layer) {
    WaveLayer wave;
    wave.layer = layer;
    const ox::TmxProperties& props = layer->getProperties();
    if (props.has("time") && props.has("amplitude") && props.has("horizontal") && props.has("vertica")) {
        wave.time = props.getFloat("time");
        wave.amplitude = props.getFloat("amplitude");
        wave.horizontal = props.getInt("horizontal") > 0;
        wave.vertical = props.getInt("vertica") > 0;
    } else {
        ox::logError(
            "map %s: the wave layer %s lacks one of time, amplitude, horizontal and vertica; the defaults "
            "stay",
            m_mapFile.c_str(), layer->getLayerName().c_str());
    }
    m_waveLayers.push_back(wave);
}

void MapLayer::readTileLayers() {
    const ox::Size pixels = getMapSize();
    // The list is copied: repeats join the tile map's children as we go.
    std::vector<ox::TmxTileLayer*> layers(m_tileMap->getLayers().begin(), m_tileMap->getLayers().end());
    for (ox::TmxTileLayer* layer : layers) {
        const ox::TmxProperties& props = layer->getProperties();
        // The z-order is applied first because the repeats made below copy it from the layer.
        if (const ox::TmxValue* z = props.find("zorder"))
            m_tileMap->reorderChild(layer, z->asInt());
        bool wave = props.getInt("wave") > 0;
        if (wave)
            readWaveLayer(layer);
        // One of the two parameters is enough to make a far layer; the other then reads as 0 and
        // that axis does not scroll.
        if (props.has("farparamx") || props.has("farparamy")) {
            FarLayer far;
            far.layer = layer;
            far.paramX = props.getFloat("farparamx");
            far.paramY = props.getFloat("farparamy");
            m_farLayers.push_back(far);
            std::vector<ox::Vec2> repeats;
            // A negative parameter moves the layer against the view, which can uncover its edge,
            // so copies stand one map size away on both sides. On a map 1600 wide, farparamx =
            // -0.5 gives copies at x = -1600 and 1600.
            if (far.paramX < 0) {
                repeats.emplace_back(-pixels.width, 0);
                repeats.emplace_back(pixels.width, 0);
            }
            if (far.paramY < 0) {
                repeats.emplace_back(0, -pixels.height);
                repeats.emplace_back(0, pixels.height);
            }
            for (const ox::Vec2& offset : repeats) {
                ox::TmxTileLayer* repeat = ox::TmxTileLayer::createFrom(layer);
                if (!repeat)
                    continue;
                repeat->setPosition(offset);
                m_tileMap->addChild(repeat, layer->getZOrder());
                FarLayer copy = far;
                copy.layer = repeat;
                // The offset keeps the copy beside the original, since setViewpointCenter computes
                // each far layer's position anew from its offset.
                copy.offset = offset;
                m_farLayers.push_back(copy);
                if (wave)
                    readWaveLayer(repeat);
            }
        }
        if (const ox::TmxValue* attached = props.find("attached"))
            m_attachedLayers.push_back(AttachedLayer{layer, attached->asInt()});
    }
}

void MapLayer::readObjects() {
    const ox::TmxObjectGroup* group = m_tileMap->getObjectGroup("objects");
    if (!group)
        return;
    for (const ox::TmxObject& object : group->objects)
        readObject(object);
}

void MapLayer::addToMap(ox::Node* node, const ox::Vec2& position, int zOrder) {
    node->setPosition(position);
    m_dynamicLayer->addChild(node, zOrder);
}

// Files a big-map object of whatever class in m_baseItems, the list that hitTestItemLayer
// searches, and hands it back under its own type so that the caller can ask for its title.
template <typename T>
T* MapLayer::keepItem(T* item, const ox::Vec2& position, int zOrder) {
    keep(static_cast<ox::Node*>(item), position, zOrder, m_baseItems);
    return item;
}

void MapLayer::addTitle(const std::string& title, bool arrowVisible, const ox::Vec2& position) {
    KivBigMapTitleLayer* layer = KivBigMapTitleLayer::layer();
    if (!layer)
        return;
    layer->setTitle(title);
    layer->setArrowVisible(arrowVisible);
    keep(layer, position, kTitleZOrder, m_titles);
}

// Places a node and lists it. A null node is passed through and neither placed nor listed, so a
// factory call can be given directly and the result tested once. The list holds plain pointers
// beside the parent's child list, so whoever removes such a node must take it out of both.
template <typename T>
T* MapLayer::keep(T* node, const ox::Vec2& position, int zOrder, std::vector<T*>& list) {
    if (node) {
        addToMap(node, position, zOrder);
        list.push_back(node);
    }
    return node;
}

// The row serves as the z-order of standing objects: rows count from the top, so an object lower
// on the map is drawn in front of one higher up.
int MapLayer::tileRowOf(const ox::Vec2& position) const {
    return int(tileCoordForPosition(position).y);
}

// Chooses by the object's name what to create. An object without a name, or with one not listed
// here, is skipped without a message, and an absent type reads as 0 for the kinds that take a
// number.
void MapLayer::readObject(const ox::TmxObject& object) {
    const std::string* kindText = object.find("name");
    if (!kindText)
        return;
    const std::string& kind = *kindText;
    ox::Vec2 position(floatOf(object, "x"), floatOf(object, "y"));
    unsigned level = m_mapInfo.level;

    // A car stop is an entry point as well, so it is stored among the spawns before its own node
    // is made. Spawns are keyed by type, and a later object with the same type replaces the
    // earlier one.
    if (kind == "spawn" || kind == "stop_car") {
        SpawnInfo spawn;
        spawn.position = position;
        spawn.faceTo = intOf(object, "face_to");
        m_spawns[uintOf(object, "type")] = spawn;
        if (kind == "spawn")
            return;
        keepItem(KivBigMapStopCarLayer::layer(level), position, -1);
    } else if (kind == "npc") {
        unsigned id = uintOf(object, "type");
        // The flag's value names a custom property; the npc is left out while that property
        // converts to 0.
        if (const std::string* flag = object.find("NeedServerFlag")) {
            if (ox::TmxValue::toInt(UmengWrapper::getCustomProperty(flag->c_str())) == 0)
                return;
        }
        if (m_mapState.isNpcRemoved(id))
            return;
        unsigned monsterType = 0;
        if (object.has("monsterType")) {
            monsterType = uintOf(object, "monsterType");
            if (MapActors::isNpcFought(level, monsterType))
                return;
        }
        Npc* npc = Npc::create(id, getRoleSizeRatio(position));
        if (!npc)
            return;
        npc->setMonsterTypeId(monsterType);
        npc->setPosition(position);
        // The controller must have the object's entries before its flag is read for the visibility
        // two lines on.
        npc->initStoryIdController(object.entries());
        npc->setPatrolPoint(uintOf(object, "patrol_point"));
        npc->setVisible(npc->getStoryIdControllerFlag());
        npc->setClickable(boolOf(object, "clickable", true));
        npc->setMoveSpeedRatio(floatOf(object, "move_speed_ratio", 1.0f));
        const bool dummy = boolOf(object, "is_dummy", false);
        npc->setDummyType(dummy);
        // A dummy lies at -1, beneath the npcs and monsters sorted by row; the others take the row
        // they stand in.
        keep(npc, position, dummy ? -1 : tileRowOf(position), m_npcs);
        if (object.has("function_icon"))
            npc->setFunctionIcon(text(object, "function_icon"));
        if (object.has("face_to")) {
            const bool right = boolOf(object, "face_to", false);
            npc->runAnimation(right ? RoleAnimationIdleMirrored : RoleAnimationIdle);
        }
        // Comes after face_to, so when an object has both, the named animation is requested last.
        if (object.has("animation"))
            npc->runAnimation(text(object, "animation").c_str());
        if (object.has("color")) {
            std::vector<std::string> rgb;
            Helper::split(text(object, "color"), '#', rgb);
            if (rgb.size() >= 3) {
                npc->setDefaultColor(ox::Color3B(uint8_t(std::clamp(ox::TmxValue::toInt(rgb[0]), 0, 255)),
                                                 uint8_t(std::clamp(ox::TmxValue::toInt(rgb[1]), 0, 255)),
                                                 uint8_t(std::clamp(ox::TmxValue::toInt(rgb[2]), 0, 255))));
            } else {
                ox::logError("map %s: the npc %u has the colour \"%s\" without three parts",
                             m_mapFile.c_str(), id, text(object, "color").c_str());
            }
        }
    } else if (kind == "monster") {
        // A removed monster is recognised by its place in the map file, since several monsters may
        // share a type.
        if (m_mapState.isMonsterRemoved(position))
            return;
        if (Monster* monster = createMonster(intOf(object, "type"), position)) {
            monster->setPreCutscenesId(uintOf(object, "pre_cutscenes_id"));
            monster->setPostCutscenesId(uintOf(object, "post_cutscenes_id"));
            monster->setPostNeedStoryId(uintOf(object, "post_need_story_id"));
            monster->setMovable(intOf(object, "movable", 1) != 0);
        }
    } else if (kind == "collection") {
        unsigned id = uintOf(object, "type");
        const CollectionDbInfo* row =
            CollectionDb::getInstance() ? CollectionDb::getInstance()->loadCollectionDbInfo(id) : nullptr;
        // A collected item stays away, except when its row marks a treasure box: that one is
        // created again even though it was collected.
        if (m_mapState.isCollectableRemoved(position) && !(row && row->treasureBox))
            return;
        // The item is created at z-order 0 and then sorted by its row; items made by other callers
        // of createCollectableItem keep 0.
        if (CollectableItem* item = createCollectableItem(id, position))
            item->setZOrder(tileRowOf(position));
    } else if (kind == "thing") {
        // Things go into no list, so the map cannot find, hide or remove them later.
        if (MapThing* thing = MapThing::create(text(object, "type")))
            addToMap(thing, position, -1);
    } else if (kind == "coin") {
        keep(CoinItem::create(), position, -1, m_coins);
    } else if (kind == "effect") {
        if (ox::ParticleSystem* effect = ox::ParticleSystem::create(text(object, "type"))) {
            effect->setPositionType(ox::ParticlePositionType::Relative);
            addToMap(effect, position, 0);
            m_effects.push_back(effect);
        }
    } else if (kind == "trigger") {
        if (m_mapState.isTriggerRemoved(position))
            return;
        Trigger* trigger = Trigger::create();
        trigger->setTypeString(text(object, "type"));
        trigger->setPosition(position);
        m_triggers.push_back(trigger);
        // The trigger receives all entries of the object, including those used here. This comes
        // before the title below asks for its name and lock.
        for (const ox::TmxObject::Entry& entry : object.entries())
            trigger->setProperty(entry.first, entry.second);
        // Triggers carry a title on big maps alone. It stands 20 pixels below the trigger, and its
        // arrow is shown when the trigger is not locked.
        if (m_levelType == LevelTypeBigMap) {
            ox::Vec2 at(position.x, position.y - 20);
            addTitle(trigger->getTriggerName(), !trigger->isTriggerLock(), at);
        }
        m_dynamicLayer->addChild(trigger, -1);
    } else if (kind == "map_effect") {
        MapEffect* effect = MapEffect::create(text(object, "type"));
        effect->setPosition(position);
        effect->setSpeedX(floatOf(object, "speedx"));
        effect->setSpeedY(floatOf(object, "speedy"));
        effect->setAttachLayer(intOf(object, "attachto"));
        if (object.has("attachx") && object.has("attachy"))
            effect->setAttachPos(ox::Vec2(float(intOf(object, "attachx")), float(intOf(object, "attachy"))));
        // The position set above lasts only if no layer matches; otherwise attachToLayer replaces
        // it with the attach tile.
        attachToLayer(effect);
    } else if (kind == "next_map") {
        // These go into a list of their own and not into m_baseItems, so hitTestItemLayer does not
        // test them.
        keep(static_cast<ox::Node*>(KivBigMapChangeMapLayer::layer(intOf(object, "type"))), position, -1,
             m_changeMapLayers);
    } else if (kind == "town") {
        KivBigMapTownLayer* town = KivBigMapTownLayer::layer(intOf(object, "type"), getRoleSizeRatio(position));
        // A null town comes back null from keepItem, which also guards the call to getName.
        if (keepItem(town, position, -1))
            addTitle(town->getName(), true, position);
    } else if (kind == "hang_pet") {
        keepItem(KivBigMapPetLayer::layer(intOf(object, "type")), position, 5);
    } else if (kind == "scenery") {
        KivBigMapSceneryLayer* scenery = KivBigMapSceneryLayer::layer(level);
        if (keepItem(scenery, position, -1))
            addTitle(scenery->getSceneryName(), true, position);
    } else if (kind == "clouds_effect") {
        CloudsEffect* cloud = CloudsEffect::create();
        for (const ox::TmxObject::Entry& entry : object.entries())
            cloud->setProperty(entry.first, entry.second);
        cloud->setMapSize(getMapSize());
        addToMap(cloud, position, kCloudZOrder);
        m_clouds.push_back(cloud);
    }
}

void MapLayer::attachToLayer(MapEffect* effect) {
    for (const AttachedLayer& attached : m_attachedLayers) {
        if (attached.index != effect->getAttachLayer())
            continue;
        // The holder sits one z-order above the matching layer, so the effect is drawn over that
        // layer but under those placed higher.
        ox::Layer* holder = ox::Layer::create();
        m_tileMap->addChild(holder, attached.layer->getZOrder() + 1);
        holder->addChild(effect);
        const ox::Size tile = getTiledSize();
        // Counts tiles from the bottom left corner, without the row flip and half-tile shift of
        // positionForTileCoord: tile (3, 2) with 32-pixel tiles gives (96, 64).
        effect->setPosition(
            ox::Vec2(effect->getAttachPos().x * tile.width, effect->getAttachPos().y * tile.height));
        // The wrap size comes from the layer's own size, which need not be that of the map.
        const ox::Size& tiles = attached.layer->getLayerSize();
        effect->setMapSize(ox::Size(tiles.width * tile.width, tiles.height * tile.height));
        return;  // a node has one parent: the first matching layer takes it
    }
}

// --- geometry

ox::Size MapLayer::getMapSize() const {
    const ox::Size& tiles = m_tileMap->getMapSize();
    const ox::Size& tile = m_tileMap->getTileSize();
    return ox::Size(std::trunc(tiles.width * tile.width), std::trunc(tiles.height * tile.height));
}

ox::Size MapLayer::getTiledSize() const {
    return m_tileMap->getTileSize();
}

// Pixels have y going up, tile rows count from the top down. With 32-pixel tiles and 20 rows,
// (100, 600) gives column 3 and row 40 / 32 = 1. Truncation is toward zero, so a point less than
// one tile left of the map still gives column 0, while y = 0 gives row 20, just outside the grid.
ox::Vec2 MapLayer::tileCoordForPosition(const ox::Vec2& position) const {
    const ox::Size& tiles = m_tileMap->getMapSize();
    const ox::Size& tile = m_tileMap->getTileSize();
    float column = std::trunc(position.x / tile.width);
    float row = std::trunc((tiles.height * tile.height - position.y) / tile.height);
    return ox::Vec2(column, row);
}

// Returns the middle of the tile, so converting back gives the same tile: with 32-pixel tiles and
// 20 rows, (3, 1) gives (112, 592).
ox::Vec2 MapLayer::positionForTileCoord(const ox::Vec2& tileCoord) const {
    const ox::Size& tiles = m_tileMap->getMapSize();
    const ox::Size& tile = m_tileMap->getTileSize();
    return ox::Vec2(tile.width * tileCoord.x + tile.width / 2,
                    tile.height * tiles.height - tile.height * tileCoord.y - tile.height / 2);
}

bool MapLayer::isWalkable(const ox::Vec2& tile) const {
    const ox::Size& tiles = m_tileMap->getMapSize();
    // Written as a negated range test so that a NaN coordinate is refused too. Outside the map
    // nothing is walkable, even when there is no blocks layer.
    if (!(tile.x >= 0 && tile.y >= 0 && tile.x < tiles.width && tile.y < tiles.height))
        return false;
    if (!m_blocksLayer)
        return true;
    return getMapAreaType(tile) != "NotWalkable";
}

// An empty cell gives an empty string and a tile without properties counts as "NotWalkable". A
// tile whose AreaType is anything else is an area that can be walked on.
std::string MapLayer::getMapAreaType(const ox::Vec2& tile) const {
    if (!m_blocksLayer)
        return {};
    uint32_t gid = m_blocksLayer->getTileGIDAt(tile);
    if (gid == 0)
        return {};
    const ox::TmxProperties* props = m_tileMap->getPropertiesForGID(gid);
    if (!props)
        return "NotWalkable";
    return props->getString("AreaType");
}

void MapLayer::setWalkable(const ox::Vec2& tile) {
    if (m_blocksLayer)
        m_blocksLayer->removeTileAt(tile);
    // A grid already built has to follow the change; one not yet built will read the removed tile
    // when it is made. The value is asked from isWalkable rather than assumed.
    if (m_walkGridMade)
        m_walkGrid.setWalkable(int(tile.x), int(tile.y), isWalkable(tile));
}

const WalkGrid& MapLayer::getWalkGrid() const {
    // Built on first use, one isWalkable call per cell, and kept from then on. A change to the
    // blocks layer that bypasses setWalkable would not reach it.
    if (!m_walkGridMade) {
        const ox::Size& tiles = m_tileMap->getMapSize();
        m_walkGrid = WalkGrid(int(tiles.width), int(tiles.height), false);
        for (int row = 0; row < m_walkGrid.height(); ++row) {
            for (int column = 0; column < m_walkGrid.width(); ++column)
                m_walkGrid.setWalkable(column, row, isWalkable(ox::Vec2(float(column), float(row))));
        }
        m_walkGridMade = true;
    }
    return m_walkGrid;
}

// Shrinks roles steadily from row A up to row B. With 20 rows of 32 pixels, A = 15 lies at y = 144
// and B = 5 at y = 464; at y = 304 with factor 0.5 the ratio is multiplied by 1 - 0.5 * 0.5 =
// 0.75. Above B or below A the plain ratio holds. Row A needs the larger number, otherwise no
// point falls between them.
float MapLayer::getRoleSizeRatio(const ox::Vec2& point) const {
    float ratio = m_mapInfo.roleSizeRatio;
    int rowA = m_mapInfo.sizeFalloffRowA;
    int rowB = m_mapInfo.sizeFalloffRowB;
    if (rowA == -1 || rowB == -1 || rowA == rowB)
        return ratio;
    float yA = positionForTileCoord(ox::Vec2(1, float(rowA))).y;
    float yB = positionForTileCoord(ox::Vec2(1, float(rowB))).y;
    if (yA <= point.y && point.y <= yB)
        return ratio * (1 - (point.y - yA) / (yB - yA) * m_mapInfo.sizeFalloffFactor);
    return ratio;
}

// An unknown index falls back to the first stored spawn, and a map without spawns to its centre,
// so the caller gets a usable place either way.
SpawnInfo MapLayer::getSpwanInfo(unsigned index) const {
    auto it = m_spawns.find(index);
    if (it != m_spawns.end())
        return it->second;
    if (!m_spawns.empty())
        return m_spawns.begin()->second;
    SpawnInfo center;
    center.position = m_mapCenter;
    return center;
}

// --- life in the scene

void MapLayer::setVisible(bool visible) {
    ox::Layer::setVisible(visible);
    if (visible) {
        const int* c = m_mapInfo.bgColor;
        // The clear colour belongs to the director and not to this map, so it is set when the map
        // is shown.
        ox::Director::getInstance()->setClearColor(
            ox::Color4F(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1));
        return;
    }
    // While the map is hidden, update returns early and the actors get no time, so their walks are
    // ended here.
    for (Npc* npc : m_npcs) {
        if (npc->isVisible())
            npc->stopWalk();
    }
    for (Monster* monster : m_monsters) {
        if (monster->isVisible())
            monster->stopWalk();
    }
}

void MapLayer::onEnter() {
    ox::Layer::onEnter();
    scheduleUpdate();
    // Calls setVisible again for its side effect: the background colour is put back when the map
    // enters a scene.
    if (isVisible())
        setVisible(true);
}

void MapLayer::onExit() {
    unscheduleUpdate();
    ox::Layer::onExit();
}

void MapLayer::update(float dt) {
    if (!isVisible())
        return;
    // Loops over copies, because an actor's update may lead to calls that add to or erase from the
    // member lists, which would invalidate the iteration.
    for (Npc* npc : std::vector<Npc*>(m_npcs)) {
        if (npc->isVisible())
            npc->updateInner(dt);
    }
    for (Monster* monster : std::vector<Monster*>(m_monsters)) {
        if (monster->isVisible())
            monster->updateInner(dt);
    }
    for (KivBigMapTitleLayer* title : m_titles)
        title->update(dt);
    for (CloudsEffect* cloud : m_clouds)
        cloud->updateClouds(dt);
}

// --- camera

void MapLayer::setViewpointCenter(const ox::Vec2& center) {
    // Keeps the view inside the map, then moves the parent node the opposite way. For a window of
    // 960 x 640 and an unscaled map of 1600 x 1280, the centre (100, 900) becomes (480, 900) and
    // the parent goes to (0, -580).
    ox::Size win = ox::Director::getInstance()->getWinSize();
    ox::Size map = getMapSize();
    float halfW = win.width / 2;
    float halfH = win.height / 2;
    float x = center.x * getScaleX();
    float y = center.y * getScaleY();
    x = std::trunc(std::max(x, halfW));
    y = std::trunc(std::max(y, halfH));
    // The upper limit is applied last and wins when the map is smaller than the window: the map's
    // right and top edges then meet the window's.
    x = std::min(x, map.width * getScaleX() - halfW);
    y = std::min(y, map.height * getScaleY() - halfH);
    if (ox::Node* world = getParent())
        world->setPosition(halfW - x, halfH - y);
    // The weather's source follows the view's centre, so the particles stay around what is on
    // screen.
    if (m_weather)
        m_weather->setSourcePosition(ox::Vec2(x, y));
    // Far layers use the centre without the scale, because they are positioned inside the scaled
    // map. With a parameter of 0.5, a view 100 pixels right of the map centre shifts the layer by
    // 50.
    float cx = std::min(std::max(center.x, halfW), map.width - halfW);
    float cy = std::min(std::max(center.y, halfH), map.height - halfH);
    for (const FarLayer& far : m_farLayers) {
        far.layer->setPosition(far.offset.x + far.paramX * (cx - m_mapCenter.x),
                               far.offset.y + far.paramY * (cy - m_mapCenter.y));
    }
}

void MapLayer::setFocusNpc(unsigned npcId) {
    // Focusing an npc ends the focus on the camera dummy. The focus becomes null when getNpc finds
    // none with that id.
    m_focusDummy = false;
    m_focusNpc = getNpc(npcId);
}

void MapLayer::setDummyPosition(const ox::Vec2& position) {
    m_cameraDummy->setPosition(position);
}

// --- hit tests

Monster* MapLayer::getNearestMonster(const ox::Vec2& point) const {
    // Returns the first visible monster in list order that is within reach; distances are not
    // compared with each other. With 32-pixel tiles the reach is 192 pixels.
    float reach = kMonsterReachTiles * getTiledSize().width;
    for (Monster* monster : m_monsters) {
        if (monster->isVisible() && monster->getPosition().distance(point) <= reach)
            return monster;
    }
    return nullptr;
}

Npc* MapLayer::hitTestNpc(const ox::Vec2& point) const {
    for (Npc* npc : m_npcs) {
        // Both conditions are tested, since visibility can be changed apart from the story flag.
        if (npc->isVisible() && npc->getStoryIdControllerFlag() && npc->hitTest(point))
            return npc;
    }
    return nullptr;
}

CollectableItem* MapLayer::hitTestCollectableItem(const ox::Vec2& point) const {
    for (CollectableItem* item : m_collectables) {
        if (item->isVisible() && item->hitTest(point))
            return item;
    }
    return nullptr;
}

Trigger* MapLayer::hitChangeMapTrigger(const ox::Vec2& point) const {
    for (Trigger* trigger : m_triggers) {
        // Map-change triggers are tested with the point in pixels, unlike those in hitTestTrigger,
        // which get a tile coordinate.
        if (trigger->isVisible() && trigger->getType() == Trigger::TriggerTypeChangeMap &&
            trigger->triggerTest(point))
            return trigger;
    }
    return nullptr;
}

Trigger* MapLayer::hitTestTrigger(const ox::Vec2& point) const {
    // These triggers are compared by tile, so the point is converted once before the loop.
    ox::Vec2 tile = tileCoordForPosition(point);
    for (Trigger* trigger : m_triggers) {
        if (trigger->isVisible() && trigger->getType() != Trigger::TriggerTypeChangeMap &&
            trigger->triggerTest(tile))
            return trigger;
    }
    return nullptr;
}

CoinItem* MapLayer::hitTestCoinItem(const ox::Vec2& point) const {
    for (CoinItem* coin : m_coins) {
        if (coin->hitTest(point))
            return coin;
    }
    return nullptr;
}

namespace {

// The car stop's arrow takes the tint while the stop is selected.
void tintStopCar(ox::Node* item, const ox::Color3B& color) {
    auto* stop = dynamic_cast<KivBigMapStopCarLayer*>(item);
    if (ox::Armature* arrow = stop ? stop->getArmature() : nullptr)
        arrow->setColor(color);
}

}  // namespace

// Also moves the selection: each item visited is deselected and loses its tint, and the first one
// hit is selected and returned. A point that hits nothing therefore clears the selection of all
// items.
ox::Node* MapLayer::hitTestItemLayer(const ox::Vec2& point) const {
    for (ox::Node* item : m_baseItems) {
        MapActors::setBaseItemSelected(item, false);
        bool stopCar = MapActors::getBaseItemType(item) == KivBigMapStopCarLayer::kItemType;
        if (stopCar)
            tintStopCar(item, ox::Color3B::white());
        if (MapActors::hitTestBaseItem(item, point)) {
            MapActors::setBaseItemSelected(item, true);
            if (stopCar)
                tintStopCar(item, ox::Color3B(128, 128, 128));
            return item;
        }
    }
    return nullptr;
}

// --- objects

Npc* MapLayer::getNpc(unsigned npcId) const {
    // An npc whose story flag is off is not found, so deleteNpc and setFocusNpc treat it as
    // absent.
    for (Npc* npc : m_npcs) {
        if (npc->getId() == npcId && npc->getStoryIdControllerFlag())
            return npc;
    }
    return nullptr;
}

bool MapLayer::isValidNpc(const Npc* npc) const {
    // Looks for the pointer itself and does not follow it, so the question can be asked about an
    // npc that has since been deleted.
    return std::find(m_npcs.begin(), m_npcs.end(), npc) != m_npcs.end();
}

bool MapLayer::isValidCollectableItem(const CollectableItem* item) const {
    return std::find(m_collectables.begin(), m_collectables.end(), item) != m_collectables.end();
}

CollectableItem* MapLayer::getCollectableItem(unsigned collectionId) const {
    for (CollectableItem* item : m_collectables) {
        if (item->getCollectionId() == collectionId)
            return item;
    }
    return nullptr;
}

void MapLayer::getChangeMapTriggers(std::vector<Trigger*>& list) const {
    for (Trigger* trigger : m_triggers) {
        if (trigger->getType() == Trigger::TriggerTypeChangeMap)
            list.push_back(trigger);
    }
}

void MapLayer::getChangeMapPoints(std::vector<ox::Vec2>& list) const {
    for (Trigger* trigger : m_triggers) {
        if (trigger->getType() == Trigger::TriggerTypeChangeMap)
            list.push_back(trigger->getPosition());
    }
}

Npc* MapLayer::createNpc(unsigned npcId, const ox::Vec2& point) {
    // Null when the npc cannot be created; nothing is listed then.
    return keep(Npc::create(npcId, getRoleSizeRatio(point)), point, tileRowOf(point), m_npcs);
}

CollectableItem* MapLayer::createCollectableItem(unsigned collectionId, const ox::Vec2& point) {
    return keep(CollectableItem::create(collectionId, getRoleSizeRatio(point)), point, 0, m_collectables);
}

// The index selects a row of the monster team table for this map, and that row gives the role to
// show. Without a row the result is null and nothing is placed.
Monster* MapLayer::createMonster(int index, const ox::Vec2& point) {
    MonsterTeamDbInfo team;
    MonsterTeamDb* teams = MonsterTeamDb::getInstance();
    if (!teams || !teams->loadDbInfo(m_mapId, index, team)) {
        if (!teams)
            ox::logError("map %s: monster %d without the monster team table", m_mapFile.c_str(), index);
        return nullptr;
    }
    Monster* monster = Monster::create(team.roleId, getRoleSizeRatio(point));
    // The index is kept on the monster so that showMonsterByIndex can find it again.
    if (monster)
        monster->setMonsterIndexInMap(index);
    return keep(monster, point, tileRowOf(point), m_monsters);
}

void MapLayer::deleteNpc(unsigned npcId) {
    Npc* npc = getNpc(npcId);
    if (!npc)
        return;
    // The list entry and the focus are dropped before the node leaves its parent, because that may
    // free it and leave both pointing at nothing.
    eraseFrom(m_npcs, npc);
    if (m_focusNpc == npc)
        m_focusNpc = nullptr;
    m_mapState.removedNpcIds.push_back(npcId);
    npc->removeFromParent();
}

void MapLayer::deleteMonster(Monster* monster) {
    if (!eraseFrom(m_monsters, monster))
        return;
    // Stores where the monster started, not where it walked to, because readObject compares with
    // the position in the map file.
    m_mapState.removedMonsters.push_back(monster->getOriginalPosition());
    monster->removeFromParent();
}

void MapLayer::removeCollectableItem(CollectableItem* item) {
    if (!eraseFrom(m_collectables, item))
        return;
    // Unlike the other removals this leaves the node in the scene. The map merely stops listing
    // it, so it can no longer be hit and isValidCollectableItem turns false.
    m_mapState.removedCollectables.push_back(item->getPosition());
}

void MapLayer::removeTrigger(Trigger* trigger) {
    if (!eraseFrom(m_triggers, trigger))
        return;
    // The position is read before the node leaves its parent, after which the trigger may be gone.
    m_mapState.removedTriggers.push_back(trigger->getPosition());
    trigger->removeFromParent();
}

void MapLayer::removeTriggerById(unsigned triggerId) {
    // The loop runs over a copy because removeTrigger erases from m_triggers. Several triggers may
    // share an id and all of them go; one without a trigger_id is passed over, even for id 0.
    for (Trigger* trigger : std::vector<Trigger*>(m_triggers)) {
        if (trigger->getStringProperty("trigger_id") && trigger->getUintProperty("trigger_id") == triggerId)
            removeTrigger(trigger);
    }
}

void MapLayer::deleteCoinItem(CoinItem* coin) {
    if (!eraseFrom(m_coins, coin))
        return;
    // The coin is handed its own ending and nothing is noted in m_mapState, so a map built again
    // has its coins back.
    coin->flush();
}

void MapLayer::showAllCoinItems(bool show) {
    for (CoinItem* coin : m_coins)
        coin->setVisible(show);
}

void MapLayer::showAllMonsters(bool show) {
    for (Monster* monster : m_monsters)
        monster->setVisible(show);
}

void MapLayer::showMonsterByIndex(bool show, int index) {
    for (Monster* monster : m_monsters) {
        if (monster->getMonsterIndexInMap() == index)
            monster->setVisible(show);
    }
}

void MapLayer::showTriggerById(unsigned triggerId, bool show) {
    for (Trigger* trigger : m_triggers) {
        if (trigger->getStringProperty("trigger_id") && trigger->getUintProperty("trigger_id") == triggerId)
            trigger->setVisible(show);
    }
}

void MapLayer::updateNpcState() {
    // Without a story manager the target is 0, which stands for no npc, so no hint is shown. A
    // running cutscene switches the hints off as well.
    int target = StoryManager::getInstance() ? StoryManager::getInstance()->getDbInfo().targetNpcId : 0;
    bool running = Cutscenes::isPlaying();
    for (Npc* npc : m_npcs) {
        npc->setVisible(npc->getStoryIdControllerFlag());
        npc->setStoryHint(!running && target != 0 && npc->getId() == unsigned(target));
    }
}

void MapLayer::updateByStoryId(unsigned storyId) {
    CollectionDb* collections = CollectionDb::getInstance();
    for (CollectableItem* item : m_collectables) {
        const CollectionDbInfo* row =
            collections ? collections->loadCollectionDbInfo(item->getCollectionId()) : nullptr;
        unsigned need = row ? row->needStoryId : 0;
        // Shown when the item needs no step or exactly this one, so it disappears again once the
        // story moves on.
        item->setVisible(need == 0 || need == storyId);
    }
    updateNpcState();
    // Triggers are compared with the story's current step, whereas the collectables above use the
    // step passed in.
    unsigned current = StoryManager::currentStoryId();
    for (Trigger* trigger : m_triggers) {
        unsigned need = trigger->getUintProperty("need_story_id");
        trigger->setVisible(need == 0 || need == current);
    }
}

// --- weather, debug grid, quality

void MapLayer::setWeather(const std::string& file) {
    // An empty name leaves the running weather alone. Any other name ends it first, so a file that
    // cannot be loaded leaves the map without weather.
    if (file.empty())
        return;
    stopWeather();
    ox::ParticleSystem* weather = ox::ParticleSystem::create(file);
    if (!weather)
        return;
    ox::Size win = ox::Director::getInstance()->getWinSize();
    // Half the window in each direction spreads the particles over the whole view around the
    // source, which setViewpointCenter keeps at the centre.
    weather->setPosVar(ox::Vec2(win.width / 2, win.height / 2));
    weather->setPositionType(ox::ParticlePositionType::Relative);
    m_tileMap->addChild(weather, kWeatherZOrder);
    m_weather = weather;
}

void MapLayer::stopWeather() {
    if (!m_weather)
        return;
    // Stops the system and leaves it three seconds before the node removes itself.
    m_weather->stopSystem();
    m_weather->runAction(ox::Sequence::createWithTwoActions(ox::DelayTime::create(kWeatherFadeSeconds),
                                                            ox::RemoveSelf::create()));
    // Cleared at once, so the camera no longer moves the fading weather and setWeather can start
    // the next one beside it.
    m_weather = nullptr;
}

void MapLayer::hideBaseItemAnimation() {
    for (ox::Node* item : m_baseItems)
        MapActors::hideBaseItemAnimation(item);
}

void MapLayer::showGridCoordinate(bool show) {
    // The labels are made on the first call, even one that hides them, and reused afterwards.
    // Walkable tiles are magenta and the rest white, as they were at that moment; a later
    // setWalkable does not recolour them.
    if (!m_gridLayer) {
        m_gridLayer = ox::Layer::create();
        const ox::Size& tiles = m_tileMap->getMapSize();
        for (int row = 0; row < int(tiles.height); ++row) {
            for (int column = 0; column < int(tiles.width); ++column) {
                ox::Vec2 tile{float(column), float(row)};
                char label[32];
                std::snprintf(label, sizeof label, "(%d,%d)", column, row);
                ox::LabelTTF* text = ox::LabelTTF::create(label, "", 10);
                if (!text)
                    continue;
                text->setColor(isWalkable(tile) ? ox::Color3B(255, 0, 255) : ox::Color3B::white());
                text->setPosition(positionForTileCoord(tile));
                m_gridLayer->addChild(text);
            }
        }
        m_dynamicLayer->addChild(m_gridLayer, -1);
    }
    m_gridLayer->setVisible(show);
}

void MapLayer::updateQuality(float) {}
