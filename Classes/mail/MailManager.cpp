/*
 * Keeps the mailbox as one vector, oldest mail first, and moves it to and from the save file. The
 * constructor loads it, so a valid save has to be in place before createInstance; otherwise the
 * box starts empty. Only id, serial and the two flags are saved, while texts, source type and
 * attachments are read from the database again on loading. Marking and deleting go by serial and
 * not by id, because the same id can be added more than once.
 */
#include "mail/MailManager.h"

#include <algorithm>
#include <string>

#include "base/EventLog.h"
#include "save/SaveFile.h"

namespace {

MailManager* g_instance = nullptr;

const char* const kWaterIdKey = "mailWaterId";
const char* const kCountKey = "mailCount";
const char* const kMailsKey = "mails";
constexpr size_t kValuesPerMail = 4;  // id, serial, read, received

void emit(const std::string& text) {
    ox::EventLog::emit("mail", text);
}

// Walks backwards because addMail puts new mails at the end of the vector.
void collect(const std::vector<MailInfo>& mails, bool read, std::vector<MailInfo>& out) {
    for (auto it = mails.rbegin(); it != mails.rend(); ++it)
        if (it->read == read)
            out.push_back(*it);
}

}  // namespace

MailManager* MailManager::createInstance() {
    if (!g_instance)
        g_instance = new MailManager();
    return g_instance;
}

MailManager* MailManager::getInstance() {
    return g_instance;
}

void MailManager::deleteInstance() {
    delete g_instance;
    // With the pointer cleared, getInstance returns null and a later createInstance builds a new
    // box from the save.
    g_instance = nullptr;
}

MailManager::MailManager() {
    SaveFile* file = SaveFile::getInstance();
    if (file && file->isValid())
        doLoad();
}

void MailManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    m_waterId = file->getUintItem(kWaterIdKey);
    const std::string list = file->getStringItem(kMailsKey);
    if (list.empty())
        return;
    const std::vector<unsigned> values = SaveFile::splitUnitValue(list.c_str());
    // Only the whole groups the list holds, should "mailCount" promise more.
    const size_t count = std::min<size_t>(file->getUintItem(kCountKey), values.size() / kValuesPerMail);
    for (size_t i = 0; i < count; ++i) {
        // Eight values with a saved count of 5 give min(5, 8 / 4) = 2 mails, whose groups start at
        // index 0 and 4.
        const unsigned* group = &values[i * kValuesPerMail];
        MailInfo mail;
        MailDb::loadMailDbInfo(group[0], mail);
        // Set here as well, since a lookup that finds no row leaves the id at 0; the mail then
        // still keeps its serial and flags.
        mail.id = group[0];
        mail.serial = group[1];
        mail.read = group[2] == 1;
        mail.received = group[3] == 1;
        m_mails.push_back(mail);
    }
}

void MailManager::doSave(SaveFile* file) {
    std::vector<unsigned> values;
    values.reserve(m_mails.size() * kValuesPerMail);
    // The order of these four values must match the group indices read in doLoad.
    for (const MailInfo& mail : m_mails) {
        values.push_back(mail.id);
        values.push_back(mail.serial);
        values.push_back(mail.read ? 1 : 0);
        values.push_back(mail.received ? 1 : 0);
    }
    file->setUintItem(kWaterIdKey, m_waterId);
    file->setUintItem(kCountKey, static_cast<unsigned>(m_mails.size()));
    file->setStringItem(kMailsKey, SaveFile::combineUintValues(values));
}

void MailManager::addMail(int mailId) {
    if (m_mails.size() >= kMaxMailCount)
        removeOneMail();
    ++m_waterId;
    MailInfo mail;
    if (!MailDb::loadMailDbInfo(static_cast<unsigned>(mailId), mail)) {
        emit("mail " + std::to_string(mailId) + " has no row, serial " + std::to_string(m_waterId) + " unused");
        return;
    }
    mail.serial = m_waterId;
    // Adding at the end keeps the oldest mail first, which the dropping and the listing both rely
    // on.
    m_mails.push_back(mail);
    emit("mail " + std::to_string(mailId) + " added as " + std::to_string(mail.serial));
}

// The pointer leads into m_mails, so it holds only until a mail is added or removed.
MailInfo* MailManager::find(int serial) {
    for (MailInfo& mail : m_mails)
        if (mail.serial == static_cast<unsigned>(serial))
            return &mail;
    return nullptr;
}

void MailManager::setMailReaded(int serial) {
    if (MailInfo* mail = find(serial)) {
        if (!mail->read)
            emit("mail " + std::to_string(serial) + " read");
        mail->read = true;
    }
}

// Only marks the mail; the attachments are not handed out here.
void MailManager::setMailItemPicked(int serial) {
    if (MailInfo* mail = find(serial)) {
        mail->received = true;
        emit("mail " + std::to_string(serial) + " attachments received");
    }
}

void MailManager::removeMail(int serial) {
    for (auto it = m_mails.begin(); it != m_mails.end(); ++it) {
        if (it->serial == static_cast<unsigned>(serial)) {
            m_mails.erase(it);
            emit("mail " + std::to_string(serial) + " deleted");
            return;
        }
    }
}

bool MailManager::removeOneMail() {
    // The first call that drops a mail ends the chain, so one call removes at most one.
    return removeOneMailByType(MAIL_SOURCE_NOTICE) || removeOneMailByType(MAIL_SOURCE_STORY) ||
           removeOneMailByType(MAIL_SOURCE_GIFT);
}

bool MailManager::removeOneMailByType(MailSourceType type) {
    for (auto it = m_mails.begin(); it != m_mails.end(); ++it) {
        if (it->sourceType == type) {
            // Logged before the erase, after which the iterator can no longer be read.
            emit("mail " + std::to_string(it->serial) + " dropped from the full box");
            m_mails.erase(it);
            return true;
        }
    }
    return false;
}

void MailManager::getMailNotReaded(std::vector<MailInfo>& out) const {
    collect(m_mails, false, out);
}

void MailManager::getMailReaded(std::vector<MailInfo>& out) const {
    collect(m_mails, true, out);
}
