#pragma once

#include <string>
#include <vector>

// What this process does to the files of one folder, seen at the system calls every writer of the game ends
// in (write, pwrite, fsync, fdatasync, ftruncate, rename, link, unlink), whichever library makes them: the
// save file's own copies as much as SQLite's journal and commits. The test binary defines these calls and
// hands each one on to the C library, so nothing changes while no probe is set.
namespace ioprobe {

// Starts keeping, as lines, each call on a file in `folder` or on the folder itself: "write <path>",
// "fsync <path>", "rename <from> <to>", ...; `folder` without a trailing "/".
void record(const std::string& folder);
// Stops keeping and gives the lines in the order the calls were made.
std::vector<std::string> stopRecording();

// For a process about to be killed: counts the calls on files of `folder` and, just before the `n`-th one
// (from 1), ends the process with SIGKILL, as if it had been killed from outside at that moment.
void killBefore(const std::string& folder, long n);
// The calls counted since killBefore.
long callsCounted();

}  // namespace ioprobe
