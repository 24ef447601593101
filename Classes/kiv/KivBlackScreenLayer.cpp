/*
 * Ties the layout's named nodes to the fields behind the getters, and loads the layout.
 */
#include "kiv/KivBlackScreenLayer.h"

#include "label/LabelTTF.h"

const std::vector<KivBlackScreenLayer::Member> KivBlackScreenLayer::kMembers = {
    KIV_MEMBER("bg", m_bg),
    KIV_MEMBER("text", m_text),
};

KivBlackScreenLayer* KivBlackScreenLayer::layer() {
    return fromLayout("black_screen.kivi");
}
