#pragma once

#include <vector>

#include "benefit/BenefitAwardInfo.h"

class KivGetItemsCtrl;

namespace ox {
class Node;
}

// Small pieces the benefit pages share.
namespace benefitui {

// The next save writes every persistent object (the benefits scene asks for it when it is left).
void requestSave();
// The items-received popup listing the awards that name an item (the first six), titled with the text of
// the key (null keeps the layout's title), added to the page over the whole screen; null when it cannot be
// built or there is no page.
KivGetItemsCtrl* showReceivedItems(ox::Node* page, const std::vector<BenefitAwardInfo>& awards,
                                   const char* titleKey);

}  // namespace benefitui
