/*
 * Shows one play-guide entry page by page. layer() loads the layout and sets the entry and its
 * first page; updateUi() then looks the entry up in PlayGuideManager, refreshes the labels and
 * buttons and hands the page name to showPage(). The page buttons only move m_pageIndex and call
 * updateUi() again, so title, ratio, buttons and page are brought in line in one place.
 */
#include "playGuide/KivPlayGuideLayer.h"

#include <cstdio>

#include "base/EventLog.h"
#include "controls/ControlButton.h"
#include "kiv/KivItemRows.h"
#include "label/LabelTTF.h"
#include "playGuide/PlayGuideManager.h"
#include "sprite/Sprite.h"
#include "sprite/TextureCache.h"

const std::vector<KivPlayGuideLayer::Member> KivPlayGuideLayer::kMembers = {
    KIV_MEMBER("title", m_title),
    KIV_MEMBER("content", m_content),
    KIV_MEMBER("next_page_btn", m_nextPageBtn),
    KIV_MEMBER("previous_page_btn", m_previousPageBtn),
    KIV_MEMBER("page_ratio", m_pageRatio),
    KIV_MEMBER("page_img", m_pageImg),
    KIV_MEMBER("page_kivi", m_pageKivi),
};

const std::vector<KivSelector> KivPlayGuideLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_previous_page", onPreviousPage),
    KIV_SELECTOR("on_next_page", onNextPage),
};

KivPlayGuideLayer* KivPlayGuideLayer::layer(unsigned guideId) {
    KivPlayGuideLayer* viewer = fromLayout("play_guide.kivi");
    if (!viewer)
        return nullptr;
    viewer->m_guideId = guideId;
    viewer->m_pageIndex = 0;
    viewer->updateUi();
    return viewer;
}

void KivPlayGuideLayer::updateUi() {
    const PlayGuideManager* guides = PlayGuideManager::getInstance();
    // Without a manager the default row is used, so the viewer comes up empty instead of failing.
    const PlayGuideDbInfo row = guides ? guides->getPlayGuideDbInfo(m_guideId) : PlayGuideDbInfo();
    // Signed, so a guide without pages gives "(1/0)" and neither button.
    const int pageCount = static_cast<int>(row.pages.size());
    if (m_title)
        m_title->setString(row.title);
    // With three pages, index 0 shows only the next button (0 < 2), index 1 shows both, and index
    // 2 only the previous one.
    if (m_previousPageBtn)
        m_previousPageBtn->setVisible(m_pageIndex >= 1);
    if (m_nextPageBtn)
        m_nextPageBtn->setVisible(m_pageIndex < pageCount - 1);
    if (m_pageRatio) {
        char ratio[32];
        // The index counts from 0 and the label from 1: index 1 of three pages reads "(2/3)".
        std::snprintf(ratio, sizeof ratio, "(%d/%d)", m_pageIndex + 1, pageCount);
        m_pageRatio->setString(ratio);
    }
    // The range test covers an entry without pages, where index 0 is already past the end; the
    // empty name then makes showPage() show nothing.
    const std::string page = m_pageIndex >= 0 && m_pageIndex < pageCount ? row.pages[m_pageIndex] : std::string();
    ox::EventLog::emit("guide", "guide " + std::to_string(m_guideId) + " \"" + row.title + "\" page " +
                                    std::to_string(m_pageIndex + 1) + " of " + std::to_string(pageCount) + " " +
                                    (page.empty() ? "(empty)" : page));
    showPage(page);
}

void KivPlayGuideLayer::showPage(const std::string& name) {
    // Both nodes are hidden before the kind of page is known, so a name of neither kind leaves the
    // page area blank.
    if (m_pageImg)
        m_pageImg->setVisible(false);
    if (m_pageKivi)
        m_pageKivi->setVisible(false);
    switch (PlayGuideManager::getFileType(name)) {
        case PlayGuideManager::FileTypeImage:
            if (m_pageImg) {
                kiv::showWhole(m_pageImg, ox::TextureCache::getInstance()->addImage("program/" + name));
                m_pageImg->setVisible(true);
            }
            break;
        case PlayGuideManager::FileTypeLayout: {
            if (m_pageKivi) {
                // The old layout goes and the member is cleared before the new one loads, so a
                // failed load leaves null and not a pointer to a removed node.
                m_pageKivi->removeFromParent();
                m_pageKivi = nullptr;
            }
            ox::Node* page = KivLoaderFactory::loadNodeFromLayout(name.c_str());
            if (page && m_content) {
                const ox::Size area = m_content->getContentSize();
                // Half the size of the page area: 400 by 300 puts the page at (200, 150).
                page->setPosition(ox::Vec2(area.width / 2, area.height / 2));
                m_content->addChild(page);
                m_pageKivi = page;
            }
            break;
        }
        default:
            break;
    }
}

bool KivPlayGuideLayer::onTouchBegan(ox::Touch* touch) {
    (void)touch;
    return true;
}

void KivPlayGuideLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}

void KivPlayGuideLayer::onPreviousPage(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The index is not checked here: updateUi() hides this button on the first page and tests the
    // index again before it reads a page.
    --m_pageIndex;
    updateUi();
}

void KivPlayGuideLayer::onNextPage(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    ++m_pageIndex;
    updateUi();
}
