#pragma once

#include <array>
#include <vector>

#include "base/Ref.h"
#include "controls/ScrollView.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"
#include "mail/MailManager.h"

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox
class KivEquipmentCtrl;

// The mailbox popup ("mail.kivi"): the list of mails on the left, unread ones first, and the selected mail on
// the right with its sender, title, content and up to three attachments to receive. Rows come from
// "mail_ctrl.kivi", read once; the parts of a row are the children of its child 0, by tag (kRowTag...).
// Reading, receiving and deleting change the mailbox at once; closing asks for a save.
class KivMailLayer final : public KivScreen<KivMailLayer>, public ox::ScrollViewDelegate {
public:
    static constexpr const char* kRowLayout = "mail_ctrl.kivi";
    static constexpr float kRowHeight = 75;
    static constexpr int kAttachmentCount = MailDbInfo::kItemCount;
    // Parts of a row, by tag.
    static constexpr int kRowTagUnread = 0;
    static constexpr int kRowTagRead = 1;
    static constexpr int kRowTagSender = 2;
    static constexpr int kRowTagTitle = 3;
    static constexpr int kRowTagAttachment = 4;
    static constexpr int kRowTagNotReceived = 5;
    static constexpr int kRowTagSelected = 7;
    static constexpr int kRowTagSelect = 8;
    static constexpr int kRowPartCount = 9;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup from its layout, built and filled, autoreleased; null when the layout cannot be read. The
    // caller adds it.
    static KivMailLayer* layer();

    KivMailLayer();
    ~KivMailLayer() override;

    // Makes the two scroll views and the content label, hides the content panel, builds the list.
    void initialize();
    // Rebuilds the rows: unread mails newest first, then read ones newest first, those received behind.
    void updateMailList();
    // Shows every row's state and the selected mail.
    void updateUi();

    // The mail of the row whose select button was pressed becomes selected and read.
    void onSelect(ox::Ref* sender, unsigned int controlEvent);
    // Grants the selected mail's attachments once and shows them in the items popup.
    void onRecieveAward(ox::Ref* sender, unsigned int controlEvent);
    void onDeleteMail(ox::Ref* sender, unsigned int controlEvent);
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    // The list's top and bottom flags follow its offset.
    void scrollViewDidScroll(ox::ScrollView* view) override;
    void scrollViewDidZoom(ox::ScrollView* view) override;

    // The read mails in list order: the received ones moved behind the others, each part keeping its order.
    static void sortMailsByRecieveState(std::vector<MailInfo>& mails);

    // --- for tests and the runner
    struct Row {
        ox::Node* node = nullptr;
        unsigned serial = 0;
        std::array<ox::Node*, kRowPartCount> parts{};
    };
    const std::vector<Row>& getRows() const { return m_rows; }
    unsigned getSelectedSerial() const { return m_selectedSerial; }
    ox::ScrollView* getListView() const { return m_listView; }
    ox::LabelTTF* getContentLabel() const { return m_contentLabel; }
    ox::Node* getContentPanel() const { return m_mailContent; }
    ox::ControlButton* getRecieveButton() const { return m_recieveBtn; }
    ox::ControlButton* getDeleteButton() const { return m_deleteBtn; }
    ox::Node* getTopFlag() const { return m_topFlag; }
    ox::Node* getBottomFlag() const { return m_bottomFlag; }
    KivEquipmentCtrl* getAward(int index) const;
    KivEquipmentCtrl* getRecievedAward(int index) const;
    ox::Node* getRecievedLayer(int index) const;

private:
    // The mail of a serial among the unread, then the read mails; false when there is none.
    static bool findMail(unsigned serial, MailInfo& out);
    void showRow(const Row& row, const MailInfo& mail) const;
    void showContent(const MailInfo& mail);

    ox::Node* m_mailList = nullptr;
    ox::Node* m_mailContent = nullptr;
    ox::LabelTTF* m_sender = nullptr;
    ox::LabelTTF* m_title = nullptr;
    ox::Node* m_contentScroll = nullptr;
    std::array<KivEquipmentCtrl*, kAttachmentCount> m_awards{};
    std::array<KivEquipmentCtrl*, kAttachmentCount> m_recievedAwards{};
    std::array<ox::Node*, kAttachmentCount> m_recievedLayers{};
    ox::ControlButton* m_recieveBtn = nullptr;
    ox::ControlButton* m_deleteBtn = nullptr;
    ox::Node* m_topFlag = nullptr;
    ox::Node* m_bottomFlag = nullptr;

    kiv::RowLayout m_rowLayout{kRowLayout};
    ox::ScrollView* m_listView = nullptr;     // child of "mail_list"
    ox::ScrollView* m_contentView = nullptr;  // child of "content_scroll"
    ox::LabelTTF* m_contentLabel = nullptr;   // in the content view
    std::vector<Row> m_rows;
    unsigned m_selectedSerial = 0;
};

class KivMailLayerLoader final : public KivNodeLoader<KivMailLayerLoader, KivMailLayer> {};
