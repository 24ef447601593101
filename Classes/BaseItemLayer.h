#pragma once

#include <string>

#include "base/Ref.h"
#include "base/Types.h"
#include "scene/Layer.h"

namespace ox {
class Armature;
}

// Base of the tappable objects a big map places on its tile maps (towns, car stops, hang-pet and scenery
// spots). The map layer hit-tests them and selects one; the hero walks to it, its selection armature
// showing, and on arrival calls onShow().
//
// initialize() makes the selection armature ("sc_ef" playing "changmap_point_select", hidden) and then asks
// the subclass to place it (initAnimationPosition, which adds it to one of the subclass's nodes) and to set
// its item type (initItemType). A subclass runs it first in its own initialize().
class BaseItemLayer : public ox::Layer {
public:
    // Called when the hero reaches the object after a tap.
    virtual void onShow() {}
    virtual std::string getName() { return ""; }
    // Show or hide the selection armature, if any.
    virtual void showAnimation();
    virtual void hideAnimation();
    virtual void initialize();
    virtual void updateUi() {}
    // Where the object takes taps, in the map's space; empty by default.
    virtual ox::Rect getBoundingBox() const { return ox::Rect(); }
    virtual void initAnimationPosition() {}
    virtual void initItemType() {}

    bool hitTest(const ox::Vec2& point) const;
    ox::Size getBoundingBoxSize() const { return getBoundingBox().size; }
    void setSelect(bool selected) { m_isSelected = selected; }
    bool isSelect() const { return m_isSelected; }
    int getType() const { return m_itemType; }
    // Stores the flag and shows or hides the layer.
    void setViewVisible(bool visible);
    bool getViewVisible() const { return m_viewVisible; }
    ox::Armature* getSelectAnimation() const { return m_selectAnimation.get(); }

    BaseItemLayer(const BaseItemLayer&) = delete;
    BaseItemLayer& operator=(const BaseItemLayer&) = delete;

protected:
    BaseItemLayer() = default;
    ~BaseItemLayer() override;

    // Held until the layer goes, whether or not the subclass added it to a node.
    ox::RefPtr<ox::Armature> m_selectAnimation;
    bool m_isSelected = false;
    int m_itemType = 0;
    bool m_viewVisible = true;
};
