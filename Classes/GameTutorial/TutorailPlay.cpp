/*
 * Passes the manager's begin, step and end calls on to the overlay of one tutorial.
 */
#include "GameTutorial/TutorailPlay.h"

#include "GameTutorial/KivTutorialLayer.h"
#include "GameTutorial/TutorailManager.h"

void TutorailPlay::beginTutorial(ox::Node* hostNode, int id) {
    m_layer = KivTutorialLayer::layer(hostNode, TutorailManager::getLayoutName(id));
}

void TutorailPlay::nextStep() {
    if (m_layer)
        m_layer->goNextStep();
}

void TutorailPlay::endTutorial() {
    KivTutorialLayer* layer = m_layer;
    // Cleared before dismiss(), so the manager ignores the notice of an overlay destroyed by it.
    m_layer = nullptr;
    if (layer)
        layer->dismiss();
}
