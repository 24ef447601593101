#pragma once

#include <memory>
#include <vector>

#include "hero/FollowPet.h"
#include "hero/FollowPetDb.h"
#include "save/Savable.h"

// The player's follow pets: one per row of "follow_pet", in table order, of which the first that is marked
// following walks with the hero and carries its function. A game-scene singleton; saved under
// "follow_pet_need_follow" and one "follow_pet_<id>" per pet.
class FollowPetManager final : public Savable {
public:
    static FollowPetManager* createInstance();
    static FollowPetManager* getInstance();
    static void deleteInstance();

    // The pet with that follow pet id, or null.
    FollowPet* getFollowPet(unsigned id) const;
    // The first following pet in table order, or null.
    FollowPet* getFollowingPet() const;
    void getFollowPetDbInfos(std::vector<FollowPetDbInfo>& rows) const;
    const std::vector<std::unique_ptr<FollowPet>>& getFollowPets() const { return m_pets; }

    // The following pet has this function and it is open; false when no pet follows.
    bool isFollowPetFuncOpen(FollowPetFuncType type) const;
    bool isFollowPetMissEnemy() const { return isFollowPetFuncOpen(FollowPetFuncMissEnemy); }
    bool isFollowPetDoubleExp() const { return isFollowPetFuncOpen(FollowPetFuncDoubleExp); }

    // The player's switch is on and no cutscene has hidden the pet.
    bool isNeedFollowPet() const { return m_show && !m_storyHidden; }
    // The player's switch (settings screen).
    void ShowFollowPet(bool show) { m_show = show; }
    bool isShowFollowPet() const { return m_show; }
    // The cutscene's hide switch; not saved.
    void hideStoryFollowPet(bool hide) { m_storyHidden = hide; }

    // The hint that a hanging pet has finished; starts true with every game scene, not saved.
    bool isFirstShowHangPetHint() const { return m_hangPetHint; }
    void setFirstShowHangPetHint(bool show) { m_hangPetHint = show; }
    // Whether the walking pet shows its hint mark; asked every frame.
    bool showFollowPetHint() const;

    void doSave(SaveFile* file) override;
    // Reads the saved state when the slot was saved before; then, while none follows and the switch is on,
    // every unlocked pet is marked following.
    void doLoad();

    FollowPetManager(const FollowPetManager&) = delete;
    FollowPetManager& operator=(const FollowPetManager&) = delete;

private:
    FollowPetManager();
    ~FollowPetManager() override = default;

    // Owned here; the pets point into it, so it is filled once and never changes.
    std::vector<FollowPetDbInfo> m_rows;
    std::vector<std::unique_ptr<FollowPet>> m_pets;
    bool m_show = true;
    bool m_hangPetHint = true;
    bool m_storyHidden = false;
};
