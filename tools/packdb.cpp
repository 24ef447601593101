// Builds a packaged SQLite database from SQL files: packdb <out.db> <file.sql>...
// The files run in the order given, each as one script. The database is made from scratch in a temporary file
// and moved into place only when every file ran, so a broken script never leaves a half-built database
// behind.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

int fail(sqlite3* db, const std::string& tmp, const std::string& message) {
    std::fprintf(stderr, "packdb: %s\n", message.c_str());
    if (db)
        sqlite3_close(db);
    std::remove(tmp.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: packdb <out.db> <file.sql>...\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string tmp = out + ".tmp";
    std::remove(tmp.c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open(tmp.c_str(), &db) != SQLITE_OK)
        return fail(db, tmp, "cannot create " + tmp + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
    for (int i = 2; i < argc; ++i) {
        std::string sql;
        if (!readFile(argv[i], sql))
            return fail(db, tmp, std::string("cannot read ") + argv[i]);
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = std::string(argv[i]) + ": " + (error ? error : "unknown error");
            sqlite3_free(error);
            return fail(db, tmp, message);
        }
    }
    if (sqlite3_close(db) != SQLITE_OK)
        return fail(nullptr, tmp, "cannot close " + tmp);
    if (std::rename(tmp.c_str(), out.c_str()) != 0)
        return fail(nullptr, tmp, "cannot move " + tmp + " to " + out);
    return 0;
}
