#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "kiv/KivCloudStorageLayer.h"
#include "kiv/KivScreen.h"
#include "save/KivSaveReloadLayer.h"

namespace ox {
class ControlButton;
class EditBox;
class LabelTTF;
class Layer;
class Scene;
}  // namespace ox

// The save slots ("save.kivi"): a summary of each of the three slots, entering one after its file and digest
// check, the back-up offered when the check fails, and erasing a slot once the player has typed the
// confirmation word. The live instance is reachable while it exists.
class KivSaveScene final : public KivScreen<KivSaveScene>,
                           public KivSaveReloadEvent,
                           public KivCloudStorageLayerEvent,
                           public KivLiveInstance<KivSaveScene> {
public:
    using Items = std::map<std::string, std::string>;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    static constexpr int kSlotCount = 3;
    // Typed into the erase box to erase a slot, in any letter case.
    static constexpr const char* kEraseWord = "delete";

    // A new scene holding the slot list; null (with a log line) when the layout cannot be read.
    static ox::Scene* scene();

    // Finds every slot's nodes, makes the confirmation box and reads the three slot files.
    void initialize();
    // Shows each slot as saved (its summary) or empty, from the slot maps as last read.
    void updateUi();

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onArchiveItem(ox::Ref* sender, unsigned int controlEvent);
    void onDelete(ox::Ref* sender, unsigned int controlEvent);
    void onEraseOk(ox::Ref* sender, unsigned int controlEvent);
    void onEraseCancel(ox::Ref* sender, unsigned int controlEvent);
    void onSaveToCloud(ox::Ref* sender, unsigned int controlEvent);
    void onLoadFromCloud(ox::Ref* sender, unsigned int controlEvent);

    // The reload dialog's ok: restores the selected slot from its back-up and enters it when it checks.
    void onSaveReloadEvent() override;
    // The cloud popup finished: the slot files may have changed.
    void onKivCloudStorageLayerStart() override;

    // The selected slot's file reads as a database now.
    bool checkSaveFile() const;
    // The selected slot's map, as last read, matches its digest; a map without a digest row passes only while
    // every value but the version is empty.
    bool checkMd5() const;
    // Erases the slot's rows from its file (the back-up is left alone) and empties its map.
    void resetDb(int slot);

    int getSelectedSlot() const { return m_selectedSlot; }
    const std::vector<Items>& getSlotItems() const { return m_slotItems; }

    // The nodes of one slot, found inside its layer by tag.
    struct SlotNodes {
        ox::Layer* layer = nullptr;
        ox::ControlButton* openBtn = nullptr;
        ox::Node* info = nullptr;
        ox::Node* empty = nullptr;
        ox::LabelTTF* gameTime = nullptr;
        ox::LabelTTF* mapName = nullptr;
        ox::LabelTTF* heroLevel = nullptr;
        ox::LabelTTF* coin = nullptr;
        ox::LabelTTF* diamond = nullptr;
        ox::ControlButton* eraseBtn = nullptr;
    };
    const SlotNodes& getSlotNodes(int slot) const { return m_slots.at(static_cast<size_t>(slot)); }
    ox::Layer* getEraseVerifyLayer() const { return m_eraseVerifyLayer; }
    ox::EditBox* getEraseEditBox() const { return m_eraseEditBox; }
    ox::Layer* getCloudStorageLayer() const { return m_layerCloudStorage; }

private:
    void findSlotNodes(int slot);
    void createEraseEditBox();
    void reloadSlotItems();
    void enterSlot();
    void showReloadDialog(bool needReload);
    void openCloudStorageLayer(CloudStorageType mode);
    void openGameNoticeLayer();

    std::array<SlotNodes, kSlotCount> m_slots;
    std::vector<Items> m_slotItems;

    ox::Layer* m_archive0 = nullptr;
    ox::Layer* m_archive1 = nullptr;
    ox::Layer* m_archive2 = nullptr;
    ox::Layer* m_eraseVerifyLayer = nullptr;
    ox::Layer* m_layerCloudStorage = nullptr;
    ox::ControlButton* m_saveToCloud = nullptr;
    ox::ControlButton* m_loadFromCloud = nullptr;
    ox::EditBox* m_eraseEditBox = nullptr;  // child of the erase layer's text container

    int m_selectedSlot = -1;
};

class KivSaveSceneLoader final : public KivNodeLoader<KivSaveSceneLoader, KivSaveScene> {};
