#pragma once

#include "base/Ref.h"
#include "skill/SkillAtom.h"

// Opens the catch popup for the running skill over the battle; its presentation lasts while the popup shows.
class SkillAtomArrest final : public SkillAtom {
public:
    bool onCheckPresentationEnd() override;
    void onStart() override;

private:
    ox::RefPtr<ox::Node> m_popup;
};
