#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class Armature;
}

// The full-size viewer of one armature ("gm_armatrue_normalsize.kivi"), its movements cycled by a button.
class KivGmArmatureNormalSize final : public KivScreen<KivGmArmatureNormalSize> {
public:
    static const std::vector<KivSelector> kSelectors;

    static KivGmArmatureNormalSize* layer();

    // The armature at the centre at its own size, playing its first movement, looped.
    void setArmature(const char* name);
    ox::Armature* getArmature() const { return m_armature; }
    int getMovementIndex() const { return m_index; }

    void onOk(ox::Ref* sender, unsigned int controlEvent);
    void changeAnimation(ox::Ref* sender, unsigned int controlEvent);

private:
    ox::Armature* m_armature = nullptr;
    int m_index = 0;
};

class KivGmArmatureNormalSizeLoader final
    : public KivNodeLoader<KivGmArmatureNormalSizeLoader, KivGmArmatureNormalSize> {};
