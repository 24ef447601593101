#pragma once

// The listeners of the scenery grid's popups, cells and bee pad; the grid scene implements all four.

class SceneryBeeStartEvent {
public:
    virtual ~SceneryBeeStartEvent() = default;
    // A bee was chosen (and paid for): its moves are set.
    virtual void onSceneryBeeStarted() = 0;
    // The bee popup was closed without a bee: the player leaves the grid.
    virtual void onSceneryBeeClosed() = 0;
};

class BeeSpriteMoveEvent {
public:
    virtual ~BeeSpriteMoveEvent() = default;
    // The bee arrived on its new cell.
    virtual void BeeSpriteMoved() = 0;
};

class SceneryItemEvent {
public:
    virtual ~SceneryItemEvent() = default;
    // A cell was eaten.
    virtual void onSceneryItemEvent() = 0;
};

class SceneryResetMapEvent {
public:
    virtual ~SceneryResetMapEvent() = default;
    // The grid was re-rolled: paid from the popup, or by the day's re-roll while it was shown.
    virtual void onSceneryReseted(bool paid) = 0;
    // The player leaves the grid from the popup.
    virtual void onSceneryClose() = 0;
};
