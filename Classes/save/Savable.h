#pragma once

class SaveFile;

// Base of every persistent object. Registers with the open save file when constructed and leaves it when
// destroyed, so the file asks it for its keys at every collection, in registration order.
//
// Loading is each owner's own doLoad(), which its constructor runs only when SaveFile::isValid(): a slot that
// was never saved keeps every owner's defaults.
class Savable {
public:
    Savable();
    virtual ~Savable();

    // Writes the object's keys into the save file's items; called on the main thread under the save mutex.
    virtual void doSave(SaveFile* file) = 0;

    Savable(const Savable&) = delete;
    Savable& operator=(const Savable&) = delete;
};
