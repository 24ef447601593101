/*
 * Defines write, fsync, ftruncate, rename, link, unlink and their variants in front of the C
 * library's, so a call made through these names passes here first and then goes on to the real
 * one. Each wrapper hands its path to seen, which checks it against g_folder under g_mutex and
 * either keeps a line or counts the call and kills the process. The ioprobe functions set up the
 * state that seen reads. Reporting comes before the real call, so a line records an attempt, not a
 * success.
 */
#include "IoProbe.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <mutex>

namespace {

enum class Mode { Off, Record, Kill };

// Constant-initialised to Off, so a call made before g_folder and g_lines are constructed does not
// touch them.
std::atomic<Mode> g_mode{Mode::Off};
std::mutex g_mutex;
std::string g_folder;
std::vector<std::string> g_lines;
std::atomic<long> g_calls{0};
long g_killAt = 0;

// The slash test keeps siblings out: with folder "/a/save", "/a/save/x" has '/' at index 7 and
// matches, while "/a/save2/x" has '2' there and does not.
bool inFolder(const std::string& path) {
    return path == g_folder ||
           (path.size() > g_folder.size() && path.compare(0, g_folder.size(), g_folder) == 0 &&
            path[g_folder.size()] == '/');
}

std::string pathOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length; a
    // failure gives an empty path.
    const ssize_t n = readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

// Absolute paths stay as they are; the game passes only absolute ones.
void seen(const char* what, const std::string& path, const std::string& to = std::string()) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!inFolder(path) && !(to.size() && inFolder(to)))
        return;
    if (g_mode == Mode::Record) {
        g_lines.push_back(std::string(what) + " " + path + (to.empty() ? "" : " " + to));
    } else if (g_mode == Mode::Kill && ++g_calls >= g_killAt) {
        // The count includes the call about to be made: with g_killAt 3, two calls went through
        // and the third is not forwarded.
        raise(SIGKILL);
    }
}

void seenFd(const char* what, int fd) {
    if (g_mode != Mode::Off)
        seen(what, pathOf(fd));
}

template <class F>
F real(const char* name) {
    // RTLD_NEXT finds the definition after this one; calling the name directly would recurse.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace ioprobe {

void record(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_folder = folder;
    g_lines.clear();
    g_mode = Mode::Record;
}

std::vector<std::string> stopRecording() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Turned off under the lock, so a call already waiting in seen finds Off and adds no line.
    g_mode = Mode::Off;
    return std::move(g_lines);
}

void killBefore(const std::string& folder, long n) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_folder = folder;
    g_calls = 0;
    g_killAt = n;
    g_mode = Mode::Kill;
}

long callsCounted() {
    return g_calls;
}

}  // namespace ioprobe

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
    static auto next = real<ssize_t (*)(int, const void*, size_t)>("write");
    seenFd("write", fd);
    return next(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    static auto next = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    seenFd("write", fd);
    return next(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off64_t offset) {
    static auto next = real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    seenFd("write", fd);
    return next(fd, data, size, offset);
}

int fsync(int fd) {
    static auto next = real<int (*)(int)>("fsync");
    seenFd("fsync", fd);
    return next(fd);
}

int fdatasync(int fd) {
    static auto next = real<int (*)(int)>("fdatasync");
    seenFd("fsync", fd);
    return next(fd);
}

int ftruncate(int fd, off_t length) {
    static auto next = real<int (*)(int, off_t)>("ftruncate");
    seenFd("truncate", fd);
    return next(fd, length);
}

int ftruncate64(int fd, off64_t length) {
    static auto next = real<int (*)(int, off64_t)>("ftruncate64");
    seenFd("truncate", fd);
    return next(fd, length);
}

int rename(const char* from, const char* to) {
    static auto next = real<int (*)(const char*, const char*)>("rename");
    if (g_mode != Mode::Off)
        seen("rename", from, to);
    return next(from, to);
}

int link(const char* from, const char* to) {
    static auto next = real<int (*)(const char*, const char*)>("link");
    if (g_mode != Mode::Off)
        seen("link", from, to);
    return next(from, to);
}

int unlink(const char* path) {
    static auto next = real<int (*)(const char*)>("unlink");
    if (g_mode != Mode::Off)
        seen("unlink", path);
    return next(path);
}

}  // extern "C"
