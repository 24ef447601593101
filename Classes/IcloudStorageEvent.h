#pragma once

// Hears how the cloud storage bridge's uploads and downloads of save files end. The codes are the cloud
// service's: 1 to 3 for uploads, 1, 4 and 5 for downloads.
class IcloudStorageEvent {
public:
    virtual ~IcloudStorageEvent() = default;
    virtual void onUploadFileSuccess() = 0;
    virtual void onUploadFileError(int code) = 0;
    virtual void onDownloadFileSuccess() = 0;
    virtual void onDownloadFileError(int code) = 0;
};
