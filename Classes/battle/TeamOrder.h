#pragma once

#include <vector>

class Assister;
class BattleTeam;
class Pet;
class PetManager;

// The orders in which the battle-team screens list their candidates.
namespace TeamOrder {

// The player's pets that stand in no slot of the team, strongest first, roster order among equals.
std::vector<Pet*> freePets(const PetManager* pets, const BattleTeam* team);

// The assisters in three lists, in this order: available and bought or with free uses left, by quality
// (highest first); available, not bought and without free uses, by quality; story-locked ones, by their
// unlocking story step (lowest first). Equal ones keep the order they came in.
std::vector<Assister*> orderAssisters(const std::vector<Assister*>& assisters);

// The assisters of the table (in table order) that stand in no assister slot of the team, ordered as above.
std::vector<Assister*> freeAssisters(const BattleTeam* team);

// The assister may be put into the line-up: it is available, and bought, not one to buy or with free uses.
bool canJoinTeam(const Assister& assister);

}  // namespace TeamOrder
