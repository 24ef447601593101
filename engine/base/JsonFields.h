#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace ox::json {

using Json = nlohmann::ordered_json;

// A structural fault of a data file, with the path of the offending key. Readers throw it while they walk a
// document and turn it into one log line and a refused file at the top.
struct FileFault {
    std::string what;
};

[[noreturn]] inline void fault(const std::string& path, const char* problem) {
    throw FileFault{path + " " + problem};
}

// The member, or null when it is missing or null.
inline const Json* member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace ox::json
