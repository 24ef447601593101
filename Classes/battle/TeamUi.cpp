/*
 * Wraps node access for screens whose layouts may lack members, and does the geometry of the card
 * carousels. Card and focus positions are both brought to world space by worldY, so they can be
 * compared although the nodes have different parents. From the resulting distances, nearestCard
 * picks the card at the focus line and shadeByDistance shrinks and fades the others.
 */
#include "battle/TeamUi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BGMManager.h"
#include "Helper.h"
#include "Pet/KivScrollView.h"
#include "base/Log.h"
#include "kiv/KivItemRows.h"
#include "label/LabelTTF.h"
#include "scene/Node.h"
#include "sprite/TextureCache.h"

namespace teamui {

void show(ox::Node* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

void setText(ox::Node* label, const std::string& text) {
    // The cast gives null both for a null node and for one that is no label.
    if (auto* ttf = dynamic_cast<ox::LabelTTF*>(label))
        ttf->setString(text);
}

void showImage(ox::Node* sprite, const char* path) {
    if (!sprite)
        return;
    kiv::showWhole(sprite, path && *path ? ox::TextureCache::getInstance()->addImage(path) : nullptr);
}

ox::Node* child(ox::Node* parent, int tag) {
    return parent ? parent->getChildByTag(tag) : nullptr;
}

std::string levelText(int level) {
    return "lv " + std::to_string(level);
}

std::string numberText(int value) {
    return std::to_string(value);
}

std::string qualityText(float quality) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(quality));
    return text;
}

RoleDbInfo roleRow(unsigned roleId) {
    RoleDbInfo row;
    const RoleDb* roles = RoleDb::getInstance();
    if (!roles || !roles->loadRoleDbInfo(roleId, row))
        ox::logError("battle team screens: no role %u in the role table", roleId);
    return row;
}

void playSound(const char* path) {
    if (BGMManager* bgm = BGMManager::getInstance())
        bgm->playSound(path);
}

KivScrollView* makeCarousel(ox::Node* frame, KivScrollViewEvent* listener) {
    if (!frame)
        return nullptr;
    KivScrollView* carousel = KivScrollView::create();
    const ox::Size size = frame->getContentSize();
    carousel->setViewSize(size);
    carousel->setDirection(ox::ScrollViewDirection::Vertical);
    carousel->setEvent(listener);
    carousel->setContentSize(size);
    frame->addChild(carousel);
    // Done last, once the view and content sizes are set.
    carousel->setContentOffset(carousel->minContainerOffset());
    return carousel;
}

float worldY(const ox::Node* node) {
    if (!node)
        return 0;
    // A node's position is given in its parent's space, so the parent converts it; a node without
    // a parent gives its own y unchanged.
    const ox::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()).y : node->getPositionY();
}

float focusY(const ox::Node* frame, int focusTag) {
    const ox::Node* focus = frame ? frame->getChildByTag(focusTag) : nullptr;
    return worldY(focus ? focus : frame);
}

void shadeByDistance(ox::Node* card, float distance, float half) {
    // A half height of 0 would divide by zero below.
    if (!card || half <= 0)
        return;
    // With half 200, distance 100 gives scale 0.8 and opacity 177; distance 200 gives 0.6 and 100.
    // The scale reaches 0 at 2.5 times half.
    card->setScale(std::max(0.0f, 1 - 0.4f * distance / half));
    // Clamped before the cast, because a float outside the range of uint8_t has no defined
    // conversion.
    const float opacity = std::clamp(255 - 155 * distance / half, 0.0f, 255.0f);
    Helper::setNodeOpacity(card, static_cast<uint8_t>(opacity));
}

int nearestCard(const std::vector<ox::Node*>& cards, float y) {
    int best = -1;
    int bestDistance = 0;
    for (size_t k = 0; k < cards.size(); ++k) {
        if (!cards[k])
            continue;
        // Fractions are dropped, so distances 10.2 and 10.9 tie at 10 and the earlier card wins.
        const int distance = static_cast<int>(std::fabs(y - worldY(cards[k])));
        // The first non-null card is taken whatever its distance, so the starting bestDistance of
        // 0 is never compared.
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(k);
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace teamui
