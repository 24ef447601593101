#pragma once

#include "Pet/HangPetSelectedEvent.h"
#include "Pet/KivPetChoiceLayer.h"
#include "base/Ref.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox

class KivEquipmentCtrl;

// The popup through which the player leaves a pet with a big-map character ("pet_hang.kivi"): the
// character's reward and hanging time, the chosen pet, and start, pause and stop. While a pet hangs it counts
// down once a second; a finished record closes it (the reward is collected on the map). While it is on the
// stage the current map is zoomed to 1.5.
class KivPetHangLayer final : public KivScreen<KivPetHangLayer>, public PetChoiceSelectedEvent {
public:
    static constexpr int kZoomInTag = 12219841;
    static constexpr int kZoomOutTag = 12219842;
    static constexpr float kZoomSeconds = 0.25f;
    static constexpr float kZoomScale = 1.5f;
    static constexpr int kChoiceZOrder = 5;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup for the character, autoreleased; null when the layout cannot be read. The listener (the map's
    // pet spot) is not owned and hears when hanging starts.
    static KivPetHangLayer* layer(unsigned npcId, HangPetSelectedEvent* listener);
    // A spot that goes before its popup (a map change) takes itself off with null.
    void setListener(HangPetSelectedEvent* listener) { m_listener = listener; }

    // Starts the once-a-second refresh and shows the character's record.
    void initialize();
    void updateUi();

    void onEnter() override;
    void onExit() override;

    void onPetChoiceSelected(unsigned waterId) override;

    // The pet list, unless a pet hangs here now.
    void onSelect(ox::Ref* sender, unsigned int controlEvent);
    // The chosen pet starts hanging here (and stops hanging anywhere else); the popup closes.
    void onStart(ox::Ref* sender, unsigned int controlEvent);
    // The choice between stopping and going on.
    void onPause(ox::Ref* sender, unsigned int controlEvent);
    void onCancel(ox::Ref* sender, unsigned int controlEvent);
    // The pet stops hanging and stays chosen; the time so far is lost.
    void onStop(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // The reward of a finished record into the bag; the pet stays chosen. Nothing before the record has
    // finished. No button of the popup's own calls it: the map's pet spot collects.
    void onReward(ox::Ref* sender, unsigned int controlEvent);

    unsigned getNpcId() const { return m_npcId; }
    KivPetChoiceLayer* getChoiceLayer() const { return m_choice.get(); }

private:
    void updateTime(float dt);
    void closeWhenFinished(float dt);
    // The chosen pet of the record is one the player still owns.
    static bool isOwned(unsigned waterId);
    // Back to the map: the big map's search panel flag cleared, the map's item animation hidden, the popup
    // gone.
    void leaveSpot();

    ox::LabelTTF* m_title = nullptr;
    ox::LabelTTF* m_hours = nullptr;
    KivEquipmentCtrl* m_equipCtrl = nullptr;
    ox::Node* m_petNode = nullptr;
    ox::Sprite* m_icon = nullptr;
    ox::Sprite* m_compose = nullptr;
    ox::ControlButton* m_selectBtn = nullptr;
    ox::ControlButton* m_startBtn = nullptr;
    ox::Node* m_pauseNode = nullptr;
    ox::LabelTTF* m_time = nullptr;
    ox::ControlButton* m_pauseBtn = nullptr;
    ox::Node* m_cancelNode = nullptr;
    ox::ControlButton* m_cancelBtn = nullptr;
    ox::ControlButton* m_stopBtn = nullptr;

    unsigned m_npcId = 0;
    HangPetSelectedEvent* m_listener = nullptr;
    // The pet list this popup opened, which reports to it: closed with the popup, so it never reports to a
    // popup that is gone.
    ox::RefPtr<KivPetChoiceLayer> m_choice;
};

class KivPetHookLayerLoader final : public KivNodeLoader<KivPetHookLayerLoader, KivPetHangLayer> {};
