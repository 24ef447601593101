#include "pending/PendingRewards.h"

#include <string>

namespace pending {
namespace {
const char* const kArea = "rewards";
}

void bAchievementManager(Singleton request) {
    report(kArea, "BAchievementManager", request);
}

void mailManager(MailManagerRequest request, unsigned mailId) {
    switch (request) {
        case MailManagerRequest::Create:
            report(kArea, "MailManager", Singleton::Create);
            break;
        case MailManagerRequest::Delete:
            report(kArea, "MailManager", Singleton::Delete);
            break;
        case MailManagerRequest::AddMail:
            report(kArea, "MailManager::addMail(" + std::to_string(mailId) + ")");
            break;
    }
}

void directManager(Singleton request) {
    report(kArea, "DirectManager", request);
}

void prizeMissionManager(PrizeMissionRequest request) {
    switch (request) {
        case PrizeMissionRequest::Update:
            reportOncePerGame(kArea, "PrizeMissionManager::update(dt)");
            break;
        case PrizeMissionRequest::AddMapDestination:
            reportOncePerGame(kArea, "PrizeMissionManager::addMapDestination()");
            break;
        case PrizeMissionRequest::SetCheckPoint:
            reportOncePerGame(kArea, "PrizeMissionManager::setCheckPoint(false)");
            break;
    }
}

}  // namespace pending
