/*
 * Checks the command line program in two ways: by running its main function with bad options and
 * reading the exit code and error text, and by asking where it finds its content folder. Both work
 * on a temporary folder made for each test, in which the tests lay out just the files and folders
 * a case needs.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Runner.h"

namespace {

namespace fs = std::filesystem;

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orvix-cli-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so the real folder name can be taken from
        // pattern only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    // The exit code and what went to standard error.
    int runMain(std::vector<std::string> args, std::string& err) {
        // Stands in for the program name at argv[0]. It goes in before argv is built, because argv
        // points into the strings of args and a later insert could move them.
        args.insert(args.begin(), "orvix");
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        testing::internal::CaptureStderr();
        const int code = orvix::host::runMain(static_cast<int>(argv.size()), argv.data());
        err = testing::internal::GetCapturedStderr();
        return code;
    }

    void makeFolder(const fs::path& relative) { fs::create_directories(root / relative); }
    void makeFile(const fs::path& relative) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << "#!\n";
    }

    fs::path root;
};

// The limit of 86400 is tried one past its end, far beyond it and below zero; a message is matched
// in part, as the output holds more around it.
TEST_F(CommandLineTest, OptionsThatWouldRunNothingAreRefused) {
    makeFolder("scripts");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--seconds", "1e18"}, "--seconds needs a number from 0 to 86400, not 1e18"},
        {{"--seconds", "86401"}, "--seconds needs a number from 0 to 86400"},
        {{"--seconds", "-2"}, "--seconds needs a number from 0 to 86400"},
        {{"--script", (root / "scripts").string()}, "is a folder, not a script file"},
        {{"--script", (root / "missing.txt").string()}, "missing.txt cannot be opened"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        std::string err;
        EXPECT_EQ(runMain(c.args, err), orvix::host::kExitBadInput);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

// Folders are added from the last choice to the first, so each new one has to win over those
// already there. The order that results is packaged beside the program, then
// ../share/orvix/packaged, then the built-in path, which is returned even though it does not exist
// here.
TEST_F(CommandLineTest, ContentIsLookedForBesideTheProgramFirst) {
    const std::string builtIn = (root / "build" / "packaged").string();
    makeFile("app/bin/orvix");
    const std::string program = (root / "app" / "bin" / "orvix").string();
    // Nothing beside the program: the build's own folder.
    EXPECT_EQ(orvix::host::findContentDir(program, builtIn), builtIn);
    EXPECT_EQ(orvix::host::findContentDir("", builtIn), builtIn);

    // An installed build: bin/orvix and share/orvix/packaged.
    makeFolder("app/share/orvix/packaged");
    EXPECT_EQ(orvix::host::findContentDir(program, builtIn), (root / "app/share/orvix/packaged").string());

    // A moved build folder: the program and packaged/ side by side win.
    makeFolder("app/bin/packaged");
    EXPECT_EQ(orvix::host::findContentDir(program, builtIn), (root / "app/bin/packaged").string());

    // A file of that name is not a folder of content.
    makeFile("other/packaged");
    makeFile("other/orvix");
    EXPECT_EQ(orvix::host::findContentDir((root / "other" / "orvix").string(), builtIn), builtIn);
}

}  // namespace
