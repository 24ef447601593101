#pragma once

#include <array>

#include "HappinessEvent.h"
#include "Pet/KivPetReformLayer.h"
#include "Pet/KivPetSkillLayer.h"
#include "direct/DirectDb.h"
#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class ControlButton;
}

class KivColorTextCtrl;

// The guidance page ("direct_layer.kivi"), told by the guide character. The main view shows the four areas
// with a flag on the one the advisor suggests; choosing an area opens its sub view: the area's current method
// with the guide's words and either its plain panel (with the go and play-guide buttons) or up to four
// sub-method buttons that open the screens acting on it, beside the analysis of the battle team's pets, the
// assisters or the hero. The page refreshes each time it comes back into the scene and when the reform, skill
// or affection screen it opened reports back.
class KivDirectLayer final : public KivScreen<KivDirectLayer>,
                             public KivTabControllerEvent,
                             public KivPetReformLayerEvent,
                             public KivPetSkillLayerEvent,
                             public HappinessEvent {
public:
    static constexpr int kSubCount = DirectDbInfo::kSubCount;
    static constexpr int kSuggestTab = 0;
    static constexpr int kAnalysisTab = 1;
    // The pets, assisters and the hero at or above these no longer show their hints.
    static constexpr int kHeroLevelHint = 25;
    static constexpr const char* kSkeletonJson = "spine/cjcn.json";
    static constexpr const char* kSkeletonAtlas = "spine/cjcn.atlas";
    static constexpr float kSkeletonScale = 1.25f;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page, initialised; autoreleased, null when the layout cannot be read.
    static KivDirectLayer* layer();
    ~KivDirectLayer() override;

    void initialize();
    void onEnter() override;

    // The main view: the tip and the suggestion flags.
    void updateMainLayer();
    // The sub view of the current area.
    void updateUi();
    void updateSubLayer();

    void onTabSelected(int tab) override;
    void onPetReformLayerBack() override { updateSubLayer(); }
    void onKivPetSKillLayerBack() override { updateSubLayer(); }
    void happinessEventOk() override { updateSubLayer(); }

    void onPet(ox::Ref* sender, unsigned int controlEvent);
    void onAssist(ox::Ref* sender, unsigned int controlEvent);
    void onHero(ox::Ref* sender, unsigned int controlEvent);
    void onOther(ox::Ref* sender, unsigned int controlEvent);
    // Back to the main view.
    void onBack(ox::Ref* sender, unsigned int controlEvent);
    // Method 1 opens the pet scene's handbook, method 2 the assisters' team tab.
    void onGo(ox::Ref* sender, unsigned int controlEvent);
    void onSearchWorld(ox::Ref* sender, unsigned int controlEvent);
    void onMiJing(ox::Ref* sender, unsigned int controlEvent);
    void onArrestPetProgress(ox::Ref* sender, unsigned int controlEvent);
    // A sub-method button: opens the screen of its row's sub type.
    void onSelect(ox::Ref* sender, unsigned int controlEvent);

    DirectType getDirectType() const { return m_directType; }
    int getAnalysisTab() const { return m_analysisTab; }
    // The sub type row i (0 to 3) acts on, 0 while it is hidden.
    int getSubType(int i) const { return i >= 0 && i < kSubCount ? m_subs[i].subType : 0; }
    ox::ControlButton* getSubButton(int i) const { return i >= 0 && i < kSubCount ? m_subs[i].button : nullptr; }
    KivColorTextCtrl* getSubText(int i) const { return i >= 0 && i < kSubCount ? m_subs[i].text : nullptr; }

private:
    struct SubMethod {
        int subType = 0;
        ox::Node* row = nullptr;
        KivColorTextCtrl* text = nullptr;
        ox::ControlButton* button = nullptr;
    };

    void chooseArea(DirectType type);
    void openSubMethod(int subType);
    void updatePetAnalysis();
    void updateAssistAnalysis();
    void updateHeroAnalysis();

    ox::Node* m_chizaoNode = nullptr;
    ox::Layer* m_mainLayer = nullptr;
    KivColorTextCtrl* m_text = nullptr;
    ox::Node* m_petSuggestFlag = nullptr;
    ox::Node* m_assistSuggestFlag = nullptr;
    ox::Node* m_heroSuggestFlag = nullptr;
    ox::Node* m_otherSuggestFlag = nullptr;
    ox::Layer* m_subLayer = nullptr;
    KivColorTextCtrl* m_talkText = nullptr;
    ox::Layer* m_firstLayer = nullptr;
    ox::Node* m_title1 = nullptr;
    ox::Node* m_petCountNode = nullptr;
    ox::Node* m_petRatio = nullptr;
    ox::Layer* m_secondLayer = nullptr;
    KivTabController* m_tabController = nullptr;
    ox::Layer* m_suggestLayer = nullptr;
    ox::Node* m_title2 = nullptr;
    ox::Node* m_title3 = nullptr;
    std::array<ox::Node*, kSubCount> m_directCtrl = {};
    ox::Layer* m_analysisLayer = nullptr;
    ox::Layer* m_petAnalysisLayer = nullptr;
    ox::Layer* m_assistAnalysisLayer = nullptr;
    ox::Layer* m_heroAnalysisLayer = nullptr;

    DirectType m_directType = DIRECT_TYPE_PET;
    int m_analysisTab = kSuggestTab;
    SubMethod m_subs[kSubCount];
};

class KivDirectLayerLoader final : public KivNodeLoader<KivDirectLayerLoader, KivDirectLayer> {};
