/*
 * Formats printf-style messages and hands them to one replaceable sink, standard error by default.
 * Formatting is done on the calling thread before the lock is taken; the lock covers the sink call
 * and its replacement.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace ox {

namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

void stderrSink(LogPriority priority, const std::string& tag, const std::string& text) {
    std::fprintf(stderr, "%s/%s: %s\n", logPriorityName(priority), tag.c_str(), text.c_str());
}

LogSink& currentSink() {
    static LogSink sink = stderrSink;
    return sink;
}

// Measures first, then writes. The first pass uses up its argument list, hence the copy. For "%d"
// with 42 it gives 2, the buffer takes 3 bytes for the terminator, and the string keeps 2. An
// empty result or a format error gives an empty string.
std::string vformat(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return std::string();
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    return std::string(buf.data(), static_cast<size_t>(n));
}

// A sink must not log or replace the sink itself, as the mutex is already held. With a null sink
// the message is dropped.
void emit(LogPriority priority, const char* tag, const std::string& text) {
    // The save writer thread logs too, so the sink is called under a lock.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink())
        currentSink()(priority, tag ? tag : "", text);
}

}  // namespace

void logPrint(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    emit(priority, tag, text);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    emit(LogPriority::Debug, "orvix", text);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    emit(LogPriority::Error, "orvix", text);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink old = std::move(currentSink());
    currentSink() = std::move(sink);
    return old;
}

const char* logPriorityName(LogPriority priority) {
    switch (priority) {
        case LogPriority::Verbose:
            return "V";
        case LogPriority::Debug:
            return "D";
        case LogPriority::Info:
            return "I";
        case LogPriority::Warn:
            return "W";
        case LogPriority::Error:
            return "E";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace ox
