#pragma once

#include <array>
#include <ctime>

#include "kiv/KivScreen.h"

namespace ox {
class EditBox;
class SkeletonAnimation;
}  // namespace ox

class KivTipsCtrl;

// The debug panel ("gm.kivi"), offered on the HUD of builds with the debug screens: text boxes and buttons
// that change the running game directly through its managers (coins, diamonds, items, pets, mails, the
// story, experience, fame, the internet time, locks, the map's grid), and the armature browser. Every change
// is saved with the next save request like any other. A test skeleton plays beside the buttons.
class KivGmLayer final : public KivScreen<KivGmLayer> {
public:
    // The containers that each get a text box, with the box's default text.
    enum Box {
        BoxCoin = 0,
        BoxDiamond,
        BoxVip,
        BoxItemId,
        BoxItemCount,
        BoxPetId,
        BoxPetMapId,
        BoxStoryId,
        BoxMailId,
        BoxFame,
        BoxCount
    };
    // The internet time's boxes: year, month (1 to 12), day, hour, minute, second.
    static constexpr int kTimeBoxCount = 6;
    static constexpr const char* kSkeletonJson = "spine/xunhai.json";
    static constexpr const char* kSkeletonAtlas = "spine/xunhai.atlas";
    static constexpr unsigned kAllStoryId = 88888;
    static constexpr int kExperience = 9999999;
    static constexpr unsigned kHomeTownMapId = 1000;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The panel from its layout, initialised, autoreleased; null when the layout cannot be read.
    static KivGmLayer* layer();
    // The test skeleton and the text boxes with their defaults; the time boxes show the internet time.
    void initialize();

    bool isShowHp() const { return m_showHp; }
    ox::EditBox* getBox(Box box) const { return m_boxes[static_cast<size_t>(box)]; }
    ox::EditBox* getTimeBox(int index) const { return m_timeBoxes[static_cast<size_t>(index)]; }
    ox::SkeletonAnimation* getSkeleton() const { return m_skeleton; }

    // Whether six boxes' values (year, month 1 to 12, day, hour, minute, second) make an internet time: the
    // year 1900 to 2030, the month 1 to 12, the day at least 1 (past the month's end it rolls over), the hour 0
    // to 23, the minute not negative, the second 0 to 59, and a moment not before 1970. The seconds since
    // 1970 when it does.
    static bool makeInternetTime(const std::array<int, kTimeBoxCount>& values, time_t& seconds);
    // The level a story jump lands in: the level of the step, or, for a step without one, of the first step
    // after it that has one, following the next ids; 0 at a missing row or an id already seen.
    static unsigned findJumpLevel(unsigned storyId);

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onAddCoin(ox::Ref* sender, unsigned int controlEvent);
    void onAddDiamond(ox::Ref* sender, unsigned int controlEvent);
    void onSetVip(ox::Ref* sender, unsigned int controlEvent);
    void onAddItem(ox::Ref* sender, unsigned int controlEvent);
    void onAddMail(ox::Ref* sender, unsigned int controlEvent);
    void onAddPet(ox::Ref* sender, unsigned int controlEvent);
    void onCurrentStory(ox::Ref* sender, unsigned int controlEvent);
    void onCurrentMap(ox::Ref* sender, unsigned int controlEvent);
    void onCompleteCurrentStory(ox::Ref* sender, unsigned int controlEvent);
    void onCompleteAllStory(ox::Ref* sender, unsigned int controlEvent);
    void onJumpToStory(ox::Ref* sender, unsigned int controlEvent);
    void onAllFullExp(ox::Ref* sender, unsigned int controlEvent);
    void onLookAllArmature(ox::Ref* sender, unsigned int controlEvent);
    void onAreaLevel(ox::Ref* sender, unsigned int controlEvent);
    void onSetInternetTime(ox::Ref* sender, unsigned int controlEvent);
    void onUnlockCutsceneConfusion(ox::Ref* sender, unsigned int controlEvent);
    void onShowGrid(ox::Ref* sender, unsigned int controlEvent);
    void onHideGrid(ox::Ref* sender, unsigned int controlEvent);
    void onGetBigmapXml(ox::Ref* sender, unsigned int controlEvent);
    void onAddFame(ox::Ref* sender, unsigned int controlEvent);
    void onSkipEliteLevel(ox::Ref* sender, unsigned int controlEvent);
    void onShowHp(ox::Ref* sender, unsigned int controlEvent);
    void onHideHp(ox::Ref* sender, unsigned int controlEvent);
    // Bound and empty.
    void onUnlockAllLevels(ox::Ref* sender, unsigned int controlEvent);
    void onAllEquipments(ox::Ref* sender, unsigned int controlEvent);

private:
    void createSkeleton();
    ox::EditBox* addBox(ox::Node* container, int tag, const char* text);
    // The box's text read as an integer; 0 without the box.
    int value(Box box) const;
    void toast(const std::string& text);
    void grid(bool show);

    std::array<ox::Node*, BoxCount> m_containers{};
    std::array<ox::Node*, kTimeBoxCount> m_timeContainers{};
    KivTipsCtrl* m_tipsCtrl = nullptr;
    std::array<ox::EditBox*, BoxCount> m_boxes{};
    std::array<ox::EditBox*, kTimeBoxCount> m_timeBoxes{};
    ox::SkeletonAnimation* m_skeleton = nullptr;
    bool m_showHp = false;
};

class KivGmLayerLoader final : public KivNodeLoader<KivGmLayerLoader, KivGmLayer> {};
