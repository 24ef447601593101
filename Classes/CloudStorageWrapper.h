#pragma once

// Cloud storage of save files, which this platform does not offer. Lives from the application's launch to its
// teardown.
class CloudStorageWrapper final {
public:
    // Creates the bridge once; later calls return the same one.
    static CloudStorageWrapper* createInstance();
    // The bridge, or null before createInstance() and after deleteInstance().
    static CloudStorageWrapper* getInstance();
    static void deleteInstance();

    CloudStorageWrapper(const CloudStorageWrapper&) = delete;
    CloudStorageWrapper& operator=(const CloudStorageWrapper&) = delete;

private:
    CloudStorageWrapper() = default;
    ~CloudStorageWrapper() = default;
};
