#pragma once

#include <string>

class TiXmlDocument;

// The map object list of one big-map or town level, "xml/map_xml_<level id>.xml": the countable objects of
// the level's maps ("collection", "hang_pet", "scenery", and "npc" for characters with a one-pet duel), read
// from the tile maps for the big maps' search progress. A debug tool writes it for every row of the big-map
// table.
class MapObjectListWriter final {
public:
    MapObjectListWriter() = delete;

    // The document of the level: one "level" element per map from the level's first map on, up to the first
    // map that cannot be read (at most 99); a big-map level (type 5) only its first map with objects.
    static void buildDocument(unsigned levelId, TiXmlDocument& doc);
    // Writes the document under the writable folder (the packaged files are read-only) and logs the path, or
    // the failure; true when it was written.
    static bool initSearchInfo(unsigned levelId);
    // Where initSearchInfo writes the level's list.
    static std::string getOutputPath(unsigned levelId);
};
