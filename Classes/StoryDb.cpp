/*
 * Turns rows of the story table into StoryDbInfo structures. Both loaders run a query and pass
 * each row they use through fillFromRow(), which resets the target and then converts it column by
 * column. Several cells pack a list of values separated by '#'; splitList() cuts them up and the
 * caller decides how many items it needs. Items that are absent leave the zero defaults in place.
 */
#include "StoryDb.h"

#include <algorithm>

#include "Db3Reader.h"

namespace {

// Empty items are kept, so positions stay meaningful: "7##3" gives "7", "" and "3", and "7#" gives
// "7" and "". An empty cell gives no items at all, not one empty item.
std::vector<std::string> splitList(const std::string& cell) {
    std::vector<std::string> items;
    if (cell.empty())
        return items;
    size_t start = 0;
    for (;;) {
        size_t at = cell.find('#', start);
        items.push_back(cell.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    return items;
}

// The items are event type, value, count and text. "2#15#3#0" gives type 2, value 15 and count 3
// with no text, because a "0" in the fourth place stands for none. With only two items the count
// stays 0, which StoryManager::checkComplete() treats as already met.
void parseCondition(const std::string& cell, StoryConditionInfo& c) {
    c = StoryConditionInfo();
    std::vector<std::string> items = splitList(cell);
    if (items.size() < 2)
        return;  // "0" (or an empty cell): no condition
    c.eventType = Db3Reader::toInt(items[0]);
    c.value = Db3Reader::toInt(items[1]);
    if (items.size() > 2)
        c.count = Db3Reader::toInt(items[2]);
    if (items.size() > 3 && items[3] != "0")
        Db3Reader::copyText(c.text, items[3]);
}

void fillFromRow(const Db3Reader::Row& r, StoryDbInfo& info) {
    info = StoryDbInfo();
    info.id = Db3Reader::getUint(r, "id");
    info.nextId = Db3Reader::getInt(r, "next_id");
    info.chapterId = Db3Reader::getInt(r, "chapter_id");
    info.levelId = Db3Reader::getInt(r, "level_id");
    Db3Reader::copyText(info.description, Db3Reader::getString(r, "description"));
    Db3Reader::copyText(info.title, Db3Reader::getString(r, "title"));
    Db3Reader::copyText(info.subTitle, Db3Reader::getString(r, "sub_title"));
    StoryDb::parseKiviHints(Db3Reader::getString(r, "hint_kivi"), info);
    info.completeTips = Db3Reader::getInt(r, "complete_tips") != 0;
    for (int i = 0; i < StoryDbInfo::kConditionCount; ++i) {
        // The columns are numbered from 1, the array from 0: conditions[0] comes from
        // "condition_1".
        std::string column = "condition_" + std::to_string(i + 1);
        parseCondition(Db3Reader::getString(r, column.c_str()), info.conditions[i]);
    }
    info.awardType = Db3Reader::getInt(r, "award_type");
    info.awardValue = Db3Reader::getInt(r, "award_value");
    std::vector<std::string> post = splitList(Db3Reader::getString(r, "post_function"));
    if (!post.empty())
        info.postFunctionType = Db3Reader::toInt(post[0]);
    if (post.size() > 1)
        info.postFunctionParam = Db3Reader::toInt(post[1]);
    std::vector<std::string> pos = splitList(Db3Reader::getString(r, "hint_position"));
    // The position is taken whole or not at all; with fewer than three items the map and both
    // coordinates stay 0.
    if (pos.size() >= 3) {
        info.hintMapId = Db3Reader::toInt(pos[0]);
        info.hintX = Db3Reader::toFloat(pos[1]);
        info.hintY = static_cast<float>(Db3Reader::toInt(pos[2]));
    }
    info.targetNpcId = Db3Reader::getInt(r, "target_npc_id");
    info.mailId = Db3Reader::getInt(r, "mailId");
    Db3Reader::copyText(info.feeling, Db3Reader::getString(r, "feeling"));
}

}  // namespace

bool StoryDb::loadStoryDbInfo(unsigned storyId, StoryDbInfo& info) {
    info = StoryDbInfo();
    std::vector<Db3Reader::Row> rows;
    if (!Db3Reader::loadDatas("data.db", "select * from story where id=?", {storyId}, rows) || rows.empty())
        return false;
    fillFromRow(rows.front(), info);
    return true;
}

bool StoryDb::loadStoryDbInfos(std::vector<StoryDbInfo>& infos) {
    std::vector<Db3Reader::Row> rows;
    if (!Db3Reader::loadDatas("data.db", "select * from story", rows))
        return false;
    infos.reserve(infos.size() + rows.size());
    // The order of the query is kept because StoryManager reads it as the story order. Each row is
    // filled in place, which avoids copying a structure of more than 2 KB.
    for (const auto& r : rows) {
        infos.emplace_back();
        fillFromRow(r, infos.back());
    }
    return true;
}

void StoryDb::parseKiviHints(const std::string& cell, StoryDbInfo& info) {
    // All slots are cleared first, so a rejected cell leaves no hints from an earlier call.
    for (auto& h : info.hints)
        h = StoryHintKiviInfo();
    std::vector<std::string> items = splitList(cell);
    if (items.size() % 2 != 0)
        return;
    // Item 2i is a map id and item 2i+1 its name: "7#a#0#b" gives hints[0] = {7, "a"} and hints[1]
    // = {0, "b"}. Further pairs after the fifth are ignored.
    size_t pairs = std::min<size_t>(items.size() / 2, 5);
    for (size_t i = 0; i < pairs; ++i) {
        info.hints[i].mapId = Db3Reader::toInt(items[2 * i]);
        Db3Reader::copyText(info.hints[i].kiviName, items[2 * i + 1]);
    }
}
