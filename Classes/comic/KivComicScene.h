#pragma once

#include <string>
#include <vector>

#include "comic/ComicDb.h"
#include "kiv/KivHoldToSkip.h"
#include "kiv/KivScreen.h"

namespace ox {
class Armature;
class ControlButton;
class LabelTTF;
class Scene;
class Sprite;
enum class MovementEventType;
}  // namespace ox

// The comic player ("comic.kivi"): each part's armature centred in "content", its pages' items played one
// after another, each page's music (when it changes) and each item's sound. It pops itself after the last
// item, or when the player holds the skip control (the cutscenes' KivHoldToSkip) for 3 s, and tells the comic
// manager.
class KivComicScene final : public KivScreen<KivComicScene> {
public:
    static constexpr int kTouchPriority = 1;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the player of the comic; null when the layout cannot be read.
    static ox::Scene* scene(const ComicDbInfo& info);

    void initialize(const ComicDbInfo& info);

    unsigned getComicId() const { return m_comicId; }
    int getArmatureIndex() const { return m_armatureIndex; }
    int getPageIndex() const { return m_pageIndex; }
    int getItemIndex() const { return m_itemIndex; }
    ox::Armature* getArmature() const { return m_armature; }
    const KivHoldToSkip& getSkip() const { return m_skip; }

    void onScreen(ox::Ref* sender, unsigned int controlEvent);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool onTouchBegan(ox::Touch* touch) override;
    void onTouchEnded(ox::Touch* touch) override;
    void onTouchCancelled(ox::Touch* touch) override;

private:
    void loadPage();
    void onMovementEvent(ox::Armature* armature, ox::MovementEventType type, const std::string& movementId);
    // Moves to the next item, page or part; false after the last one.
    bool advance();
    // From the current indexes on, the first item there is; false when none is left.
    bool findPlayable();
    void playItemMovement();
    void sendEvent(const char* name) const;
    void quit();

    ox::Layer* m_content = nullptr;
    ox::LabelTTF* m_skipTip = nullptr;
    ox::ControlButton* m_screenBtn = nullptr;
    ox::Node* m_circleNode = nullptr;
    ox::Sprite* m_topCircle = nullptr;
    ox::LabelTTF* m_secondCount = nullptr;
    ox::Armature* m_armature = nullptr;   // a child of "content"

    unsigned m_comicId = 0;
    std::vector<ComicArmature> m_armatures;
    int m_armatureIndex = 0;
    int m_pageIndex = 0;
    int m_itemIndex = 0;
    std::string m_music;
    // A movement completed: the next item starts in the scene's next update, outside the armature's own step.
    bool m_movementDone = false;
    bool m_quitting = false;
    bool m_initialized = false;
    bool m_started = false;
    KivHoldToSkip m_skip;
};

class KivComicSceneLoader final : public KivNodeLoader<KivComicSceneLoader, KivComicScene> {};
