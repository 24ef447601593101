#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "GameTypes.h"

namespace ox {
class Node;
}
class SkillInfo;
struct RoleBattleAttrInfo;

// The formatter of the text table's formats: "%d" (int), "%u", "%x", "%X" (unsigned int), "%c" (int), "%s" (a
// string, null prints "(null)") and "%%", each optionally with "-" (left-align), "0" (zero padding) and a
// width; no precision and no length modifiers: any other letter is dropped with its "%" sequence ("%.1f"
// prints "1f"), and a sequence cut off by the end of the format ends the output. Widths above 4096 count as
// 4096.
//
// Writes at most outSize - 1 bytes and a NUL; a longer result is cut at the last whole UTF-8 character that
// fits. Returns the bytes written, without the NUL (0 and nothing written when outSize is 0).
int formatText(char* out, size_t outSize, const char* format, ...) __attribute__((format(printf, 3, 4)));
int vformatText(char* out, size_t outSize, const char* format, va_list args);
// The same formatter without a size limit.
std::string formatTextString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformatTextString(const char* format, va_list args);

// Base64 with the standard alphabet and "=" padding, no line breaks.
std::string base64EncodeString(const std::string& bytes);
// The same into a caller's buffer of base64EncodedSize(size) characters (no NUL is added).
size_t base64EncodedSize(size_t size);
void base64Encode(const void* data, size_t size, char* out);
// Decodes base64EncodeString's form. A text whose length is not a multiple of 4, or that holds a character
// outside the alphabet, decodes to "" (the latter with a log line).
std::string base64EecodeString(const std::string& text);

// Small stateless services used everywhere.
class Helper final {
public:
    Helper() = delete;

    // --- time
    // The open game's internet time (User::getInternetTime); 0 without an account or while none is known.
    static unsigned int getInternetTime();
    // The open game's device time (User::getCurrentTime); 0 without an account.
    static unsigned int getCurrentTime();
    // The local calendar time of a time in seconds.
    static tm getLocalTime(unsigned int time);
    // Both times fall on the same local calendar date.
    static bool isInSameDay(unsigned int time1, unsigned int time2);
    // "h:mm:ss"-like texts: hours uncapped, each part at least two digits ("01:01:01", "100:00:00").
    static std::string timeFormat(unsigned int seconds);
    static std::string SceneryTimeFormat(unsigned int seconds);
    // Days and hours only when not 0, minutes always, each followed by its text ("HangDay", "HangHour",
    // "HangMinute").
    static std::string HangTimeFormat(unsigned int minutes);
    // Hours, minutes and seconds, each followed by "HangHour", "HangMinute", "HangSecond".
    static std::string LuckyBagTimeFormat(unsigned int seconds);
    // Seconds from the current internet time to the next local 12:00 (86400 at 12:00:00 exactly).
    static int getFreshTime();
    // The same counted from the given time.
    static int getFreshTime(time_t internetTime);

    // --- nodes
    // The highest z-order among the node's direct children, never below 0 (0 for none or a null node).
    static int getChildMaxZOrder(ox::Node* node);
    static int getCurrentSceneMaxZOrder();
    // Sets the opacity of every descendant, all levels down; the node itself keeps its own.
    static void setNodeOpacity(ox::Node* node, uint8_t opacity);

    // --- randomness
    // 0 for n below 2 (and then no draw is taken); else a draw of the game's generator scaled to 0 .. n - 1.
    static int randomIndex(int n);
    // One draw of the game's generator scaled by 2^-31, in single precision: [0, 1], where a draw close to
    // 2^31 rounds up to 1.
    static float randomUniform();

    // --- display texts of enumerations (from the text table)
    static std::string getAttrTypeName(int addAttrType);
    static std::string getAssistantBattleTypeName(RoleBattleType roleBattleType);
    static std::string getBattleTypeText(RoleBattleType roleBattleType);
    static std::string getWuXingTypeName(WuxingType wuxingType);
    static std::string getEquipLevelName(EquipLevelType equipLevelType);
    static std::string getPetTypeByRareType(RareType rareType, bool isSpirit);

    // --- battle
    // True when element a overcomes element b (metal > wood > earth > water > fire > metal).
    static bool isRestrict(WuxingType wuxingA, WuxingType wuxingB);
    // Combat power of a battle attribute set given as its 22 fields in order (0 element, 1 to 9 the sleep to
    // earth defences, 10 and 11 magic and physical life steal, 12 catch bonus, 13 reserved, 14 maximum HP,
    // 15 and 16 physical and magic attack, 17 and 18 physical and magic defence, 19 speed, 20 evade rate,
    // 21 critical-strike rate).
    static int getPowerOfFields(const int32_t (&attrs)[22]);
    static int getPower(const RoleBattleAttrInfo& attrs);
    // The power of a monster at its table level; 0 (logged) for an id without a monster row.
    static int getMonsterPower(unsigned monsterId);
    // Adds a passive skill's value to the attribute its effect type names; other skills add nothing.
    static void addAttrBySkill(RoleBattleAttrInfo& attrs, const SkillInfo* skill);

    // --- texts
    // Appends the pieces of `text` between the separators to `list` (not cleared first); an empty piece after
    // the last separator is not appended, so "a#b#" gives a and b, and "" gives nothing.
    static void split(const std::string& text, char separator, std::vector<std::string>& list);
    // Whether a word of the word filter occurs in the text; false while the filter is not loaded.
    static bool isContainSensitiveWord(const std::string& text);
    // Copies a text into a fixed-size field of outSize bytes (NUL included), cutting a longer text after the
    // last whole UTF-8 character that fits. Returns the bytes copied without the NUL.
    static size_t copyTextField(char* out, size_t outSize, const char* text);
    template <size_t N>
    static size_t copyTextField(char (&field)[N], const std::string& text) {
        return copyTextField(field, N, text.c_str());
    }
    // The text cut to at most maxBytes bytes at a UTF-8 character boundary.
    static std::string cutUtf8Text(const std::string& text, size_t maxBytes);

    // --- remote switches: on when the remote value under the switch's name followed by the application
    // version is exactly "1"
    static bool isReviewSwitchOn();
    // Also needs the internet time to be known, unless the review switch is on.
    static bool isVideoAdSwitchOn();
    // Also needs the internet time to be known.
    static bool isWeiXinShareSwitchOn();
    static bool isCustomServiceSwitchOn();
    static bool isNoticeSwitchOn();

    // --- save values
    // The unsigned stored by the save file (base64 of 4 little-endian bytes); 0 for null, and 0 with a log
    // line for a text that does not decode to at least 4 bytes.
    static unsigned int getUintItem(const char* value);
    // The string stored by the save file (base64); "" for null or "".
    static std::string getStringItem(const char* value);
    // The stored form of a key name: the 32 lowercase hexadecimal digits of its MD5 digest.
    static std::string keyChangeMd5(const std::string& name);
    // Copies a whole file. A relative source is a packaged file name; a relative destination is taken under
    // the writable path. When the source cannot be read or the destination cannot be written, the destination
    // stays as it was and false comes back with a log line.
    static bool copySaveFile(const std::string& from, const std::string& to);
};
