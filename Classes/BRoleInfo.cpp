/*
 * Turns a role id into a level and a set of attributes. init() copies the role's table rows into
 * the object; after that the level comes from the fixed level or from the total experience looked
 * up in m_levels, and getAttrInfo() combines level, quality and growth ratios into stats and
 * battle values. Derived values are not stored, so a change of experience, level or quality shows
 * at the next call.
 */
#include "BRoleInfo.h"

#include "GameEventCenter.h"
#include "HeroDataCenter.h"
#include "UmengWrapper.h"
#include "base/Log.h"

namespace {

unsigned growthSum(const RoleBaseAttrDbInfo& base) {
    return base.staminaGrowRatio + base.strengthGrowRatio + base.magicGrowRatio + base.defenceGrowRatio +
           base.dexterityGrowRatio;
}

// One stat from its growth ratio: x = (q x 5) x g / G, then ((x x k + L x x) - x) x q, all single precision.
float statOf(float q, int level, unsigned growth, float growthTotal, float k) {
    // With q = 2, g = 20, G = 100, L = 10 and k = 5, x is 10 x 20 / 100 = 2 and the stat is ((10 +
    // 20) - 2) x 2 = 56. Quality enters twice, so doubling it makes the stat four times as large.
    const float x = (q * 5.0f) * static_cast<float>(growth) / growthTotal;
    return ((x * k + static_cast<float>(level) * x) - x) * q;
}

}  // namespace

void BRoleInfo::init(unsigned roleId) {
    m_roleId = roleId;
    m_roleDbInfo = RoleDbInfo();
    m_roleDbInfo.id = roleId;
    if (const RoleDb* roles = RoleDb::getInstance())
        roles->loadRoleDbInfo(m_roleDbInfo);

    // Cleared first because a failed lookup leaves the record as it was; a second init() would
    // otherwise keep the former role's values.
    m_baseAttr = RoleBaseAttrDbInfo();
    const BattleRoleDb* battleRoles = BattleRoleDb::getInstance();
    if (!battleRoles || !battleRoles->loadRoleBaseAttrDbInfo(static_cast<int>(roleId), m_baseAttr))
        ox::logError("BRoleInfo: role %u has no battle_role row; its attributes are all 0", roleId);
    else if (growthSum(m_baseAttr) == 0)
        ox::logError("BRoleInfo: the growth ratios of role %u sum to 0; its attributes are all 0", roleId);

    const RoleExpDb* exp = RoleExpDb::getInstance();
    for (int i = 0; i < kMaxLevel; ++i) {
        m_levels[i] = RoleExpDbInfo();
        m_levels[i].level = i + 1;
        exp->loadExpDbInfo(m_levels[i]);
    }
    // Overwrites what setQuality() stored, so a different quality has to be set after init().
    m_quality = m_baseAttr.quality;
}

// The row of level L sits at index L - 1; the clamp makes a forced level outside the table use the
// nearest row.
const RoleExpDbInfo& BRoleInfo::levelRow(int level) const {
    if (level < 1)
        level = 1;
    if (level > kMaxLevel)
        level = kMaxLevel;
    return m_levels[level - 1];
}

int BRoleInfo::getLevelFromTotalExp(int total) const {
    // totalExp is the experience at which a level ends. With 100 for level 1 and 250 for level 2,
    // a total of 99 gives level 1 and 100 already gives level 2.
    for (const auto& row : m_levels)
        if (row.totalExp > total)
            return row.level;
    return kMaxLevel;
}

int BRoleInfo::getLevel() const {
    return m_fixedLevel != 0 ? m_fixedLevel : getLevelFromTotalExp(m_totalExp);
}

int BRoleInfo::getExp() const {
    const RoleExpDbInfo& row = levelRow(getLevel());
    // The level begins at totalExp - exp. With exp 150 and totalExp 250, a total of 180 gives 150
    // + 180 - 250 = 80.
    return row.exp + m_totalExp - row.totalExp;
}

int BRoleInfo::getNextLevelExp() const {
    return levelRow(getLevel()).exp;
}

bool BRoleInfo::addExp(int amount) {
    const int level = getLevel();
    if (m_roleId != kHeroRoleId) {
        // Without a hero there is no level to stay below.
        const HeroDataCenter* hero = HeroDataCenter::getInstance();
        // A refused amount is dropped whole, not cut to fit: with 80 of 150 reached, 69 is
        // accepted and 70 is refused.
        if (hero && getExp() + amount >= getNextLevelExp() && level >= hero->getRoleInfo().getLevel())
            return false;
    }
    m_totalExp += amount;
    const int newLevel = getLevel();
    if (newLevel > level && m_roleId == kHeroRoleId) {
        UmengWrapper::setUserLevel(newLevel);
        GameEventCenter::onGameEventNotify(GameEventHeroLevel, newLevel, 0);
    }
    return true;
}

RoleAttrInfo BRoleInfo::getAttrInfo() const {
    RoleAttrInfo out;
    const float q = m_quality;
    out.quality = q;
    const unsigned sum = growthSum(m_baseAttr);
    if (sum == 0)
        return out;  // logged when the role was made

    const int level = getLevel();
    const float g = static_cast<float>(sum);
    const float s = statOf(q, level, m_baseAttr.staminaGrowRatio, g, 5.0f);
    const float t = statOf(q, level, m_baseAttr.strengthGrowRatio, g, 10.0f);
    const float m = statOf(q, level, m_baseAttr.magicGrowRatio, g, 10.0f);
    const float d = statOf(q, level, m_baseAttr.defenceGrowRatio, g, 5.0f);
    const float x = statOf(q, level, m_baseAttr.dexterityGrowRatio, g, 5.0f);
    out.stamina = s;
    out.strength = t;
    out.magic = m;
    out.defence = d;
    out.dexterity = x;

    RoleBattleAttrInfo& a = out.battleAttr;
    a.wuxing = static_cast<int32_t>(m_baseAttr.wuxing);
    a.sleepDefense = static_cast<int32_t>(m_baseAttr.sleepDefense);
    a.stunDefense = static_cast<int32_t>(m_baseAttr.stunDefense);
    a.poisonDefense = static_cast<int32_t>(m_baseAttr.poisonDefense);
    a.petrifydDefense = static_cast<int32_t>(m_baseAttr.petrifydDefense);
    a.metalDefense = static_cast<int32_t>(m_baseAttr.metalDefense);
    a.woodDefense = static_cast<int32_t>(m_baseAttr.woodDefense);
    a.waterDefense = static_cast<int32_t>(m_baseAttr.waterDefense);
    a.fireDefense = static_cast<int32_t>(m_baseAttr.fireDefense);
    a.earthDefense = static_cast<int32_t>(m_baseAttr.earthDefense);
    a.steelBloodMagic = static_cast<int32_t>(m_baseAttr.steelBloodMagic);
    a.steelBloodPhysic = static_cast<int32_t>(m_baseAttr.steelBloodPhysic);

    // hp, ad and ap in single precision; the two defences in double precision, as the device computes them.
    a.hp = static_cast<int32_t>(((s * 8.0f + (t + t)) + m) + d * 3.0f);
    a.ad = static_cast<int32_t>(t * 3.0f + m);
    a.ap = static_cast<int32_t>(t + m * 3.0f);
    a.adDefense = static_cast<int32_t>(static_cast<double>(t) * 0.2 + static_cast<double>(m) * 0.1 +
                                       static_cast<double>(d) * 0.5);
    a.apDefense = static_cast<int32_t>(static_cast<double>(t) * 0.1 + static_cast<double>(m) * 0.2 +
                                       static_cast<double>(d) * 0.5);
    a.speed = static_cast<int32_t>(x);
    // The cap takes hold at a dexterity of 45: 44 gives 14, while 50 gives 16 and is cut to 15.
    const int32_t evade = static_cast<int32_t>(x / 3.0f);
    a.evadeRate = evade > 14 ? 15 : evade;
    a.criticalStrikeRate = static_cast<int32_t>(static_cast<double>(q * 10.0f) + level * 0.3);
    return out;
}
