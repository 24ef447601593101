/*
 * Turns a row of the collection table into a visible, hittable map object and plays its opening.
 * init() finds the row once and settles on sprite or armature mode, which the hit box and the
 * opening then follow. The item keeps no opened flag of its own: hit tests ask TreasureBoxManager
 * again on each call. Opening changes the look and also reports to the prize missions and the
 * big-map records.
 */
#include "CollectableItem.h"

#include <algorithm>

#include "BGMManager.h"
#include "BigMapManager.h"
#include "CollectionDb.h"
#include "TreasureBoxManager.h"
#include "direct/PrizeMissionManager.h"
#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/Log.h"
#include "kiv/KivLoaderFactory.h"
#include "misc/ParticleSystem.h"
#include "sprite/Sprite.h"

CollectableItem* CollectableItem::create(unsigned collectionId, float sizeRatio) {
    return ox::initObject(new CollectableItem(), collectionId, sizeRatio);
}

// Splits at the first dot: "box.open.fast" gives the file "box" here and the movement "open.fast"
// in getArmatureAnimationName(). A cell without a dot gives an empty name, which init() takes as
// sprite mode.
std::string CollectableItem::getArmatureConfigName(const std::string& cell) {
    const size_t dot = cell.find('.');
    return dot == std::string::npos ? std::string() : cell.substr(0, dot);
}

std::string CollectableItem::getArmatureAnimationName(const std::string& cell) {
    const size_t dot = cell.find('.');
    return dot == std::string::npos ? std::string() : cell.substr(dot + 1);
}

bool CollectableItem::init(unsigned collectionId, float sizeRatio) {
    if (!ox::Node::init())
        return false;
    m_collectionId = collectionId;
    m_sizeRatio = sizeRatio;
    CollectionDb* table = CollectionDb::getInstance();
    m_row = table ? table->loadCollectionDbInfo(collectionId) : nullptr;
    if (!m_row) {
        ox::logError("CollectableItem: collectable %u has no row in \"collection\"", collectionId);
        // Still a success, so create() gives a node; the null row is what the later methods check
        // before using it.
        return true;
    }
    m_armatureMode = !getArmatureConfigName(m_row->armatureNormal).empty();

    if (m_row->needEffect) {
        if ((m_effect = KivLoaderFactory::loadNodeFromLayout(kEffectLayout))) {
            if (auto* particles = dynamic_cast<ox::ParticleSystem*>(m_effect->getChildByTag(0)))
                particles->setPositionType(ox::ParticlePositionType::Relative);
            addChild(m_effect, 1);
        }
    }
    const bool used = isUsedTreasureBox();
    if (m_armatureMode) {
        if (used)
            showEffect(false);
        // A used box starts directly in its opened movement; in sprite mode a used box gets no
        // child sprite at all.
        createArmature(used ? m_row->armatureOpened : m_row->armatureNormal);
    } else if (!used && (m_sprite = ox::Sprite::create(m_row->spriteNormal))) {
        m_sprite->setScale(m_sizeRatio);
        addChild(m_sprite);
    }
    return true;
}

void CollectableItem::createArmature(const std::string& cell) {
    const std::string file = getArmatureConfigName(cell);
    if (file.empty())
        return;
    // The file has to be registered before an armature can be created by its name.
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/" + file + ".ExportJson");
    m_armature = ox::Armature::create(file);
    if (!m_armature)
        return;
    m_armature->setScale(m_sizeRatio);
    addChild(m_armature);
    m_armature->getAnimation()->play(getArmatureAnimationName(cell));
}

// Only rows marked as treasure boxes can be used up; for other rows this stays false, so hitTest()
// goes on accepting them after an opening.
bool CollectableItem::isUsedTreasureBox() const {
    TreasureBoxManager* boxes = TreasureBoxManager::getInstance();
    return m_row && m_row->treasureBox && boxes && boxes->isTreasureBoxUsed(m_collectionId);
}

void CollectableItem::setColor(const ox::Color3B& color) {
    ox::Node::setColor(color);
    if (m_sprite)
        m_sprite->setColor(color);
    if (m_armature)
        m_armature->setColor(color);
}

void CollectableItem::showEffect(bool show) {
    if (m_effect)
        m_effect->setVisible(show);
}

ox::Rect CollectableItem::getBoundingBoxRect() const {
    const ox::Vec2& p = getPosition();
    if (!m_armatureMode) {
        const ox::Size size = m_sprite ? m_sprite->getContentSize() * m_sizeRatio : ox::Size();
        return ox::Rect(p.x - size.width / 2, p.y - size.height / 2, size.width, size.height);
    }
    const ox::Rect box = m_armature ? m_armature->getBoundingBox() : ox::Rect();
    // The minimum scales too: at ratio 0.5 it is 32, so a box of 40 by 200 becomes 32 by 100. The
    // origin does not shift, so a widened side grows away from it.
    const float minimum = kMinimumHitSide * m_sizeRatio;
    return ox::Rect(p.x + box.origin.x * m_sizeRatio, p.y + box.origin.y * m_sizeRatio,
                    std::max(box.size.width * m_sizeRatio, minimum),
                    std::max(box.size.height * m_sizeRatio, minimum));
}

bool CollectableItem::hitTest(const ox::Vec2& point) const {
    if (!m_row || isUsedTreasureBox())
        return false;
    return getBoundingBoxRect().containsPoint(point);
}

void CollectableItem::playOpenedAnimation() {
    if (!m_row)
        return;
    if (m_armatureMode) {
        const std::string opened = getArmatureConfigName(m_row->armatureOpened);
        // The same file only needs another movement on the armature at hand; a different file, or
        // no armature yet, needs a new one.
        if (opened != getArmatureConfigName(m_row->armatureNormal) || !m_armature) {
            if (m_armature)
                m_armature->removeFromParent();
            // Cleared before the call because createArmature() returns early on a cell without a
            // file and would leave the removed child's pointer behind.
            m_armature = nullptr;
            createArmature(m_row->armatureOpened);
        } else {
            m_armature->getAnimation()->play(getArmatureAnimationName(m_row->armatureOpened));
        }
    } else if (m_sprite) {
        m_sprite->removeFromParent();
        m_sprite = nullptr;
    }
    // Names of three characters or fewer are treated as no sound.
    if (std::string(m_row->sound).size() > 3) {
        if (BGMManager* music = BGMManager::getInstance())
            music->playSound(m_row->sound);
    }
    // Each call counts as one more opening, so call this once per opening and not merely to
    // refresh the look.
    PrizeMissionManager::getInstance()->addOpenBoxCount(m_row->boxType);
    if (BigMapManager* bigMaps = BigMapManager::getInstance())
        bigMaps->addCollectionCount(m_row->boxType, int(m_row->id));
    showEffect(false);
}
