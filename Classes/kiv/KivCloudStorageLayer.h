#pragma once

#include <array>
#include <string>

#include "IcloudStorageEvent.h"
#include "kiv/KivScreen.h"

// Whether the cloud popup backs the save slots up or restores them.
enum CloudStorageType { CLOUD_STORAGE_BACKUP = 0, CLOUD_STORAGE_RESTORE = 1 };

// Told when the cloud popup closes, so the save-slot scene can read its slots again.
class KivCloudStorageLayerEvent {
public:
    virtual ~KivCloudStorageLayerEvent() = default;
    virtual void onKivCloudStorageLayerStart() = 0;
};

// The cloud backup and restore popup of the save-slot scene ("cloud_storage.kivi"). Two panels, "layer_save"
// (backup) and "layer_load" (restore), each with its parts found by tag:
//   0 transfer running      1 transfer done        2 last backup (child 0: the time, child 1: none yet)
//   3 what the action does  4 result frame         5 title
//   6, 7, 8 error texts     9 progress mark        10 the action button
// A backup sends the slot files "0.sav" to "2.sav" one after the other, a restore fetches "0.sav" and
// "1.sav"; each next file is asked for on the frame after the previous one arrived. The popup is the cloud
// bridge's listener while it lives.
class KivCloudStorageLayer final : public KivScreen<KivCloudStorageLayer>, public IcloudStorageEvent {
public:
    enum State {
        STATE_IDLE = 0,
        STATE_BACKING_UP = 1,
        STATE_BACKUP_DONE = 2,
        STATE_BACKUP_FAILED = 3,
        STATE_RESTORING = 4,
        STATE_RESTORE_DONE = 5,
        STATE_RESTORE_FAILED = 6,
    };
    static constexpr int kBackupFileCount = 3;
    static constexpr int kRestoreFileCount = 2;
    static constexpr int kPartCount = 11;
    static constexpr int kActionTag = 10;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup in the mode, autoreleased; null when the layout cannot be read. The caller adds it to the
    // running scene.
    static KivCloudStorageLayer* layer(KivCloudStorageLayerEvent* listener, CloudStorageType mode);

    KivCloudStorageLayer();
    ~KivCloudStorageLayer() override;

    void onEnter() override;
    // Asks for the next file while a transfer runs and the previous one has arrived.
    void update(float dt) override;

    void onStartBackup(ox::Ref* sender, unsigned int controlEvent);
    void onStartRecover(ox::Ref* sender, unsigned int controlEvent);
    // Tells the listener, then closes.
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    void onUploadFileSuccess() override;
    void onUploadFileError(int code) override;
    void onDownloadFileSuccess() override;
    void onDownloadFileError(int code) override;

    // Shows the mode's panel with the parts of the current state.
    void refresh();

    // "year-month-day  hh:mm:ss" of a device time, local time.
    static std::string formatBackupTime(int time);

    CloudStorageType getMode() const { return m_mode; }
    int getState() const { return m_state; }
    int getFileCounter() const { return m_fileCounter; }
    bool isWaitingForFile() const { return !m_readyForNext; }
    ox::Node* getPanel(CloudStorageType mode) const {
        return mode == CLOUD_STORAGE_BACKUP ? m_layerSave : m_layerLoad;
    }

private:
    void start(State state);
    void finish(State state);
    void fail(State state, int errorTag);
    static void showPart(ox::Node* panel, int tag);

    ox::Node* m_layerSave = nullptr;
    ox::Node* m_layerLoad = nullptr;

    KivCloudStorageLayerEvent* m_listener = nullptr;
    CloudStorageType m_mode = CLOUD_STORAGE_BACKUP;
    int m_state = STATE_IDLE;
    bool m_readyForNext = true;
    int m_fileCounter = 0;
};

class KivCloudStorageLayerLoader final
    : public KivNodeLoader<KivCloudStorageLayerLoader, KivCloudStorageLayer> {};
