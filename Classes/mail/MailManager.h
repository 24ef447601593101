#pragma once

#include <vector>

#include "mail/MailDb.h"
#include "save/Savable.h"

// One mail in the box: its row, whether it was read and its attachments received, and its serial, unique in
// the box.
struct MailInfo : MailDbInfo {
    bool read = false;
    bool received = false;
    unsigned serial = 0;
};

// The mailbox: local mails added by id (a finished story step's, the debug screen's), oldest first, at most 99
// kept. Saved under "mailWaterId" (the last serial given), "mailCount" and "mails" (id, serial, read and
// received flag of each mail).
class MailManager final : public Savable {
public:
    static constexpr size_t kMaxMailCount = 99;

    static MailManager* createInstance();
    static MailManager* getInstance();
    static void deleteInstance();

    int getMailCount() const { return static_cast<int>(m_mails.size()); }
    // A full box first drops one mail (removeOneMail). The serial advances even for an id without a row,
    // which adds nothing.
    void addMail(int mailId);
    // No effect for a serial no mail has.
    void setMailReaded(int serial);
    void setMailItemPicked(int serial);
    void removeMail(int serial);
    // Drops the oldest mail of source type 2, else of 1, else of 3; false when there is none of them.
    bool removeOneMail();
    bool removeOneMailByType(MailSourceType type);
    // Append copies, newest first.
    void getMailNotReaded(std::vector<MailInfo>& out) const;
    void getMailReaded(std::vector<MailInfo>& out) const;
    const std::vector<MailInfo>& getMails() const { return m_mails; }
    unsigned getMailWaterId() const { return m_waterId; }

    void doSave(SaveFile* file) override;

    MailManager(const MailManager&) = delete;
    MailManager& operator=(const MailManager&) = delete;

private:
    MailManager();
    ~MailManager() override = default;

    void doLoad();
    MailInfo* find(int serial);

    std::vector<MailInfo> m_mails;
    unsigned m_waterId = 0;
};
