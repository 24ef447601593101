#include "battle/BattleLaterLink.h"

#include "BigMapManager.h"

namespace BattleLaterLink {

void bigMap(BigMapRecord record, unsigned id, int mapIndex) {
    BigMapManager* bigMaps = BigMapManager::getInstance();
    if (!bigMaps)
        return;
    if (record == BigMapRecord::SingleOutCount)
        bigMaps->addSingleOutCount(int(id));
    else
        bigMaps->addFightedNpc(id, unsigned(mapIndex));
}

}  // namespace BattleLaterLink
