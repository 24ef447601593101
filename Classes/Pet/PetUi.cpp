/*
 * Lays ready-made rows out in a scroll view from the top down, and flags the open save slot as
 * needing a write.
 */
#include "Pet/PetUi.h"

#include "controls/ScrollView.h"
#include "save/SaveFile.h"

namespace petui {

void fillTopDown(ox::ScrollView* view, const std::vector<ox::Node*>& rows, float rowHeight) {
    if (!view)
        return;
    ox::Node* container = view->getContainer();
    if (container)
        container->removeAllChildren();
    const size_t count = rows.size();
    view->setContentSize(ox::Size(view->getViewSize().width, rowHeight * static_cast<float>(count)));
    for (size_t i = 0; i < count; ++i) {
        if (!rows[i])
            continue;
        // y grows upwards here, so the first row gets the largest value: three rows of height 50
        // stand at 100, 50 and 0.
        rows[i]->setPosition(0, static_cast<float>(count - 1 - i) * rowHeight);
        if (container)
            container->addChild(rows[i]);
    }
    view->setContentOffset(view->minContainerOffset());
}

void requestSave() {
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
}

}  // namespace petui
