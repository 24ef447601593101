/*
 * Builds the row from its layout and prints the pass number as given, so the caller counts from 1;
 * without a "number" label the row comes back unnumbered.
 */
#include "level/KivClearLevelBeginningLayer.h"

#include "Helper.h"
#include "label/LabelTTF.h"

const std::vector<KivClearLevelBeginningLayer::Member> KivClearLevelBeginningLayer::kMembers = {
    KIV_MEMBER("content", m_content),
    KIV_MEMBER("number", m_number),
};

KivClearLevelBeginningLayer* KivClearLevelBeginningLayer::layer(int passNumber) {
    KivClearLevelBeginningLayer* row = fromLayout("clear_level_beginning.kivi");
    if (row && row->m_number)
        row->m_number->setString(formatTextString("%d", passNumber));
    return row;
}
