/*
 * Shows the mailbox as a scrolling list beside a panel for the selected mail, and turns button
 * presses into mailbox changes. updateMailList builds the row nodes and keeps only each mail's
 * serial; updateUi then looks every mail up again in MailManager and paints the rows and the
 * panel, so it has to follow a rebuild or a change of state. The selection is a serial too, 0 for
 * none, and so outlives a rebuild. Of the press handlers only deletion rebuilds the list, so a
 * mail just read keeps its place among the unread ones until then.
 */
#include "mail/KivMailLayer.h"

#include <algorithm>
#include <string>

#include "BItemBox.h"
#include "controls/ControlButton.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivGetItemsCtrl.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivScrollButton.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"

namespace {

// The name the game gives the content font; it names no font file, so the label takes the default font.
const char* const kContentFont = "Arail";
constexpr float kContentFontSize = 18;
const ox::Color3B kSenderColor(33, 98, 120);
const ox::Color3B kTitleColor(61, 167, 198);
const ox::Color3B kSelectedColor(255, 255, 255);
constexpr uint8_t kReadOpacity = 100;
constexpr uint8_t kFullOpacity = 255;
// How far the list must be scrolled from its top before the top flag shows, and how near its end the bottom
// flag goes.
constexpr float kTopFlagOffset = 74;
constexpr float kBottomFlagMargin = 64;
// Lowers all rows alike, the first included; it adds no space between them.
constexpr float kRowTopGap = 5;

// The helpers accept null because a row part stays null when the row has no child with its tag.
void show(ox::Node* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

// The cast gives null for a missing node and for one that is not a label, so both are skipped.
void setText(ox::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<ox::LabelTTF*>(node))
        label->setString(text);
}

void setColour(ox::Node* node, const ox::Color3B& colour) {
    if (node)
        node->setColor(colour);
}

void fade(ox::Node* node, uint8_t opacity) {
    if (node)
        node->setOpacity(opacity);
}

}  // namespace

// The layout names count from 1 and the arrays from 0: "award1" is slot 0, which showContent fills
// from the mail's items[0].
const std::vector<KivMailLayer::Member> KivMailLayer::kMembers = {
    KIV_MEMBER("mail_list", m_mailList),
    KIV_MEMBER("mail_content", m_mailContent),
    KIV_MEMBER("sender", m_sender),
    KIV_MEMBER("title", m_title),
    KIV_MEMBER("content_scroll", m_contentScroll),
    KIV_MEMBER_AT("award1", m_awards, 0),
    KIV_MEMBER_AT("award2", m_awards, 1),
    KIV_MEMBER_AT("award3", m_awards, 2),
    KIV_MEMBER_AT("recieved_award1", m_recievedAwards, 0),
    KIV_MEMBER_AT("recieved_award2", m_recievedAwards, 1),
    KIV_MEMBER_AT("recieved_award3", m_recievedAwards, 2),
    KIV_MEMBER_AT("recieved_layer1", m_recievedLayers, 0),
    KIV_MEMBER_AT("recieved_layer2", m_recievedLayers, 1),
    KIV_MEMBER_AT("recieved_layer3", m_recievedLayers, 2),
    KIV_MEMBER("recieve_btn", m_recieveBtn),
    KIV_MEMBER("delete_btn", m_deleteBtn),
    KIV_MEMBER("top_flag", m_topFlag),
    KIV_MEMBER("bottom_flag", m_bottomFlag),
};

const std::vector<KivSelector> KivMailLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_recieve_award", onRecieveAward),
    KIV_SELECTOR("on_delete_mail", onDeleteMail),
};

KivMailLayer::KivMailLayer() = default;

KivMailLayer::~KivMailLayer() {
    // The views may outlive the popup for a moment in the autorelease pool; they must not call it then.
    if (m_listView)
        m_listView->setDelegate(nullptr);
}

// initialize works on the nodes bound from the layout, so it comes after fromLayout; with those
// members still null it would make no scroll views.
KivMailLayer* KivMailLayer::layer() {
    KivMailLayer* mail = fromLayout("mail.kivi");
    if (mail)
        mail->initialize();
    return mail;
}

KivEquipmentCtrl* KivMailLayer::getAward(int index) const {
    return index >= 0 && index < kAttachmentCount ? m_awards[static_cast<size_t>(index)] : nullptr;
}

KivEquipmentCtrl* KivMailLayer::getRecievedAward(int index) const {
    return index >= 0 && index < kAttachmentCount ? m_recievedAwards[static_cast<size_t>(index)] : nullptr;
}

ox::Node* KivMailLayer::getRecievedLayer(int index) const {
    return index >= 0 && index < kAttachmentCount ? m_recievedLayers[static_cast<size_t>(index)] : nullptr;
}

void KivMailLayer::initialize() {
    // Testing m_listView lets initialize run again without stacking a second view on the first.
    if (m_mailList && !m_listView) {
        m_listView = ox::ScrollView::create(m_mailList->getContentSize());
        m_listView->setDirection(ox::ScrollViewDirection::Vertical);
        m_listView->setTag(KivScrollButton::kScrollAreaTag);
        m_listView->setDelegate(this);
        m_mailList->addChild(m_listView);
    }
    if (m_contentScroll && !m_contentView) {
        m_contentView = ox::ScrollView::create(m_contentScroll->getContentSize());
        m_contentView->setDirection(ox::ScrollViewDirection::Vertical);
        m_contentLabel = ox::LabelTTF::create("", kContentFont, kContentFontSize);
        m_contentLabel->setColor(kSenderColor);
        // Anchored at its top left corner, so showContent can place the text by its top edge.
        m_contentLabel->setAnchorPoint(ox::Vec2(0, 1));
        m_contentLabel->setHorizontalAlignment(ox::TextHAlignment::Left);
        m_contentView->getContainer()->addChild(m_contentLabel);
        m_contentScroll->addChild(m_contentView);
    }
    show(m_mailContent, false);
    // The rows must exist before updateUi can paint them, as updateMailList sets no texts, colours
    // or flags.
    updateMailList();
    updateUi();
}

void KivMailLayer::sortMailsByRecieveState(std::vector<MailInfo>& mails) {
    // The partition has to be stable to keep the mailbox's order within both parts: A received, B
    // not, C received, D not becomes B, D, A, C.
    std::stable_partition(mails.begin(), mails.end(), [](const MailInfo& mail) { return !mail.received; });
}

void KivMailLayer::updateMailList() {
    // The rows hold plain pointers to nodes that removeAllChildren may free, so they are dropped
    // first.
    m_rows.clear();
    if (!m_listView)
        return;
    ox::Node* list = m_listView->getContainer();
    list->removeAllChildren();

    std::vector<MailInfo> mails;
    std::vector<MailInfo> read;
    if (const MailManager* manager = MailManager::getInstance()) {
        manager->getMailNotReaded(mails);
        manager->getMailReaded(read);
    }
    // Only the read mails are regrouped; unread ones keep the mailbox's order whether received or
    // not.
    sortMailsByRecieveState(read);
    mails.insert(mails.end(), read.begin(), read.end());

    const float width = m_mailList->getContentSize().width;
    const float height = kRowHeight * static_cast<float>(mails.size());
    m_listView->setContentSize(ox::Size(width, height));

    for (size_t i = 0; i < mails.size(); ++i) {
        ox::Node* node = m_rowLayout.build();
        // A row that cannot be built ends the list. The rows made so far stay, and the container
        // keeps the height for all the mails.
        if (!node)
            break;
        Row row;
        row.node = node;
        row.serial = mails[i].serial;
        ox::Node* holder = node->getChildren().empty() ? nullptr : node->getChildren().front();
        // Without a holder all parts stay null, and the row then shows no state and gets no select
        // handler. Slot 6 has no named tag and is not used here.
        for (int tag = 0; tag < kRowPartCount && holder; ++tag)
            row.parts[static_cast<size_t>(tag)] = holder->getChildByTag(tag);
        const float holderHeight = holder ? holder->getContentSize().height : 0;
        const ox::Vec2 at = node->getPosition();
        // Rows are placed from the container's top downwards. With three mails the height is 225;
        // for a holder 75 high and a layout position of 0, y is 225 - 5 - 37.5 = 182.5 for the
        // first row, then 107.5 and 32.5.
        node->setPosition(at.x + width * 0.5f, at.y - kRowTopGap + height - holderHeight * 0.5f -
                                                     static_cast<float>(i) * kRowHeight);
        node->setName("mail_" + std::to_string(row.serial));
        if (auto* select = dynamic_cast<ox::ControlButton*>(row.parts[kRowTagSelect])) {
            select->setName("mail_select_" + std::to_string(row.serial));
            select->addTargetWithActionForControlEvents(this, &KivMailLayer::onSelect,
                                                        ox::ControlEvent::TouchUpInside);
        }
        list->addChild(node);
        m_rows.push_back(row);
    }
    // The minimum offset is the list's top, the point scrollViewDidScroll measures from, so each
    // rebuild returns the list to its start.
    m_listView->setContentOffset(m_listView->minContainerOffset());
    // Called directly so that the flags fit the new content height whether or not setting the
    // offset reports a scroll.
    scrollViewDidScroll(m_listView);
}

bool KivMailLayer::findMail(unsigned serial, MailInfo& out) {
    const MailManager* manager = MailManager::getInstance();
    // Serial 0 stands for no selection, so it finds nothing.
    if (!manager || serial == 0)
        return false;
    std::vector<MailInfo> mails;
    // Both calls fill one vector, which relies on getMailReaded adding behind the unread mails.
    manager->getMailNotReaded(mails);
    manager->getMailReaded(mails);
    for (const MailInfo& mail : mails) {
        if (mail.serial == serial) {
            // A copy, which does not follow later mailbox changes; callers look the mail up again
            // after changing it. Without a match, out is left as it was.
            out = mail;
            return true;
        }
    }
    return false;
}

void KivMailLayer::showRow(const Row& row, const MailInfo& mail) const {
    const bool selected = row.serial == m_selectedSerial;
    show(row.parts[kRowTagUnread], !mail.read);
    show(row.parts[kRowTagRead], mail.read);
    setText(row.parts[kRowTagSender], mail.sender);
    setText(row.parts[kRowTagTitle], mail.title);
    show(row.parts[kRowTagAttachment], mail.isHasAppends());
    show(row.parts[kRowTagNotReceived], !mail.received);
    show(row.parts[kRowTagSelected], selected);
    setColour(row.parts[kRowTagSender], selected ? kSelectedColor : kSenderColor);
    setColour(row.parts[kRowTagTitle], selected ? kSelectedColor : kTitleColor);
    // Only a read mail that is not selected is dimmed, to 100 of 255; selecting it brings back
    // full opacity.
    const uint8_t opacity = mail.read && !selected ? kReadOpacity : kFullOpacity;
    fade(row.parts[kRowTagSender], opacity);
    fade(row.parts[kRowTagTitle], opacity);
    fade(row.parts[kRowTagAttachment], opacity);
}

void KivMailLayer::showContent(const MailInfo& mail) {
    show(m_mailContent, true);
    if (m_sender)
        m_sender->setString(mail.sender);
    if (m_title)
        m_title->setString(mail.title);
    for (int k = 0; k < kAttachmentCount; ++k) {
        const size_t i = static_cast<size_t>(k);
        const unsigned item = mail.items[i];
        KivEquipmentCtrl* award = m_awards[i];
        KivEquipmentCtrl* received = m_recievedAwards[i];
        // Item 0 marks an empty slot. Its controls are not set up again and may still hold an
        // earlier mail's item, so the show calls below must hide them.
        if (item != 0) {
            if (award)
                award->initialize(item, mail.itemCounts[i]);
            if (received)
                received->initialize(item, mail.itemCounts[i]);
        }
        // At most one of the two is visible for a slot: the plain award before receiving, the
        // received layer after.
        show(award, item != 0 && !mail.received);
        show(m_recievedLayers[i], item != 0 && mail.received);
    }
    show(m_recieveBtn, !mail.received);
    // A notice can be deleted at any time, another mail only when it had attachments and they have
    // been received.
    show(m_deleteBtn, mail.sourceType == MAIL_SOURCE_NOTICE || (mail.isHasAppends() && mail.received));

    if (!m_contentLabel || !m_contentView || !m_contentScroll)
        return;
    const float width = m_contentScroll->getContentSize().width;
    // Wrapped to the panel's width, then given the height the text takes.
    m_contentLabel->setDimensions(ox::Size(width, 0));
    m_contentLabel->setString(mail.content);
    // Valid only after the width and the text are both set, since the wrapping decides the height.
    const float height = m_contentLabel->getContentSize().height;
    m_contentLabel->setDimensions(ox::Size(width, height));
    m_contentView->setContentSize(ox::Size(width, height));
    // The anchor is the top left corner, so for a text 300 high the label's top sits at y 300 and
    // its bottom at 0, filling the container exactly.
    m_contentLabel->setPosition(0, height);
    m_contentView->setContentOffset(m_contentView->minContainerOffset());
}

void KivMailLayer::updateUi() {
    for (const Row& row : m_rows) {
        MailInfo mail;
        // A row whose mail is gone from the mailbox is skipped and keeps its last look until the
        // list is rebuilt.
        if (findMail(row.serial, mail))
            showRow(row, mail);
    }
    MailInfo selected;
    // Also fails when the selected mail has vanished; the panel is then hidden although the serial
    // stays set.
    if (findMail(m_selectedSerial, selected))
        showContent(selected);
    else
        show(m_mailContent, false);
}

void KivMailLayer::onSelect(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    for (const Row& row : m_rows) {
        // The test for a null sender matters because a row without a select button has a null
        // part, which would otherwise match it.
        if (static_cast<ox::Ref*>(row.parts[kRowTagSelect]) != sender || !sender)
            continue;
        m_selectedSerial = row.serial;
        // Marked as read before updateUi, which reads the mailbox again and so paints the new
        // state at once.
        if (MailManager* manager = MailManager::getInstance())
            manager->setMailReaded(static_cast<int>(row.serial));
        updateUi();
        return;
    }
}

void KivMailLayer::onRecieveAward(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    MailInfo mail;
    MailManager* manager = MailManager::getInstance();
    // Received once: a second press (before the button hides) grants nothing.
    if (!manager || !findMail(m_selectedSerial, mail) || mail.received)
        return;
    // Each attachment keeps its own index, so a mail with items in slots 0 and 2 leaves slot 1 at
    // its default. kSlotCount must therefore not be below kAttachmentCount.
    OneItem items[KivGetItemsCtrl::kSlotCount];
    BItemBox* box = BItemBox::getInstance();
    for (int k = 0; k < kAttachmentCount; ++k) {
        const size_t i = static_cast<size_t>(k);
        if (mail.items[i] == 0)
            continue;
        items[i] = OneItem{mail.items[i], mail.itemCounts[i]};
        if (box)
            box->addItem(mail.items[i], mail.itemCounts[i], true);
    }
    // The popup only displays the items; they were added above, so a popup that cannot be made
    // does not hold back the grant.
    if (KivGetItemsCtrl* popup = KivGetItemsCtrl::layer()) {
        popup->initItems(items, nullptr, nullptr);
        addChild(popup, KivGetItemsCtrl::kZOrder);
    }
    // The received test at the top depends on this mark, and it must precede updateUi for the
    // receive button to hide.
    manager->setMailItemPicked(static_cast<int>(m_selectedSerial));
    updateUi();
}

void KivMailLayer::onDeleteMail(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (MailManager* manager = MailManager::getInstance())
        manager->removeMail(static_cast<int>(m_selectedSerial));
    // Cleared before updateUi so that the panel hides; no neighbouring mail is selected in its
    // place.
    m_selectedSerial = 0;
    // The rebuild also moves mails read since the last one behind the unread ones.
    updateMailList();
    updateUi();
}

void KivMailLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
    // Comes last because leaving the parent may release the popup, after which its members must
    // not be touched.
    removeFromParent();
}

void KivMailLayer::scrollViewDidScroll(ox::ScrollView* view) {
    if (view != m_listView || !m_mailList)
        return;
    // 0 at the top of the list, growing as the list is scrolled towards its end.
    const float d = view->getContentOffset().y - view->minContainerOffset().y;
    const float content = view->getContentSize().height;
    show(m_topFlag, d >= kTopFlagOffset);
    // With 8 mails the content is 600 high; in a panel of 400 the bottom flag shows while d is
    // below 600 - 400 - 64 = 136 and the top flag from 74 on, so both show in between. Content no
    // more than 64 higher than the panel shows no bottom flag from the top onwards.
    show(m_bottomFlag, d < content - m_mailList->getContentSize().height - kBottomFlagMargin);
}

void KivMailLayer::scrollViewDidZoom(ox::ScrollView* view) {
    (void)view;
}
