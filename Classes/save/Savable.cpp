/*
 * Enters an object in the open save file's module list for its lifetime; without an open file
 * neither step does anything.
 */
#include "save/Savable.h"

#include "save/SaveFile.h"

Savable::Savable() {
    if (SaveFile* file = SaveFile::getInstance())
        file->addSavableModule(this);
}

Savable::~Savable() {
    if (SaveFile* file = SaveFile::getInstance())
        file->removeSavableModule(this);
}
