#pragma once

class SkillAtom;

// Makes skill atoms by the class name a script's "Type" gives.
class SkillAtomFactory final {
public:
    SkillAtomFactory() = delete;

    // A new atom of the kind named exactly so, for the caller to own; null for any other name.
    static SkillAtom* create(const char* typeName);
};
