#pragma once

#include "kiv/KivScreen.h"

// The result of an escape ("battle_escape.kivi"): success or failure, hidden a second after it shows. Only the
// get-away phase makes it, and the battle never enters that phase.
class KivBattleEscapeLayer final : public KivScreen<KivBattleEscapeLayer> {
public:
    static constexpr float kShownSeconds = 1;

    static const std::vector<Member> kMembers;

    // The popup, autoreleased; null when the layout cannot be read.
    static KivBattleEscapeLayer* layer(bool success);

    void setSuccess(bool success) { m_success = success; }
    bool isSuccess() const { return m_success; }
    void onEnter() override;

private:
    ox::Node* m_successNode = nullptr;
    ox::Node* m_failNode = nullptr;
    bool m_success = false;
};

class KivBattleEscapeLayerLoader final : public KivNodeLoader<KivBattleEscapeLayerLoader, KivBattleEscapeLayer> {};
