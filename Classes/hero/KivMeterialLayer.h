#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox

// What the material panel's buttons ask of its opener.
class KivMeterialLayerEvent {
public:
    virtual ~KivMeterialLayerEvent() = default;
    virtual void onMeterialLayerEquip(unsigned materialId) { (void)materialId; }
    virtual void onMeterialLayerCancel() {}
    virtual void onMeterialLayerGuide() {}
};

// A small detail panel of one material ("meterial.kivi"): icon, name, the owned count, the description and a
// guide button; the equip, compose and ok buttons and the compose part are hidden. The panel leaves closing
// to its listener.
class KivMeterialLayer final : public KivScreen<KivMeterialLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The panel for the material, filled; autoreleased, null when the layout cannot be read. The listener is
    // not owned and may be null. The caller adds it.
    static KivMeterialLayer* layer(unsigned materialId, KivMeterialLayerEvent* listener);

    void initialize();
    void updateUiInfo();
    // Showing the panel fills it again.
    void setVisible(bool visible) override;

    void onEquip(ox::Ref* sender, unsigned int controlEvent);
    void onCompose(ox::Ref* sender, unsigned int controlEvent);
    void onGuide(ox::Ref* sender, unsigned int controlEvent);
    void onCancel(ox::Ref* sender, unsigned int controlEvent);

    unsigned getMeterialId() const { return m_materialId; }

private:
    ox::Sprite* m_icon = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::LabelTTF* m_has = nullptr;
    ox::Node* m_descriptionContainer = nullptr;
    ox::Node* m_composeContainer = nullptr;
    ox::ControlButton* m_equipBtn = nullptr;
    ox::ControlButton* m_composeBtn = nullptr;
    ox::ControlButton* m_okBtn = nullptr;
    ox::ControlButton* m_guideBtn = nullptr;

    ox::LabelTTF* m_description = nullptr;  // child 0 of "description_container"
    ox::Node* m_composePart0 = nullptr;     // children 0 and 1 of "compose_container"
    ox::Node* m_composePart1 = nullptr;
    unsigned m_materialId = 0;
    KivMeterialLayerEvent* m_listener = nullptr;
};

class KivMeterialLayerLoader final : public KivNodeLoader<KivMeterialLayerLoader, KivMeterialLayer> {};
