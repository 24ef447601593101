/*
 * Shows the current map's small picture inside a layout panel, with an arrow for the hero and
 * markers for gates, NPCs, monsters and collectables, next to the town's progress cells. Creation
 * goes through layer and initialize, which look up the town row, then build the picture in
 * resetSmallMap. That step ends in updateMapPosition, which scrolls the picture under the hero and
 * reassigns the markers. Both steps share m_smallMap, m_smallMapScale and the marker lists, so the
 * picture must be built before positions mean anything.
 */
#include "bigmap/KivTownMapLayer.h"

#include <algorithm>
#include <cmath>

#include "BigMapManager.h"
#include "CollectableItem.h"
#include "Hero.h"
#include "MapLayer.h"
#include "Monster.h"
#include "Npc.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "bigmap/BigMapScreens.h"
#include "kiv/KivMemberArray.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

namespace {

const char* const kArrowPicture = "program/ui_mcoin_js.png";
const char* const kGatePicture = "program/ui_mcoin_rk.png";
const char* const kNpcPicture = "program/ui_mcoin_npc.png";
const char* const kMonsterPicture = "program/ui_mcoin_guai.png";
const char* const kCollectablePicture = "program/ui_mcoin_bx.png";
// The arrow has the higher order so that a guide node never covers it.
constexpr int kArrowZOrder = 3;
constexpr int kGuideZOrder = 2;

MapLayer* currentMap() {
    const WorldLayer* world = WorldLayer::getInstance();
    return world ? world->getCurrentMap() : nullptr;
}

// Hidden markers of one kind on the picture.
void addMarkers(ox::Node* picture, const char* file, int count, std::vector<ox::Sprite*>& markers) {
    // The pool is filled once per picture and reused on each position update. If a sprite cannot
    // be created the pool just stays shorter, since placeMarkers goes by its size.
    for (int i = 0; i < count; ++i) {
        ox::Sprite* marker = ox::Sprite::create(file);
        if (!marker)
            return;
        marker->setVisible(false);
        picture->addChild(marker);
        markers.push_back(marker);
    }
}

// Each marker on its object (a map position over `ratio`), shown while the object is; the rest hidden.
template <class Object>
void placeMarkers(const std::vector<ox::Sprite*>& markers, const std::vector<Object*>& objects, float ratio) {
    // Pairing is by index, so objects beyond the pool size get no marker. With 3 markers and 5
    // objects, the last 2 objects are not shown.
    for (size_t i = 0; i < markers.size(); ++i) {
        const Object* object = i < objects.size() ? objects[i] : nullptr;
        markers[i]->setVisible(object && object->isVisible());
        if (object)
            markers[i]->setPosition(object->getPosition() / ratio);
    }
}

// The view centre on one axis: the hero's coordinate kept half the view inside the picture, or the
// picture's middle when the view is as large.
float viewCentre(float hero, float view, float picture) {
    // This test also protects the clamp below, which needs its lower bound not to exceed the upper
    // one.
    if (!(view < picture))
        return picture / 2;
    // With a view of 400 and a picture of 1000 the centre stays within 200 to 800, so a hero at
    // 150 gives 200.
    return std::trunc(std::clamp(hero, view / 2, picture - view / 2));
}

}  // namespace

const std::vector<KivTownMapLayer::Member> KivTownMapLayer::kMembers = {
    KIV_MEMBER("title_name", m_titleName),
    KIV_MEMBER("search_persent", m_searchPersent),
    KIV_MEMBER("content", m_content),
    KIV_MEMBER_AT("node0", m_nodes, 0),
    KIV_MEMBER_AT("node1", m_nodes, 1),
    KIV_MEMBER_AT("node2", m_nodes, 2),
    KIV_MEMBER_AT("node3", m_nodes, 3),
    KIV_MEMBER_AT("node4", m_nodes, 4),
    KIV_MEMBER_AT("node5", m_nodes, 5),
    KIV_MEMBER("node6", m_node6),
};

const std::vector<KivSelector> KivTownMapLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
};

KivTownMapLayer* KivTownMapLayer::layer(unsigned townLevelId) {
    KivTownMapLayer* screen = fromLayout("town_map.kivi");
    if (screen)
        screen->initialize(townLevelId);
    return screen;
}

void KivTownMapLayer::initialize(unsigned townLevelId) {
    m_townInfo = BigMapScreens::townRow(townLevelId);
    m_cells.bind(m_nodes);
    // The arrow and guides hang on m_content rather than on the picture, so they survive
    // resetSmallMap; the m_arrow test keeps a repeated call from adding them twice.
    if (m_content && !m_arrow) {
        m_arrow = ox::Sprite::create(kArrowPicture);
        if (m_arrow)
            m_content->addChild(m_arrow, kArrowZOrder);
        for (const char* guide : {"small_map_guide.kivi", "small_map_hint.kivi"}) {
            if (ox::Node* node = KivLoaderFactory::loadNodeFromLayout(guide)) {
                node->setVisible(false);
                m_content->addChild(node, kGuideZOrder);
            }
        }
    }
    resetSmallMap();
    updateUi();
}

void KivTownMapLayer::updateUi() {
    BigMapScreens::showTownProgress(m_cells, m_townInfo.id, m_titleName, m_searchPersent);
}

void KivTownMapLayer::resetSmallMap() {
    if (!m_content)
        return;
    if (m_smallMap)
        m_smallMap->removeFromParent();
    m_smallMap = nullptr;
    // The markers are children of the picture just removed, so these pointers must not outlive it.
    m_gateMarkers.clear();
    m_npcMarkers.clear();
    m_monsterMarkers.clear();
    m_collectableMarkers.clear();

    MapLayer* map = currentMap();
    const char* file = map ? map->getMapInfo().miniMapFileName : "";
    // Without a current map the name is empty and no picture is made, so past the return below map
    // is known to be non-null.
    m_smallMap = file[0] != '\0' ? ox::Sprite::create(std::string("map/") + file) : nullptr;
    m_content->setVisible(m_smallMap != nullptr);
    if (!m_smallMap)
        return;

    const ox::Size screen = ox::Director::getInstance()->getWinSize();
    const ox::Size picture = m_smallMap->getContentSize();
    // Fits the longer side to the screen: a 2000x1000 picture on a 960x640 screen gets 960 / 2000
    // = 0.48.
    m_smallMapScale = picture.width > picture.height ? screen.width / picture.width : screen.height / picture.height;
    m_smallMap->setScale(m_smallMapScale);
    // The position formulas here and in updateMapPosition take the picture's position as its lower
    // left corner.
    m_smallMap->setAnchorPoint(ox::Vec2(0, 0));
    m_content->addChild(m_smallMap);
    const ox::Size view = m_content->getContentSize();
    m_smallMap->setPosition(ox::Vec2((view.width - picture.width * m_smallMapScale) / 2,
                                     (view.height - picture.height * m_smallMapScale) / 2));

    // Markers are children of the picture and inherit its scale, so this ratio uses the unscaled
    // width. A map 8000 wide over a picture 1000 wide gives 8, putting a gate at x 4000 on 500.
    // The width ratio serves both axes, so picture and map need the same proportions.
    const float ratio = map->getMapSize().width / picture.width;
    std::vector<ox::Vec2> gates;
    map->getChangeMapPoints(gates);
    for (const ox::Vec2& gate : gates) {
        if (ox::Sprite* marker = ox::Sprite::create(kGatePicture)) {
            marker->setPosition(gate / ratio);
            m_smallMap->addChild(marker);
            m_gateMarkers.push_back(marker);
        }
    }
    addMarkers(m_smallMap, kNpcPicture, kNpcMarkers, m_npcMarkers);
    addMarkers(m_smallMap, kMonsterPicture, kMonsterMarkers, m_monsterMarkers);
    addMarkers(m_smallMap, kCollectablePicture, kCollectableMarkers, m_collectableMarkers);

    const WorldLayer* world = WorldLayer::getInstance();
    const Hero* hero = world ? world->getHero() : nullptr;
    // Without a hero the view starts at the map's first spawn point.
    updateMapPosition(hero ? hero->getPosition() : map->getSpwanInfo(0).position);
}

void KivTownMapLayer::updateMapPosition(const ox::Vec2& heroPosition) {
    MapLayer* map = currentMap();
    if (!m_smallMap || !m_content || !map)
        return;
    const ox::Size picture = m_smallMap->getContentSize();
    const ox::Size scaled(picture.width * m_smallMapScale, picture.height * m_smallMapScale);
    const ox::Size mapSize = map->getMapSize();
    // Unlike the markers, the arrow sits outside the scaled picture, so the hero's position is
    // converted with the scaled width.
    const ox::Vec2 hero = heroPosition / (mapSize.width / scaled.width);
    const ox::Size view = m_content->getContentSize();
    const ox::Vec2 centre(viewCentre(hero.x, view.width, scaled.width),
                          viewCentre(hero.y, view.height, scaled.height));
    const ox::Vec2 middle(view.width / 2, view.height / 2);
    // Brings the chosen centre to the middle of the view. For a view of 400 and a scaled picture
    // of 1000, centre 200 gives x 0 and centre 800 gives -600, so no gap opens at either edge.
    m_smallMap->setPosition(middle - centre);
    // Near an edge the picture stops and the arrow moves instead: hero 150 with centre 200 puts it
    // at 200 - 50 = 150.
    if (m_arrow)
        m_arrow->setPosition(middle + (hero - centre));

    const float ratio = mapSize.width / picture.width;
    placeMarkers(m_npcMarkers, map->getNpcs(), ratio);
    placeMarkers(m_monsterMarkers, map->getMonsters(), ratio);
    placeMarkers(m_collectableMarkers, map->getCollectableItems(), ratio);
}

void KivTownMapLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (BigMapManager* bigMaps = BigMapManager::getInstance())
        bigMaps->setShowSearchInfoLayer(false);
    // Kept last, as removal may release the layer.
    removeFromParent();
}
