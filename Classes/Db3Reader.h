#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// One value bound to a "?" parameter of a query: an integer or a text. Texts that come from outside the
// packaged tables (names typed by the player, ids from the host) are always bound, never written into the
// SQL.
struct DbParam {
    enum class Kind { Integer, Text };

    DbParam(int value) : kind(Kind::Integer), integer(value) {}                 // NOLINT: implicit on purpose
    DbParam(unsigned value) : kind(Kind::Integer), integer(value) {}            // NOLINT
    DbParam(long long value) : kind(Kind::Integer), integer(value) {}           // NOLINT
    DbParam(const char* value) : kind(Kind::Text), text(value ? value : "") {}  // NOLINT
    DbParam(std::string value) : kind(Kind::Text), text(std::move(value)) {}    // NOLINT

    Kind kind;
    long long integer = 0;
    std::string text;
};

// Access to the packaged SQLite tables. "data.db" is copied from the package into the writable directory on
// the first query of the process, "reputation.db" on the first query that names it; every query opens the
// database, reads all rows and closes it again. Other database names are read from the writable directory as
// they are.
//
// A row is a map from column name to text; NULL reads as "". A database that does not open or a query that
// fails gives false and no rows, so the callers keep their defaults.
class Db3Reader final {
public:
    using Row = std::map<std::string, std::string>;

    Db3Reader() = delete;

    // Copies the packaged "data.db" over the one in the writable directory and marks it copied for this
    // process. A package without "data.db" leaves any earlier copy alone.
    static void copydb();
    static bool isDbCopied();
    // Forgets the copies, so the next queries copy again (a new process, as tests see it).
    static void resetCopiedFlag();
    // Counts the copies made and forgotten. Readers that keep rows in memory keep them for one value: the
    // tables cannot change under them while it stands.
    static unsigned getCopyGeneration();

    // Appends every result row. True when the query ran, also with no rows.
    static bool loadDatas(const char* dbName, const char* sql, std::vector<Row>& rows);
    static bool loadDatas(const char* dbName, const char* sql, const std::vector<DbParam>& params,
                          std::vector<Row>& rows);
    // Fills `row` with the first result row (the first value of each column wins).
    static bool loadData(const char* dbName, const char* sql, Row& row);
    static bool loadData(const char* dbName, const char* sql, const std::vector<DbParam>& params, Row& row);
    // Reads a save-slot file at a full path, creating it and its key/value table when missing.
    static bool loadSaveDbDatas(const char* path, const char* sql, std::vector<Row>& rows);

    // --- reading cells: a column the row lacks reads as "" and so as 0
    static const std::string& getString(const Row& row, const char* column);
    // Leading decimal digits with an optional sign, as C's atoi reads them; 0 when there are none. Values
    // past the int range stop at its ends.
    static int getInt(const Row& row, const char* column);
    static unsigned getUint(const Row& row, const char* column);
    static float getFloat(const Row& row, const char* column);
    static int toInt(const std::string& text);
    static float toFloat(const std::string& text);

    // Copies a text into a fixed-size field of `size` bytes (terminator included), cutting a longer text at
    // the last whole UTF-8 character that fits.
    static void copyText(char* field, size_t size, const std::string& text);
    template <size_t N>
    static void copyText(char (&field)[N], const std::string& text) {
        copyText(field, N, text);
    }
};
