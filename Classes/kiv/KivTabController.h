#pragma once

#include <array>

#include "controls/Control.h"
#include "kiv/KivScreen.h"
#include "layout/ControlLoader.h"

// Told which tab the player tapped, also when that tab is locked or already selected.
class KivTabControllerEvent {
public:
    virtual ~KivTabControllerEvent() = default;
    virtual void onTabSelected(int index) = 0;
};

// The tab bar of the scenes with several pages. Its tabs are its own children with tags 0 to 9; each tab has
// the children normal look (tag 0), selected look (tag 1) and, optionally, lock mark (tag 2) and hint mark
// (tag 3). The owning screen builds the page of the chosen tab itself.
//
// The tabs are looked up each time the controller enters the running scene, so a layout may place them after
// the controller; locks, hints and the selection survive.
class KivTabController final : public KivScreen<KivTabController, ox::Control> {
public:
    static constexpr int kMaxTabs = 10;
    static constexpr const char* kTapSound = "sound/sys_fanye.mp3";

    static const std::vector<KivSelector> kSelectors;

    void onEnter() override;

    // Not owned.
    void setEventHandler(KivTabControllerEvent* handler) { m_listener = handler; }
    KivTabControllerEvent* getEventHandler() const { return m_listener; }
    // Selects without telling the listener and without a sound.
    void setTabIndex(int index);
    int getTabIndex() const { return m_selected; }
    void setLockState(int index, bool locked);
    bool getLockState(int index) const;
    // Shows or hides the tab's hint mark, when it has one.
    void setHint(int index, bool shown);
    // Tabs the layout has among the tags 0 to 9.
    int getTabCount() const;
    // The tab node of an index; null when there is no such tab.
    ox::Node* getTab(int index) const;

    // Finds the tabs, refreshes their looks and takes touches.
    void initialize();

    bool onTouchBegan(ox::Touch* touch) override;
    void onTouchEnded(ox::Touch* touch) override;

    // Pops the running scene; meant for a controller that is the root of its layout.
    void onOk(ox::Ref* sender, unsigned int controlEvent);

private:
    struct Tab {
        ox::Node* node = nullptr;  // child of the controller, like its looks below
        ox::Node* normal = nullptr;
        ox::Node* selected = nullptr;
        ox::Node* lock = nullptr;
        ox::Node* hint = nullptr;
    };

    void findTabs();
    void refreshLooks();
    bool isValidIndex(int index) const { return index >= 0 && index < kMaxTabs; }

    std::array<Tab, kMaxTabs> m_tabs{};
    std::array<bool, kMaxTabs> m_locked{};
    int m_selected = 0;
    KivTabControllerEvent* m_listener = nullptr;
};

class KivTabControllerLoader final
    : public KivNodeLoader<KivTabControllerLoader, KivTabController, ox::ControlLoader> {};
