/*
 * Builds buttons from a layout and turns property text into calls on them. parseProperty() first
 * splits a state suffix off the name and tries the per-state properties by their base name, then
 * tries the plain ones by their full name, and hands what is left to ControlLoader. Text that
 * doesn't convert gives BadValue.
 */
#include "layout/ControlButtonLoader.h"

#include <cstring>
#include <string>

#include "controls/ControlButton.h"
#include "layout/NodeReader.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/SpriteFrameCache.h"

namespace ox {

namespace {

// Splits "titleHighlighted" into the base "title" and the state; a name without a state suffix is the normal
// one.
std::string splitState(const std::string& name, ControlState& state) {
    static const std::pair<const char*, ControlState> kSuffixes[] = {
        {"Highlighted", ControlState::Highlighted},
        {"Disabled", ControlState::Disabled},
        {"Selected", ControlState::Selected},
        {"Normal", ControlState::Normal},
    };
    for (const auto& s : kSuffixes) {
        size_t n = std::strlen(s.first);
        // The name must be longer than the suffix, so a bare "Highlighted" is not split into an
        // empty base. "titleColorDisabled" gives "titleColor" and Disabled, and "titleNormal"
        // means the same as "title". The comparison is case-sensitive, so the control property
        // "selected" passes through whole.
        if (name.size() > n && name.compare(name.size() - n, n, s.first) == 0) {
            state = s.second;
            return name.substr(0, name.size() - n);
        }
    }
    state = ControlState::Normal;
    return name;
}

}  // namespace

ControlButtonLoader* ControlButtonLoader::loader() {
    auto* l = new ControlButtonLoader();
    l->autorelease();
    return l;
}

// Only makes the button; the parent isn't touched here.
Node* ControlButtonLoader::createNode(Node* parent, NodeReader* reader) {
    (void)parent;
    (void)reader;
    return ControlButton::create();
}

PropertyResult ControlButtonLoader::parseProperty(Node* node, Node* parent, const char* name,
                                                  const LayoutValue& value, NodeReader* reader) {
    auto* button = dynamic_cast<ControlButton*>(node);
    // A node of another class still gets the properties that the base loaders know.
    if (!button)
        return ControlLoader::parseProperty(node, parent, name, value, reader);
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };

    // `base` serves the per-state properties, while `is` compares the whole name. A suffix on a
    // plain property, as in "marginsDisabled", therefore matches nothing here and goes on to the
    // base loader.
    ControlState state = ControlState::Normal;
    std::string base = splitState(name, state);
    if (base == "title") {
        button->setTitleForState(value.getText(), state);
        return PropertyResult::Applied;
    }
    if (base == "titleColor") {
        Color3B c;
        if (!value.toColor(c))
            return PropertyResult::BadValue;
        button->setTitleColorForState(c, state);
        return PropertyResult::Applied;
    }
    if (base == "titleFontName") {
        if (value.getText().empty())
            return PropertyResult::BadValue;
        button->setTitleTTFForState(value.getText(), state);
        return PropertyResult::Applied;
    }
    if (base == "titleFontSize") {
        float f = 0;
        // Zero and negative sizes are refused, and the state keeps the size it had.
        if (!value.toFloat(f) || f <= 0)
            return PropertyResult::BadValue;
        button->setTitleTTFSizeForState(f, state);
        return PropertyResult::Applied;
    }
    if (base == "background") {
        SpriteFrame* frame = reader->findSpriteFrame(value.getText());
        // A missing picture shows as the stand-in, so the button is still seen.
        Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(
            frame ? frame : SpriteFrameCache::getInstance()->standInFrame());
        if (!sprite)
            return PropertyResult::BadValue;
        button->setBackgroundSpriteForState(sprite, state);
        return frame ? PropertyResult::Applied : PropertyResult::BadValue;
    }

    if (is("preferredSize")) {
        Size s;
        // Percentages are taken of the parent's size, so "50%,40" in a parent 480 wide gives 240
        // by 40.
        if (!value.toSize(s, reader->getParentSize(parent)))
            return PropertyResult::BadValue;
        button->setPreferredSize(s);
        return PropertyResult::Applied;
    }
    if (is("labelAnchor")) {
        Vec2 a;
        if (!value.toPoint(a))
            return PropertyResult::BadValue;
        button->setLabelAnchorPoint(a);
        return PropertyResult::Applied;
    }
    if (is("margins")) {
        Size m;
        if (!value.toSize(m))
            return PropertyResult::BadValue;
        // The pair is read as width, then height.
        button->setMargins(m.width, m.height);
        return PropertyResult::Applied;
    }
    // Both switches share one conversion, and the name then selects the setter.
    if (is("zoomOnTouchDown") || is("adjustBackgroundImage")) {
        bool b = false;
        if (!value.toBool(b))
            return PropertyResult::BadValue;
        if (is("zoomOnTouchDown"))
            button->setZoomOnTouchDown(b);
        else
            button->setAdjustBackgroundImage(b);
        return PropertyResult::Applied;
    }
    if (is("zoomScale")) {
        float f = 0;
        // A press scale has to be above zero.
        if (!value.toFloat(f) || f <= 0)
            return PropertyResult::BadValue;
        button->setZoomScale(f);
        return PropertyResult::Applied;
    }
    return ControlLoader::parseProperty(node, parent, name, value, reader);
}

}  // namespace ox
