// The save indicator and the reload dialog are read through the loader registry like every other screen: a
// member of the wrong kind stays null, and the member line names the source the way the Android build does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/kiv/KivTestSupport.h"
#include "save/KivSaveReloadLayer.h"
#include "save/KivSaveThreadLayer.h"

namespace {

class KivSaveLayoutTest : public kivtest::KivFixture {};

TEST_F(KivSaveLayoutTest, AMemberOfTheWrongKindStaysNullAndIsLoggedByItsAndroidSourcePath) {
    struct Case {
        const char* layout;
        std::string text;
        std::function<bool()> open;  // true when the screen was built and the member stayed null
        const char* source;
    };
    const Case cases[] = {
        {"save_thread.kivi",
         "<node class=\"KivSaveThreadLayer\" size=\"100%,100%\">"
         "<node kind=\"Node\" member=\"saving\"/>"
         "<node kind=\"Node\" member=\"saveSuccess\"/></node>",
         [] {
             ox::RefPtr<KivSaveThreadLayer> indicator(KivSaveThreadLayer::layer());
             return indicator && indicator->getSavingNode() && !indicator->getSaveSuccessNode();
         },
         "jni/../../Classes/save/KivSaveThreadLayer"},
        {"save_reload.kivi",
         "<node class=\"KivSaveReloadLayer\" size=\"100%,100%\">"
         "<node kind=\"Node\" member=\"reload\"/>"
         "<node kind=\"Layer\" member=\"reload_fail\"/></node>",
         [] {
             ox::RefPtr<KivSaveReloadLayer> dialog(KivSaveReloadLayer::layer(nullptr));
             return dialog && !dialog->getReloadView() && dialog->getReloadFailView();
         },
         "jni/../../Classes/save/KivSaveReloadLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        writeLayout(c.layout, c.text);
        kivtest::Log log;
        EXPECT_TRUE(c.open());
        ASSERT_EQ(log.memberFaults().size(), 1u) << ::testing::PrintToString(log.errors);
        EXPECT_EQ(log.memberFaults()[0].rfind(std::string(c.source) + " function:onAssignMember line:", 0),
                  0u)
            << log.memberFaults()[0];
    }
}

}  // namespace
