#pragma once

#include "scene/Layer.h"

// A row of the sweep's log: which kind it is and how tall (its "content" node).
class KivClearLevelItemBase : public ox::Layer {
public:
    enum ItemType {
        ItemTypeBeginning = 1,
        ItemTypeWorking = 2,
        ItemTypeEnding = 3,
    };

    virtual int getItemType() const = 0;
    // The height of the row's "content" node; 0 without one.
    virtual float getItemHeight() const { return m_content ? m_content->getContentSize().height : 0; }

protected:
    // Bound by each row from its layout's "content".
    ox::Node* m_content = nullptr;
};
