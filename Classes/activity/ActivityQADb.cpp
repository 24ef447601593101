/*
 * Reads the whole quiz table from data.db in one query and turns each result row into a fixed-size
 * record by column name, appending to the caller's list without clearing it first.
 */
#include "activity/ActivityQADb.h"

#include "Db3Reader.h"

bool ActivityQADb::loadActivityQADbInfo(std::vector<ActivityQADbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from activity_q_a", cells))
        return false;
    for (const Db3Reader::Row& r : cells) {
        ActivityQADbInfo row;
        Db3Reader::copyText(row.question, Db3Reader::getString(r, "question"));
        Db3Reader::copyText(row.answer1, Db3Reader::getString(r, "answer_1"));
        Db3Reader::copyText(row.answer2, Db3Reader::getString(r, "answer_2"));
        Db3Reader::copyText(row.answer3, Db3Reader::getString(r, "answer_3"));
        rows.push_back(row);
    }
    return true;
}
