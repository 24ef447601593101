/*
 * Fills its two labels once, when it is created, and removes itself through a one-shot timer. The
 * percentage is therefore the value at creation and does not follow later finds.
 */
#include "bigmap/KivBigMapChapterInfoLayer.h"

#include "BigMapManager.h"
#include "bigmap/BigMapScreens.h"
#include "label/LabelTTF.h"
#include "level/LevelDb.h"

const std::vector<KivBigMapChapterInfoLayer::Member> KivBigMapChapterInfoLayer::kMembers = {
    KIV_MEMBER("text1", m_text1),
    KIV_MEMBER("text2", m_text2),
};

KivBigMapChapterInfoLayer* KivBigMapChapterInfoLayer::layer(unsigned levelId) {
    KivBigMapChapterInfoLayer* banner = fromLayout("big_map_chapter_info.kivi");
    if (!banner)
        return nullptr;
    const LevelDbInfo* row = BigMapScreens::levelRow(levelId);
    if (banner->m_text1)
        banner->m_text1->setString(row ? row->title : "");
    float percent = 0;
    BigMapInfo info;
    // The lookup finds the record by this level id and fills in bigMapItems. If it fails, percent
    // keeps its 0 and the label reads "0.00%".
    info.levelId = levelId;
    if (const BigMapManager* bigMaps = BigMapManager::getInstance()) {
        if (bigMaps->getMapInfoByLevel(info))
            percent = bigMaps->getCompletePercent(info.bigMapItems, levelId);
    }
    if (banner->m_text2)
        banner->m_text2->setString(BigMapManager::formatPercent(percent));
    return banner;
}

void KivBigMapChapterInfoLayer::onEnter() {
    KivScreen::onEnter();
    // onEnter runs again when the banner is put back on a stage; the flag keeps that from starting
    // the timer anew.
    if (m_started)
        return;
    m_started = true;
    scheduleOnce(&KivBigMapChapterInfoLayer::onShown, kShowSeconds);
}

void KivBigMapChapterInfoLayer::onShown(float dt) {
    (void)dt;
    removeFromParent();
}
