#pragma once

namespace ox {
class Node;
}

class KivTipsCtrl;

// What the catch guide and the special-spirit guide share: rows whose parts are the Go button (tag 0), the
// open look (tag 1) and the locked look (tag 2), and the feature locks their rows follow.
namespace petguide {

struct GuideRow {
    ox::Node* row = nullptr;
    ox::Node* go = nullptr;
    ox::Node* openView = nullptr;
    ox::Node* lockedView = nullptr;
};

constexpr int kGoTag = 0;
constexpr int kOpenViewTag = 1;
constexpr int kLockedViewTag = 2;

// The row's parts; all null for no row.
GuideRow bindRow(ox::Node* row);
// The feature lock is open; every lock is closed without the lock rules.
bool isUnlocked(const char* lock);
// The toast shows the text that names the step opening the lock.
void showUnlockTip(KivTipsCtrl* tips, const char* lock);
// The lucky-bag scene, pushed.
void pushLuckyBag();

}  // namespace petguide
