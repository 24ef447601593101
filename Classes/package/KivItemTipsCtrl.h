#pragma once

#include <array>
#include <string>
#include <vector>

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// Up to ten text lines inside a clip area ("tips_effect.kivi"): the entries are the children tagged 0 to 9,
// each with its label as child 0, the clip area the child tagged 10. While it is on the stage, each line in
// use is shown exactly when it overlaps the clip area, so lines that the layout's timeline moves out of the
// area disappear.
class KivItemTipsCtrl final : public ox::Layer {
public:
    static constexpr int kMaxLines = 10;
    static constexpr int kClipTag = 10;

    static KivItemTipsCtrl* create() { return ox::createObject<KivItemTipsCtrl>(); }
    // The widget from its layout, found and filled; autoreleased, null when the layout cannot be read.
    static KivItemTipsCtrl* layer();

    // Finds the entries, their labels and the clip area (again on every entering).
    void initialize();
    // The first texts (at most ten) on the first entries; every other entry is hidden.
    void showTips(const std::vector<std::string>& texts);
    int getLineCount() const { return m_lineCount; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

private:
    std::array<ox::Node*, kMaxLines> m_entries{};
    std::array<ox::LabelTTF*, kMaxLines> m_labels{};
    ox::Node* m_clip = nullptr;
    int m_lineCount = 0;
};

class KivItemTipsCtrlLoader final : public KivNodeLoader<KivItemTipsCtrlLoader, KivItemTipsCtrl> {};
