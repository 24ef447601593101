/*
 * Builds the closing row from its layout, binding only the node that measures its height.
 */
#include "level/KivClearLevelEndingLayer.h"

const std::vector<KivClearLevelEndingLayer::Member> KivClearLevelEndingLayer::kMembers = {
    KIV_MEMBER("content", m_content),
};

KivClearLevelEndingLayer* KivClearLevelEndingLayer::layer() {
    return fromLayout("clear_level_ending.kivi");
}
