/*
 * Offers a way to the guidance tab after a defeat. Both buttons log the choice and take the popup
 * away, and it claims touches while it is up.
 */
#include "battle/KivBattleLoseHintLayer.h"

#include "base/EventLog.h"
#include "direct/KivDirectMainScene.h"

const std::vector<KivBattleLoseHintLayer::Member> KivBattleLoseHintLayer::kMembers = {};

const std::vector<KivSelector> KivBattleLoseHintLayer::kSelectors = {
    KIV_SELECTOR("on_hint", onHint),
    KIV_SELECTOR("on_close", onClose),
};

KivBattleLoseHintLayer* KivBattleLoseHintLayer::layer() {
    KivBattleLoseHintLayer* hint = fromLayout("battle_lose_hint.kivi");
    if (hint)
        hint->initialize();
    return hint;
}

void KivBattleLoseHintLayer::onHint(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    ox::EventLog::emit("battle", "defeat hint to the guidance");
    // The parent may hold the last reference, so after this line the hint may be gone; what
    // follows uses static names and no member.
    removeFromParent();
    KivDirectMainScene::pushScene(KivDirectMainScene::kGuidanceTab);
}

void KivBattleLoseHintLayer::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    ox::EventLog::emit("battle", "defeat hint closed");
    removeFromParent();
}

bool KivBattleLoseHintLayer::onTouchBegan(ox::Touch* /*touch*/) {
    return true;
}
