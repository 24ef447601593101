#pragma once

#include <functional>
#include <string>

namespace ox {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

// The platform log. Every line goes to the installed sink (standard error by default); tests and the runner
// install their own to read what was logged.
using LogSink = std::function<void(LogPriority, const std::string& tag, const std::string& text)>;

void logPrint(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The engine's debug log (priority Debug, tag "orvix").
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Error-priority line under the tag "orvix"; the game's "... failed" and member-binding lines go here.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink and returns the previous one.
LogSink setLogSink(LogSink sink);

const char* logPriorityName(LogPriority priority);

}  // namespace ox
