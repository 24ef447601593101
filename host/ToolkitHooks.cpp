/*
 * Puts one toolkit widget at a time over the running scene, so that it can be tried without
 * reaching the screen that uses it. A function builds its widget, attaches a reporter from this
 * file and hands the node to show; an empty answer means success, any other text is the reason it
 * failed. What the player does afterwards arrives through the reporters as "hook" events. The
 * reporters are globals because the widgets get their addresses and call them after the function
 * has returned. playItemAward needs showItemCells to have run first in the same scene, since it
 * finds the cell by name.
 */
#include "ToolkitHooks.h"

#include "BItemBox.h"
#include "TextDb.h"
#include "User.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "controls/Control.h"
#include "kiv/KivBlurSprite.h"
#include "kiv/KivColorTextCtrl.h"
#include "kiv/KivCommonPageCtrl.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivGetItemsCtrl.h"
#include "kiv/KivInternetTimeCheckLayer.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivLoaderFactory.h"
#include "kiv/KivPreLoadScrollView.h"
#include "kiv/KivScreen.h"
#include "kiv/KivScrollButton.h"
#include "kiv/KivTabController.h"
#include "kiv/LabelChange.h"
#include "label/LabelTTF.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "sprite/TextureCache.h"

namespace orvix::host::toolkit {

namespace {

constexpr int kZOrder = 100;
// Stored in the popup as custom data and read back by LackCoinReporter, so the event proves that
// the value made the round trip.
constexpr int kLackCoinTag = 3;
constexpr int kNeededCoins = 5000;
// showItemCells gives this name to its board and playItemAward searches the scene for it, so both
// have to use the same one.
const char* const kCellsName = "item_cells";

void report(const std::string& what) {
    ox::EventLog::emit("hook", what);
}

// A first miss loads the text tables and looks once more, so a hook can run before anything else
// has loaded them.
std::string texts(const char* key) {
    std::string value;
    if (!TextDb::loadTextDbInfo(key, value)) {
        TextDb::loadTextDbInfos();
        TextDb::loadTextDbInfo(key, value);
    }
    return value;
}

// What the game scene would have made.
void ensurePlayerState() {
    BItemBox::createInstance();
    // Only a missing account is created and initialised, so a call during a running game leaves
    // the player's account as it is.
    if (!User::getInstance())
        User::createInstance()->initialize();
}

struct TabReporter final : KivTabControllerEvent {
    void onTabSelected(int index) override {
        // Gives the index passed to the callback beside the one the bar itself holds, so a
        // difference between the two shows in the log; -1 stands for no bar.
        report("tab " + std::to_string(index) + " selected=" + std::to_string(bar ? bar->getTabIndex() : -1));
    }
    KivTabController* bar = nullptr;
};
TabReporter g_tabs;

// One reporter serves all the cells of the board; the item id in the event tells them apart.
struct CellReporter final : KivEquipmentCtrlDelegate {
    bool onKivEquipmentCtrlSelect(KivEquipmentCtrl* cell) override {
        report("item cell " + std::to_string(cell->getItemId()) + " pressed");
        return false;  // the tip still shows
    }
};
CellReporter g_cells;

struct ItemsReporter final : GetItemsEvent {
    void onTipsClose() override { report("get items closed"); }
};
ItemsReporter g_items;

struct LackCoinReporter final : KivLackCoinLayerEvent {
    void onKivLackCoinLayerUse(KivLackCoinLayer* layer) override {
        report("lack coin used tag=" + std::to_string(layer->getCustomData()));
    }
};
LackCoinReporter g_lackCoin;

struct PreloadReporter final : KivPreLoadScrollViewEvent {
    void onLoadScrollItem() override { report("preload more items"); }
};
PreloadReporter g_preload;

struct PageReporter final : IKivCommonPageCtrlEvent {
    void onKivCommonPageCtrlPageChanged(KivCommonPageCtrl* ctrl, int page) override {
        // The callback counts pages from 0 and the event from 1, so page 0 of three is reported as
        // "page 1 of 3".
        report("page " + std::to_string(page + 1) + " of " + std::to_string(ctrl->getPageCount()));
    }
};
PageReporter g_pages;

}  // namespace

std::string show(ox::Node* node, const char* what) {
    // The null test here lets showLackCoin pass its popup on unchecked.
    if (!node)
        return std::string(what) + " could not be built";
    if (!kiv::addToRunningScene(node, kZOrder))
        return "no scene is running";
    return {};
}

std::string showTabController() {
    // The cast gives null both when the layout yields no node and when its root is another type,
    // so one test covers the two.
    auto* bar = dynamic_cast<KivTabController*>(KivLoaderFactory::loadNodeFromLayout("tab_controller.kivi"));
    if (!bar)
        return "tab_controller.kivi gave no tab bar";
    bar->setName("tab_controller");
    // Set before the handler is attached, so a callback finds the bar already there.
    g_tabs.bar = bar;
    bar->setEventHandler(&g_tabs);
    bar->setLockState(2, true);
    std::string failed = show(bar, "the tab bar");
    // The marks are found once the bar is in the scene.
    bar->setHint(1, true);
    return failed;
}

std::string showItemCells() {
    ensurePlayerState();
    ox::Layer* board = ox::Layer::create();
    board->setName(kCellsName);
    // The two arrays run in parallel: cell i takes items[i] and counts[i]. The last pair, 0 and 0,
    // is the cell without an item.
    const unsigned items[] = {30001, 10001, 80001, 0};
    const int counts[] = {1, 3, 50, 0};
    for (int i = 0; i < 4; ++i) {
        KivEquipmentCtrl* cell = KivEquipmentCtrl::layer();
        if (!cell)
            return "equipment_ctrl.kivi gave no item cell";
        // playItemAward looks for "item_cell_0", so this naming pattern has to stay in step with
        // it.
        static_cast<ox::Node*>(cell)->setName("item_cell_" + std::to_string(i));
        // The cells stand in a row at x 240, 370, 500 and 630.
        cell->setPosition(240.0f + 130.0f * static_cast<float>(i), 280);
        cell->initialize(items[i], counts[i], true, false, false, true, true, false);
        cell->setDelegate(&g_cells);
        board->addChild(cell);
    }
    return show(board, "the item cells");
}

std::string playItemAward() {
    ox::Director* director = ox::Director::getInstanceIfExists();
    // Each step passes a null on to the next, so a missing director, scene, board or cell ends in
    // the same answer below.
    ox::Scene* scene = director ? director->getRunningScene() : nullptr;
    ox::Node* board = scene ? scene->getChildByName(kCellsName) : nullptr;
    auto* cell = board ? dynamic_cast<KivEquipmentCtrl*>(board->getChildByName("item_cell_0")) : nullptr;
    if (!cell)
        return "no item cells shown (call item_cells first)";
    cell->doReceiveAwardEffect();
    return {};
}

std::string showGetItems() {
    ensurePlayerState();
    KivGetItemsCtrl* popup = KivGetItemsCtrl::layer();
    if (!popup)
        return "get_items.kivi gave no popup";
    const OneItem items[KivGetItemsCtrl::kSlotCount] = {{10001, 2}, {60002, 5}, {90001, 300}};
    popup->initItems(items, &g_items, texts("DebugGetItemsTitle").c_str());
    return show(popup, "the items-received popup");
}

std::string showColorText() {
    auto* rich =
        dynamic_cast<KivColorTextCtrl*>(KivLoaderFactory::loadNodeFromLayout("color_text_ctrl.kivi"));
    if (!rich)
        return "color_text_ctrl.kivi gave no rich text";
    rich->setName("color_text");
    std::string failed = show(rich, "the rich text");
    // The text is played only after the node has joined the scene; a failed show skips both the
    // text and its event.
    if (failed.empty()) {
        rich->playText(texts("DebugColorText"));
        report("color text " + std::to_string(rich->getNodeCount()) + " characters");
    }
    return failed;
}

std::string showLackCoin() {
    ensurePlayerState();
    KivLackCoinLayer* popup = KivLackCoinLayer::layer(kNeededCoins, &g_lackCoin);
    if (popup)
        popup->setCustomData(kLackCoinTag);
    return show(popup, "the coin-shortage popup");
}

std::string showInternetTimeCheck() {
    ensurePlayerState();
    // A true result means the feature was refused. The function returns an empty string either
    // way, so only the event tells the two outcomes apart.
    if (!KivInternetTimeCheckLayer::refuseWithoutInternetTime())
        report("internet time known, the feature opens");
    return {};
}

std::string showPageCtrl() {
    KivCommonPageCtrl* pages = KivCommonPageCtrl::layer();
    if (!pages)
        return "common_page_ctrl.kivi gave no page counter";
    static_cast<ox::Node*>(pages)->setName("page_ctrl");
    pages->setPosition(360, 120);
    // Seven items at three a page fill pages of 3, 3 and 1.
    pages->initialize(&g_pages, 7, 3);
    return show(pages, "the page counter");
}

std::string showToolkitWidgets() {
    ox::Node* board = KivLoaderFactory::loadNodeFromLayout("toolkit_widgets.kivi");
    if (!board)
        return "toolkit_widgets.kivi gave no board";
    board->setName("toolkit_widgets");
    // Children are looked up by name and type, and one the layout lacks is skipped without failing
    // the whole board.
    if (auto* list = dynamic_cast<KivPreLoadScrollView*>(board->getChildByName("preload_list")))
        list->setEvent(&g_preload);
    for (int i = 0; i < 5; ++i) {
        const std::string name = "scroll_button_" + std::to_string(i);
        // The lambda copies the name, because the loop's string is gone by the time of a press. It
        // serves both release events: a finger lifted inside the button reports " pressed", one
        // lifted outside reports " scrolled".
        if (auto* button = dynamic_cast<KivScrollButton*>(board->getChildByName(name)))
            button->addTargetWithActionForControlEvents(
                nullptr,
                [name](ox::Ref*, unsigned int event) {
                    report(name + (event == ox::ControlEvent::TouchUpInside ? " pressed" : " scrolled"));
                },
                ox::ControlEvent::TouchUpInside | ox::ControlEvent::TouchUpOutside);
    }
    // Without the picture only the blurred sprite is left out.
    if (ox::Texture2D* picture = ox::TextureCache::getInstance()->addImage("icon/item_60002.png")) {
        if (KivBlurSprite* blurred = KivBlurSprite::createWithTexture(picture)) {
            blurred->setName("blur_sprite");
            blurred->setBlurSize(2);
            blurred->setScale(2);
            blurred->setPosition(660, 280);
            board->addChild(blurred);
        }
    }
    std::string failed = show(board, "the toolkit widgets");
    if (ox::Node* counter = board->getChildByName("counting_label"))
        counter->runAction(LabelChange::create(2, 0, 1000, "Coins "));
    return failed;
}

}  // namespace orvix::host::toolkit
