/*
 * Shows one of two result nodes, then hides itself. layer() stores the outcome before the popup
 * enters a scene, because onEnter() is where it is read.
 */
#include "battle/KivBattleEscapeLayer.h"

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"

const std::vector<KivBattleEscapeLayer::Member> KivBattleEscapeLayer::kMembers = {
    KIV_MEMBER("success_node", m_successNode),
    KIV_MEMBER("fail_node", m_failNode),
};

KivBattleEscapeLayer* KivBattleEscapeLayer::layer(bool success) {
    KivBattleEscapeLayer* popup = fromLayout("battle_escape.kivi");
    if (popup)
        popup->setSuccess(success);
    return popup;
}

void KivBattleEscapeLayer::onEnter() {
    KivScreen<KivBattleEscapeLayer>::onEnter();
    if (m_successNode)
        m_successNode->setVisible(m_success);
    if (m_failNode)
        m_failNode->setVisible(!m_success);
    // This hides the popup but leaves it in its parent; removing it is up to whoever added it.
    runAction(ox::Sequence::create(ox::DelayTime::create(kShownSeconds),
                                   ox::CallFunc::create([this] { setVisible(false); })));
}
