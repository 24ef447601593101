#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "Runner.h"
#include "host/GoldenSupport.h"

namespace {

using orvix::host::RunOptions;
using orvix::host::RunResult;

// A throw-away folder for the pictures; kept when a comparison fails, so the screenshot can be looked at.
class ShotFolder {
public:
    ShotFolder() {
        char pattern[] = "/tmp/orvix-shots-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_dir = made ? made : "/tmp";
    }
    ~ShotFolder() {
        if (!::testing::Test::HasFailure()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_dir, ignored);
        }
    }
    const std::string& dir() const { return m_dir; }
    std::string picture(const std::string& name) const { return m_dir + "/" + name + ".png"; }

private:
    std::string m_dir;
};

RunResult run(const std::string& script, const RunOptions& base) {
    RunOptions options = base;
    options.contentDir = ORVIX_PACKAGED_DIR;
    options.seconds = 0;
    RunResult result = orvix::host::runScript(script, "shots.txt", options);
    for (const std::string& line : result.err)
        ADD_FAILURE() << line;
    return result;
}

// The title waits for its fade-in, each popup for its opening animation, before its picture is taken.
const char* const kScreensScript = R"(wait 4.5
expect scene KivMainScene
screenshot title
call message_box
wait 0.5
screenshot message_box
tap-node ok_btn
call settings
wait 0.5
screenshot settings
tap-node setting_close
call get_items
wait 1
screenshot get_items
tap-node close_btn
tap-node start_game
wait 0.8
expect scene KivSaveScene
screenshot save_slot
)";

TEST(ScreenshotTest, DemoScreensMatchTheirGoldenPictures) {
    ShotFolder shots;
    RunOptions options;
    options.screenshotDir = shots.dir();
    RunResult result = run(kScreensScript, options);
    ASSERT_EQ(result.exitCode, orvix::host::kExitOk);
    for (const char* name : {"title", "message_box", "settings", "get_items", "save_slot"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(golden::matches(shots.picture(name), name));
    }
}

TEST(ScreenshotTest, WithoutAFolderTheStepIsSkippedAndBadNamesAreRefused) {
    RunResult skipped = run("wait 0.1\nscreenshot title\n", RunOptions());
    EXPECT_EQ(skipped.exitCode, orvix::host::kExitOk);
    bool noted = false;
    for (const std::string& line : skipped.out)
        noted = noted || line.find("screenshot title not taken") != std::string::npos;
    EXPECT_TRUE(noted);

    ShotFolder shots;
    RunOptions options;
    options.screenshotDir = shots.dir();
    options.contentDir = ORVIX_PACKAGED_DIR;
    for (const char* name : {"../escape", ".hidden", "a/b"}) {
        RunResult refused =
            orvix::host::runScript(std::string("wait 0.1\nscreenshot ") + name + "\n", "x", options);
        EXPECT_EQ(refused.exitCode, orvix::host::kExitFailed) << name;
    }
    // Before the first frame there is nothing to show.
    RunResult early = orvix::host::runScript("screenshot first\n", "x", options);
    EXPECT_EQ(early.exitCode, orvix::host::kExitFailed);
}

// An X server of the test's own (Xvfb), on a display number it picks, for the life of the object.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number and a line end once it takes connections; the pipe stays
        // open for its life, so no later write of it meets a closed pipe.
        m_pipe = fds[0];
        std::string number;
        char c = 0;
        while (m_pid > 0 && number.size() < 16 && read(m_pipe, &c, 1) == 1 && c != '\n')
            number += c;
        if (!number.empty() && c == '\n')
            m_display = ":" + number;
    }
    ~VirtualDisplay() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_pipe >= 0)
            close(m_pipe);
    }
    // Empty when Xvfb could not start.
    const std::string& name() const { return m_display; }

private:
    pid_t m_pid = -1;
    int m_pipe = -1;
    std::string m_display;
};

// Restores an environment variable when it goes.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        m_old = old ? old : "";
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had = false;
    std::string m_old;
};

// The start button lies at 50%, 22% of the 960 x 640 title: window pixel (480, 499) from the top left.
const char* const kWindowScript = R"(wait 4.5
expect scene KivMainScene
click 480 499
wait 0.8
expect scene KivSaveScene
screenshot window_save_slot
)";

TEST(WindowTest, AMouseClickOnTheTitlesStartButtonOpensTheSaveSlotsInARealWindow) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb could not start (tools/dev.sh installs it)";
    ScopedEnv x11("DISPLAY", display.name());
    ScopedEnv sound("SDL_AUDIODRIVER", "dummy");
    ShotFolder shots;
    RunOptions options;
    options.window = true;
    options.screenshotDir = shots.dir();
    RunResult result = run(kWindowScript, options);
    ASSERT_EQ(result.exitCode, orvix::host::kExitOk);
    // The window shows what the off-screen frames show.
    EXPECT_TRUE(golden::matches(shots.picture("window_save_slot"), "save_slot"));
}

TEST(WindowTest, WithoutADisplayTheWindowIsRefusedInOneLine) {
    ScopedEnv x11("DISPLAY", "");
    ScopedEnv wayland("WAYLAND_DISPLAY", "");
    RunOptions options;
    options.window = true;
    options.contentDir = ORVIX_PACKAGED_DIR;
    RunResult result = orvix::host::runScript("wait 1\n", "x", options);
    EXPECT_EQ(result.exitCode, orvix::host::kExitBadInput);
    ASSERT_EQ(result.err.size(), 1u);
    EXPECT_NE(result.err[0].find("no display"), std::string::npos) << result.err[0];
    EXPECT_EQ(result.frames, 0);
}

}  // namespace
