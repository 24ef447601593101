#pragma once

#include <string>

class KivTipsCtrl;
class Pet;

// What became of a name typed into the rename box.
enum class PetRenameResult {
    Ignored,  // empty: nothing happens, the box stays
    Refused,  // holds a word of the word filter: toasted, the box stays
    Renamed,  // the pet carries it now; the caller closes the box
};

// The roster's rule for a new pet name that the rename box passed on (shorter than 16 bytes): an empty text
// is ignored, a text holding a word of the word filter is refused with the toast "ContainSensitiveWord" on
// `tips` (the running scene's toast when null), any other text becomes the pet's own name. A null pet ignores
// every text.
PetRenameResult renamePet(Pet* pet, const std::string& name, KivTipsCtrl* tips);
