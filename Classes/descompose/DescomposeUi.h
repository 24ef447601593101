#pragma once

namespace ox {
class Node;
}

class KivMessageLayerEvent;
class KivTipsCtrl;

// What the two decomposition pages share: today's allowance and the countdown to the next day, the stone
// icons, the toast and the confirmation. Each page keeps its own list and the stones its selection yields.
namespace descompose {

// Spirit stones: what decomposing gives.
constexpr unsigned kStoneItemId = 19001;
constexpr const char* kStoneIcon = "icon/js_lingshi.png";
constexpr float kRefreshSeconds = 0.5f;

// What is left of today's allowance after the selection: negative means too much is selected.
int allowanceLeftAfter(int selectedStones);

// "node_ing" with the selected stones and "(<left>/168)" while decomposing is possible today, else
// "node_complete" with the time to local midnight.
void showAllowance(ox::Node* nodeIng, ox::Node* nodeComplete, ox::Node* count, ox::Node* countDay,
                   ox::Node* timeRun, int selectedStones);

// Refuses (toast "descompose_complete") a selection beyond today's allowance; otherwise asks through a
// message box added to `host` with the text of `sureKey` and, when given, the warning line of `warningKey`.
// False when nothing is asked (nothing selected, or refused).
bool askToDecompose(ox::Node* host, KivMessageLayerEvent* listener, KivTipsCtrl* tips, int selectedStones,
                    const char* sureKey, const char* warningKey);

// After a confirmed decomposition: the stones into the bag, a save, the items-received popup over `page`
// with the title of `titleKey`, and the stones counted against today's allowance.
void grantStones(ox::Node* page, int stones, const char* titleKey);

}  // namespace descompose
