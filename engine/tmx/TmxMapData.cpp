/*
 * Turns the text of a tile map into plain data: tile sets, layers of tile numbers and object
 * groups. load finds the file and hands its text to parse, which lets a TmxMapReader fill a new
 * TmxMapData and gives it out only if the whole read succeeded. The reader takes the map's sizes
 * first, then the tile sets, then walks layers and groups, because the later steps use the sizes.
 * The helpers at the top read attributes and decode cell data; they report trouble through a fault
 * text, which the reader passes up to the one log line in parse. The lookups at the end search the
 * finished data.
 */
#include "tmx/TmxMapData.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/XmlText.h"

namespace ox {

namespace {

// Bounds that keep a broken or hostile file from asking for huge buffers: 4 Mi cells a layer, 4096-pixel tiles.
constexpr long long kMaxCells = 1LL << 22;
constexpr int kMaxTileSide = 4096;

// Keeps the slash, so that joinPath can simply append: "maps/cave.tmx" gives "maps/", and a name
// without a slash gives an empty folder.
std::string folderOf(const std::string& file) {
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// A name that starts with a slash is taken as complete and the folder is left out. The join is
// plain text: parts such as ".." stay in the result.
std::string joinPath(const std::string& folder, const std::string& name) {
    if (name.empty() || name[0] == '/')
        return name;
    return folder + name;
}

// The XML library gives null for a missing attribute, which std::string must not be built from.
// Callers that need to tell missing from empty ask hasAttribute.
std::string attribute(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value ? value : "";
}

bool hasAttribute(const TiXmlElement* element, const char* name) {
    return element->Attribute(name) != nullptr;
}

// The fallback stands in for a missing or empty attribute only. Text that does not start with a
// number gives 0, and reading stops at the first character that does not fit, so "16px" gives 16.
long long integerAttribute(const TiXmlElement* element, const char* name, long long fallback) {
    const char* value = element->Attribute(name);
    if (!value || !*value)
        return fallback;
    return std::strtoll(value, nullptr, 10);
}

double numberAttribute(const TiXmlElement* element, const char* name, double fallback) {
    const char* value = element->Attribute(name);
    if (!value || !*value)
        return fallback;
    return std::strtod(value, nullptr);
}

// Takes a long long so that the limits are applied before the value is narrowed to int; 5000 with
// a high limit of 4096 gives 4096.
int clampedInt(long long value, int low, int high) {
    if (value < low)
        return low;
    if (value > high)
        return high;
    return static_cast<int>(value);
}

std::string formatNumber(double value) {
    if (value == 0)
        value = 0;  // no "-0"
    char text[32];
    // Ten significant digits without trailing zeros: 96.0 becomes "96" and 12.5 stays "12.5". The
    // longest result, with sign and exponent, fits well within the 32 characters.
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// The value of a property element: its "value" attribute, or its text for texts of several lines.
std::string propertyText(const TiXmlElement* property) {
    if (const char* value = property->Attribute("value"))
        return value;
    const char* text = property->GetText();
    return text ? text : "";
}

// Calls visit with name, type and text for each property of the owner, in file order. A property
// without a name is skipped, as there is no key to store it under.
template <typename Visit>
void forEachProperty(const TiXmlElement* owner, Visit visit) {
    const TiXmlElement* properties = owner->FirstChildElement("properties");
    if (!properties)
        return;
    for (const TiXmlElement* p = properties->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
        const char* name = p->Attribute("name");
        if (name)
            visit(std::string(name), attribute(p, "type"), propertyText(p));
    }
}

// Stores typed values, built from the property's type and text. Objects do not use this:
// readObjectGroup keeps their properties as bare text.
void readProperties(const TiXmlElement* owner, TmxProperties& out) {
    forEachProperty(owner, [&out](const std::string& name, const std::string& type, const std::string& text) {
        out.add(name, TmxValue::fromProperty(type, text));
    });
}

// Gives -1 for a character outside the alphabet. That includes "=", which decodeBase64 handles
// before it asks here.
int base64Digit(unsigned char c) {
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

bool isSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Standard base64 with "=" padding; blanks between the characters are skipped.
bool decodeBase64(const std::string& text, std::vector<unsigned char>& out, std::string& fault) {
    out.clear();
    // Characters are gathered four at a time, six bits each, and each full group gives up to three
    // bytes.
    unsigned int quad[4];
    int filled = 0;
    int padding = 0;
    for (unsigned char c : text) {
        if (isSpace(c))
            continue;
        if (c == '=') {
            // Padding can only be the third or fourth character of a group: one character carries
            // six bits, too few for a byte.
            if (filled < 2) {
                fault = "the base64 data is malformed";
                return false;
            }
            ++padding;
            quad[filled++] = 0;
        } else {
            int digit = base64Digit(c);
            // A digit after "=" is refused, both within the group and after it, since padding
            // stays above zero once a padded group is done.
            if (digit < 0 || padding > 0) {
                fault = "the base64 data is malformed";
                return false;
            }
            quad[filled++] = static_cast<unsigned int>(digit);
        }
        if (filled == 4) {
            // For "AQI=" the digits are 0, 16, 8 and a 0 for the padding, which makes 0x010200.
            // With one "=" the last byte is dropped, leaving the bytes 1 and 2.
            unsigned int bits = quad[0] << 18 | quad[1] << 12 | quad[2] << 6 | quad[3];
            out.push_back(static_cast<unsigned char>(bits >> 16));
            if (padding < 2)
                out.push_back(static_cast<unsigned char>(bits >> 8));
            if (padding < 1)
                out.push_back(static_cast<unsigned char>(bits));
            filled = 0;
            if (padding > 0)
                padding = 3;  // nothing may follow a padded group
        }
    }
    // A group that was begun but not filled means the text ended too early; its characters have
    // not been turned into bytes.
    if (filled != 0) {
        fault = "the base64 data is cut short";
        return false;
    }
    return true;
}

// Inflates at most `limit` bytes; one byte more than that is read as a sign of too many tiles.
bool inflateData(const std::vector<unsigned char>& in, bool gzip, size_t limit, std::vector<unsigned char>& out,
                 std::string& fault) {
    z_stream stream;
    // zlib wants its allocator fields and input fields set before the start; zeroed ones select
    // its own allocator and an empty input.
    std::memset(&stream, 0, sizeof stream);
    // Adding 16 to the window bits makes zlib expect a gzip wrapper; without it the zlib wrapper
    // is expected.
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
        fault = "the decompressor cannot start";
        return false;
    }
    // The spare byte tells a stream that fits the limit exactly from one that goes on past it.
    out.assign(limit + 1, 0);
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // Z_FINISH asks for everything in a single call, as the whole input is present and the output
    // buffer has its final size. Z_STREAM_END is then the sign of a complete stream.
    int rc = inflate(&stream, Z_FINISH);
    size_t produced = out.size() - stream.avail_out;
    bool outputFull = stream.avail_out == 0;
    inflateEnd(&stream);
    out.resize(produced);
    const char* kind = gzip ? "gzip" : "zlib";
    if (rc == Z_STREAM_END)
        return true;
    if (outputFull) {
        out.resize(limit + 1);  // the caller reports too many tiles
        return true;
    }
    // The full output buffer was dealt with above, so this code means that the input ran out
    // before the stream ended.
    if (rc == Z_BUF_ERROR)
        fault = std::string("the ") + kind + " data is cut short";
    else
        fault = std::string("the ") + kind + " data cannot be decompressed";
    return false;
}

// Reads the text in one pass with two flags: inNumber while digits are being gathered,
// expectNumber when a number has to come next. A number is stored when a comma, a blank or the end
// of the text closes it.
bool decodeCsv(const std::string& text, std::vector<uint32_t>& out, std::string& fault) {
    out.clear();
    unsigned long long value = 0;
    bool inNumber = false;
    bool expectNumber = true;  // at the start and after a comma
    for (unsigned char c : text) {
        if (c >= '0' && c <= '9') {
            // Catches two numbers with only a blank between them: in "1 2" the blank closes the 1,
            // and no comma has asked for another number.
            if (!expectNumber && !inNumber) {
                fault = "the CSV data is malformed";
                return false;
            }
            value = value * 10 + (c - '0');
            // Checked after each digit, so the value before the next step is at most 32 bits wide
            // and ten times it cannot overflow 64 bits.
            if (value > 0xFFFFFFFFull) {
                fault = "the CSV data holds a tile number out of range";
                return false;
            }
            inNumber = true;
            expectNumber = false;
        } else if (c == ',') {
            if (!inNumber) {
                fault = "the CSV data is malformed";
                return false;
            }
            out.push_back(static_cast<uint32_t>(value));
            value = 0;
            inNumber = false;
            expectNumber = true;
        } else if (isSpace(c)) {
            // Blanks with no number open are passed over, which lets a row end in a comma and a
            // line break.
            if (inNumber) {
                out.push_back(static_cast<uint32_t>(value));
                value = 0;
                inNumber = false;
            }
        } else {
            fault = "the CSV data is malformed";
            return false;
        }
    }
    // The last number has no comma after it and is stored here. Text without any number passes
    // with an empty result; readLayer then refuses it by the count.
    if (inNumber)
        out.push_back(static_cast<uint32_t>(value));
    else if (expectNumber && !out.empty()) {
        fault = "the CSV data ends in a comma";
        return false;
    }
    return true;
}

}  // namespace

// Reads one document into a TmxMapData; the first fault ends the read.
class TmxMapReader {
public:
    // Keeps a reference, so the map must outlive the reader.
    TmxMapReader(TmxMapData& map) : m_map(map) {}

    // Fills the map step by step and returns false at a fault, with the text in m_fault. The map
    // may then be half filled, and parse throws it away.
    bool read(const std::string& text) {
        TiXmlDocument doc;
        if (!parseXml(doc, text))
            return fail(std::string("not an XML document (") + doc.ErrorDesc() + ")");
        const TiXmlElement* root = doc.RootElement();
        if (!root || root->ValueStr() != "map")
            return fail("no map element");
        // A map element without this attribute keeps the default orientation of TmxMapData.
        if (hasAttribute(root, "orientation"))
            m_map.m_orientation = attribute(root, "orientation");
        if (m_map.m_orientation != "orthogonal")
            return fail("the orientation \"" + m_map.m_orientation + "\" is not supported, only orthogonal maps");
        if (integerAttribute(root, "infinite", 0) != 0)
            return fail("infinite maps are not supported");
        long long width = integerAttribute(root, "width", 0);
        long long height = integerAttribute(root, "height", 0);
        long long tileWidth = integerAttribute(root, "tilewidth", 0);
        long long tileHeight = integerAttribute(root, "tileheight", 0);
        if (width <= 0 || height <= 0 || width * height > kMaxCells)
            return fail("the map size " + std::to_string(width) + " x " + std::to_string(height) +
                        " is not supported");
        if (tileWidth <= 0 || tileHeight <= 0 || tileWidth > kMaxTileSide || tileHeight > kMaxTileSide)
            return fail("the tile size " + std::to_string(tileWidth) + " x " + std::to_string(tileHeight) +
                        " is not supported");
        m_map.m_width = static_cast<int>(width);
        m_map.m_height = static_cast<int>(height);
        m_map.m_tileWidth = static_cast<int>(tileWidth);
        m_map.m_tileHeight = static_cast<int>(tileHeight);
        readProperties(root, m_map.m_properties);
        // Tile sets have a pass of their own before the layers, so a set counts wherever it stands
        // among the map's children. Their missing tile sizes fall back on the map's, which are
        // stored by now.
        for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (child->ValueStr() == "tileset" && !readTileset(child))
                return false;
        }
        return readLayers(root, Vec2(), true);
    }

    const std::string& fault() const { return m_fault; }

private:
    // Returns false so that a caller can record the fault and leave in one statement.
    bool fail(const std::string& fault) {
        m_fault = fault;
        return false;
    }

    // Layers and object groups in file order, groups read through.
    bool readLayers(const TiXmlElement* parent, const Vec2& offset, bool visible) {
        for (const TiXmlElement* child = parent->FirstChildElement(); child; child = child->NextSiblingElement()) {
            const std::string& kind = child->ValueStr();
            // Offsets add up on the way down: a layer at offsetx 5 inside a group at offsetx 10
            // ends up at 15.
            Vec2 childOffset(offset.x + static_cast<float>(numberAttribute(child, "offsetx", 0)),
                             offset.y + static_cast<float>(numberAttribute(child, "offsety", 0)));
            // A hidden group hides what is inside it, whatever the children say. Without the
            // attribute an element counts as visible.
            bool childVisible = visible && integerAttribute(child, "visible", 1) != 0;
            // Other elements, such as tile sets and properties, match none of these names and are
            // passed over.
            if (kind == "layer") {
                if (!readLayer(child, childOffset, childVisible))
                    return false;
            } else if (kind == "objectgroup") {
                readObjectGroup(child, childOffset, childVisible);
            } else if (kind == "group") {
                if (!readLayers(child, childOffset, childVisible))
                    return false;
            }
        }
        return true;
    }

    bool readTileset(const TiXmlElement* element) {
        TmxTileset set;
        // Read from the map's own element even when the set lives in another file, since the first
        // number depends on the map that uses the set.
        long long firstGid = integerAttribute(element, "firstgid", 1);
        // The upper limit is the largest number that leaves the four flip bits clear.
        if (firstGid < 1 || firstGid > 0x0FFFFFFF)
            return fail("a tile set has the first tile number " + std::to_string(firstGid));
        set.firstGid = static_cast<uint32_t>(firstGid);
        std::string folder = folderOf(m_map.m_file);
        const TiXmlElement* source = element;
        // Declared out here because source may point into this document, which has to live until
        // the last read below.
        TiXmlDocument tsx;
        if (hasAttribute(element, "source")) {
            std::string name = joinPath(folder, attribute(element, "source"));
            FileUtils* files = FileUtils::getInstance();
            std::string full = files->fullPathForFilename(name);
            if (!files->isFileExist(full))
                return fail("the tile set " + name + " cannot be read");
            if (!parseXml(tsx, files->getStringFromFile(full)))
                return fail("the tile set " + name + " is not an XML document (" + tsx.ErrorDesc() + ")");
            source = tsx.RootElement();
            if (!source || source->ValueStr() != "tileset")
                return fail("the tile set " + name + " has no tileset element");
            // The set's image is named relative to the set's file. With the map "maps/cave.tmx"
            // and the source "sets/rock.tsx" the folder becomes "maps/sets/", so "rock.png"
            // becomes "maps/sets/rock.png".
            folder = folderOf(name);
        }
        set.name = attribute(source, "name");
        // From here on values out of range are pulled to the nearest limit rather than ending the
        // read. Sizes the set leaves out come from the map.
        set.tileWidth = clampedInt(integerAttribute(source, "tilewidth", m_map.m_tileWidth), 0, kMaxTileSide);
        set.tileHeight = clampedInt(integerAttribute(source, "tileheight", m_map.m_tileHeight), 0, kMaxTileSide);
        set.spacing = clampedInt(integerAttribute(source, "spacing", 0), 0, kMaxTileSide);
        set.margin = clampedInt(integerAttribute(source, "margin", 0), 0, kMaxTileSide);
        set.tileCount = clampedInt(integerAttribute(source, "tilecount", 0), 0, 0x0FFFFFFF);
        set.columns = clampedInt(integerAttribute(source, "columns", 0), 0, 0x0FFFFFFF);
        if (const TiXmlElement* image = source->FirstChildElement("image")) {
            set.image = joinPath(folder, attribute(image, "source"));
            set.imageWidth = clampedInt(integerAttribute(image, "width", 0), 0, 1 << 20);
            set.imageHeight = clampedInt(integerAttribute(image, "height", 0), 0, 1 << 20);
        }
        for (const TiXmlElement* tile = source->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
            long long id = integerAttribute(tile, "id", -1);
            // A tile without an id reads as -1 and is skipped, like one whose number is too large;
            // the rest of the set is still read.
            if (id < 0 || id > 0x0FFFFFFF)
                continue;
            TmxProperties properties;
            readProperties(tile, properties);
            // Tiles without properties get no entry, which is why getTileProperties can answer
            // null for them.
            if (!properties.empty())
                set.tileProperties[static_cast<uint32_t>(id)] = properties;
        }
        m_map.m_tilesets.push_back(std::move(set));
        return true;
    }

    // Reads one layer into a local value and adds it to the map only when its size, data and cell
    // count have all been accepted.
    bool readLayer(const TiXmlElement* element, const Vec2& offset, bool visible) {
        TmxLayerData layer;
        layer.name = attribute(element, "name");
        std::string label = "the layer \"" + layer.name + "\"";
        // A layer that gives no size takes the map's. One that gives a size must match it exactly,
        // as the cells are laid out by the map's width and height.
        long long width = integerAttribute(element, "width", m_map.m_width);
        long long height = integerAttribute(element, "height", m_map.m_height);
        if (width != m_map.m_width || height != m_map.m_height)
            return fail(label + " is " + std::to_string(width) + " x " + std::to_string(height) +
                        " tiles, the map " + std::to_string(m_map.m_width) + " x " + std::to_string(m_map.m_height));
        layer.width = m_map.m_width;
        layer.height = m_map.m_height;
        layer.visible = visible;
        layer.opacity = static_cast<float>(numberAttribute(element, "opacity", 1));
        layer.offset = offset;
        readProperties(element, layer.properties);
        const TiXmlElement* data = element->FirstChildElement("data");
        if (!data)
            return fail(label + " has no data");
        if (data->FirstChildElement("chunk"))
            return fail(label + " is stored in chunks, as only infinite maps are");
        std::vector<uint32_t> raw;
        std::string fault;
        if (!decodeData(data, static_cast<size_t>(width * height), raw, fault))
            return fail(label + ": " + fault);
        // Catches both too few and too many cells, so tiles and flips of a stored layer have width
        // x height entries each.
        if (raw.size() != static_cast<size_t>(width * height))
            return fail(label + " holds " + std::to_string(raw.size()) + " tiles, not " + std::to_string(width) +
                        " x " + std::to_string(height));
        layer.tiles.resize(raw.size());
        layer.flips.resize(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            // Splits each raw number in two: 0x80000005 becomes tile 5 with the flip bit
            // 0x80000000.
            layer.tiles[i] = raw[i] & ~kTmxFlipMask;
            layer.flips[i] = raw[i] & kTmxFlipMask;
        }
        m_map.m_layers.push_back(std::move(layer));
        return true;
    }

    // Decodes the cells of a data element; more cells than `cells` stop early (the caller reports the count).
    static bool decodeData(const TiXmlElement* data, size_t cells, std::vector<uint32_t>& out, std::string& fault) {
        std::string encoding = attribute(data, "encoding");
        std::string compression = attribute(data, "compression");
        const char* text = data->GetText();
        std::string body = text ? text : "";
        // Without an encoding each cell is a tile element of its own, and a tile without a gid
        // counts as 0, an empty cell.
        if (encoding.empty()) {
            if (!compression.empty()) {
                fault = "compression \"" + compression + "\" needs base64 data";
                return false;
            }
            for (const TiXmlElement* tile = data->FirstChildElement("tile"); tile;
                 tile = tile->NextSiblingElement("tile")) {
                long long gid = integerAttribute(tile, "gid", 0);
                out.push_back(static_cast<uint32_t>(gid));
                // One cell beyond the expected number is enough for readLayer to see that the
                // count is wrong.
                if (out.size() > cells)
                    break;
            }
            return true;
        }
        if (encoding == "csv") {
            if (!compression.empty()) {
                fault = "compression \"" + compression + "\" needs base64 data";
                return false;
            }
            return decodeCsv(body, out, fault);
        }
        if (encoding != "base64") {
            fault = "the encoding \"" + encoding + "\" is not supported";
            return false;
        }
        std::vector<unsigned char> bytes;
        if (!decodeBase64(body, bytes, fault))
            return false;
        if (compression == "zlib" || compression == "gzip") {
            std::vector<unsigned char> inflated;
            // A cell takes four bytes, so a layer of 10 x 10 cells may inflate to 400.
            if (!inflateData(bytes, compression == "gzip", cells * 4, inflated, fault))
                return false;
            bytes.swap(inflated);
        } else if (!compression.empty()) {
            fault = "the compression \"" + compression + "\" is not supported";
            return false;
        }
        if (bytes.size() % 4 != 0) {
            fault = "the data of " + std::to_string(bytes.size()) + " bytes is not a whole number of tiles";
            return false;
        }
        out.resize(bytes.size() / 4);
        for (size_t i = 0; i < out.size(); ++i) {
            const unsigned char* b = &bytes[i * 4];
            // The lowest byte comes first, whatever the byte order of the machine: 05 00 00 80
            // gives 0x80000005. Each byte is widened to unsigned before the shift, since an int
            // could not hold a high byte moved up by 24.
            out[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        }
        return true;
    }

    // Has no result to check, because nothing in an object group ends the read: missing numbers
    // count as 0, and missing names and types are left out.
    void readObjectGroup(const TiXmlElement* element, const Vec2& offset, bool visible) {
        TmxObjectGroup group;
        group.name = attribute(element, "name");
        group.visible = visible;
        readProperties(element, group.properties);
        // Worked out in double, as rows times tile height can exceed an int.
        double mapHeight = double(m_map.m_height) * m_map.m_tileHeight;
        for (const TiXmlElement* o = element->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
            TmxObject object;
            if (hasAttribute(o, "name"))
                object.set("name", attribute(o, "name"));
            if (hasAttribute(o, "type"))
                object.set("type", attribute(o, "type"));
            else if (hasAttribute(o, "class"))
                object.set("type", attribute(o, "class"));
            object.set("x", formatNumber(numberAttribute(o, "x", 0) + offset.x));
            // Turns y around to count up from the bottom. In a map of 20 rows of 16 pixels, 320
            // high, an object at y 100 in a group offset by 8 gets 320 - 108 = 212.
            object.set("y", formatNumber(mapHeight - (numberAttribute(o, "y", 0) + offset.y)));
            // Runs after the attributes, and set keeps the first value, so a property called "x"
            // cannot replace the position. One called "name" does fill that key when the object
            // has no name of its own.
            forEachProperty(o, [&object](const std::string& name, const std::string&, const std::string& text) {
                object.set(name, text);
            });
            group.objects.push_back(std::move(object));
        }
        m_map.m_objectGroups.push_back(std::move(group));
    }

    TmxMapData& m_map;
    std::string m_fault;
};

// Appending to a list, rather than using a sorted map, is what keeps the entries in the order they
// were set.
void TmxObject::set(const std::string& key, const std::string& value) {
    if (!has(key))
        m_entries.emplace_back(key, value);
}

// The pointer leads into the entry list, so a later set, which may move the list, can make it
// invalid.
const std::string* TmxObject::find(const std::string& key) const {
    for (const Entry& entry : m_entries) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

// Gives a copy, and an absent key looks the same as an empty value; find tells the two apart.
std::string TmxObject::get(const std::string& key) const {
    const std::string* value = find(key);
    return value ? *value : std::string();
}

std::unique_ptr<TmxMapData> TmxMapData::load(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(file);
    if (file.empty() || !files->isFileExist(full)) {
        logError("TMX map %s: the file cannot be read", file.c_str());
        return nullptr;
    }
    // Hands on the name as given, not the full path, so tile sets and images are joined onto that
    // name's folder and looked up the same way.
    return parse(files->getStringFromFile(full), file);
}

// Gives out a complete map or nothing: on a fault the unique_ptr frees the half-filled one on
// return.
std::unique_ptr<TmxMapData> TmxMapData::parse(const std::string& text, const std::string& file) {
    std::unique_ptr<TmxMapData> map(new TmxMapData());
    map->m_file = file;
    TmxMapReader reader(*map);
    if (!reader.read(text)) {
        logError("TMX map %s: %s", file.c_str(), reader.fault().c_str());
        return nullptr;
    }
    return map;
}

// The result points into this map's list and is good only while the map lives; the same goes for
// the lookups below.
const TmxLayerData* TmxMapData::getLayer(const std::string& name) const {
    for (const TmxLayerData& layer : m_layers) {
        if (layer.name == name)
            return &layer;
    }
    return nullptr;
}

const TmxObjectGroup* TmxMapData::getObjectGroup(const std::string& name) const {
    for (const TmxObjectGroup& group : m_objectGroups) {
        if (group.name == name)
            return &group;
    }
    return nullptr;
}

const TmxTileset* TmxMapData::getTilesetForGid(uint32_t gid) const {
    gid &= ~kTmxFlipMask;
    if (gid == 0)
        return nullptr;
    const TmxTileset* found = nullptr;
    for (const TmxTileset& set : m_tilesets) {
        // The sets need not be in order of their first numbers. With sets starting at 1 and 101,
        // tile 100 falls to the first and tile 101 to the second. The set's tile count is not
        // consulted, so a number past its last tile still finds the set.
        if (set.firstGid <= gid && (!found || set.firstGid > found->firstGid))
            found = &set;
    }
    return found;
}

const TmxProperties* TmxMapData::getTileProperties(uint32_t gid) const {
    // Masked here as well, because the subtraction below needs the bare number.
    gid &= ~kTmxFlipMask;
    const TmxTileset* set = getTilesetForGid(gid);
    if (!set)
        return nullptr;
    // Properties are stored by the number within the set: tile 105 in a set that starts at 101 is
    // looked up as 4.
    auto it = set->tileProperties.find(gid - set->firstGid);
    return it == set->tileProperties.end() ? nullptr : &it->second;
}

}  // namespace ox
