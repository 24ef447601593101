/*
 * Reads, writes, syncs and replaces whole files through POSIX calls, reporting a failure as false
 * plus a text built from errno. The replacement chains the other steps: write the temporary file,
 * sync it, rename it over the target, then sync the folder. Descriptors sit in a small owner
 * class, so an early return does not leak one.
 */
#include "save/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Reads errno, so it has to be called before another system call can overwrite the cause.
std::string failed(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    // Closes now; false when the close reports an error (a write that failed late).
    bool close() {
        const int fd = m_fd;
        // Forgotten before closing, so the destructor cannot close the same number again after the
        // system has given it to another file.
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

}  // namespace

bool DurableFile::read(const std::string& path, std::string& bytes, std::string& error) {
    Descriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info;
    if (in.get() < 0 || ::fstat(in.get(), &info) != 0) {
        error = failed("cannot open", path);
        return false;
    }
    // The size is only a first guess; the loop below finds the real end.
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (true) {
        // A file of 100 bytes fills the buffer, which grows to 4196; the next read gives 0 and the
        // buffer is cut back to 100. An empty file takes the same path from 0.
        if (done == bytes.size())
            bytes.resize(bytes.size() + 4096);  // the file grew since the size was taken
        const ssize_t n = ::read(in.get(), &bytes[done], bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = failed("cannot read", path);
            return false;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    return true;
}

bool DurableFile::write(const std::string& path, const void* data, size_t size, std::string& error) {
    Descriptor out(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.get() < 0) {
        error = failed("cannot create", path);
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    for (size_t done = 0; done < size;) {
        // A write may take only part of the bytes; the rest goes out on the next turn.
        const ssize_t n = ::write(out.get(), bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = failed("cannot write", path);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Closed here and not left to the destructor, which has no way to report a late write error.
    if (!out.close()) {
        error = failed("cannot close", path);
        return false;
    }
    return true;
}

bool DurableFile::sync(const std::string& path, std::string& error) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0 || ::fsync(file.get()) != 0) {
        error = failed("cannot sync", path);
        return false;
    }
    return true;
}

bool DurableFile::replace(const std::string& path, const std::string& temporary, const void* data,
                          size_t size, std::string& error) {
    // The bytes are on the disk before they take the name: a power loss after the rename never finds the
    // name holding a file whose blocks were not written yet.
    if (!write(temporary, data, size, error) || !sync(temporary, error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // The text is built before the unlink, which could change errno.
        error = failed("cannot rename", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    return syncFolderOf(path, error);
}

bool DurableFile::syncFolderOf(const std::string& path, std::string& error) {
    const size_t slash = path.rfind('/');
    // "a.sav" gives ".", "/a.sav" gives "/" and "/x/a.sav" gives "/x".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
        error = failed("cannot sync the folder", folder);
        return false;
    }
    return true;
}
