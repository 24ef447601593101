#pragma once

#include <string>

// Where a mail comes from. The box drops the least kept kind first when it is full: 2, then 1, then 3.
enum MailSourceType {
    MAIL_SOURCE_STORY = 1,   // a finished story step's letter
    MAIL_SOURCE_NOTICE = 2,  // a notice, which can always be deleted
    MAIL_SOURCE_GIFT = 3,    // a gift
};

// One row of the table "mail".
struct MailDbInfo {
    static constexpr int kItemCount = 3;
    static constexpr size_t kSenderBytes = 16;
    static constexpr size_t kTitleBytes = 32;

    unsigned id = 0;
    int sourceType = 0;
    char sender[kSenderBytes + 1] = {};
    char title[kTitleBytes + 1] = {};
    std::string content;
    unsigned items[kItemCount] = {};  // 0: no item
    int itemCounts[kItemCount] = {};

    // Some attachment has a count.
    bool isHasAppends() const;
};

// Reads the mails of "data.db".
class MailDb final {
public:
    MailDb() = delete;

    // Fills the record from the mail's row (the sender and title cut at a whole character to 16 and 32
    // bytes); false, and the record unchanged, when there is no such row.
    static bool loadMailDbInfo(unsigned mailId, MailDbInfo& info);
};
