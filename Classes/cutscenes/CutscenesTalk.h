#pragma once

#include "cutscenes/CutscenesItem.h"
#include "cutscenes/TalkInfo.h"

// "CutscenesItemTalk": one line of dialogue in the dialogue box. A tap while the line types shows it whole,
// the next tap ends it; a line with buttons waits for a button instead.
class CutscenesTalk final : public CutscenesItem {
public:
    void start() override;
    void update() override;
    void touch() override;
    void forceEnd() override;
    // The base keys, then "Text", "TalkerId", "TalkerName", "btn1_text" to "btn3_text" and "btn1_func" to
    // "btn3_func".
    void parseProperties(const CutscenesProperties& properties) override;

    const TalkInfo& getTalkInfo() const { return m_info; }

private:
    TalkInfo m_info;
};
