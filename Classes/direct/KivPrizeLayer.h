#pragma once

#include <vector>

#include "base/Ref.h"
#include "kiv/KivPreLoadScrollView.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class ScrollView;
class Sprite;
}  // namespace ox
class KivStrokeLabelTTF;
class PrizeMissionInfo;

// The prize page ("prize_layer.kivi"), the guidance scene's second tab: the received medals of each kind,
// the share of missions received, the hero's fame and every mission with its progress. It shows the state
// of its creation; rows and header are not refreshed while it lives.
class KivPrizeLayer final : public KivScreen<KivPrizeLayer>, public KivPreLoadScrollViewEvent {
public:
    static constexpr float kRowHeight = 90;

    static const std::vector<Member> kMembers;

    // One mission's row of "prize_item.kivi", its parts found by tag under the body (the root's child 0).
    struct Row {
        ox::RefPtr<ox::Node> root;
        ox::Node* body = nullptr;
        ox::Node* receivedGroup = nullptr;  // body tag 0
        ox::Sprite* receivedMedal = nullptr;
        ox::Node* openGroup = nullptr;  // body tag 1
        ox::Sprite* openMedal = nullptr;
        ox::LabelTTF* progress = nullptr;
        ox::LabelTTF* title = nullptr;     // body tag 2
        ox::LabelTTF* desc = nullptr;      // body tag 3
        ox::LabelTTF* prestige = nullptr;  // body tag 4
    };

    // The page from its layout, filled; null when the layout cannot be read.
    static KivPrizeLayer* layer();
    void initialize();

    // The header: medal counts, the received share and its bar, the fame.
    void updateUi();
    // Lays the rows out, row 0 at the bottom, and shows the top of the list.
    void updateScrollView();
    void onLoadScrollItem() override;

    const std::vector<Row>& getRows() const { return m_rows; }
    KivStrokeLabelTTF* getMedalCount(int prizeType) const;
    KivStrokeLabelTTF* getPercentLabel() const { return m_persentTtf; }
    ox::Sprite* getPercentBar() const { return m_persentSprite; }
    KivStrokeLabelTTF* getPrestigeLabel() const { return m_prestige; }
    ox::ScrollView* getScrollView() const { return m_scrollview; }

private:
    static void fillRow(Row& row, const PrizeMissionInfo& mission);

    ox::Sprite* m_goldSprite = nullptr;
    ox::Sprite* m_silverSprite = nullptr;
    ox::Sprite* m_cuSprite = nullptr;
    ox::Sprite* m_ptSprite = nullptr;
    KivStrokeLabelTTF* m_goldCount = nullptr;
    KivStrokeLabelTTF* m_silverCount = nullptr;
    KivStrokeLabelTTF* m_cuCount = nullptr;
    KivStrokeLabelTTF* m_ptCount = nullptr;
    ox::Node* m_persentNode = nullptr;
    ox::Sprite* m_persentSprite = nullptr;
    KivStrokeLabelTTF* m_persentTtf = nullptr;
    KivStrokeLabelTTF* m_prestige = nullptr;
    ox::Node* m_container = nullptr;
    ox::ScrollView* m_scrollview = nullptr;

    kiv::RowLayout m_rowLayout{"prize_item.kivi"};
    std::vector<Row> m_rows;
    bool m_laying = false;
};

class KivPrizeLayerLoader final : public KivNodeLoader<KivPrizeLayerLoader, KivPrizeLayer> {};
