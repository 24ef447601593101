#pragma once

#include "base/Ref.h"
#include "base/Types.h"
#include "kiv/KivScreen.h"

namespace ox {
class AnimationManager;
class NodeReader;
class Scene;
class SkeletonAnimation;
}  // namespace ox

// The title ("main.kivi"): the title skeleton, the music and the start button that leads to the save slots.
// The layout's timelines "default" (on entry) and "new_game" (on start) run through the reader that read
// the layout, which the opener keeps until the title leaves the scene.
class KivMainScene final : public KivScreen<KivMainScene> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the title. Without its layout the title is blank (and cannot be left), with a log
    // line.
    static ox::Scene* scene();

    ~KivMainScene() override;

    // Builds the title skeleton inside the layout's node of tag 1 below tag 1.
    void initilize();

    void onEnter() override;
    void onExit() override;

    // Bound to touch-down, touch-up-inside and touch-up-outside: the highlight follows the finger, and the
    // first release inside starts the game; later ones do nothing.
    void onStartGame(ox::Ref* sender, unsigned int controlEvent);
    void onAbout(ox::Ref* sender, unsigned int controlEvent);
    // Replaces the running scene with the save slots.
    void onNewGame(float dt);

    bool isStarted() const { return m_started; }
    ox::SkeletonAnimation* getSkeleton() const { return m_skeleton; }
    ox::Node* getNewEffect() const { return m_newEffect; }
    ox::Node* getStartGameText() const { return m_startGameText; }
    // The reader this title was read with; null once the title has left the scene.
    ox::NodeReader* getLayoutReader() const { return m_reader.get(); }
    // The reader the last opener keeps for its title; null once that title has left the scene.
    static ox::NodeReader* getKeptLayoutReader() { return s_reader.get(); }

private:
    ox::AnimationManager* animationManager() const;
    void runTimeline(const char* name);
    void releaseLayoutReader();
    void openAboutLayer();

    ox::Node* m_newEffect = nullptr;
    ox::Node* m_startGameText = nullptr;
    ox::Node* m_about = nullptr;
    ox::Node* m_players = nullptr;

    ox::SkeletonAnimation* m_skeleton = nullptr;  // child of the layout's skeleton node
    ox::Vec2 m_skeletonHome;
    bool m_started = false;
    ox::RefPtr<ox::NodeReader> m_reader;

    static inline ox::RefPtr<ox::NodeReader> s_reader;
};

class KivMainSceneLoader final : public KivNodeLoader<KivMainSceneLoader, KivMainScene> {};
