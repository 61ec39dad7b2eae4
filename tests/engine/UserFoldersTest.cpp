#include "engine/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <pwd.h>
#include <sys/stat.h>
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
        {"MUSIC", "/home/p"},                     // the home itself, as it says
        {"VIDEOS", "/home/p/Fallback"},           // relative: ignored
        {"TEMPLATES", "/home/p/Fallback"},        // only $HOME is expanded
        {"PUBLICSHARE", "/home/p/Public \"shared\""},
        {"DOCUMENTS", "/home/p/Fallback"},        // not in the file
    };
    for (const Case& c : cases) EXPECT_EQ(eng::UserFolderIn(file, c.kind, "/home/p", "Fallback"), c.expected) << c.kind;
    EXPECT_EQ(eng::UserFolderIn("XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\r\n", "PICTURES", "/h", "P"),
              "/h/b");
    EXPECT_EQ(eng::UserFolderIn("", "PICTURES", "/h", "Pictures"), "/h/Pictures");
    EXPECT_EQ(eng::UserFolderIn("", "PICTURES", "", "Pictures"), "") << "without a home, never the current folder";
}

TEST(UserFolders, FindsTheFileUnderXdgConfigHome)
{
    std::string made = (std::filesystem::temp_directory_path() / "delverdom-userdirs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(made.data()), nullptr);
    const std::filesystem::path dir = made;
    std::ofstream(dir / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/写真\"\n";
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = oldConfig ? oldConfig : "";
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    EXPECT_EQ(eng::UserFolder("PICTURES", "Pictures"), home + "/写真");
    EXPECT_EQ(eng::UserFolder("DOWNLOAD", "Downloads"), eng::HomeFolder() + "/Downloads");
    if (oldConfig) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(dir);
}

// Sets (or, given nullptr, unsets) a variable for one scope.
struct EnvFor {
    std::string name, old;
    bool had;
    EnvFor(const char* n, const char* value) : name(n), had(std::getenv(n) != nullptr)
    {
        if (had) old = std::getenv(n);
        if (value) setenv(n, value, 1);
        else unsetenv(n);
    }
    ~EnvFor()
    {
        if (had) setenv(name.c_str(), old.c_str(), 1);
        else unsetenv(name.c_str());
    }
};

TEST(UserFolders, TheBaseFoldersComeFromTheRulesAndWithoutHomeFromTheUserDatabaseNeverTheCurrentFolder)
{
    const passwd* me = getpwuid(getuid());
    ASSERT_NE(me, nullptr);
    const std::string own = me->pw_dir;
    struct Case {
        const char* what;
        const char* home;
        const char* dataHome;
        std::string expected;
    } cases[] = {
        {"the home's .local/share", "/home/p", nullptr, "/home/p/.local/share"},
        {"XDG_DATA_HOME as it is", "/home/p", "/srv/data", "/srv/data"},
        {"a relative XDG_DATA_HOME is ignored", "/home/p", "data", "/home/p/.local/share"},
        {"HOME unset: the user database's home", nullptr, nullptr, own + "/.local/share"},
        {"HOME empty", "", nullptr, own + "/.local/share"},
        {"HOME relative", "home", "rel", own + "/.local/share"},
    };
    for (const Case& c : cases) {
        EnvFor home("HOME", c.home);
        EnvFor data("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(eng::XdgBaseFolder("XDG_DATA_HOME", ".local/share").string(), c.expected) << c.what;
    }
}

TEST(UserFolders, NewFoldersAreThePlayersAloneAndFoldersThereStayAsTheyAre)
{
    std::string made = (std::filesystem::temp_directory_path() / "delverdom-private-XXXXXX").string();
    ASSERT_NE(::mkdtemp(made.data()), nullptr);
    const std::filesystem::path dir = made;
    ::chmod(made.c_str(), 0755);
    const mode_t oldMask = ::umask(022);
    std::error_code ec;
    EXPECT_TRUE(eng::MakePrivateFolders(dir / "share" / "delverdom", ec)) << ec.message();
    EXPECT_TRUE(eng::MakePrivateFolders(dir / "share" / "delverdom", ec)) << "a folder already there";
    ::umask(oldMask);
    auto mode = [](const std::filesystem::path& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    };
    EXPECT_EQ(mode(dir / "share"), 0700u);
    EXPECT_EQ(mode(dir / "share" / "delverdom"), 0700u);
    EXPECT_EQ(mode(dir), 0755u);
    std::ofstream(dir / "file") << "in the way";
    EXPECT_FALSE(eng::MakePrivateFolders(dir / "file" / "delverdom", ec));
    EXPECT_TRUE(ec);
    std::filesystem::remove_all(dir);
}

}  // namespace
