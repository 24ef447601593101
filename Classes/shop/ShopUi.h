#pragma once

#include <map>
#include <string>

class KivTipsCtrl;

namespace ox {
class LabelTTF;
class Node;
}  // namespace ox

// Small pieces the shop's screens share.
namespace shopui {

// Pets can no longer be given cages: the player owns 100 or more. Offers holding a pet are refused then,
// before any payment starts.
bool petCagesFull();
// Starts the real-money purchase of the product through the host's store; nothing (with a log line) while
// the purchase bridge does not exist. The grant arrives later through IAPManager.
void buyProduct(const char* productId);

// "%d" of the value into the label; nothing for no label.
void showNumber(ox::LabelTTF* label, int value);
void showText(ox::LabelTTF* label, const std::string& text);
void setShown(ox::Node* node, bool shown);
// The image file shown whole on a sprite node; nothing for no node, an empty path or an unreadable image.
void showImage(ox::Node* sprite, const char* path);
// The toast shows the text of the key; a null toast shows it on the running scene's toast.
void showTips(KivTipsCtrl* tips, const char* key);
void showTipsText(KivTipsCtrl* tips, const std::string& text);

// The "level" (hero level) and "storyId" (current story step) keys of the shop's analytics events.
void addPlayerKeys(std::map<std::string, std::string>& values);

}  // namespace shopui
