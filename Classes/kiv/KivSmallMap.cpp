/*
 * Draws a minimap by sliding an image behind a fixed window. resetSmallMap loads the image for the
 * current map, works out the ratio between map and image, and hangs the icons on the image as
 * children, so they scroll with it. updateMapPosition then moves the image under the hero, places
 * the hero and goal markers in window points, and refreshes the pooled icons. updateByStory
 * decides the goal and keeps it in map points; it only becomes visible at the next
 * updateMapPosition. Methods that need the image return at once while there is none.
 */
#include "kiv/KivSmallMap.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CollectableItem.h"
#include "CollectionDb.h"
#include "LevelParser.h"
#include "MapActors.h"
#include "MapLayer.h"
#include "Monster.h"
#include "Npc.h"
#include "StoryManager.h"
#include "TextDb.h"
#include "TreasureBoxManager.h"
#include "Trigger.h"
#include "WorldLayer.h"
#include "base/Log.h"
#include "kiv/KivLoaderFactory.h"
#include "label/LabelTTF.h"
#include "level/LevelDb.h"
#include "platform/FileUtils.h"
#include "render/ClippingNode.h"
#include "render/DrawNode.h"
#include "sprite/Sprite.h"

namespace {

const char* const kHeroMarkerImage = "program/ui_mcoin_js.png";
const char* const kGateImage = "program/ui_mcoin_rk.png";
const char* const kNpcImage = "program/ui_mcoin_npc.png";
const char* const kMonsterImage = "program/ui_mcoin_guai.png";
const char* const kBoxImage = "program/ui_mcoin_bx.png";
const char* const kHangPetImage = "program/xiaoicon_guaji.png";
const char* const kSceneryImage = "program/xiaoicon_mijing.png";
const char* const kGuideLayout = "small_map_guide.kivi";
const char* const kGoalLayout = "small_map_hint.kivi";
constexpr int kMarkerZOrder = 3;
constexpr int kGuideZOrder = 2;
constexpr float kLabelFontSize = 12;
// How far below its point a label stands, leaving room for the icon there.
constexpr float kLabelDrop = 16;

// The big-map object kinds that have an icon.
enum BigMapItemType { BigMapItemTown = 1, BigMapItemScenery = 2, BigMapItemStopCar = 7, BigMapItemHangPet = 9 };

// Null without a world or a map; the callers test for it.
MapLayer* currentMap() {
    WorldLayer* world = WorldLayer::getInstance();
    return world ? world->getCurrentMap() : nullptr;
}

// Per axis: the image point at the window's centre.
float centreOf(float window, float image, float q) {
    if (window < image)
        return std::clamp(static_cast<float>(static_cast<int>(q)), window / 2, image - window / 2);
    return image / 2;
}

// Per axis: how far the hero marker stands from the window's centre.
float markerOffset(float window, float image, float q) {
    if (window >= image)
        return q - image / 2;
    if (q < window / 2)
        return q - window / 2;
    if (q > image - window / 2)
        return q - (image - window / 2);
    return 0;
}

ox::LabelTTF* makeLabel(const std::string& text, const ox::Vec2& at) {
    ox::LabelTTF* label = ox::LabelTTF::create(text, "", kLabelFontSize);
    if (label)
        label->setPosition(at - ox::Vec2(0, kLabelDrop));
    return label;
}

}  // namespace

void KivSmallMap::onEnter() {
    ox::Layer::onEnter();
    enterOnce();
}

// Called from onEnter and from resetSmallMap, whichever comes first, so a reset before the layer
// is on stage finds the container and markers ready.
void KivSmallMap::enterOnce() {
    if (m_entered)
        return;
    m_entered = true;
    m_container = getChildByTag(kContainerTag);
    if (!m_container) {
        ox::logError("KivSmallMap: the layout gives the small map no container (tag %d); it makes its own",
                     kContainerTag);
        m_container = ox::Layer::create();
        m_container->setContentSize(ox::Size(kWindowWidth, kWindowHeight));
        m_container->setTag(kContainerTag);
        addChild(m_container);
    }
    // The image is larger than the window: everything shows through a window-sized stencil.
    ox::DrawNode* window = ox::DrawNode::create();
    const std::vector<ox::Vec2> corners = {
        {0, 0}, {kWindowWidth, 0}, {kWindowWidth, kWindowHeight}, {0, kWindowHeight}};
    window->drawPolygon(corners, ox::Color4F(1, 1, 1, 1), 0, ox::Color4F(1, 1, 1, 1));
    if (ox::ClippingNode* clipper = ox::ClippingNode::create(window)) {
        // Between leaving this layer and joining the clipper the container has no parent, and this
        // reference keeps it alive. Passing false to the removal leaves its actions and schedules
        // in place.
        ox::RefPtr<ox::Node> keep(m_container);
        const int zOrder = m_container->getZOrder();
        m_container->removeFromParentAndCleanup(false);
        clipper->addChild(m_container);
        // The clipper takes over the container's old drawing order. The container is now a
        // grandchild, so getChildByTag on this layer no longer finds it and m_container has to be
        // used.
        addChild(clipper, zOrder);
    }
    if ((m_heroMarker = ox::Sprite::create(kHeroMarkerImage))) {
        m_heroMarker->setAnchorPoint(ox::Vec2(0, 0));
        // The image is added later without an order of its own, so it lies beneath the marker, the
        // arrow and the goal marker however often it is replaced.
        m_container->addChild(m_heroMarker, kMarkerZOrder);
    }
    if ((m_guide = KivLoaderFactory::loadNodeFromLayout(kGuideLayout))) {
        m_guide->setVisible(false);
        m_container->addChild(m_guide, kGuideZOrder);
    }
    if ((m_goalMarker = KivLoaderFactory::loadNodeFromLayout(kGoalLayout))) {
        m_goalMarker->setVisible(false);
        m_container->addChild(m_goalMarker, kGuideZOrder);
    }
}

// The flag matters as much as the hiding: while it is set, updateMapPosition shows one of the two
// again in the next frame. m_goal keeps its old value, so it means something only while isShowHint
// is true.
void KivSmallMap::hideGoal() {
    m_goalShown = false;
    if (m_guide)
        m_guide->setVisible(false);
    if (m_goalMarker)
        m_goalMarker->setVisible(false);
}

void KivSmallMap::resetSmallMap() {
    enterOnce();
    if (m_image) {
        m_image->removeFromParent();
        m_image = nullptr;
    }
    // The icons went away with the image they were children of, so these plain pointers must be
    // cleared before anything reads them.
    m_npcIcons.fill(nullptr);
    m_monsterIcons.fill(nullptr);
    m_boxIcons.fill(nullptr);
    m_ratio = 1;

    MapLayer* map = currentMap();
    const std::string file = map ? map->getMapInfo().miniMapFileName : std::string();
    if (!file.empty()) {
        const std::string path = "map/" + file;
        if (ox::FileUtils::getInstance()->isFileExist(path))
            m_image = ox::Sprite::create(path);
        else
            ox::logError("KivSmallMap: map %u: its minimap \"%s\" is not in the package", map->getMapId(),
                         path.c_str());
    }
    // The width is a divisor below, so an image without one is treated as no image.
    if (m_image && m_image->getContentSize().width > 0) {
        m_image->setAnchorPoint(ox::Vec2(0, 0));
        m_container->addChild(m_image);
        if (auto* layer = dynamic_cast<ox::Layer*>(m_container))
            layer->setTouchEnabled(false);
        // A map 2480 points wide with an image of 496 gives 5, and map point (1000, 500) becomes
        // image point (200, 100). The ratio comes from the width alone and serves both axes, so
        // the image needs the map's proportions. A map must exist here, since only a map can have
        // supplied the file name.
        m_ratio = map->getMapSize().width / m_image->getContentSize().width;
    } else {
        m_image = nullptr;
        // updateByStory returns early without an image, so the previous map's goal has to be
        // cleared here.
        hideGoal();
    }
    m_container->setVisible(m_image != nullptr);

    updateByStory();
    if (!m_image)
        return;

    const LevelDb* levels = LevelDb::getInstance();
    const LevelDbInfo* level = levels ? levels->loadLevelDbInfo(map->getMapInfo().level) : nullptr;
    const bool bigMap = level && level->levelType == LevelTypeBigMap;
    std::vector<Trigger*> gates;
    map->getChangeMapTriggers(gates);
    // Gates are placed once per reset, unlike the pooled icons. Their names are written only on a
    // big map.
    for (Trigger* gate : gates) {
        const ox::Vec2 at = gate->getPosition() / m_ratio;
        if (ox::Sprite* icon = ox::Sprite::create(kGateImage)) {
            icon->setPosition(at);
            m_image->addChild(icon);
        }
        if (bigMap) {
            if (ox::LabelTTF* name = makeLabel(gate->getTriggerName(), at))
                m_image->addChild(name);
        }
    }
    // Makes the icons once per image, hidden, and the frame updates only move and show them. An
    // icon that cannot be created leaves a null slot, which placeIcon skips.
    auto pool = [this](auto& icons, const char* image) {
        for (ox::Sprite*& icon : icons) {
            if ((icon = ox::Sprite::create(image))) {
                icon->setVisible(false);
                m_image->addChild(icon);
            }
        }
    };
    pool(m_npcIcons, kNpcImage);
    pool(m_monsterIcons, kMonsterImage);
    pool(m_boxIcons, kBoxImage);
    updateBigMapItemPosisiton();
}

void KivSmallMap::createBigMapItemIcon(const ox::Vec2& point, int itemType) {
    if (!m_image)
        return;
    // The ratio must already be that of the present image, which is why resetSmallMap gets here
    // last.
    const ox::Vec2 at = point / m_ratio;
    ox::Node* icon = nullptr;
    switch (itemType) {
        case BigMapItemHangPet:
            icon = ox::Sprite::create(kHangPetImage);
            break;
        case BigMapItemTown:
            icon = ox::Sprite::create(kGateImage);
            if (ox::LabelTTF* name = makeLabel("", at))
                m_image->addChild(name);
            break;
        // This kind has a label and no icon, so it returns before the icon step.
        case BigMapItemStopCar:
            if (ox::LabelTTF* name = makeLabel(TextDb::getText("small_stop_car"), at)) {
                // Its label stands at the object itself.
                name->setPosition(at);
                m_image->addChild(name);
            }
            return;
        case BigMapItemScenery:
            icon = ox::Sprite::create(kSceneryImage);
            break;
        default:
            return;
    }
    if (icon) {
        icon->setPosition(at);
        m_image->addChild(icon);
    }
}

// Adds new icons at each call and removes none, so it belongs once after each new image.
void KivSmallMap::updateBigMapItemPosisiton() {
    MapLayer* map = currentMap();
    if (!map || !m_image)
        return;
    for (ox::Node* item : map->getBaseItemLayerList())
        createBigMapItemIcon(item->getPosition(), MapActors::getBaseItemType(item));
}

void KivSmallMap::updateByStory() {
    MapLayer* map = currentMap();
    if (!m_image || !map)
        return;
    // Cleared first, so each return below leaves the map without a goal.
    hideGoal();
    const StoryManager* story = StoryManager::getInstance();
    if (!story)
        return;
    const StoryDbInfo& row = story->getDbInfo();
    // A step without its three "hint_position" parts has no goal at all.
    if (row.hintMapId <= 0)
        return;
    const unsigned mapId = map->getMapId();
    // The level is the map id without its last two digits: map 1203 belongs to level 12. Ids 1000
    // to 1099 give 10 and count as level 0, the home maps.
    unsigned level = mapId / 100;
    if (level == 10)
        level = 0;
    unsigned goalMap = static_cast<unsigned>(row.hintMapId);
    ox::Vec2 goalTile(row.hintX, row.hintY);
    // From a home map the level itself is not the target: the goal becomes the fixed tile in the
    // home town. A story row with level 0 keeps its own map and tile.
    if (level == 0 && row.levelId != 0) {
        goalMap = kHomeTownMapId;
        goalTile = ox::Vec2(kHomeGoalColumn, kHomeGoalRow);
    }
    // Inside a level the story must belong to that same level: on map 1203 a row with level 5
    // shows nothing.
    if (level != 0 && static_cast<int>(level) != row.levelId)
        return;
    LevelParser parser;
    std::vector<HintMapPath> path;
    if (!parser.findPath(level, mapId, goalMap, path))
        return;
    for (const HintMapPath& step : path) {
        // Only the step that starts on the current map counts. If the goal is on this map its tile
        // is the target, otherwise the gate of that step is. A path without such a step leaves the
        // goal hidden.
        if (step.mapId != mapId)
            continue;
        m_goal = mapId == goalMap ? map->positionForTileCoord(goalTile) : step.gatePoint;
        m_goalShown = true;
        return;
    }
}

void KivSmallMap::updateMapPosition(const ox::Vec2& heroPosition) {
    if (!m_image)
        return;
    const ox::Size view(kWindowWidth, kWindowHeight);
    const ox::Size image = m_image->getContentSize();
    const ox::Vec2 q = heroPosition / m_ratio;
    const ox::Vec2 half(view.width / 2, view.height / 2);

    const ox::Vec2 centre(centreOf(view.width, image.width, q.x), centreOf(view.height, image.height, q.y));
    // Puts the chosen image point at the window's middle. With an image 500 wide and the hero at
    // 200, x is 124 - 200 = -76.
    m_image->setPosition(half - centre);
    const ox::Vec2 offset(markerOffset(view.width, image.width, q.x),
                          markerOffset(view.height, image.height, q.y));
    ox::Vec2 marker = half + offset;
    if (m_heroMarker) {
        // The marker's anchor is its lower left corner, so half its width is taken off to centre
        // it over the hero's point.
        marker.x -= m_heroMarker->getContentSize().width / 2;
        m_heroMarker->setPosition(marker);
    }

    if (m_goalShown) {
        // The goal in window points, found from its distance to the hero. With the hero at 200 in
        // the middle of the window and the goal at 450, x is 124 + 250 = 374, outside the 248.
        ox::Vec2 h = half + offset + (m_goal / m_ratio - q);
        const bool inside = h.x >= 0 && h.x <= view.width && h.y >= 0 && h.y <= view.height;
        const ox::Vec2 toGoal = h - marker;
        // The signed angle from straight up to the goal.
        const float angle = std::atan2(-toGoal.x, toGoal.y);
        // The inside test comes before this clamp, because afterwards each point would pass it. An
        // x of 374 becomes 235, and a goal inside at x = 5 is moved in to 13.
        h.x = std::clamp(h.x, kBorderInset, view.width - kBorderInset);
        h.y = std::clamp(h.y, kBorderInset, view.height - kBorderInset);
        if (inside) {
            if (m_goalMarker) {
                m_goalMarker->setPosition(h);
                m_goalMarker->setVisible(true);
            }
            if (m_guide)
                m_guide->setVisible(false);
        } else {
            if (m_guide) {
                m_guide->setPosition(h);
                // Turns radians into degrees and reverses the sign. A goal straight to the right
                // has an angle of about -1.57 and gives a rotation of about 90.
                m_guide->setRotation(-(angle * 0.5f / 3.14f * 360));
                m_guide->setVisible(true);
            }
            if (m_goalMarker)
                m_goalMarker->setVisible(false);
        }
    }

    // These come from the live lists of the map, so actors that move, vanish or appear are
    // followed from frame to frame.
    updateNpcPosition();
    updateMonsterPosition();
    updateBoxPosition();
}

// A slot without a source is hidden, which clears an icon whose actor has gone. No window offset
// is needed, as the icon is a child of the scrolling image.
void KivSmallMap::placeIcon(ox::Sprite* icon, ox::Node* source) {
    if (!icon)
        return;
    if (!source) {
        icon->setVisible(false);
        return;
    }
    icon->setPosition(source->getPosition() / m_ratio);
    icon->setVisible(source->isVisible());
}

void KivSmallMap::updateNpcPosition() {
    MapLayer* map = currentMap();
    if (!map || !m_image)
        return;
    const std::vector<Npc*>& npcs = map->getNpcs();
    // Slot i follows entry i of the list. With 3 characters, slots 0 to 2 are placed and 3 to 15
    // hidden; characters past the sixteenth get no icon.
    for (size_t i = 0; i < m_npcIcons.size(); ++i)
        placeIcon(m_npcIcons[i], i < npcs.size() ? npcs[i] : nullptr);
}

void KivSmallMap::updateMonsterPosition() {
    MapLayer* map = currentMap();
    if (!map || !m_image)
        return;
    const std::vector<Monster*>& monsters = map->getMonsters();
    for (size_t i = 0; i < m_monsterIcons.size(); ++i)
        placeIcon(m_monsterIcons[i], i < monsters.size() ? monsters[i] : nullptr);
}

void KivSmallMap::updateBoxPosition() {
    MapLayer* map = currentMap();
    if (!map || !m_image)
        return;
    const TreasureBoxManager* boxes = TreasureBoxManager::getInstance();
    size_t slot = 0;
    // A used treasure box gives up its slot: the collectables after it move up.
    for (CollectableItem* item : map->getCollectableItems()) {
        if (slot >= m_boxIcons.size())
            break;
        const CollectionDbInfo* row = item->getDbInfo();
        if (row && row->treasureBox && boxes && boxes->isTreasureBoxUsed(row->id))
            continue;
        // The slot advances only for items that are shown: with a plain item, a used box and
        // another plain item, the two plain ones take slots 0 and 1.
        placeIcon(m_boxIcons[slot++], item);
    }
    // Hides the slots left over from a frame with more items.
    for (; slot < m_boxIcons.size(); ++slot)
        placeIcon(m_boxIcons[slot], nullptr);
}
