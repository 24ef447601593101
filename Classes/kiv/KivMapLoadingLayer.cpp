/*
 * Loads tip rows from the database while the layer initialises and, on request, shows a random one
 * that suits the hero's level. The rows stay in m_tips, which updateTipText() filters anew on each
 * call.
 */
#include "kiv/KivMapLoadingLayer.h"

#include "Db3Reader.h"
#include "Helper.h"
#include "HeroDataCenter.h"
#include "base/Log.h"
#include "label/LabelTTF.h"

const std::vector<KivMapLoadingLayer::Member> KivMapLoadingLayer::kMembers = {
    KIV_MEMBER("tips", m_tipsLabel),
};

KivMapLoadingLayer* KivMapLoadingLayer::layer() {
    return fromLayout("map_loading.kivi");
}

bool KivMapLoadingLayer::init() {
    if (!KivScreen::init())
        return false;
    // A failed read is only logged, so the layer still initialises, with no tips.
    loadTips();
    return true;
}

void KivMapLoadingLayer::loadTips() {
    std::vector<Db3Reader::Row> rows;
    if (!Db3Reader::loadDatas("data.db", "select * from loading_tips", rows)) {
        ox::logError("KivMapLoadingLayer: data.db has no table \"loading_tips\"; the loading screen shows no tip");
        return;
    }
    for (const Db3Reader::Row& row : rows) {
        LoadingTextItem item;
        Db3Reader::copyText(item.text, Db3Reader::getString(row, "text"));
        item.minLevel = Db3Reader::getInt(row, "min_level");
        item.maxLevel = Db3Reader::getInt(row, "max_level");
        m_tips.push_back(item);
    }
}

void KivMapLoadingLayer::updateTipText() {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    const int level = hero ? hero->getRoleInfo().getLevel() : 1;
    std::vector<const LoadingTextItem*> fitting;
    // Both bounds count: level 10 fits a 1 to 10 tip and a 10 to 20 tip, but not 11 to 20.
    for (const LoadingTextItem& item : m_tips)
        if (item.minLevel <= level && level <= item.maxLevel)
            fitting.push_back(&item);
    // Checked before the draw, which needs at least one candidate to index.
    if (fitting.empty() || !m_tipsLabel)
        return;
    m_tipsLabel->setString(fitting[static_cast<size_t>(Helper::randomIndex(static_cast<int>(fitting.size())))]->text);
}
