#pragma once

#include <string>

namespace directtest {

// Replaces the "direct" table of the game's copy of the data with these rows, each
// "(direct_type, method_type, chizao_talk, method_desp, sub_type0..3, sub_desp0..3, chizao_analysis_text)".
inline std::string directTable(const std::string& rows) {
    return "DROP TABLE IF EXISTS direct;"
           "CREATE TABLE direct (direct_type INTEGER, method_type INTEGER, chizao_talk TEXT, method_desp TEXT,"
           " sub_type0 INTEGER, sub_type1 INTEGER, sub_type2 INTEGER, sub_type3 INTEGER, sub_desp0 TEXT,"
           " sub_desp1 TEXT, sub_desp2 TEXT, sub_desp3 TEXT, chizao_analysis_text TEXT);"
           "INSERT INTO direct VALUES " +
           rows + ";";
}

}  // namespace directtest
