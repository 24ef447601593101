#pragma once

#include <string>

#include "scene/Node.h"

namespace ox {
class Armature;
class Sprite;
}  // namespace ox

struct CollectionDbInfo;

// A collectable on a map, made from its row of the collection table: a sprite ("sprite_normal") or, when
// the row names an armature ("armature_normal": file and movement joined by "."), that armature; a glow
// effect when the row asks for one. An opened treasure box shows its opened look (or nothing, as a sprite)
// and cannot be hit.
class CollectableItem final : public ox::Node {
public:
    static constexpr const char* kEffectLayout = "collectable_effect.kivi";
    // The smallest side of an armature's hit box, at size ratio 1.
    static constexpr float kMinimumHitSide = 64;

    // An id without a row is logged and gives an empty item that is never hit.
    static CollectableItem* create(unsigned collectionId, float sizeRatio);
    bool init(unsigned collectionId, float sizeRatio);

    // Null when the id has no row.
    const CollectionDbInfo* getDbInfo() const { return m_row; }
    unsigned getCollectionId() const { return m_collectionId; }
    bool isArmatureMode() const { return m_armatureMode; }
    ox::Armature* getArmature() const { return m_armature; }
    ox::Sprite* getSprite() const { return m_sprite; }

    // Tints the sprite and the armature.
    void setColor(const ox::Color3B& color) override;
    void showEffect(bool show);
    // In the parent's space: a sprite's box is centred on the position; an armature's stands on its own box,
    // each side at least 64 points (times the size ratio).
    ox::Rect getBoundingBoxRect() const;
    bool hitTest(const ox::Vec2& point) const;
    // The opened look: the "armature_opened" armature (made anew when its file differs) or, for a sprite, no
    // look at all; the row's sound; the glow goes.
    void playOpenedAnimation();

    // The parts of an armature cell: before and after the first ".", both empty without one.
    static std::string getArmatureConfigName(const std::string& cell);
    static std::string getArmatureAnimationName(const std::string& cell);

private:
    CollectableItem() = default;
    void createArmature(const std::string& cell);
    bool isUsedTreasureBox() const;

    ox::Sprite* m_sprite = nullptr;
    ox::Armature* m_armature = nullptr;
    ox::Node* m_effect = nullptr;
    bool m_armatureMode = false;
    float m_sizeRatio = 1;
    unsigned m_collectionId = 0;
    const CollectionDbInfo* m_row = nullptr;  // the table's
};
