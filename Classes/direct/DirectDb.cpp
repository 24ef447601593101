/*
 * Copies the "direct" table from data.db into DirectDbInfo records for the guidance advisor. Rows
 * go from raw cells to typed fields and are appended, so whatever the caller's list already holds
 * stays; a failed read returns false before anything is appended.
 */
#include "direct/DirectDb.h"

#include <cstdio>

#include "Db3Reader.h"
#include "base/Log.h"

bool DirectDb::loadDirectDbInfo(std::vector<DirectDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from direct", cells)) {
        ox::logError("DirectDb: table \"direct\" of \"data.db\" cannot be read");
        return false;
    }
    for (const Db3Reader::Row& r : cells) {
        DirectDbInfo row;
        row.directType = Db3Reader::getInt(r, "direct_type");
        row.methodType = Db3Reader::getInt(r, "method_type");
        row.chizaoTalk = Db3Reader::getString(r, "chizao_talk");
        row.methodDesp = Db3Reader::getString(r, "method_desp");
        // Builds the names sub_type0 to sub_type3 and sub_desp0 to sub_desp3; nine characters and
        // the terminator fit the 16 bytes.
        for (int d = 0; d < DirectDbInfo::kSubCount; ++d) {
            char column[16];
            std::snprintf(column, sizeof column, "sub_type%d", d);
            row.subType[d] = Db3Reader::getInt(r, column);
            std::snprintf(column, sizeof column, "sub_desp%d", d);
            row.subDesp[d] = Db3Reader::getString(r, column);
        }
        row.chizaoAnalysisText = Db3Reader::getString(r, "chizao_analysis_text");
        rows.push_back(row);
    }
    return true;
}
