/*
 * Carries out the camera, black-screen, time-scale and picture commands by starting engine actions
 * on shared nodes: the map, its camera dummy and the black screen's background. Because later
 * commands meet the same nodes, an item stops the earlier action it would clash with before it
 * runs its own. The black-screen items time themselves by cutscenes::nowMillis, while the camera
 * move ends when the dummy has no action left. The armature and layout pictures remove themselves
 * through an action sequence, so their items keep no pointer to them.
 */
#include "cutscenes/CutscenesScreenItems.h"

#include "GameScene.h"
#include "Hero.h"
#include "MapLayer.h"
#include "Npc.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureDataManager.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "cutscenes/CutscenesWorld.h"
#include "kiv/KivBlackScreenLayer.h"
#include "kiv/KivLoaderFactory.h"
#include "label/LabelTTF.h"
#include "scene/Layer.h"
#include "scene/Scene.h"

namespace {

KivBlackScreenLayer* blackScreen() {
    GameScene* game = GameScene::getInstance();
    return game ? game->getBlackScreenLayer() : nullptr;
}

// Shows the layer with its background at the opacity; false without a layer or a background.
ox::LayerColor* showBlackScreen(uint8_t opacity) {
    KivBlackScreenLayer* layer = blackScreen();
    if (!layer) {
        ox::logError("Cutscenes: no black-screen layer to fade");
        return nullptr;
    }
    layer->setVisible(true);
    ox::LayerColor* bg = layer->getBgCtrl();
    if (bg) {
        // A fade still running from an earlier item would overwrite the opacity set on the next
        // line.
        bg->stopAllActions();
        bg->setOpacity(opacity);
    }
    return bg;
}

// Shows or hides the text; the flash only empties it.
enum class TextShown { Show, Hide, AsItWas };
void setBlackScreenText(const std::string& text, TextShown shown) {
    KivBlackScreenLayer* layer = blackScreen();
    if (!layer || !layer->getTextCtrl())
        return;
    layer->getTextCtrl()->setString(text);
    if (shown != TextShown::AsItWas)
        layer->getTextCtrl()->setVisible(shown == TextShown::Show);
}

void setTimeScale(float scale) {
    // The destructor of CutscenesTimeScale comes through here too, so the director is checked and
    // not assumed to exist.
    if (ox::Director* director = ox::Director::getInstanceIfExists())
        director->getScheduler()->setTimeScale(scale);
}

}  // namespace

// --- camera

void CutscenesMoveFocus::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readFloat(properties, "Time", m_time);
    readInt(properties, "NpcId", m_npcId);
    readBool(properties, "MoveToHero", m_moveToHero);
    readBool(properties, "Relative", m_relative);
    readTile(properties, "TilePosition", m_tile);
}

// The target is chosen by priority: relative offset, character, hero, then absolute tile. An entry
// with both Relative and NpcId ignores the NpcId, and MoveToHero without a hero falls back to the
// tile.
void CutscenesMoveFocus::start() {
    MapLayer* map = cutscenes::currentMap();
    if (!map) {
        m_ended = true;
        return;
    }
    ox::Node* dummy = map->getCameraDummy();
    ox::Vec2 target;
    if (m_relative) {
        // The offset is added in tile units: from tile (10, 8), "2#-1" leads to tile (12, 7).
        target = map->positionForTileCoord(map->tileCoordForPosition(dummy->getPosition()) + m_tile);
    } else if (m_npcId != 0) {
        Npc* npc = cutscenes::findNpc(static_cast<unsigned>(m_npcId));
        if (!npc) {
            ox::logError("CutscenesMoveFocus: character %d is not on map %u; the move is skipped", m_npcId,
                         map->getMapId());
            m_ended = true;
            return;
        }
        target = npc->getPosition();
    } else if (m_moveToHero && Hero::getInstance()) {
        target = Hero::getInstance()->getPosition();
    } else {
        target = map->positionForTileCoord(m_tile);
    }
    map->setFocusDummy(true);
    // Two moves would fight over the position, and update, which waits for the action count to
    // reach 0, would wait for the old one too.
    dummy->stopAllActions();
    dummy->runAction(ox::MoveTo::create(m_time, target));
    // The move belongs to the dummy, so it carries on after the item has ended.
    if (m_asynchronous)
        m_ended = true;
}

void CutscenesMoveFocus::update() {
    MapLayer* map = cutscenes::currentMap();
    if (!map || map->getCameraDummy()->getNumberOfRunningActions() == 0)
        m_ended = true;
}

void CutscenesScaleWorld::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readFloat(properties, "Time", m_time);
    readFloat(properties, "Ratio", m_ratio);
}

void CutscenesScaleWorld::start() {
    MapLayer* map = cutscenes::currentMap();
    if (!map)
        return;
    // Stops only an earlier zoom, found by its tag; other actions on the map keep running.
    map->stopActionByTag(kZoomActionTag);
    ox::Action* zoom = ox::ScaleTo::create(m_time, m_ratio);
    zoom->setTag(kZoomActionTag);
    map->runAction(zoom);
}

void CutscenesScreenShake::start() {
    cutscenes::runShake(cutscenes::currentMap());
}

// --- black screen

void CutscenesBlackScreenItem::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readMillis(properties, "Time", m_timeMillis);
}

// Counts from the first update and not from start, so time that passes between the two is not
// taken off the wait. A negative stamp means not yet stamped. With Time "0.5" and a first update
// at 1000, the item ends at the first update later than 1500.
void CutscenesBlackScreenItem::update() {
    const int64_t now = cutscenes::nowMillis();
    if (m_firstUpdateMillis < 0) {
        m_firstUpdateMillis = now;
        return;
    }
    if (now - m_firstUpdateMillis > m_timeMillis)
        m_ended = true;
}

void CutscenesBlackScreenItem::stopFade() {
    KivBlackScreenLayer* layer = blackScreen();
    if (layer && layer->getBgCtrl())
        layer->getBgCtrl()->stopAllActions();
}

void CutscenesBeginBlackScreen::parseProperties(const CutscenesProperties& properties) {
    CutscenesBlackScreenItem::parseProperties(properties);
    readString(properties, "Text", m_text);
}

void CutscenesBeginBlackScreen::start() {
    // Clears the stamp so that the next update begins a new count.
    m_firstUpdateMillis = -1;
    showBlackScreen(255);
    setBlackScreenText(m_text, TextShown::Show);
}

void CutscenesEndBlackScreen::start() {
    m_firstUpdateMillis = -1;
    setBlackScreenText("", TextShown::Hide);
    // The background is set opaque first, so the fade runs down from full cover.
    if (ox::LayerColor* bg = showBlackScreen(255))
        bg->runAction(ox::FadeOut::create(seconds()));
}

// Stopping the fade keeps it from running on under the items play jumps to; the background stays
// at the opacity it had reached.
void CutscenesEndBlackScreen::forceEnd() {
    stopFade();
    CutscenesItem::forceEnd();
}

void CutscenesBeginFlashScreen::start() {
    m_firstUpdateMillis = -1;
    setBlackScreenText("", TextShown::AsItWas);
    if (ox::LayerColor* bg = showBlackScreen(0))
        bg->runAction(ox::FadeIn::create(seconds()));
}

void CutscenesBeginFlashScreen::forceEnd() {
    stopFade();
    CutscenesItem::forceEnd();
}

// --- time

CutscenesTimeScale::~CutscenesTimeScale() {
    // Only an item that changed the scale resets it, so destroying one that never started leaves
    // the current scale alone. The scale lasts as long as the item object, not just until m_ended,
    // which start sets at once.
    if (m_changed)
        setTimeScale(1.0f);
}

void CutscenesTimeScale::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readFloat(properties, "Scale", m_scale);
}

void CutscenesTimeScale::start() {
    setTimeScale(m_scale);
    m_changed = true;
    m_ended = true;
}

// --- short-lived pictures

void CutscenesArmatureEffect::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readString(properties, "Armature", m_armature);
    readString(properties, "Animation", m_animation);
    readTile(properties, "TilePosition", m_tile);
    readFloat(properties, "Time", m_time);
    readBool(properties, "FlipX", m_flipX);
}

void CutscenesArmatureEffect::start() {
    MapLayer* map = cutscenes::currentMap();
    if (!map)
        return;
    // The file has to be registered first, because create finds the armature by name in the loaded
    // data.
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/" + m_armature + ".ExportJson");
    ox::Armature* effect = ox::Armature::create(m_armature);
    if (!effect) {
        ox::logError("CutscenesArmatureEffect: armature/%s.ExportJson has no armature %s", m_armature.c_str(),
                     m_armature.c_str());
        return;
    }
    const float ratio = map->getMapInfo().roleSizeRatio;
    effect->setScale(ratio);
    // setScale has set both axes, so only X is replaced: at a ratio of 0.8 the scale becomes
    // (-0.8, 0.8), a mirror image of the same size.
    if (m_flipX)
        effect->setScaleX(-ratio);
    effect->getAnimation()->play(m_animation);
    effect->setPosition(map->positionForTileCoord(m_tile));
    map->getDynamicLayer()->addChild(effect, kZOrder);
    effect->runAction(ox::Sequence::create(ox::DelayTime::create(m_time), ox::RemoveSelf::create()));
}

void CutscenesKivi::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readString(properties, "Kivi", m_kivi);
    readFloat(properties, "Time", m_time);
}

void CutscenesKivi::start() {
    ox::Scene* scene = ox::Director::getInstance()->getRunningScene();
    // The layout is loaded only when a scene is running, so a non-null layout implies a non-null
    // scene and the code below can use it unchecked.
    ox::Node* layout = scene ? KivLoaderFactory::loadNodeFromLayout(m_kivi.c_str()) : nullptr;
    if (!layout) {
        ox::logError("CutscenesKivi: layout %s cannot be shown; skipped", m_kivi.c_str());
        return;
    }
    scene->addChild(layout);
    layout->runAction(ox::Sequence::create(ox::DelayTime::create(m_time), ox::RemoveSelf::create()));
}
