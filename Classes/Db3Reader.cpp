/*
 * Runs SQL on SQLite files and returns the rows as maps of text, which the cell readers turn into
 * strings and numbers. Queries on the packaged tables meet in queryPackaged, which makes any copy
 * still due, opens the writable file read-only and passes it to runQuery. loadSaveDbDatas opens
 * its own path for writing and shares only runQuery. Each query has its own connection, so between
 * calls only the copy flags and the generation counter are kept.
 */
#include "Db3Reader.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "Helper.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace {

bool g_dbCopied = false;
bool g_reputationDbCopied = false;
// Raised by both copydb and resetCopiedFlag; a reader that keeps rows compares it with the value
// it saw when it filled them.
unsigned g_copyGeneration = 0;

const char* const kPackagedDb = "data.db";
// The second packaged database: copied the same way, before the first query that names it, so a game that
// never reads it never touches it.
const char* const kReputationDb = "reputation.db";

std::string writablePathOf(const char* dbName) {
    return ox::FileUtils::getInstance()->getWritablePath() + dbName;
}

// SQLite numbers parameters from 1, the vector from 0, hence i + 1. Surplus values are ignored,
// and a parameter without a value stays NULL. SQLITE_TRANSIENT makes SQLite take its own copy of
// the text, so the statement does not depend on the vector's strings.
bool bindParams(sqlite3_stmt* stmt, const std::vector<DbParam>& params) {
    int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 0; i < count && i < static_cast<int>(params.size()); ++i) {
        const DbParam& p = params[i];
        int rc = p.kind == DbParam::Kind::Integer
                     ? sqlite3_bind_int64(stmt, i + 1, p.integer)
                     : sqlite3_bind_text(stmt, i + 1, p.text.c_str(), static_cast<int>(p.text.size()),
                                         SQLITE_TRANSIENT);
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

// Runs every statement of the SQL text on an open database and collects the rows. Nothing is handed out
// unless every statement ran, so a failing query never leaves half a result behind.
bool runQuery(sqlite3* db, const char* where, const char* sql, const std::vector<DbParam>& params,
              std::vector<Db3Reader::Row>& out) {
    std::vector<Db3Reader::Row> rows;
    const char* tail = sql;
    // Each prepare compiles one statement and moves tail to the text behind it: "select 1; select
    // 2" takes two rounds. Every statement binds the same parameter list from its first value.
    while (tail && *tail) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, tail, -1, &stmt, &tail) != SQLITE_OK) {
            ox::logPrint(ox::LogPriority::Warn, "orvix", "Db3Reader: %s: %s (%s)", where, sqlite3_errmsg(db),
                         sql);
            return false;
        }
        if (!stmt)
            continue;  // blanks or a comment after the last statement
        if (!bindParams(stmt, params)) {
            ox::logPrint(ox::LogPriority::Warn, "orvix", "Db3Reader: %s: cannot bind (%s)", where, sql);
            sqlite3_finalize(stmt);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            Db3Reader::Row row;
            int columns = sqlite3_column_count(stmt);
            for (int c = 0; c < columns; ++c) {
                const char* name = sqlite3_column_name(stmt, c);
                // The text is fetched before its size, because fetching may convert the cell and
                // the byte count must be that of the converted text. SQL NULL gives a null pointer
                // here and is stored as "".
                const unsigned char* text = sqlite3_column_text(stmt, c);
                int bytes = sqlite3_column_bytes(stmt, c);
                // A name that comes twice keeps its first value.
                row.emplace(name ? name : "",
                            text ? std::string(reinterpret_cast<const char*>(text), bytes) : std::string());
            }
            rows.push_back(std::move(row));
        }
        // The loop also ends on an error, and only SQLITE_DONE means that all rows were read. The
        // message is taken before finalize, while it still belongs to this failure.
        if (rc != SQLITE_DONE) {
            ox::logPrint(ox::LogPriority::Warn, "orvix", "Db3Reader: %s: %s (%s)", where, sqlite3_errmsg(db),
                         sql);
            sqlite3_finalize(stmt);
            return false;
        }
        sqlite3_finalize(stmt);
    }
    // Appended behind whatever the caller's vector already holds.
    for (auto& row : rows)
        out.push_back(std::move(row));
    return true;
}

// A package without the database leaves any earlier copy alone and says nothing here: the query that cannot
// open the database logs the one line that names it.
void copyReputationDb() {
    // Set before the attempt, so a missing package file or a failed write is not tried again on
    // every query; only resetCopiedFlag allows another try.
    g_reputationDbCopied = true;
    ox::FileUtils* files = ox::FileUtils::getInstance();
    if (!files->isFileExist(files->fullPathForFilename(kReputationDb)))
        return;
    std::vector<unsigned char> bytes = files->getFileData(kReputationDb);
    if (!bytes.empty() && !files->writeFile(writablePathOf(kReputationDb), bytes))
        ox::logPrint(ox::LogPriority::Warn, "orvix", "Db3Reader: cannot write %s",
                     writablePathOf(kReputationDb).c_str());
}

bool queryPackaged(const char* dbName, const char* sql, const std::vector<DbParam>& params,
                   std::vector<Db3Reader::Row>& rows) {
    if (!dbName || !sql)
        return false;
    // Comes before the open and whatever database is named, so the first valid query of the
    // process makes the "data.db" copy even when it reads another file.
    if (!g_dbCopied)
        Db3Reader::copydb();
    if (!g_reputationDbCopied && std::strcmp(dbName, kReputationDb) == 0)
        copyReputationDb();
    std::string path = writablePathOf(dbName);
    sqlite3* db = nullptr;
    // Read-only without the create flag: a missing file fails here instead of turning into an
    // empty database. SQLite can return a handle even when the open fails, so the failure path
    // closes it too.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ox::logPrint(ox::LogPriority::Warn, "orvix", "Db3Reader: cannot open %s", path.c_str());
        sqlite3_close(db);
        return false;
    }
    bool ok = runQuery(db, dbName, sql, params, rows);
    sqlite3_close(db);
    return ok;
}

// emplace keeps a value that is already there, so earlier rows win: {a:1} followed by {a:2, b:3}
// gives {a:1, b:3}. Cells the caller left in the row win as well, so pass an empty row to see only
// the result.
void mergeFirstRow(const std::vector<Db3Reader::Row>& rows, Db3Reader::Row& row) {
    for (const auto& r : rows)
        for (const auto& cell : r)
            row.emplace(cell.first, cell.second);
}

}  // namespace

void Db3Reader::copydb() {
    // Marked as done before the outcome is known: after a failure, later queries work with the
    // copy that is already in the writable directory, or fail to open it.
    g_dbCopied = true;
    ++g_copyGeneration;
    ox::FileUtils* files = ox::FileUtils::getInstance();
    std::vector<unsigned char> bytes = files->getFileData(kPackagedDb);
    if (bytes.empty()) {
        ox::logPrint(ox::LogPriority::Warn, "orvix", "Db3Reader: the package holds no %s", kPackagedDb);
        return;
    }
    if (!files->writeFile(writablePathOf(kPackagedDb), bytes))
        ox::logPrint(ox::LogPriority::Warn, "orvix", "Db3Reader: cannot write %s",
                     writablePathOf(kPackagedDb).c_str());
}

bool Db3Reader::isDbCopied() {
    return g_dbCopied;
}

// Leaves the files on disk alone; the new generation tells readers that their kept rows are out of
// date.
void Db3Reader::resetCopiedFlag() {
    g_dbCopied = false;
    g_reputationDbCopied = false;
    ++g_copyGeneration;
}

unsigned Db3Reader::getCopyGeneration() {
    return g_copyGeneration;
}

bool Db3Reader::loadDatas(const char* dbName, const char* sql, std::vector<Row>& rows) {
    return queryPackaged(dbName, sql, {}, rows);
}

bool Db3Reader::loadDatas(const char* dbName, const char* sql, const std::vector<DbParam>& params,
                          std::vector<Row>& rows) {
    return queryPackaged(dbName, sql, params, rows);
}

bool Db3Reader::loadData(const char* dbName, const char* sql, Row& row) {
    return loadData(dbName, sql, {}, row);
}

// The row stays as it was both when the query fails and when it finds nothing; only the return
// value tells the two apart.
bool Db3Reader::loadData(const char* dbName, const char* sql, const std::vector<DbParam>& params, Row& row) {
    std::vector<Row> rows;
    if (!queryPackaged(dbName, sql, params, rows))
        return false;
    mergeFirstRow(rows, row);
    return true;
}

bool Db3Reader::loadSaveDbDatas(const char* path, const char* sql, std::vector<Row>& rows) {
    if (!path || !sql)
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        ox::logPrint(ox::LogPriority::Warn, "orvix", "Db3Reader: cannot open %s", path);
        sqlite3_close(db);
        return false;
    }
    char* error = nullptr;
    // Gives a new file its table, so that a query on "data" finds no rows instead of failing. An
    // error here is only logged, and the result of the query below decides the return value.
    // SQLite allocates the message, so sqlite3_free must release it.
    if (sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY,value TEXT);", nullptr,
                     nullptr, &error) != SQLITE_OK) {
        ox::logPrint(ox::LogPriority::Warn, "orvix", "Db3Reader: %s: %s", path, error ? error : "error");
        sqlite3_free(error);
    }
    bool ok = runQuery(db, path, sql, {}, rows);
    sqlite3_close(db);
    return ok;
}

// The reference points into the row, or to the static empty string when the column is absent, so
// it must not outlive the row.
const std::string& Db3Reader::getString(const Row& row, const char* column) {
    static const std::string kEmpty;
    auto it = row.find(column ? column : "");
    return it == row.end() ? kEmpty : it->second;
}

int Db3Reader::getInt(const Row& row, const char* column) {
    return toInt(getString(row, column));
}

// Goes through the int reader: "-1" becomes 4294967295, and "3000000000" stops at 2147483647.
unsigned Db3Reader::getUint(const Row& row, const char* column) {
    return static_cast<unsigned>(getInt(row, column));
}

float Db3Reader::getFloat(const Row& row, const char* column) {
    return toFloat(getString(row, column));
}

// Parsed in the wider type so that the limits can be tested before narrowing: "12abc" gives 12,
// "abc" gives 0 and "99999999999" gives INT_MAX. Text beyond even the wider range stops at that
// type's ends and is then cut to the int limits.
int Db3Reader::toInt(const std::string& text) {
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// Reads the leading number as strtod does: "1.5x" gives 1.5, and text without a number gives 0.
float Db3Reader::toFloat(const std::string& text) {
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

void Db3Reader::copyText(char* field, size_t size, const std::string& text) {
    Helper::copyTextField(field, size, text.c_str());
}
