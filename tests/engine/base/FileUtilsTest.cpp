/*
 * Checks how file names resolve against a resource root, using a scratch directory with one small
 * file. That directory is the working directory during each test, which gives a relative root
 * something to resolve against. Teardown goes back to the old directory and drops the FileUtils
 * instance, so its root does not reach the next test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/FileUtils.h"

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp() overwrites the X characters in place, so this must be a writable array.
        char dir[] = "/tmp/orvix-files-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        ASSERT_EQ(system(("mkdir -p " + m_dir + "/pack/program").c_str()), 0);
        std::ofstream(m_dir + "/pack/program/a.png") << "x";
        ASSERT_NE(getcwd(m_oldCwd, sizeof(m_oldCwd)), nullptr);
        ASSERT_EQ(chdir(m_dir.c_str()), 0);
    }
    void TearDown() override {
        (void)chdir(m_oldCwd);
        ox::FileUtils::destroyInstance();
        (void)system(("rm -rf " + m_dir).c_str());
    }
    std::string m_dir;
    char m_oldCwd[4096] = {};
};

TEST_F(FileUtilsTest, RelativeResourceRootResolvesOnce) {
    auto* files = ox::FileUtils::getInstance();
    files->setResourceRoot("pack");
    std::string full = files->fullPathForFilename("program/a.png");
    // The root was given as "pack", yet the result is an absolute path.
    EXPECT_EQ(full[0], '/');
    EXPECT_TRUE(files->isFileExist("program/a.png"));
    EXPECT_TRUE(files->isFileExist(full));
    EXPECT_EQ(files->getStringFromFile("program/a.png"), "x");
}

TEST_F(FileUtilsTest, MissingFileReadsEmptyAndWritablePathEndsInSlash) {
    auto* files = ox::FileUtils::getInstance();
    files->setResourceRoot(m_dir + "/pack");
    EXPECT_TRUE(files->getFileData("program/none.png").empty());
    EXPECT_EQ(files->getDataFromFile("program/none.png"), nullptr);
    files->setWritablePath(m_dir + "/w");
    EXPECT_EQ(files->getWritablePath(), m_dir + "/w/");
}

}  // namespace
