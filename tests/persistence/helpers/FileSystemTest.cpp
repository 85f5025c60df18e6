/*
 * Checks folder clean-up and the argument text for the Windows file explorer against a real
 * directory tree. The fixture gives each test an empty root under the temporary folder and deletes
 * it afterwards, so the expected removal counts depend only on what the test itself creates.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "src/persistence/FileSystem.h"

namespace fs = std::filesystem;

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("ps_fs_" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, which would upset the
        // counts.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(FileSystemTest, RemovesEmptyFoldersDeepestFirstAndKeepsTheRest) {
    fs::create_directories(root / "a" / "b" / "c");
    fs::create_directories(root / "keep" / "empty");
    std::ofstream(root / "keep" / "file.txt") << "x";
    fs::create_directories(root / "outside");
    fs::create_directory_symlink(root / "outside", root / "keep" / "link");

    // Only keep/empty goes. The folder keep stays because it still holds the file and the link.
    EXPECT_EQ(FileSystem::SearchAndDestroyEmptyFolders(root / "keep"), 1);
    EXPECT_TRUE(fs::exists(root / "outside"));                     // the link is not followed
    EXPECT_EQ(FileSystem::SearchAndDestroyEmptyFolders(root), 4);  // c, b, a, outside
    EXPECT_FALSE(fs::exists(root / "a"));
    EXPECT_TRUE(fs::exists(root / "keep" / "file.txt"));
    EXPECT_FALSE(fs::exists(root / "keep" / "empty"));
}

TEST_F(FileSystemTest, ReportsAFolderThatCannotBeRead) {
    std::string report;
    // The count passed in, 3, comes back unchanged, since nothing was removed; the failure goes
    // into the report text instead of an exception.
    EXPECT_EQ(FileSystem::DeleteEmptyChildFolders(root / "missing", report, 3), 3);
    EXPECT_NE(report.find("An error occured within: " + (root / "missing").string() + "\n"),
              std::string::npos);
}

TEST_F(FileSystemTest, ExplorerArgumentSelectsFilesAndRootsFolders) {
    std::ofstream(root / "f.dat") << "x";
    auto windows = [](std::string p) {
        for (auto& c : p) {
            if (c == '/') c = '\\';
        }
        return p;
    };
    // A path to an existing file is selected in its folder, while a directory is opened as the
    // root; both get backslashes.
    EXPECT_EQ(FileSystem::ExplorerArgument((root / "f.dat").string()),
              "/select," + windows((root / "f.dat").string()));
    EXPECT_EQ(FileSystem::ExplorerArgument(root.string()), "/root," + windows(root.string()));
}

}  // namespace
