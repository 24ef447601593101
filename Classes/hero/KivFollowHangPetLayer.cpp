/*
 * Fills a scroll view with one row per big map and passes itself to each row as listener, so a
 * choice in a row comes back here and takes down both the list and the ring. Leaving the stage by
 * either route goes through onExit, where the hint flag is cleared.
 */
#include "hero/KivFollowHangPetLayer.h"

#include "BigMapManager.h"
#include "GameScene.h"
#include "Pet/PetUi.h"
#include "base/Ref.h"
#include "controls/ScrollView.h"
#include "hero/FollowPetManager.h"
#include "hero/KivFollowHangPetItemLayer.h"
#include "hero/KivFollowPetIconsLayer.h"

const std::vector<KivFollowHangPetLayer::Member> KivFollowHangPetLayer::kMembers = {
    KIV_MEMBER("scrollview", m_scrollView),
};

const std::vector<KivSelector> KivFollowHangPetLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
};

KivFollowHangPetLayer* KivFollowHangPetLayer::layer() {
    KivFollowHangPetLayer* list = fromLayout("follow_hang_pet.kivi");
    if (list)
        list->initialize();
    return list;
}

void KivFollowHangPetLayer::initialize() {
    m_levelIds.clear();
    if (const BigMapManager* bigMaps = BigMapManager::getInstance())
        bigMaps->getAllBigMapLevelId(m_levelIds);
    std::vector<ox::Node*> rows;
    for (int levelId : m_levelIds) {
        KivFollowHangPetItemLayer* row = KivFollowHangPetItemLayer::layer(levelId, this);
        if (row)
            row->setName("follow_hang_pet_row_" + std::to_string(levelId));
        // A row that could not be built is still pushed as null, so rows keeps the same indexes as
        // m_levelIds.
        rows.push_back(row);
    }
    petui::fillTopDown(m_scrollView, rows, kRowHeight);
}

void KivFollowHangPetLayer::onExit() {
    if (FollowPetManager* pets = FollowPetManager::getInstance())
        pets->setFirstShowHangPetHint(false);
    KivScreen::onExit();
}

void KivFollowHangPetLayer::onFollowHangPetItemSelected() {
    GameScene* game = GameScene::getInstance();
    // Hiding the ring also zooms the map back. The list removes itself last, since that may drop
    // the final reference to it.
    if (KivFollowPetIconsLayer* ring = game ? game->getFollowPetIconsLayer() : nullptr)
        ring->setLayerVisible(false);
    removeFromParent();
}

void KivFollowHangPetLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}
