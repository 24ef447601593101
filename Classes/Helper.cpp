/*
 * Gathers stateless helpers shared by the game: a small printf-like formatter, base64, time texts,
 * node and random helpers, names for table kinds, battle power, remote switches and save values.
 * The buffer and string versions of the formatter share one parser, which writes into a bounded
 * sink; the buffer version then cuts the text at a whole UTF-8 character. The readers of save
 * values rest on the base64 decoder. Two of the switches also ask for the internet time, where 0
 * means that none is known.
 */
#include "Helper.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <sstream>

#include "BRoleInfo.h"
#include "Md5.h"
#include "RoleBattleAttrInfo.h"
#include "MyDevice.h"
#include "User.h"
#include "SensitiveWordDb.h"
#include "TextDb.h"
#include "UmengWrapper.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/Log.h"
#include "battle/MonsterAiDb.h"
#include "label/Utf8.h"
#include "platform/FileUtils.h"
#include "save/DurableFile.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "skill/SkillInfo.h"

namespace {

// --- what the helpers read from the player account and the device
// The only two places that reach them: with no account the internet time reads as unknown, and with no host
// answer the version is empty.

// The account's internet time (0 while none is known).
time_t currentInternetTime() {
    const User* user = User::getInstance();
    return user ? static_cast<time_t>(user->getInternetTime()) : 0;
}

// The application's version text, the suffix of every remote switch's key.
std::string applicationVersion() {
    return MyDevice::getVersion();
}

// --- formatter

constexpr int kMaxWidth = 4096;
// A UTF-8 character has at most four bytes: the formatter keeps that many beyond the limit so that the cut
// can see whole characters.
constexpr size_t kMaxCharBytes = 4;

// Collects text up to a byte limit and silently drops the rest. The text never grows past the
// limit, which keeps the unsigned subtraction in room() from wrapping.
class FormatSink {
public:
    explicit FormatSink(size_t limit) : m_limit(limit) {}

    void put(char c) {
        if (m_text.size() < m_limit)
            m_text += c;
    }
    void put(const char* s, size_t n) { m_text.append(s, std::min(n, room())); }
    void pad(char c, size_t n) { m_text.append(std::min(n, room()), c); }
    std::string& text() { return m_text; }

private:
    size_t room() const { return m_limit - m_text.size(); }

    size_t m_limit;
    std::string m_text;
};

struct FormatFlags {
    bool left = false;
    bool zero = false;
    int width = 0;
};

// Pads with zeros on the right too when both flags are set: 42 with "%-05d" becomes "42000". Text
// longer than the width is written whole, as the width is a minimum.
void writePadded(FormatSink& sink, const char* text, size_t length, int width, const FormatFlags& flags) {
    const size_t padding =
        width > 0 && static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
    const char padChar = flags.zero ? '0' : ' ';
    if (!flags.left)
        sink.pad(padChar, padding);
    sink.put(text, length);
    if (flags.left)
        sink.pad(padChar, padding);
}

void writeNumber(FormatSink& sink, unsigned int magnitude, bool negative, unsigned int base, bool upper,
                 const FormatFlags& flags) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Filled from the end backwards. The longest content is a 32-bit decimal number with its sign,
    // 11 characters, so 16 are enough.
    char buffer[16];
    char* end = buffer + sizeof(buffer);
    char* start = end;
    // The loop body runs at least once, so that zero is written as "0" and not as an empty text.
    do {
        *--start = digits[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    int width = flags.width;
    if (negative) {
        // Zero padding goes between the sign and the digits: width 5 makes -42 "-0042".
        if (width > 0 && flags.zero) {
            sink.put('-');
            // The sign already went to the sink and took one column, so the digits get the rest:
            // for -42 at width 5, two digits and two zeros in four columns.
            --width;
        } else {
            *--start = '-';
        }
    }
    writePadded(sink, start, static_cast<size_t>(end - start), width, flags);
}

// Understands d, u, x, X, c, s and %%, with an optional '-', then zeros, then a width. There is no
// precision, length modifier or floating point. The arguments must match the conversions in type
// and order, as with printf. A null format writes nothing.
void formatInto(FormatSink& sink, const char* format, va_list args) {
    if (!format)
        return;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            sink.put(*p);
            continue;
        }
        ++p;
        // A lone '%' at the end stops here; going on would let the loop step past the terminator.
        if (*p == '\0')
            return;
        if (*p == '%') {
            sink.put('%');
            continue;
        }
        FormatFlags flags;
        if (*p == '-') {
            flags.left = true;
            ++p;
        }
        while (*p == '0') {
            flags.zero = true;
            ++p;
        }
        // The cap is applied at each digit, so the product stays far below the int limit:
        // "%99999d" ends up with a width of 4096.
        for (; *p >= '0' && *p <= '9'; ++p)
            flags.width = std::min(flags.width * 10 + (*p - '0'), kMaxWidth);

        switch (*p) {
            case 'd': {
                const int value = va_arg(args, int);
                // Negated as unsigned, because -INT_MIN does not fit an int; this way it gives the
                // magnitude 2147483648.
                const unsigned int magnitude =
                    value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
                writeNumber(sink, magnitude, value < 0, 10, false, flags);
                break;
            }
            case 'u':
                writeNumber(sink, va_arg(args, unsigned int), false, 10, false, flags);
                break;
            case 'x':
                writeNumber(sink, va_arg(args, unsigned int), false, 16, false, flags);
                break;
            case 'X':
                writeNumber(sink, va_arg(args, unsigned int), false, 16, true, flags);
                break;
            case 'c': {
                // A NUL character would end the text, so it writes nothing but the padding.
                const char c = static_cast<char>(va_arg(args, int));
                writePadded(sink, &c, c ? 1 : 0, flags.width, flags);
                break;
            }
            case 's': {
                const char* s = va_arg(args, const char*);
                if (!s)
                    s = "(null)";
                writePadded(sink, s, std::strlen(s), flags.width, flags);
                break;
            }
            case '\0':
                return;
            // An unknown conversion letter is swallowed without output and without taking its
            // argument, so the next conversion would read that argument instead.
            default:
                break;
        }
    }
}

// --- base64

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The reverse of the alphabet above; -1 marks a character outside it, including '='.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// --- texts of enumerations

std::string textOf(const char* const* keys, size_t count, int index) {
    // The negative check must come first, since the cast would turn a negative index into a huge
    // one. An index outside the table gives an empty text instead of a read past its end.
    if (index < 0 || static_cast<size_t>(index) >= count)
        return std::string();
    return TextDb::getText(keys[index]);
}

// Indexed by RoleBattleType, so the order has to follow the enum.
const char* const kBattleTypeKeys[] = {"BattleTypeInvalid", "BattleTypeBalance",   "BattleTypeAd",
                                       "BattleTypeAp",      "BattleTypeAuxiliary", "BattleTypeDefense"};

// The version is part of the key, so a switch is set separately for each version. Any answer other
// than exactly "1", an empty one included, means off.
bool isRemoteSwitchOn(const char* name) {
    const std::string key = std::string(name) + applicationVersion();
    return UmengWrapper::getCustomProperty(key.c_str()) == "1";
}

std::string twoDigits(unsigned int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

// --- formatter

int vformatText(char* out, size_t outSize, const char* format, va_list args) {
    if (!out || outSize == 0)
        return 0;
    // One byte is kept back for the terminator.
    const size_t limit = outSize - 1;
    // The addition is skipped where it would overflow. With a buffer of 4 and the text "ab" plus a
    // three-byte character, the limit is 3: the sink holds all 5 bytes, so the cut sees an
    // overlong text and leaves "ab". A sink of exactly 3 would keep a broken character that looks
    // as if it fitted.
    FormatSink sink(limit > std::string::npos - kMaxCharBytes ? std::string::npos : limit + kMaxCharBytes);
    formatInto(sink, format, args);
    std::string& text = sink.text();
    if (text.size() > limit)
        text = Helper::cutUtf8Text(text, limit);
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    // The count of bytes written without the terminator, not the length the uncut text would have
    // had as with snprintf. Truncation therefore cannot be told from the result.
    return static_cast<int>(text.size());
}

int formatText(char* out, size_t outSize, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The call uses up args, so they must not be read again before va_end.
    const int written = vformatText(out, outSize, format, args);
    va_end(args);
    return written;
}

std::string vformatTextString(const char* format, va_list args) {
    FormatSink sink(std::string::npos);
    formatInto(sink, format, args);
    // text() returns a reference, so without the move the whole string would be copied.
    return std::move(sink.text());
}

std::string formatTextString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformatTextString(format, args);
    va_end(args);
    return text;
}

// --- base64

size_t base64EncodedSize(size_t size) {
    // Rounds up to whole groups of three bytes, four characters each: 1 to 3 bytes need 4
    // characters, 4 bytes need 8.
    return (size + 2) / 3 * 4;
}

// Writes exactly base64EncodedSize(size) characters and no terminator; the caller provides the
// room. "Man" becomes "TWFu".
void base64Encode(const void* data, size_t size, char* out) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const uint32_t group = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
        *out++ = kBase64Alphabet[group >> 18];
        *out++ = kBase64Alphabet[(group >> 12) & 63];
        *out++ = kBase64Alphabet[(group >> 6) & 63];
        *out++ = kBase64Alphabet[group & 63];
    }
    const size_t rest = size - i;
    // One or two bytes left over are filled up with zero bits and the missing characters with '=':
    // "M" becomes "TQ==" and "Ma" becomes "TWE=".
    if (rest > 0) {
        uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
        if (rest == 2)
            group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        *out++ = kBase64Alphabet[group >> 18];
        *out++ = kBase64Alphabet[(group >> 12) & 63];
        *out++ = rest == 2 ? kBase64Alphabet[(group >> 6) & 63] : '=';
        *out++ = '=';
    }
}

std::string base64EncodeString(const std::string& bytes) {
    std::string out(base64EncodedSize(bytes.size()), '\0');
    // Taking the address of out[0] is valid for an empty string too, and nothing is written then.
    base64Encode(bytes.data(), bytes.size(), &out[0]);
    return out;
}

// Strict decoder: line breaks, blanks or a length that is no multiple of four make the whole value
// fail. Failure gives an empty string, which a caller cannot tell from a decoded empty value.
std::string base64EecodeString(const std::string& text) {
    if (text.size() % 4 != 0)
        return std::string();
    size_t length = text.size();
    // At most two padding characters are taken off; a further '=' is met in the loop below and
    // rejected as invalid.
    for (int i = 0; i < 2 && length > 0 && text[length - 1] == '='; ++i)
        --length;

    std::string out;
    out.reserve(length / 4 * 3 + 2);
    uint32_t group = 0;
    int count = 0;
    for (size_t i = 0; i < length; ++i) {
        const int value = base64Value(text[i]);
        if (value < 0) {
            ox::logError("base64: invalid character at %zu of a %zu-character value", i, text.size());
            return std::string();
        }
        // Each character adds six bits, so four of them make the 24 bits of three bytes.
        group = group << 6 | static_cast<uint32_t>(value);
        if (++count == 4) {
            out += static_cast<char>(group >> 16);
            out += static_cast<char>((group >> 8) & 0xff);
            out += static_cast<char>(group & 0xff);
            group = 0;
            count = 0;
        }
    }
    // Three characters hold 18 bits: two bytes and two spare bits, which are dropped. Two hold 12
    // bits: one byte and four spare bits. A single one cannot be left, since the length was a
    // multiple of four before at most two were taken off. "TWE=" gives back "Ma".
    if (count == 3) {
        out += static_cast<char>(group >> 10);
        out += static_cast<char>((group >> 2) & 0xff);
    } else if (count == 2) {
        out += static_cast<char>(group >> 4);
    }
    return out;
}

// --- time

unsigned int Helper::getInternetTime() {
    return static_cast<unsigned int>(currentInternetTime());
}

unsigned int Helper::getCurrentTime() {
    const User* user = User::getInstance();
    return user ? user->getCurrentTime() : 0;
}

// Broken down in the device's time zone. localtime_r fills the caller's struct, where localtime
// would use a shared one.
tm Helper::getLocalTime(unsigned int time) {
    const time_t t = time;
    tm local{};
    localtime_r(&t, &local);
    return local;
}

// Compares local calendar dates, not a span of 24 hours: 23:59 and 00:01 two minutes later are
// different days.
bool Helper::isInSameDay(unsigned int time1, unsigned int time2) {
    const time_t t1 = time1;
    const time_t t2 = time2;
    tm a{};
    tm b{};
    localtime_r(&t1, &a);
    localtime_r(&t2, &b);
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

// 3725 seconds give "01:02:05". The hours are not wrapped into days, so they may take more than
// two digits: 360000 gives "100:00:00".
std::string Helper::timeFormat(unsigned int seconds) {
    const unsigned int rest = seconds % 3600;
    return twoDigits(seconds / 3600) + ":" + twoDigits(rest / 60) + ":" + twoDigits(rest % 60);
}

std::string Helper::SceneryTimeFormat(unsigned int seconds) {
    return timeFormat(seconds);
}

// Days and hours are left out when zero, while the minutes are shown even then, so the text is
// never without a number. 1500 minutes are 1 day, 1 hour and 0 minutes.
std::string Helper::HangTimeFormat(unsigned int minutes) {
    const unsigned int days = minutes / 1440;
    const unsigned int hours = minutes % 1440 / 60;
    std::string text;
    if (days != 0)
        text += std::to_string(days) + TextDb::getText("HangDay");
    if (hours != 0)
        text += std::to_string(hours) + TextDb::getText("HangHour");
    text += std::to_string(minutes % 60) + TextDb::getText("HangMinute");
    return text;
}

// Unlike timeFormat(), the parts have no leading zeros, and all three are shown even when zero:
// 3725 seconds read 1, 2 and 5 with their units.
std::string Helper::LuckyBagTimeFormat(unsigned int seconds) {
    const unsigned int rest = seconds % 3600;
    return std::to_string(seconds / 3600) + TextDb::getText("HangHour") + std::to_string(rest / 60) +
           TextDb::getText("HangMinute") + std::to_string(rest % 60) + TextDb::getText("HangSecond");
}

int Helper::getFreshTime() {
    return getFreshTime(currentInternetTime());
}

// Seconds until the next local noon, from 1 to 86400.
int Helper::getFreshTime(time_t internetTime) {
    tm local{};
    localtime_r(&internetTime, &local);
    // 129600 seconds are 36 hours, so this counts to noon of the following day. Before noon one
    // day is taken off: 13:00 gives 82800, 11:59:59 gives 1, and noon itself a full 86400.
    int seconds = 129600 - 3600 * local.tm_hour - 60 * local.tm_min - local.tm_sec;
    if (local.tm_hour < 12)
        seconds -= 86400;
    return seconds;
}

// --- nodes

int Helper::getChildMaxZOrder(ox::Node* node) {
    // Starting from 0 means that a missing node, one without children and one whose children are
    // all below 0 give 0. Grandchildren are not looked at.
    int highest = 0;
    if (!node)
        return highest;
    for (ox::Node* child : node->getChildren())
        highest = std::max(highest, child->getZOrder());
    return highest;
}

int Helper::getCurrentSceneMaxZOrder() {
    ox::Director* director = ox::Director::getInstanceIfExists();
    return getChildMaxZOrder(director ? director->getRunningScene() : nullptr);
}

void Helper::setNodeOpacity(ox::Node* node, uint8_t opacity) {
    if (!node)
        return;
    // The node itself keeps its opacity; all its descendants get the same value, which overwrites
    // whatever differences they had.
    for (ox::Node* child : node->getChildren()) {
        child->setOpacity(opacity);
        setNodeOpacity(child, opacity);
    }
}

// --- randomness

float Helper::randomUniform() {
    // Single precision on purpose: the rolls must land where the device's do.
    return static_cast<float>(ox::Random::lrand48()) * 4.656612873077393e-10f;
}

// An index from 0 to n - 1; a uniform value of 0.5 with n = 6 gives 3. Below 2 there is no choice,
// so 0 comes back without a draw and the random sequence does not advance.
int Helper::randomIndex(int n) {
    if (n < 2)
        return 0;
    // A draw close to 2^31 rounds up to 1.0 and so would reach n.
    const float scaled = randomUniform() * static_cast<float>(n);
    if (!(scaled < static_cast<float>(n)))
        return n - 1;
    const int index = static_cast<int>(scaled);
    return index >= n ? n - 1 : index;
}

// --- display texts

std::string Helper::getAttrTypeName(int addAttrType) {
    // Indexed by the attribute type, so the position of a key is its meaning: type 7 finds
    // "Add_Attr_criticalStrikeRate". New keys belong at the end.
    static const char* const kKeys[] = {"Add_Attr_Invalid",
                                        "Add_Attr_Hp",
                                        "Add_Attr_Ad",
                                        "Add_Attr_Ap",
                                        "Add_Attr_AdDefense",
                                        "Add_Attr_ApDefense",
                                        "Add_Attr_Speed",
                                        "Add_Attr_criticalStrikeRate",
                                        "Add_Attr_evadeRate",
                                        "Add_Attr_SleepDefense",
                                        "Add_Attr_stunDefense",
                                        "Add_Attr_poisonDefense",
                                        "Add_Attr_petrifydDefense",
                                        "Add_Attr_MetalDefense",
                                        "Add_Attr_WoodDefense",
                                        "Add_Attr_WaterDefense",
                                        "Add_Attr_FireDefense",
                                        "Add_Attr_EarthDefense",
                                        "Add_Attr_SteelBloodMagic",
                                        "Add_Attr_SteelBloodPhysic"};
    return textOf(kKeys, std::size(kKeys), addAttrType);
}

// Type 0 shows the text of "BattleTypeInvalid" here, while getBattleTypeText() leaves it empty.
std::string Helper::getAssistantBattleTypeName(RoleBattleType roleBattleType) {
    return textOf(kBattleTypeKeys, std::size(kBattleTypeKeys), roleBattleType);
}

std::string Helper::getBattleTypeText(RoleBattleType roleBattleType) {
    if (roleBattleType == ROLE_BATTLE_TYPE_INVALID)
        return std::string();
    return textOf(kBattleTypeKeys, std::size(kBattleTypeKeys), roleBattleType);
}

std::string Helper::getWuXingTypeName(WuxingType wuxingType) {
    static const char* const kKeys[] = {"WuxingInvalid", "WuxingMetal", "WuxingWood", "WuxingWater",
                                        "WuxingFire",    "WuxingEarth", "WuxingAll"};
    // Values outside the named elements are mapped to the invalid one, so unlike the other names
    // they show its text and not an empty one.
    if (wuxingType < WUXING_TYPE_METAL || wuxingType > WUXING_TYPE_ALL)
        wuxingType = WUXING_TYPE_INVALID;
    return textOf(kKeys, std::size(kKeys), wuxingType);
}

std::string Helper::getEquipLevelName(EquipLevelType equipLevelType) {
    static const char* const kKeys[] = {"",
                                        "EquipLevelOne",
                                        "EquipLevelTwo",
                                        "EquipLevelThree",
                                        "EquipLevelFour",
                                        "EquipLevelFive",
                                        "EquipLevelSix",
                                        "EquipLevelSeven",
                                        "EquipLevelEight",
                                        "EquipLevelNine",
                                        "EquipLevelTen"};
    // The first key is a placeholder that keeps level and index equal; this check keeps it from
    // being looked up.
    if (equipLevelType < EQUIP_LEVEL_ONE)
        return std::string();
    return textOf(kKeys, std::size(kKeys), equipLevelType);
}

// A spirit has one name whatever its rarity. The keys cover the values 0 to 2; others give an
// empty text.
std::string Helper::getPetTypeByRareType(RareType rareType, bool isSpirit) {
    if (isSpirit)
        return TextDb::getText("lucky_bag_spirit");
    static const char* const kKeys[] = {"lucky_bag_pet_normal", "lucky_bag_pet_silver", "lucky_bag_pet_gold"};
    return textOf(kKeys, std::size(kKeys), rareType);
}

// --- battle

bool Helper::isRestrict(WuxingType wuxingA, WuxingType wuxingB) {
    // A closed cycle in one direction: metal beats wood, wood earth, earth water, water fire and
    // fire metal. Swapping the arguments of a match gives false, and the invalid and "all" values
    // match nothing.
    return (wuxingA == WUXING_TYPE_METAL && wuxingB == WUXING_TYPE_WOOD) ||
           (wuxingA == WUXING_TYPE_WOOD && wuxingB == WUXING_TYPE_EARTH) ||
           (wuxingA == WUXING_TYPE_EARTH && wuxingB == WUXING_TYPE_WATER) ||
           (wuxingA == WUXING_TYPE_WATER && wuxingB == WUXING_TYPE_FIRE) ||
           (wuxingA == WUXING_TYPE_FIRE && wuxingB == WUXING_TYPE_METAL);
}

int Helper::getPowerOfFields(const int32_t (&attrs)[22]) {
    // Single precision in this order, as the device adds them, so that the shown power matches to the unit.
    float power = static_cast<float>(attrs[14]);
    power += static_cast<float>(attrs[15]) * 3.08642f;
    power += static_cast<float>(attrs[16]) * 3.08642f;
    power += static_cast<float>(attrs[18]) * 16.9492f;
    power += static_cast<float>(attrs[17]) * 16.9492f;
    power += static_cast<float>(attrs[20]) * 66.6667f;
    // These fields count twice. With 100 in field 14, 50 in field 1 and zeros elsewhere the power
    // is 200. Fields 0, 12, 13, 19 and 21 do not count. As the sum is rounded after each addition,
    // reordering this list can change the result.
    static const int kDoubled[] = {10, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int field : kDoubled)
        power += static_cast<float>(int64_t{2} * attrs[field]);
    // Converting a float outside the int range is undefined, so both ends are clamped first. The
    // negated comparison also catches a NaN, which compares false with everything.
    if (!(power > static_cast<float>(INT_MIN)))
        return INT_MIN;
    if (!(power < static_cast<float>(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(power);
}

int Helper::getPower(const RoleBattleAttrInfo& attrs) {
    // The parameter of getPowerOfFields() is a reference to an array of exactly 22, so a different
    // field count stops the build here.
    int32_t fields[RoleBattleAttrInfo::kFieldCount];
    attrs.getFields(fields);
    return getPowerOfFields(fields);
}

int Helper::getMonsterPower(unsigned monsterId) {
    const MonsterAiDb* monsters = MonsterAiDb::getInstance();
    const MonsterAiDbInfo* row = monsters ? monsters->loadDbInfo(monsterId) : nullptr;
    if (!row) {
        ox::logError("Helper::getMonsterPower: monster %u has no monster_ai row", monsterId);
        return 0;
    }
    BRoleInfo role;
    role.init(row->roleId);
    role.forceSetLevel(row->level);
    // Read after the row's level has been set, so that the power belongs to that level.
    return getPower(role.getAttrInfo().battleAttr);
}

void Helper::addAttrBySkill(RoleBattleAttrInfo& attrs, const SkillInfo* skill) {
    if (!skill)
        return;
    // Effect type of a passive skill and the attribute it raises.
    static const struct {
        // The pointer to member lets one loop serve all the attributes; another passive skill
        // needs just one more row.
        int effectType;
        int32_t RoleBattleAttrInfo::*field;
    } kPassives[] = {
        {10, &RoleBattleAttrInfo::hp},
        {11, &RoleBattleAttrInfo::ad},
        {12, &RoleBattleAttrInfo::adDefense},
        {14, &RoleBattleAttrInfo::sleepDefense},
        {15, &RoleBattleAttrInfo::stunDefense},
        {16, &RoleBattleAttrInfo::poisonDefense},
        {17, &RoleBattleAttrInfo::petrifydDefense},
        {20, &RoleBattleAttrInfo::ap},
        {21, &RoleBattleAttrInfo::apDefense},
        {22, &RoleBattleAttrInfo::metalDefense},
        {23, &RoleBattleAttrInfo::woodDefense},
        {24, &RoleBattleAttrInfo::waterDefense},
        {25, &RoleBattleAttrInfo::fireDefense},
        {26, &RoleBattleAttrInfo::earthDefense},
    };
    // Effect types that are not in the table leave the attributes unchanged.
    const int effectType = skill->getDbInfo().effectType;
    for (const auto& passive : kPassives) {
        if (passive.effectType != effectType)
            continue;
        int32_t& field = attrs.*passive.field;
        // Added as unsigned so that an overflow wraps around instead of being undefined.
        field = static_cast<int32_t>(static_cast<uint32_t>(field) + static_cast<uint32_t>(skill->getValue()));
        return;
    }
}

// --- texts

void Helper::split(const std::string& text, char separator, std::vector<std::string>& list) {
    // Pieces are appended and the list is not cleared. "a,,b" gives "a", an empty piece and "b"; a
    // separator at the very end adds no empty piece, and an empty text adds nothing.
    std::istringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, separator))
        list.push_back(piece);
}

bool Helper::isContainSensitiveWord(const std::string& text) {
    const SensitiveWordDb* words = SensitiveWordDb::getInstance();
    if (!words)
        return false;
    // A plain byte search, so upper and lower case differ and a word also matches inside a longer
    // one.
    for (const std::string& word : words->getWordList()) {
        if (text.find(word) != std::string::npos)
            return true;
    }
    return false;
}

// Walks character by character and stops before the first one that would pass the limit, so the
// result can be shorter than maxBytes. One 1-byte and two 2-byte characters with a limit of 4
// leave 3 bytes.
std::string Helper::cutUtf8Text(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = end + ox::Utf8::charSize(text, end);
        if (next > maxBytes)
            break;
        end = next;
    }
    return text.substr(0, end);
}

// A null text is stored as an empty one. The result is the length without the terminator; the
// bytes of the field behind the terminator keep their old content.
size_t Helper::copyTextField(char* out, size_t outSize, const char* text) {
    if (!out || outSize == 0)
        return 0;
    const std::string cut = cutUtf8Text(text ? text : "", outSize - 1);
    std::memcpy(out, cut.data(), cut.size());
    out[cut.size()] = '\0';
    return cut.size();
}

// --- remote switches

bool Helper::isReviewSwitchOn() {
    return isRemoteSwitchOn("review");
}

bool Helper::isVideoAdSwitchOn() {
    // Needs a known internet time as well, unless the review switch is on. The share switch below
    // has no such exception.
    return isRemoteSwitchOn("VideoAdSwitch") && (currentInternetTime() != 0 || isReviewSwitchOn());
}

bool Helper::isWeiXinShareSwitchOn() {
    return isRemoteSwitchOn("WeiXinShareSwitch") && currentInternetTime() != 0;
}

bool Helper::isCustomServiceSwitchOn() {
    return isRemoteSwitchOn("CustomServiceSwitch");
}

bool Helper::isNoticeSwitchOn() {
    return isRemoteSwitchOn("NoticeSwitch");
}

// --- save values

unsigned int Helper::getUintItem(const char* value) {
    if (!value)
        return 0;
    const std::string bytes = base64EecodeString(value);
    // An empty or undecodable value also ends up here, while a null one reads as 0 without a log
    // entry. Bytes after the fourth are ignored.
    if (bytes.size() < 4) {
        ox::logError("Helper::getUintItem: \"%s\" holds no stored number, read as 0", value);
        return 0;
    }
    // Stored with the lowest byte first: "AQIAAA==" decodes to 1, 2, 0, 0 and reads as 513. The
    // last byte is made unsigned before its shift, because 128 or more moved up by 24 bits does
    // not fit an int.
    return static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8 |
           static_cast<uint8_t>(bytes[2]) << 16 |
           static_cast<unsigned int>(static_cast<uint8_t>(bytes[3])) << 24;
}

std::string Helper::getStringItem(const char* value) {
    if (!value || !*value)
        return std::string();
    return base64EecodeString(value);
}

std::string Helper::keyChangeMd5(const std::string& name) {
    return Md5::hex(name);
}

bool Helper::copySaveFile(const std::string& from, const std::string& to) {
    ox::FileUtils* files = ox::FileUtils::getInstance();
    const std::string source = files->fullPathForFilename(from);
    // A relative destination lands in the writable directory, while an absolute one is taken as
    // given. An empty one stays empty and fails the check below.
    const std::string destination = !to.empty() && to[0] != '/' ? files->getWritablePath() + to : to;
    std::string bytes;
    std::string error;
    // The source is read completely into memory before the destination is touched, so an
    // unreadable source leaves the old copy in place.
    if (destination.empty() || !files->isFileExist(source) || !DurableFile::read(source, bytes, error)) {
        ox::logError("Helper::copySaveFile: cannot read %s", source.c_str());
        return false;
    }
    // Written beside the destination first and renamed over it, so a failed write or a crash never leaves
    // half a file in its place.
    if (!DurableFile::replace(destination, destination + ".part", bytes.data(), bytes.size(), error)) {
        ox::logError("Helper::copySaveFile: cannot write %s: %s", destination.c_str(), error.c_str());
        return false;
    }
    return true;
}
