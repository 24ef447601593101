#pragma once

// Hears the results of cloud uploads and downloads. No cloud service exists on this platform, so no such
// event ever arrives.
class IcloudStorageEvent;

// Cloud storage of save files, which this platform does not offer: every request does nothing and the handler
// is not kept. Lives from the application's launch to its teardown.
class CloudStorageWrapper final {
public:
    // Creates the bridge once; later calls return the same one.
    static CloudStorageWrapper* createInstance();
    // The bridge, or null before createInstance() and after deleteInstance().
    static CloudStorageWrapper* getInstance();
    static void deleteInstance();

    void requestUploadFile(const char* /*fileName*/) {}
    void requestDownloadFile(const char* /*fileName*/) {}
    void setEventHandler(IcloudStorageEvent* /*handler*/) {}
    void setLastBackupTime(int /*time*/) {}
    // No back-up was ever made.
    int getLastBackupTime() const { return 0; }

    CloudStorageWrapper(const CloudStorageWrapper&) = delete;
    CloudStorageWrapper& operator=(const CloudStorageWrapper&) = delete;

private:
    CloudStorageWrapper() = default;
    ~CloudStorageWrapper() = default;
};
