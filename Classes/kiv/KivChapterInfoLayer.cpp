/*
 * Fills a banner's two lines from the caller's texts, with null shown as an empty line, and
 * removes the banner by a one-shot timer started on entering.
 */
#include "kiv/KivChapterInfoLayer.h"

#include "label/LabelTTF.h"

const std::vector<KivChapterInfoLayer::Member> KivChapterInfoLayer::kMembers = {
    KIV_MEMBER("text1", m_text1),
    KIV_MEMBER("text2", m_text2),
};

KivChapterInfoLayer* KivChapterInfoLayer::layer(const char* text1, const char* text2) {
    KivChapterInfoLayer* banner = fromLayout("chapter_info.kivi");
    if (!banner)
        return nullptr;
    if (banner->m_text1)
        banner->m_text1->setString(text1 ? text1 : "");
    if (banner->m_text2)
        banner->m_text2->setString(text2 ? text2 : "");
    return banner;
}

void KivChapterInfoLayer::onEnter() {
    KivScreen::onEnter();
    // Entering again must not schedule a second removal.
    if (m_started)
        return;
    m_started = true;
    scheduleOnce(&KivChapterInfoLayer::onShown, kShowSeconds);
}

void KivChapterInfoLayer::onShown(float dt) {
    (void)dt;
    // May destroy the banner, so nothing may follow it.
    removeFromParent();
}
