#pragma once

#include "scene/Node.h"

namespace ox {
class Armature;
}

// A coin lying on a map: the armature "sc_obj". The hero picks it up by standing within 64 points of it.
class CoinItem final : public ox::Node {
public:
    static constexpr float kPickUpDistance = 64;
    static constexpr float kFlushSeconds = 0.41666666f;

    static CoinItem* create();
    bool init() override;

    bool hitTest(const ox::Vec2& point) const;
    // Plays the pick-up and leaves the map once it is over.
    void flush();
    ox::Armature* getArmature() const { return m_armature; }

private:
    CoinItem() = default;
    void onFlush();

    ox::Armature* m_armature = nullptr;
};
