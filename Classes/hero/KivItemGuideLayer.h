#pragma once

#include <array>
#include <string>

#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox

class KivTipsCtrl;
struct LevelDbInfo;

// What the opener of an item source guide may hear. The guide itself only ever reports the cancel; its Go
// rows change the scene or open another popup without telling anyone.
class KivItemGuideLayerEvent {
public:
    virtual ~KivItemGuideLayerEvent() = default;
    virtual void onMeterialGuideLayerGotoLevel(unsigned levelId) { (void)levelId; }
    virtual void onMeterialGuideLayerGotoDiamondShop(int tab) { (void)tab; }
    virtual void onMeterialGuideLayerCancel() {}
};

// The popup that says where an item can be had and takes the player there ("item_guide.kivi"): up to four
// rows, in this order: the diamond shop (items the shop sells, when the opener allows it), buying the item
// directly, the spirit-stone exchange of the decomposition popup (item 19001 only), the levels whose monster
// teams drop it, the duel characters not beaten yet who give it, and the scenery spots holding it. A row
// whose destination is locked shows greyed with its lock mark; its Go button then only says so.
class KivItemGuideLayer final : public KivScreen<KivItemGuideLayer> {
public:
    static constexpr int kRowCount = 4;
    static constexpr unsigned kSpiritStone = 19001;
    static constexpr int kShopTab = 1;
    // The shop, purchase and exchange popups a row opens over the running scene.
    static constexpr int kPopupZOrder = 10;
    // Children of each row holder, by tag.
    static constexpr int kGoTag = 0;
    static constexpr int kTextTag = 1;
    static constexpr int kLockTag = 2;

    // What a row leads to.
    enum GuideKind {
        GuideKindLevel = 0,        // a common story, challenge or elite story level
        GuideKindSingleOut = 1,    // a duel character
        GuideKindDiamondShop = 2,
        GuideKindQuickBuy = 3,
        GuideKindExchange = 5,     // the spirit-stone exchange
        GuideKindMap = 6,          // any other level (town, big map, car map) and the scenery spots
    };

    struct Row {
        ox::Node* holder = nullptr;
        ox::ControlButton* go = nullptr;
        ox::Node* lock = nullptr;
        ox::LabelTTF* label = nullptr;
        int kind = -1;
        unsigned id = 0;
        unsigned extra = 0;  // the map of a level row
        bool locked = false;
    };

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The guide for the item, filled; autoreleased, null when the layout cannot be read. The listener is not
    // owned and may be null. The caller adds it where it wants it.
    static KivItemGuideLayer* layer(unsigned itemId, KivItemGuideLayerEvent* listener, bool offerShop);

    // "LevelTypeStory", "LevelTypeChallenge" or "LevelElite" by the level's kind (nothing for other kinds),
    // then the level's name.
    static std::string getLevelText(const LevelDbInfo* level);

    void initialize();
    void updateUiInfo();
    void setTitle(const char* title);

    // Entering the scene graph enables the Go buttons again.
    void onEnter() override;

    void onGo(ox::Ref* sender, unsigned int controlEvent);
    void onCancel(ox::Ref* sender, unsigned int controlEvent);

    unsigned getItemId() const { return m_itemId; }
    // The rows filled, from 0.
    int getRowCount() const { return m_rowCount; }
    const Row& getRow(int index) const { return m_rows[static_cast<size_t>(index)]; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }
    // "shop, buy, exchange, level <id>, duel <id>, map <id>" in row order, each locked one marked
    // " (locked)"; "no source" without rows. The guide writes it to the event log when it is filled.
    std::string describeRows() const;

private:
    // Fills the next row, when one is left: shown, its text, greyed with its lock mark when locked.
    void addRow(int kind, unsigned id, unsigned extra, const std::string& text, bool locked);
    void addLevelRows();
    void addSingleOutRows();
    void addSceneryRows();
    bool isFull() const { return m_rowCount >= kRowCount; }
    void toast(const char* key);
    void goToMap(Row& row, unsigned mapId, unsigned spawnIndex);

    ox::Sprite* m_icon = nullptr;
    ox::LabelTTF* m_title = nullptr;
    ox::LabelTTF* m_name = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::Node* m_guide0 = nullptr;
    ox::Node* m_guide1 = nullptr;
    ox::Node* m_guide2 = nullptr;
    ox::Node* m_guide3 = nullptr;

    std::array<Row, kRowCount> m_rows{};
    int m_rowCount = 0;
    unsigned m_itemId = 0;
    bool m_offerShop = false;
    KivItemGuideLayerEvent* m_listener = nullptr;
};

class KivItemGuideLayerLoader final : public KivNodeLoader<KivItemGuideLayerLoader, KivItemGuideLayer> {};
