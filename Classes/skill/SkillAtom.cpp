/*
 * Holds what the skill steps share: the countdown, the start at the first update, lookup of
 * fighters by name, property parsing and the nodes to clean up. Parsing stores the common timing
 * and a copy of the map; a kind's own properties are read from that copy later, through onStart.
 * Kinds override the virtual hooks and rely on this base for the rest.
 */
#include "skill/SkillAtom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "armature/Armature.h"
#include "armature/ArmatureDataManager.h"
#include "base/Log.h"
#include "battle/FightingRole.h"
#include "scene/Node.h"

SkillAtom::~SkillAtom() {
    // A node may have left its parent already; the RefPtr still keeps it alive for this check.
    for (const ox::RefPtr<ox::Node>& node : m_nodes)
        if (node->getParent())
            node->removeFromParent();
}

bool SkillAtom::isTimeout() {
    // With the presentation flag set, the time and frames left are ignored.
    if (m_presentation)
        return onCheckPresentationEnd();
    return std::fabs(m_timeLeft) <= kTimeEpsilon && m_framesLeft <= 0;
}

void SkillAtom::update(float dt) {
    // The first update already counts, so a "TimeInFrames" of 3 runs out in the third update, the
    // one that started the atom included.
    m_timeLeft = std::max(0.0f, m_timeLeft - dt);
    m_framesLeft = std::max(0, m_framesLeft - 1);
    if (m_started)
        return;
    m_started = true;
    onStart();
}

void SkillAtom::onParseProperties(const SkillAtomProperties& /*properties*/) {}

void SkillAtom::onStart() {
    // Dispatches to the kind's override, so its fields are filled before the rest of its own
    // onStart runs.
    onParseProperties(m_properties);
}

void SkillAtom::setRelativeRoleCard(FightingRole* attacker, FightingRole* defender) {
    m_attacker = attacker;
    m_defender = defender;
}

FightingRole* SkillAtom::getReferenceRoleCard(const std::string& name) const {
    if (name == "Attacker")
        return m_attacker;
    if (name == "Defender")
        return m_defender;
    return nullptr;
}

FightingRole* SkillAtom::getRelativeRoleCard(const std::string& name) const {
    return getReferenceRoleCard(name);
}

void SkillAtom::parseProperties(const SkillAtomProperties& properties) {
    m_properties = properties;
    m_timeLeft = std::max(0.0f, floatOf(properties, "Time"));
    m_framesLeft = std::max(0, intOf(properties, "TimeInFrames"));
    m_presentation = intOf(properties, "UsePresentationTime") != 0;
}

bool SkillAtom::isAreaAtom(const SkillAtomProperties& properties) {
    return intOf(properties, "Aoe") != 0;
}

std::string SkillAtom::textOf(const SkillAtomProperties& properties, const char* name, const char* fallback) {
    const auto it = properties.find(name);
    return it != properties.end() ? it->second : std::string(fallback);
}

int SkillAtom::intOf(const SkillAtomProperties& properties, const char* name, int fallback) {
    const auto it = properties.find(name);
    // Parsing stops at the first character that does not fit: "12ab" gives 12. A property present
    // but empty gives 0, not the fallback.
    return it != properties.end() ? static_cast<int>(std::strtol(it->second.c_str(), nullptr, 10)) : fallback;
}

float SkillAtom::floatOf(const SkillAtomProperties& properties, const char* name, float fallback) {
    const auto it = properties.find(name);
    if (it == properties.end())
        return fallback;
    const float value = std::strtof(it->second.c_str(), nullptr);
    // An infinite "Time" would never count down, so values that are not finite become 0.
    return std::isfinite(value) ? value : 0;
}

void SkillAtom::keepNode(ox::Node* node) {
    if (node)
        m_nodes.emplace_back(node);
}

const SkillInfo* SkillAtom::getSkillInfo() const {
    return m_attacker ? m_attacker->getFightSkillById(static_cast<int>(m_skillId)) : nullptr;
}

bool SkillAtom::splitArmatureCell(const std::string& cell, std::string& file, std::string& movement) {
    const size_t dot = cell.find('.');
    // Without a dot both outputs stay untouched. "a.b.c" splits into "a" and "b.c", since only the
    // first dot counts.
    if (dot == std::string::npos)
        return false;
    file = cell.substr(0, dot);
    movement = cell.substr(dot + 1);
    return !file.empty() && !movement.empty();
}

ox::Armature* SkillAtom::playArmature(const std::string& file, const std::string& movement) const {
    // The name becomes part of a path, so it is checked before the path is built.
    if (!SkillDb::isPlainName(file)) {
        ox::logError("SkillAtom: armature \"%s\" of skill %u is not a plain file name", file.c_str(), m_skillId);
        return nullptr;
    }
    ox::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/" + file + ".ExportJson");
    ox::Armature* armature = ox::Armature::create(file);
    if (armature)
        armature->getAnimation()->play(movement);
    return armature;
}
