#pragma once

// Hears changes of the inventory. Screens register when they open and remove themselves when they close; the
// inventory never owns its listeners.
class BItemBoxEvent {
public:
    virtual ~BItemBoxEvent() = default;
    virtual void onItemBoxDiamondChanged() {}
    virtual void onItemBoxCoinChanged() {}
    virtual void onItemBoxItemChanged() {}
};
