#pragma once

#include <string>
#include <vector>

namespace orvix::host {

// One step line of a runner script, before its step is looked up.
struct ScriptLine {
    int number = 0;                  // 1-based line number in the script
    std::string text;                // the line without surrounding blanks
    std::vector<std::string> words;  // split at blanks
};

// Splits a script into its step lines: blank lines (any white space, page breaks included) and lines whose
// first non-blank character is '#' are left out. Windows line ends are accepted.
std::vector<ScriptLine> splitScript(const std::string& script);

// The text after the first `count` words of a line, without surrounding blanks (inner blanks kept).
std::string textAfterWords(const std::string& line, size_t count);

// A text as written, or, when it starts with a double quote, what stands between that quote and the quote
// that ends it (so blanks at either end are kept; inner quotes are plain characters). False for a text that
// opens a quote and does not end with one.
bool unquoteText(const std::string& text, std::string& out);

// Strict number parsing: the whole word must be the number. False (and `out` untouched) otherwise.
bool parseNumber(const std::string& word, double& out);
bool parseInteger(const std::string& word, long& out);

}  // namespace orvix::host
