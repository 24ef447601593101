/*
 * Puts story overlays into the running game directly and starts one cutscene script, so each can
 * be tried without playing up to it. Each function checks that the objects it needs exist, acts,
 * then emits a "hook" event and returns an empty string; on failure it returns the reason instead
 * and emits nothing. The guide's button reports later, through a static listener that showGuide
 * points at the guide it has shown.
 */
#include "CutsceneHooks.h"

#include "GameScene.h"
#include "WorldLayer.h"
#include "base/EventLog.h"
#include "cutscenes/Cutscenes.h"
#include "kiv/KivChapterInfoLayer.h"
#include "kiv/KivCutscenesJumpLayer.h"
#include "kiv/KivGuideLayer.h"
#include "kiv/KivScreen.h"
#include "scene/Layer.h"

namespace orvix::host::cutscenes {

namespace {

constexpr unsigned kDemoSkipLabel = 9;
constexpr int kGuideZOrder = 100;
constexpr unsigned kFeatureUnlockScript = 4;

// Reports the guide's button and takes the guide away, as the guide command will.
class GuideReporter final : public KivGuideLayerEvent {
public:
    void onGuideLayerFunction() override {
        ox::EventLog::emit("hook", "guide function");
        // The pointer is dropped together with the guide, so a second call only reports and
        // removes nothing.
        if (m_guide)
            m_guide->removeFromParent();
        m_guide = nullptr;
    }
    void setGuide(KivGuideLayer* guide) { m_guide = guide; }

private:
    KivGuideLayer* m_guide = nullptr;
};

// Static because the guide's button calls it long after showGuide has returned.
GuideReporter g_guideReporter;

}  // namespace

std::string armSkip() {
    Cutscenes* runner = Cutscenes::getInstance();
    if (!runner || !runner->isRunning())
        return "no cutscene is running";
    KivCutscenesJumpLayer* skip = KivCutscenesJumpLayer::showlayer(kDemoSkipLabel);
    if (!skip)
        return "cutscenes_jump.kivi gave no skip control";
    ox::EventLog::emit("hook", "cutscene skip control up at label " + std::to_string(kDemoSkipLabel) + " in script " +
                                   std::to_string(runner->getId()));
    return {};
}

std::string showChapterInfo() {
    GameScene* game = GameScene::getInstance();
    if (!game || !game->getCustomLayer())
        return "no game is entered";
    KivChapterInfoLayer* banner = KivChapterInfoLayer::layer("Chapter 1", "The road out of Mossbrook");
    if (!banner)
        return "chapter_info.kivi gave no banner";
    game->getCustomLayer()->addChild(banner);
    ox::EventLog::emit("hook", "chapter info shown");
    return {};
}

std::string showGuide() {
    if (!GameScene::getInstance())
        return "no game is entered";
    KivGuideLayer* guide = KivGuideLayer::layer("guide_demo.kivi", &g_guideReporter);
    if (!guide)
        return "guide_demo.kivi gave no guide";
    if (!kiv::addToRunningScene(guide, kGuideZOrder))
        return "no scene is running";
    // Set only once the guide is in the scene; a failed attempt leaves the listener's pointer as
    // it was.
    g_guideReporter.setGuide(guide);
    ox::EventLog::emit("hook", "guide shown");
    return {};
}

std::string playFeatureUnlock() {
    WorldLayer* world = WorldLayer::getInstance();
    if (!world || !GameScene::getInstance())
        return "no game is entered";
    Cutscenes* runner = world->getCutscenes();
    if (!runner || !runner->loadCutscenes(kFeatureUnlockScript))
        return "cutscenes_4.xml cannot be read";
    runner->start();
    // A script that loads may still not play, so success is judged by the playing state after
    // start().
    if (!Cutscenes::isPlaying())
        return "cutscenes_4.xml did not start";
    ox::EventLog::emit("hook", "feature unlock script started");
    return {};
}

}  // namespace orvix::host::cutscenes
