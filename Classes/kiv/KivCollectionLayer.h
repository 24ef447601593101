#pragma once

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
class ProgressTimer;
class Sprite;
}  // namespace ox

class CollectableItem;

// The collecting bar ("collection.kivi"): while the hero squats beside a collectable the bar fills over 2 s
// under the row's "text" and then reports itself finished; a row without "need_ui" finishes at once. The world
// layer watches it each frame and grants the item when it is finished. The game scene keeps one, hidden, for
// its life.
class KivCollectionLayer final : public KivScreen<KivCollectionLayer>, public KivLiveInstance<KivCollectionLayer> {
public:
    static constexpr float kCollectSeconds = 2;
    static constexpr const char* kBarImage = "program/ui_yyj_jdt_02.png";

    static const std::vector<Member> kMembers;

    // The hidden bar from its layout, autoreleased; null when the layout cannot be read.
    static KivCollectionLayer* layer();
    KivCollectionLayer();
    ~KivCollectionLayer() override;

    // Shows the bar for the item and starts it; the item is kept until the bar stops.
    void startCollect(CollectableItem* item);
    // Hides the bar, stops it at 0 percent and forgets the item.
    void stopCollect();
    bool isFinish() const { return m_finished; }
    CollectableItem* getCollectingItem() const { return m_item.get(); }
    ox::ProgressTimer* getProgressTimer() const { return m_timer; }

private:
    void onInit();
    void onFinish();

    ox::Node* m_bg = nullptr;
    ox::Sprite* m_fg = nullptr;
    ox::LabelTTF* m_text = nullptr;
    ox::ProgressTimer* m_timer = nullptr;  // child of the bar's parent
    bool m_finished = false;
    // Kept alive while it is collected: a map change may take it off the map meanwhile.
    ox::RefPtr<CollectableItem> m_item;
};

class KivCollectionLayerLoader final : public KivNodeLoader<KivCollectionLayerLoader, KivCollectionLayer> {};
