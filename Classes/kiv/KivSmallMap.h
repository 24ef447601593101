#pragma once

#include <array>

#include "kiv/KivScreen.h"

namespace ox {
class Sprite;
}

// The HUD's small map: a 248 x 120 window onto the current map's minimap image ("map/" + the map's
// "MiniMapFileName") that follows the hero, with icons of the gates, characters, monsters, boxes and big-map
// objects, and the current story goal: a marker when it is inside the window, else an arrow on the window's
// border pointing to it. It also knows the goal the hero's hint arrow points to.
//
// Map points become image points divided by r = map width in points / image width. The HUD layout holds it as
// "small_map" with its container as the child of tag 1; without an image the container is hidden and no goal
// is shown.
class KivSmallMap final : public ox::Layer {
public:
    static constexpr float kWindowWidth = 248;
    static constexpr float kWindowHeight = 120;
    // The guide arrow keeps this far inside the window's border.
    static constexpr float kBorderInset = 13;
    static constexpr int kContainerTag = 1;
    static constexpr int kNpcIconCount = 16;
    static constexpr int kMonsterIconCount = 8;
    static constexpr int kBoxIconCount = 8;
    // On a home map a story with a level sends the player to this tile of the home town.
    static constexpr unsigned kHomeTownMapId = 1000;
    static constexpr float kHomeGoalColumn = 22;
    static constexpr float kHomeGoalRow = 29;

    static KivSmallMap* create() { return ox::createObject<KivSmallMap>(); }

    void onEnter() override;

    // At every map change: the new map's image, the goal and the icons.
    void resetSmallMap();
    // Every frame, with the hero's position in map points: the window, the hero marker, the goal marker or
    // arrow, and the icons.
    void updateMapPosition(const ox::Vec2& heroPosition);
    // When the story step changes: the goal from the step's "hint_position", found through the level's gates.
    void updateByStory();
    // In map points.
    const ox::Vec2& getHintPosition() const { return m_goal; }
    bool isShowHint() const { return m_goalShown; }

    // A big-map object's icon at a point of the map, by its type (nothing for types without one).
    void createBigMapItemIcon(const ox::Vec2& point, int itemType);
    void updateBigMapItemPosisiton();
    void updateNpcPosition();
    void updateMonsterPosition();
    void updateBoxPosition();

    ox::Node* getContainer() const { return m_container; }
    ox::Sprite* getImage() const { return m_image; }
    ox::Sprite* getHeroMarker() const { return m_heroMarker; }
    ox::Node* getGuideArrow() const { return m_guide; }
    ox::Node* getGoalMarker() const { return m_goalMarker; }
    // Map points per image point; 1 without an image.
    float getRatio() const { return m_ratio; }
    ox::Sprite* getNpcIcon(int index) const { return m_npcIcons[static_cast<size_t>(index)]; }
    ox::Sprite* getMonsterIcon(int index) const { return m_monsterIcons[static_cast<size_t>(index)]; }
    ox::Sprite* getBoxIcon(int index) const { return m_boxIcons[static_cast<size_t>(index)]; }

private:
    // The first entry: the hero marker, the arrow and the goal marker in the container, all clipped to the
    // window.
    void enterOnce();
    void placeIcon(ox::Sprite* icon, ox::Node* source);
    void hideGoal();

    ox::Node* m_container = nullptr;
    ox::Sprite* m_image = nullptr;  // child of the container
    ox::Sprite* m_heroMarker = nullptr;
    ox::Node* m_guide = nullptr;
    ox::Node* m_goalMarker = nullptr;
    bool m_entered = false;
    bool m_goalShown = false;
    ox::Vec2 m_goal;
    float m_ratio = 1;
    // Children of the image; null without an image.
    std::array<ox::Sprite*, kNpcIconCount> m_npcIcons{};
    std::array<ox::Sprite*, kMonsterIconCount> m_monsterIcons{};
    std::array<ox::Sprite*, kBoxIconCount> m_boxIcons{};
};

class KivSmallMapLoader final : public KivNodeLoader<KivSmallMapLoader, KivSmallMap> {};
