#include "DebugHooks.h"

#include "TextDb.h"
#include "base/EventLog.h"
#include "kiv/KivMessageBoxLayer.h"
#include "kiv/KivScreen.h"
#include "kiv/KivTipsCtrl.h"

namespace orvix::host {

namespace {

// Above the running scene's own layers, where the game puts its debug panels.
constexpr int kDebugZOrder = 100;
constexpr unsigned int kTwoButtonTag = 1;
constexpr unsigned int kOneButtonTag = 2;

std::string text(const char* key) {
    std::string value;
    if (!TextDb::loadTextDbInfo(key, value)) {
        TextDb::loadTextDbInfos();
        TextDb::loadTextDbInfo(key, value);
    }
    return value;
}

// Reports each choice with the box's caller tag and closes the box, as the game's listeners do.
class MessageBoxReporter final : public KivMessageLayerEvent {
public:
    void onMessageBoxOkBtn(KivMessageBoxLayer* box) override { report("ok", box); }
    void onMessageBoxCancelBtn(KivMessageBoxLayer* box) override { report("cancel", box); }

private:
    static void report(const char* button, KivMessageBoxLayer* box) {
        ox::EventLog::emit(
            "hook", std::string("message box ") + button + " tag=" + std::to_string(box->getCustomData()));
        box->removeFromParent();
    }
};

MessageBoxReporter g_reporter;

std::string openMessageBox(const char* cancelKey, unsigned int tag) {
    std::string content = text("DebugMessageBox");
    std::string ok = text("OK");
    std::string cancel = cancelKey ? text(cancelKey) : std::string();
    KivMessageBoxLayer* box =
        KivMessageBoxLayer::layer(&g_reporter, content.c_str(), ok.c_str(), cancel.c_str());
    if (!box)
        return "message_box.kivi gave no message box";
    box->setCustomData(tag);
    if (!kiv::addToRunningScene(box, kDebugZOrder))
        return "no scene is running";
    return {};
}

std::string showTips() {
    KivTipsCtrl* tips = KivTipsCtrl::runningSceneTips();
    if (!tips)
        return "no toast in the running scene";
    tips->showTips(text("DebugTips").c_str());
    return {};
}

const std::vector<DebugHook> kHooks = {
    {"message_box", "a message box with OK and Cancel, caller tag 1",
     [] { return openMessageBox("Cancel", kTwoButtonTag); }},
    {"message_box_ok", "a message box with OK alone, caller tag 2",
     [] { return openMessageBox(nullptr, kOneButtonTag); }},
    {"tips", "a toast tip over the running scene", &showTips},
};

}  // namespace

const std::vector<DebugHook>& debugHooks() {
    return kHooks;
}

const DebugHook* findDebugHook(const std::string& name) {
    for (const DebugHook& hook : kHooks)
        if (name == hook.name)
            return &hook;
    return nullptr;
}

}  // namespace orvix::host
