#pragma once

#include <array>
#include <string>

#include "render/RenderTypes.h"
#include "scene/Node.h"
#include "sprite/SpriteFrame.h"

namespace ox {

// A picture stretched by nine slices: the corners keep their size, the edges stretch along one axis and the
// centre along both. The cap insets name the centre slice as a rectangle of the original picture (origin at
// its top-left, y down); a zero rectangle means the middle third in both directions.
//
// The content size is the preferred size: both setters lay the slices out again. Corners shrink in proportion
// when the size is smaller than the two caps together.
class Scale9Sprite : public Node {
public:
    enum Slice { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight, kSliceCount };

    // One slice: `source` is its part of the original picture (top-left origin, y down), `dest` where it is
    // drawn in the node (bottom-left origin, y up).
    struct Patch {
        Rect source;
        Rect dest;
    };

    // An empty sprite, for layout readers that set the frame later.
    static Scale9Sprite* create();
    // `name` is a sprite frame name or an image file (the frame cache falls back to files). Null with a log
    // line when neither exists.
    static Scale9Sprite* create(const std::string& name, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = Rect());

    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // Shows another frame; insets and preferred size stay. False (nothing changes) for null.
    bool setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    // The untrimmed size of the frame.
    Size getOriginalSize() const;

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;

    void setCapInsets(const Rect& capInsets);
    // The insets as given (zero when the middle third is used).
    const Rect& getCapInsets() const { return m_capInsets; }
    float getInsetLeft() const;
    float getInsetTop() const;
    float getInsetRight() const;
    float getInsetBottom() const;
    void setInsetLeft(float v);
    void setInsetTop(float v);
    void setInsetRight(float v);
    void setInsetBottom(float v);

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    // The nine slices as laid out for the current size; all empty without a frame.
    const std::array<Patch, kSliceCount>& getPatches() const { return m_patches; }
    const Patch& getPatch(Slice slice) const { return m_patches[slice]; }

    // Draws the non-empty slices, counting one draw call for each.
    void draw() override;

private:
    // The centre slice in picture space, the middle third for a zero inset rectangle.
    Rect effectiveInsets() const;
    void layout();

    RefPtr<SpriteFrame> m_frame;
    Rect m_capInsets;
    BlendFunc m_blendFunc = BlendFunc::alphaPremultiplied();
    std::array<Patch, kSliceCount> m_patches{};
};

}  // namespace ox
