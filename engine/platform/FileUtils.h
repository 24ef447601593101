#pragma once

#include <string>
#include <vector>

namespace ox {

class Data;

// Finds packaged files under a resource root (and its search paths) and gives the writable directory.
class FileUtils final {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // The folder the packaged files live in; relative search paths are taken under it.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return m_root; }
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // The full path of a packaged file: an absolute name as it is, else the first search path holding it,
    // else the name under the resource root (which may not exist).
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& path) const;

    // Whole-file read; an empty vector (and a log line) when the file is missing or unreadable.
    std::vector<unsigned char> getFileData(const std::string& filename) const;
    // The same as an autoreleased buffer; null when the file cannot be read.
    Data* getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;

    // Always ends in "/". Created on first use when missing.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) const;
    bool removeFile(const std::string& path) const;

private:
    FileUtils();
    std::string m_root;
    std::vector<std::string> m_searchPaths;
    std::string m_writable;
};

}  // namespace ox
