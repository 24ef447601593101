/*
 * Resolves file names against a resource root and an ordered list of search paths, and reads,
 * writes and removes whole files. Reads go through fullPathForFilename, so they accept packaged
 * names as well as absolute paths; writing and removing use the path exactly as given. Folder
 * settings are stored with a trailing slash, which lets paths be built by plain joining.
 */
#include "platform/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "base/Data.h"
#include "base/Log.h"

namespace ox {

namespace {
FileUtils* g_instance = nullptr;

std::string withSlash(std::string p) {
    // An empty path stays empty: a slash would turn it into the file system root. As a search path
    // it then stands for the resource root itself.
    if (!p.empty() && p.back() != '/')
        p += '/';
    return p;
}

bool makeDirs(const std::string& path) {
    std::string partial;
    for (size_t i = 0; i < path.size(); ++i) {
        partial += path[i];
        // Makes each parent in turn: "/a/b" creates "/a/" and then "/a/b". The length test skips
        // the lone leading slash, and a folder that is already there counts as made.
        if ((path[i] == '/' || i + 1 == path.size()) && partial.size() > 1) {
            if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
    }
    return true;
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!g_instance)
        g_instance = new FileUtils();
    return g_instance;
}

void FileUtils::destroyInstance() {
    // The root, search paths and writable folder go with the instance; the next getInstance starts
    // from the defaults, and pointers kept from before are dangling.
    delete g_instance;
    g_instance = nullptr;
}

FileUtils::FileUtils() {
    m_root = "./";
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. The folder is only named here; getWritablePath
    // creates it.
    m_writable = withSlash(tmp && *tmp ? tmp : "/tmp") + "orvix-writable/";
}

void FileUtils::setResourceRoot(const std::string& root) {
    // Kept absolute, so a resolved path never resolves again under the root.
    std::string r = root;
    if (!r.empty() && r[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof(cwd)))
            r = std::string(cwd) + "/" + r;
    }
    m_root = withSlash(r);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths.clear();
    for (const auto& p : paths)
        m_searchPaths.push_back(withSlash(p));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), withSlash(path));
    else
        m_searchPaths.push_back(withSlash(path));
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty())
        return std::string();
    if (filename[0] == '/')
        return filename;
    for (const auto& sp : m_searchPaths) {
        // With root "/game/" and search path "hd/", the name "a.png" is tried as "/game/hd/a.png".
        // List order is priority, as the first hit returns.
        std::string candidate = (sp[0] == '/' ? sp : m_root + sp) + filename;
        if (isFileExist(candidate))
            return candidate;
    }
    return m_root + filename;
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (path.empty())
        return false;
    std::string full = path[0] == '/' ? path : fullPathForFilename(path);
    struct stat st {};
    return stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<unsigned char> FileUtils::getFileData(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        logPrint(LogPriority::Warn, "orvix", "file not found: %s", full.c_str());
        return {};
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Data* FileUtils::getDataFromFile(const std::string& filename) const {
    std::string full = fullPathForFilename(filename);
    // getFileData gives an empty vector for a missing file and for an empty one alike, so
    // existence is tested first to tell them apart.
    if (!isFileExist(full)) {
        logPrint(LogPriority::Warn, "orvix", "file not found: %s", full.c_str());
        return nullptr;
    }
    return Data::create(getFileData(full));
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    auto bytes = getFileData(filename);
    return std::string(bytes.begin(), bytes.end());
}

std::string FileUtils::getWritablePath() const {
    // Run on each call, so the folder is made again if it was deleted or the path was changed.
    makeDirs(m_writable);
    return m_writable;
}

void FileUtils::setWritablePath(const std::string& path) {
    m_writable = withSlash(path);
}

bool FileUtils::writeFile(const std::string& path, const std::vector<unsigned char>& bytes) const {
    // Replaces the old contents. Parent folders are not created, so a path into a missing folder
    // returns false.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool FileUtils::removeFile(const std::string& path) const {
    return std::remove(path.c_str()) == 0;
}

}  // namespace ox
