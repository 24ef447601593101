/*
 * Runs a chain of timed gifts in which one gift at a time counts down. The constructor fills the
 * list from the table, lays the saved states over it and then picks the current gift; the time
 * methods work from that cached index and the start time. Nothing ticks here: the remaining time
 * is worked out from the device clock at each question. After a gift's state changes, the chain
 * moves on only once setNextCountBackWardsTime() runs again.
 */
#include "benefit/BenefitFreshman.h"

#include "Helper.h"
#include "save/SaveFile.h"

namespace {

// A saved list shorter than one pair holds nothing to restore.
constexpr size_t kMinSavedValues = 2;

}  // namespace

BenefitFreshman::BenefitFreshman() : m_freshmanTime(Helper::getCurrentTime()) {
    std::vector<BenefitFreshmanDbInfo> rows;
    BenefitFreshmanDb::loadFreshmanDbInfo(rows);
    for (const BenefitFreshmanDbInfo& row : rows)
        m_infos.emplace_back(row);
    // The rows must be in the list first, since doLoad() looks up each saved index there, and the
    // current gift can be picked only once the saved states are in.
    doLoad();
    setNextCountBackWardsTime();
}

const BenefitFreshmanInfo* BenefitFreshman::findInfo(int awardIndex) const {
    for (const BenefitFreshmanInfo& info : m_infos)
        if (info.getDbInfo().awardIndex == awardIndex)
            return &info;
    return nullptr;
}

BenefitFreshmanInfo* BenefitFreshman::getBenefitFreshmanInfo(int awardIndex) {
    return const_cast<BenefitFreshmanInfo*>(findInfo(awardIndex));
}

int BenefitFreshman::getCurCountBackWardsId() const {
    for (const BenefitFreshmanInfo& info : m_infos)
        if (info.getState() != BENEFIT_FRESHMAN_RECEIVED)
            return info.getDbInfo().awardIndex;
    return -1;
}

void BenefitFreshman::setNextCountBackWardsTime() {
    m_currentIndex = getCurCountBackWardsId();
}

long long BenefitFreshman::getCurCountTime() const {
    if (m_currentIndex == -1)
        return 0;
    // Signed 64-bit arithmetic turns a clock set back before the start time into a negative count,
    // not a huge unsigned one.
    const long long counted =
        static_cast<long long>(Helper::getCurrentTime()) - static_cast<long long>(m_freshmanTime);
    if (m_currentIndex == 0)
        return counted;
    // Table times are cumulative, so the time of the gift before counts as already waited. With
    // times 60 and 180, 50 seconds into gift 1 give 60 + 50 = 110, which leaves 180 - 110 = 70.
    const BenefitFreshmanInfo* before = findInfo(m_currentIndex - 1);
    return (before ? before->getBackWardsTime() : 0) + counted;
}

long long BenefitFreshman::getCountBackWardsTime() const {
    if (m_currentIndex == -1)
        return 0;
    const BenefitFreshmanInfo* current = findInfo(m_currentIndex);
    const long long left = (current ? current->getBackWardsTime() : 0) - getCurCountTime();
    return left > 0 ? left : 0;
}

bool BenefitFreshman::hasReceivableBenefitFreshmanAwards() {
    if (m_currentIndex == -1 || getCountBackWardsTime() != 0)
        return false;
    BenefitFreshmanInfo* current = getBenefitFreshmanInfo(m_currentIndex);
    if (!current || current->getState() == BENEFIT_FRESHMAN_RECEIVED)
        return false;
    // Asking is what marks the gift; the countdown methods leave its state alone.
    current->setState(BENEFIT_FRESHMAN_RECEIVABLE);
    return true;
}

void BenefitFreshman::doSave(SaveFile* file) {
    if (!file)
        return;
    std::vector<unsigned> values;
    for (const BenefitFreshmanInfo& info : m_infos) {
        values.push_back(static_cast<unsigned>(info.getDbInfo().awardIndex));
        values.push_back(static_cast<unsigned>(info.getState()));
    }
    file->setStringItem("BenefitFreshmanInfo", SaveFile::combineUintValues(values));
}

void BenefitFreshman::doLoad() {
    const SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    const std::vector<unsigned> values =
        SaveFile::splitUnitValue(file->getStringItem("BenefitFreshmanInfo").c_str());
    if (values.size() < kMinSavedValues)
        return;
    // An unpaired last value is ignored, and a saved index that the table does not have is
    // skipped.
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
        BenefitFreshmanInfo* info = getBenefitFreshmanInfo(static_cast<int>(values[i]));
        if (!info)
            continue;
        // A gift that was waiting to be taken counts down again, from the manager's creation.
        info->setState(values[i + 1] == BENEFIT_FRESHMAN_RECEIVED ? BENEFIT_FRESHMAN_RECEIVED
                                                                  : BENEFIT_FRESHMAN_COUNTING);
    }
}
