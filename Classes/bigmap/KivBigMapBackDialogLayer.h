#pragma once

#include "kiv/KivScreen.h"

// The caravan stop's question ("big_map_back_dialog.kivi"): leave the map or stay. Leaving a car map goes back
// to the home hub, leaving any other map goes to map 1000. While it is up the current map is zoomed to 1.5.
class KivBigMapBackDialogLayer final : public KivScreen<KivBigMapBackDialogLayer> {
public:
    // Where a stop off the car map leads.
    static constexpr unsigned kLeaveMapId = 1000;

    static const std::vector<KivSelector> kSelectors;

    // Autoreleased; null when the layout cannot be read.
    static KivBigMapBackDialogLayer* layer();

    void onEnter() override;
    void onExit() override;

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onSure(ox::Ref* sender, unsigned int controlEvent);
};

class KivBigMapBackDialogLayerLoader final
    : public KivNodeLoader<KivBigMapBackDialogLayerLoader, KivBigMapBackDialogLayer> {};
