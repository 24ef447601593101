#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/tmx/TmxTestSupport.h"

namespace maptest {

using Props = std::vector<std::pair<std::string, std::string>>;

// One object of the fixture's "objects" group, at a map position (y counted up from the bottom).
struct Object {
    std::string name;
    std::string type;
    float x = 0;
    float y = 0;
    Props props;
};

struct Layer {
    std::string name;
    std::vector<uint32_t> tiles;  // empty: all zero
    Props props;
};

inline std::string propertiesXml(const Props& props, const char* indent) {
    if (props.empty())
        return "";
    std::string out = std::string(indent) + "<properties>\n";
    for (const auto& [name, value] : props)
        out += std::string(indent) + " <property name=\"" + name + "\" value=\"" + value + "\"/>\n";
    return out + indent + "</properties>\n";
}

// An armature file of one armature with its movements (30 frames each at 30 per second) and the size.
inline std::string armatureJson(const std::string& name, const std::vector<std::string>& movements, int width,
                                int height) {
    std::string list;
    for (const std::string& movement : movements)
        list += std::string(list.empty() ? "" : ", ") + "{\"name\": \"" + movement + "\", \"dr\": 30}";
    return "{\"frame_rate\": 30, \"armature_data\": [{\"name\": \"" + name +
           "\"}], \"animation_data\": [{\"name\": \"" + name + "\", \"mov_data\": [" + list +
           "]}], \"texture_data\": [{\"name\": \"t\", \"width\": " + std::to_string(width) +
           ", \"height\": " + std::to_string(height) + "}]}";
}

// A map of 32-pixel tiles. Its one tile set (tile numbers 1 to 3): 1 without properties, 2 with the area type
// "grass", 3 with a property that is not an area type.
inline std::string mapXml(int width, int height, const Props& mapProps, const std::vector<Layer>& layers,
                          const std::vector<Object>& objects, bool withObjectGroup = true) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
        "width=\"" +
        std::to_string(width) + "\" height=\"" + std::to_string(height) +
        "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n";
    out += propertiesXml(mapProps, " ");
    out +=
        " <tileset firstgid=\"1\" name=\"blocks\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"3\" "
        "columns=\"3\">\n"
        "  <image source=\"blocks.png\" width=\"96\" height=\"32\"/>\n"
        "  <tile id=\"1\"><properties><property name=\"AreaType\" value=\"grass\"/></properties></tile>\n"
        "  <tile id=\"2\"><properties><property name=\"cost\" type=\"int\" "
        "value=\"2\"/></properties></tile>\n"
        " </tileset>\n";
    for (const Layer& layer : layers) {
        std::vector<uint32_t> tiles = layer.tiles;
        tiles.resize(size_t(width) * size_t(height), 0);
        out += " <layer name=\"" + layer.name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
               std::to_string(height) + "\">\n" + propertiesXml(layer.props, "  ") + "  " +
               tmxtest::dataElement(tiles, width, tmxtest::Encoding::Zlib) + "\n </layer>\n";
    }
    if (withObjectGroup) {
        out += " <objectgroup name=\"objects\">\n";
        for (const Object& o : objects) {
            out += "  <object name=\"" + o.name + "\" type=\"" + o.type + "\" x=\"" + std::to_string(o.x) +
                   "\" y=\"" + std::to_string(height * 32 - o.y) + "\">\n" + propertiesXml(o.props, "   ") +
                   "  </object>\n";
        }
        out += " </objectgroup>\n";
    }
    return out + "</map>\n";
}

}  // namespace maptest
