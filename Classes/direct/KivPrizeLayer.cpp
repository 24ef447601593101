/*
 * Builds a scrolling list of prize missions with a summary of medals, overall progress and
 * prestige. initialize() makes one row per mission from the manager, fillRow() sets its look from
 * the mission's state, and then updateUi() writes the summary and updateScrollView() places the
 * rows. The row nodes stay in m_rows, so the list can be laid out again without being rebuilt. Row
 * texts and medals are set only while initialize() runs; a new layout pass does not read the
 * missions again.
 */
#include "direct/KivPrizeLayer.h"

#include "HeroDataCenter.h"
#include "TextDb.h"
#include "controls/ScrollView.h"
#include "direct/KivPrizeAnimationLayer.h"
#include "direct/PrizeMissionManager.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivStrokeLabelTTF.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"
#include "sprite/Sprite.h"

namespace {

const ox::Color3B kReceivedTitle(90, 249, 213);
const ox::Color3B kReceivedText(255, 255, 255);

// This helper and the two below skip a null node, so a part that the layout or a row lacks is left
// out without a check at every call.
void show(ox::Node* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

void setText(ox::LabelTTF* label, const std::string& text) {
    if (label)
        label->setString(text);
}

void setColour(ox::Node* node, const ox::Color3B& colour) {
    if (node)
        node->setColor(colour);
}

}  // namespace

const std::vector<KivPrizeLayer::Member> KivPrizeLayer::kMembers = {
    KIV_MEMBER("gold_sprite", m_goldSprite),   KIV_MEMBER("silver_sprite", m_silverSprite),
    KIV_MEMBER("cu_sprite", m_cuSprite),       KIV_MEMBER("pt_sprite", m_ptSprite),
    KIV_MEMBER("gold_count", m_goldCount),     KIV_MEMBER("silver_count", m_silverCount),
    KIV_MEMBER("cu_count", m_cuCount),         KIV_MEMBER("pt_count", m_ptCount),
    KIV_MEMBER("persent_node", m_persentNode), KIV_MEMBER("persent_sprite", m_persentSprite),
    KIV_MEMBER("persent_ttf", m_persentTtf),   KIV_MEMBER("prestige", m_prestige),
    KIV_MEMBER("container", m_container),      KIV_MEMBER("scrollview", m_scrollview),
};

KivPrizeLayer* KivPrizeLayer::layer() {
    KivPrizeLayer* page = fromLayout("prize_layer.kivi");
    if (page)
        page->initialize();
    return page;
}

void KivPrizeLayer::initialize() {
    PrizeMissionManager* missions = PrizeMissionManager::getInstance();
    m_rows.clear();
    for (int i = 0; i < missions->getPrizeCount(); ++i) {
        ox::Node* root = m_rowLayout.build();
        // A row that cannot be built ends the list early; the rows made so far are still shown,
        // since the scroll height is counted from m_rows and not from the manager.
        if (!root)
            break;
        Row row;
        row.root = root;
        row.body = root->getChildByTag(0);
        // Each tag list is a path down from the body: {1, 1} is the child tagged 1 of the child
        // tagged 1. The received and the open group each hold a medal of their own, and only one
        // group is visible at a time.
        row.receivedGroup = kiv::childByTags(row.body, {0});
        row.receivedMedal = kiv::childByTags<ox::Sprite>(row.body, {0, 0});
        row.openGroup = kiv::childByTags(row.body, {1});
        row.openMedal = kiv::childByTags<ox::Sprite>(row.body, {1, 0});
        row.progress = kiv::childByTags<ox::LabelTTF>(row.body, {1, 1});
        row.title = kiv::childByTags<ox::LabelTTF>(row.body, {2});
        row.desc = kiv::childByTags<ox::LabelTTF>(row.body, {3});
        row.prestige = kiv::childByTags<ox::LabelTTF>(row.body, {4});
        fillRow(row, *missions->getPrizeMissionInfoByIndex(i));
        m_rows.push_back(row);
    }
    KivPrizeAnimationLayer::setMedalImage(m_goldSprite, PRIZE_TYPE_GOLD);
    KivPrizeAnimationLayer::setMedalImage(m_silverSprite, PRIZE_TYPE_SILVER);
    KivPrizeAnimationLayer::setMedalImage(m_cuSprite, PRIZE_TYPE_COPPER);
    KivPrizeAnimationLayer::setMedalImage(m_ptSprite, PRIZE_TYPE_PLATINUM);
    updateUi();
    updateScrollView();
}

// Sets the open look first and then lets the later states override it, so the order of the blocks
// matters. A hidden mission loses its description and progress; a received one switches groups,
// takes the received colours and hides the progress.
void KivPrizeLayer::fillRow(Row& row, const PrizeMissionInfo& mission) {
    const PrizeMissionDbInfo& info = mission.getDbInfo();
    KivPrizeAnimationLayer::setMedalImage(row.receivedMedal, info.prizeType);
    KivPrizeAnimationLayer::setMedalImage(row.openMedal, info.prizeType);
    show(row.receivedGroup, false);
    show(row.openGroup, true);
    show(row.progress, true);
    setText(row.title, info.title);
    setText(row.desc, info.desc);
    setText(row.prestige,
            SaveFile::format("%s+%d", TextDb::getText("prestige").c_str(), static_cast<int>(info.prestige)));
    setText(row.progress,
            SaveFile::format("(%d/%d)", mission.getProgressValue(), mission.getNeedFinishCount()));
    if (mission.isPrizeHide()) {
        setText(row.desc, "?????");
        show(row.progress, false);
    }
    if (mission.getIsReceived()) {
        setColour(row.title, kReceivedTitle);
        setColour(row.desc, kReceivedText);
        setColour(row.prestige, kReceivedText);
        // Written again because a mission that is both hidden and received had its description
        // replaced by question marks just above.
        setText(row.desc, info.desc);
        show(row.openGroup, false);
        show(row.receivedGroup, true);
        show(row.progress, false);
    }
}

KivStrokeLabelTTF* KivPrizeLayer::getMedalCount(int prizeType) const {
    switch (prizeType) {
        case PRIZE_TYPE_GOLD:
            return m_goldCount;
        case PRIZE_TYPE_SILVER:
            return m_silverCount;
        case PRIZE_TYPE_COPPER:
            return m_cuCount;
        case PRIZE_TYPE_PLATINUM:
            return m_ptCount;
        // With no label for the type, setText() does nothing.
        default:
            return nullptr;
    }
}

void KivPrizeLayer::updateUi() {
    const PrizeMissionManager* missions = PrizeMissionManager::getInstance();
    // Walks the types by number, so it relies on gold to platinum being consecutive and on
    // getMedalCount() knowing each of them.
    for (int t = PRIZE_TYPE_GOLD; t <= PRIZE_TYPE_PLATINUM; ++t) {
        const auto type = static_cast<PrizeType>(t);
        setText(getMedalCount(t),
                SaveFile::format("%d/%d", missions->getFinishPrize(type), missions->getPrizeByType(type)));
    }
    const int count = missions->getPrizeCount();
    // The share of finished missions, with 0 for an empty list to avoid dividing by zero. With 3
    // of 8 finished it is 0.375, shown as "37.50%".
    const float ratio =
        count > 0 ? static_cast<float>(missions->getCurFinishPrize()) / static_cast<float>(count) : 0.0f;
    setText(m_persentTtf, SaveFile::format("%.2f%%", static_cast<double>(ratio * 100)));
    // Scales the bar to the ratio's share of the node's width. With a node 200 wide, a sprite 50
    // wide and a ratio of 0.375 the scale is 200 / 50 * 0.375 = 1.5, so the bar is 75 wide. The
    // width check prevents a division by zero.
    if (m_persentNode && m_persentSprite && m_persentSprite->getContentSize().width > 0)
        m_persentSprite->setScaleX(m_persentNode->getContentSize().width /
                                   m_persentSprite->getContentSize().width * ratio);
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    setText(m_prestige, SaveFile::format("%d", hero ? hero->getHeroFame() : 0));
}

void KivPrizeLayer::updateScrollView() {
    if (!m_scrollview)
        return;
    m_scrollview->setVisible(true);
    ox::Node* container = m_scrollview->getContainer();
    if (!container)
        return;
    // The container is emptied first because the same root nodes are added again below, and a node
    // can have only one parent.
    container->removeAllChildrenWithCleanup(true);
    m_scrollview->setContentSize(
        ox::Size(m_scrollview->getViewSize().width, static_cast<float>(m_rows.size()) * kRowHeight));
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // The body is moved inside its root, which keeps its own position. Row 0 lies at y 0 and
        // row 3 at 3 * kRowHeight, so the rows exactly fill the content height set above.
        if (m_rows[i].body)
            m_rows[i].body->setPositionY(static_cast<float>(i) * kRowHeight);
        container->addChild(m_rows[i].root.get());
    }
    // Set after the content size, on which the smallest offset depends; each layout pass therefore
    // returns the list to this position without animation.
    m_scrollview->setContentOffset(m_scrollview->minContainerOffset(), false);
}

void KivPrizeLayer::onLoadScrollItem() {
    // Laying out changes the scroll view's size and offset. If that leads back here, the flag ends
    // the nested call instead of letting it empty the container while rows are being added.
    if (m_laying)
        return;
    m_laying = true;
    updateScrollView();
    m_laying = false;
}
