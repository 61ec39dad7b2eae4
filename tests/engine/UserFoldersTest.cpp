/*
 * Checks how a user folder is found from the desktop's settings, first on text handed straight to
 * the parser, then through the environment and a file on disk. The second test changes a variable
 * of the whole process, so it must put the old value back before it ends.
 */
#include "engine/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

TEST(UserFolders, ReadsTheDesktopsUserDirsFileAsTheDesktopDoes)
{
    const std::string file =
        "# This file is written by xdg-user-dirs-update\n"
        "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
        "XDG_DOWNLOAD_DIR=\"$HOME/ダウンロード\"\n"
        "XDG_PICTURES_DIR=\"/srv/pics/\"\n"
        "XDG_MUSIC_DIR=\"$HOME\"\n"
        "XDG_VIDEOS_DIR=\"Videos\"\n"
        "XDG_TEMPLATES_DIR=\"$XDG_DATA_HOME/t\"\n"
        "XDG_PUBLICSHARE_DIR=\"$HOME/Public \\\"shared\\\"\"\n";
    struct Case {
        const char* kind;
        const char* expected;
    } cases[] = {
        {"DOWNLOAD", "/home/p/ダウンロード"},
        {"PICTURES", "/srv/pics"},                // absolute, a trailing slash dropped
        {"MUSIC", "/home/p/Fallback"},            // the home itself: not set up
        {"VIDEOS", "/home/p/Fallback"},           // relative: ignored
        {"TEMPLATES", "/home/p/Fallback"},        // only $HOME is expanded
        {"PUBLICSHARE", "/home/p/Public \"shared\""},
        {"DOCUMENTS", "/home/p/Fallback"},        // not in the file
    };
    for (const Case& c : cases) EXPECT_EQ(eng::UserFolderIn(file, c.kind, "/home/p", "Fallback"), c.expected) << c.kind;
    // The later of two equal keys wins, and the carriage return before the line feed is not part
    // of the path.
    EXPECT_EQ(eng::UserFolderIn("XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\r\n", "PICTURES", "/h", "P"),
              "/h/b");
    EXPECT_EQ(eng::UserFolderIn("", "PICTURES", "/h", "Pictures"), "/h/Pictures");
}

TEST(UserFolders, FindsTheFileUnderXdgConfigHome)
{
    // mkdtemp writes the chosen name over the X's, so it needs a mutable string, and the path is
    // taken from it only afterwards.
    std::string made = (std::filesystem::temp_directory_path() / "delverdom-userdirs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(made.data()), nullptr);
    const std::filesystem::path dir = made;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // lookup reads it.
    std::ofstream(dir / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/写真\"\n";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string saved = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    EXPECT_EQ(eng::UserFolder("PICTURES", "Pictures"), home + "/写真");
    EXPECT_EQ(eng::UserFolder("DOWNLOAD", "Downloads"), (home.empty() ? "." : home) + "/Downloads");
    if (oldConfig) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(dir);
}

}  // namespace
