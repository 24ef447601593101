#pragma once

// The listener that shows the seven-day page's hint.
class TipsEvent {
public:
    virtual ~TipsEvent() = default;
    virtual void tipsCallBack() = 0;
};
