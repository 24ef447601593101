/*
 * Runs a file-by-file cloud transfer and shows its progress. A button press enters a running state
 * and schedules update(), which requests one file and then waits; the bridge's success callback
 * either lets update() request the next or finishes, and an error callback stops the transfer. The
 * state, the ready flag and the file counter tie these steps together, and refresh() redraws the
 * panel from the state and the mode.
 */
#include "kiv/KivCloudStorageLayer.h"

#include <cstdio>
#include <ctime>

#include "CloudStorageWrapper.h"
#include "base/Clock.h"
#include "controls/Control.h"
#include "label/LabelTTF.h"

namespace {

// Tags of the parts inside a panel. Three error texts start at TAG_ERROR_FIRST, so they take 6, 7
// and 8, and TAG_PROGRESS follows at 9.
enum PartTag {
    TAG_RUNNING = 0,
    TAG_DONE = 1,
    TAG_LAST_BACKUP = 2,
    TAG_DESCRIPTION = 3,
    TAG_RESULT = 4,
    TAG_TITLE = 5,
    TAG_ERROR_FIRST = 6,
    TAG_PROGRESS = 9,
};

// The children of the last-backup part.
constexpr int kBackupTimeChild = 0;
constexpr int kNoBackupChild = 1;

// The error text of each code: uploads know codes 1 to 3, downloads 1, 4 and 5.
int uploadErrorTag(int code) {
    // Code 2 gives tag 7. An unknown code gives -1, for which fail() shows the result frame
    // without an error text.
    return code >= 1 && code <= 3 ? TAG_ERROR_FIRST + code - 1 : -1;
}

// The codes have gaps but the tags do not: 1, 4 and 5 become tags 6, 7 and 8.
int downloadErrorTag(int code) {
    switch (code) {
        case 1:
            return TAG_ERROR_FIRST;
        case 4:
            return TAG_ERROR_FIRST + 1;
        case 5:
            return TAG_ERROR_FIRST + 2;
        default:
            return -1;
    }
}

}  // namespace

const std::vector<KivCloudStorageLayer::Member> KivCloudStorageLayer::kMembers = {
    KIV_MEMBER("layer_save", m_layerSave),
    KIV_MEMBER("layer_load", m_layerLoad),
};

const std::vector<KivSelector> KivCloudStorageLayer::kSelectors = {
    KIV_SELECTOR("on_start_backup", onStartBackup),
    KIV_SELECTOR("on_start_recover", onStartRecover),
    KIV_SELECTOR("on_close", onClose),
};

KivCloudStorageLayer* KivCloudStorageLayer::layer(KivCloudStorageLayerEvent* listener,
                                                  CloudStorageType mode) {
    KivCloudStorageLayer* cloud = fromLayout("cloud_storage.kivi");
    if (!cloud)
        return nullptr;
    cloud->m_listener = listener;
    cloud->m_mode = mode;
    return cloud;
}

KivCloudStorageLayer::KivCloudStorageLayer() {
    if (CloudStorageWrapper* bridge = CloudStorageWrapper::getInstance())
        bridge->setEventHandler(this);
}

KivCloudStorageLayer::~KivCloudStorageLayer() {
    // Without this the bridge would go on calling a destroyed popup.
    if (CloudStorageWrapper* bridge = CloudStorageWrapper::getInstance())
        bridge->setEventHandler(nullptr);
}

void KivCloudStorageLayer::onEnter() {
    KivScreen::onEnter();
    // layer() sets the mode only after the layout is loaded, so the parts are first chosen here,
    // when the mode is known.
    refresh();
}

void KivCloudStorageLayer::update(float dt) {
    (void)dt;
    if (!m_readyForNext)
        return;
    // Stays down until a success callback raises it again, so the frames in between request
    // nothing and one file is under way at a time.
    m_readyForNext = false;
    char file[32];
    std::snprintf(file, sizeof file, "%d.sav", m_fileCounter);
    if (CloudStorageWrapper* bridge = CloudStorageWrapper::getInstance()) {
        if (m_mode == CLOUD_STORAGE_BACKUP)
            bridge->requestUploadFile(file);
        else
            bridge->requestDownloadFile(file);
    }
    // Counts the files requested, so while an answer is awaited it is one past the number in that
    // file's name.
    ++m_fileCounter;
}

void KivCloudStorageLayer::onStartBackup(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    start(STATE_BACKING_UP);
}

void KivCloudStorageLayer::onStartRecover(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    start(STATE_RESTORING);
}

void KivCloudStorageLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (m_listener)
        m_listener->onKivCloudStorageLayerStart();
    // Comes last, because leaving the parent may destroy the popup.
    removeFromParent();
}

// The state decides which answers are accepted, while m_mode decides which request update() sends,
// so both must name the same direction. Resetting the counter makes a new try after a failure
// begin at "0.sav" again.
void KivCloudStorageLayer::start(State state) {
    m_state = state;
    m_readyForNext = true;
    m_fileCounter = 0;
    // The running view disables the action button, so a second press cannot start a second transfer.
    refresh();
    scheduleUpdate();
}

// Answers that arrive while no transfer of their kind runs are stale and ignored.
void KivCloudStorageLayer::onUploadFileSuccess() {
    if (m_state != STATE_BACKING_UP)
        return;
    m_readyForNext = true;
    // The counter is 1 when "0.sav" is answered and 3 when "2.sav" is, so only the third answer
    // gets past this check.
    if (m_fileCounter < kBackupFileCount)
        return;
    // Stored only when the whole set is up, so a backup that fails midway keeps the earlier time.
    if (CloudStorageWrapper* bridge = CloudStorageWrapper::getInstance())
        bridge->setLastBackupTime(static_cast<int>(ox::Clock::wallTime()));
    finish(STATE_BACKUP_DONE);
}

void KivCloudStorageLayer::onDownloadFileSuccess() {
    if (m_state != STATE_RESTORING)
        return;
    m_readyForNext = true;
    // The counter reaches 2 with the request for "1.sav", so its answer ends the restore.
    if (m_fileCounter < kRestoreFileCount)
        return;
    finish(STATE_RESTORE_DONE);
}

void KivCloudStorageLayer::onUploadFileError(int code) {
    if (m_state != STATE_BACKING_UP)
        return;
    fail(STATE_BACKUP_FAILED, uploadErrorTag(code));
}

void KivCloudStorageLayer::onDownloadFileError(int code) {
    if (m_state != STATE_RESTORING)
        return;
    fail(STATE_RESTORE_FAILED, downloadErrorTag(code));
}

void KivCloudStorageLayer::finish(State state) {
    m_state = state;
    // The last answer has left m_readyForNext true; were update() still scheduled, it would
    // request one file too many, such as "3.sav" after a backup.
    unscheduleUpdate();
    refresh();
}

void KivCloudStorageLayer::fail(State state, int errorTag) {
    m_state = state;
    // The failed file is not asked for again.
    m_readyForNext = false;
    unscheduleUpdate();
    // Must come before the parts are shown below, since refresh() hides them all and shows none
    // for a failed state.
    refresh();
    ox::Node* panel = getPanel(m_mode);
    showPart(panel, TAG_RESULT);
    if (errorTag >= 0)
        showPart(panel, errorTag);
}

void KivCloudStorageLayer::showPart(ox::Node* panel, int tag) {
    if (!panel)
        return;
    if (ox::Node* part = panel->getChildByTag(tag))
        part->setVisible(true);
}

// Starts from a clean view on every call: all parts of both panels are hidden and their buttons
// enabled, then the state's parts are shown on the mode's panel alone. Panels or parts that the
// layout lacks are skipped.
void KivCloudStorageLayer::refresh() {
    for (ox::Node* panel : {m_layerSave, m_layerLoad}) {
        if (!panel)
            continue;
        // Stops short of kActionTag, so the button is not hidden with the parts.
        for (int tag = 0; tag < kActionTag; ++tag)
            if (ox::Node* part = panel->getChildByTag(tag))
                part->setVisible(false);
        if (auto* action = dynamic_cast<ox::Control*>(panel->getChildByTag(kActionTag)))
            action->setEnabled(true);
        panel->setVisible(panel == getPanel(m_mode));
    }
    ox::Node* panel = getPanel(m_mode);
    if (!panel)
        return;
    switch (m_state) {
        case STATE_IDLE: {
            showPart(panel, TAG_TITLE);
            showPart(panel, TAG_LAST_BACKUP);
            showPart(panel, TAG_DESCRIPTION);
            ox::Node* lastBackup = panel->getChildByTag(TAG_LAST_BACKUP);
            if (!lastBackup)
                break;
            ox::Node* time = lastBackup->getChildByTag(kBackupTimeChild);
            ox::Node* none = lastBackup->getChildByTag(kNoBackupChild);
            const CloudStorageWrapper* bridge = CloudStorageWrapper::getInstance();
            // Zero stands for no backup so far, also when there is no bridge; it selects the "none
            // yet" child instead of the time.
            const int last = bridge ? bridge->getLastBackupTime() : 0;
            if (time)
                time->setVisible(last != 0);
            if (none)
                none->setVisible(last == 0);
            if (last != 0) {
                if (auto* label = dynamic_cast<ox::LabelTTF*>(time))
                    label->setString(formatBackupTime(last));
            }
            break;
        }
        case STATE_BACKING_UP:
        case STATE_RESTORING:
            showPart(panel, TAG_TITLE);
            showPart(panel, TAG_RUNNING);
            showPart(panel, TAG_PROGRESS);
            if (auto* action = dynamic_cast<ox::Control*>(panel->getChildByTag(kActionTag)))
                action->setEnabled(false);
            break;
        case STATE_BACKUP_DONE:
        case STATE_RESTORE_DONE:
            showPart(panel, TAG_DONE);
            showPart(panel, TAG_RESULT);
            break;
        // The failed states end here with only the button left, and fail() then adds the result
        // frame and the error text.
        default:
            break;
    }
}

std::string KivCloudStorageLayer::formatBackupTime(int time) {
    const time_t when = time;
    tm local{};
    localtime_r(&when, &local);
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 2024 and 3. Only the clock
    // fields are padded: "2024-3-5  09:07:03".
    std::snprintf(text, sizeof text, "%d-%d-%d  %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}
