#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CutscenesItem;

// Makes the item a script entry's "Type" names.
class CutscenesItemFactory final {
public:
    CutscenesItemFactory() = delete;

    // One "Type" string and the maker of its item; null while that kind is not part of the game yet (a few
    // such kinds report the entry when a script holds one).
    struct Kind {
        const char* type;
        std::unique_ptr<CutscenesItem> (*create)();
    };
    // Every type scripts may name, by family, with the makers of the kinds built so far.
    static const std::vector<Kind>& getKinds();

    // A fresh item, or null for a type that is unknown or not built (the loader skips that entry).
    static std::unique_ptr<CutscenesItem> create(const std::string& type);

    // Types outside the list, looked up after it; tests put probe items here. An empty map removes them.
    using Maker = std::function<std::unique_ptr<CutscenesItem>()>;
    static void setExtraKinds(std::map<std::string, Maker> kinds);
};
