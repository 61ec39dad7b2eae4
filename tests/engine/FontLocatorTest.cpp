// Finding the Japanese font through fontconfig, on a configuration of its own: a
// folder holding two Japanese fonts, and a cache made while both were there.
#include "engine/text/FontLocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const char* kNoto = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const char* kIpa = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

struct OwnFontconfig : testing::Test {
    fs::path dir;
    std::string savedConfig;
    bool hadConfig = false;

    void SetUp() override
    {
        if (!fs::exists(kNoto) || !fs::exists(kIpa)) GTEST_SKIP() << "needs fonts-noto-cjk and fonts-ipafont-gothic";
        std::string tmpl = (fs::temp_directory_path() / "delverdom-fontconfig-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        fs::create_directories(dir / "fonts");
        fs::create_symlink(kNoto, dir / "fonts" / "NotoSansCJK-Regular.ttc");
        fs::create_symlink(kIpa, dir / "fonts" / "ipag.ttf");
        std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                             "<fontconfig><dir>" << (dir / "fonts").string() << "</dir><cachedir>"
                                          << (dir / "cache").string() << "</cachedir></fontconfig>\n";
        if (const char* c = std::getenv("FONTCONFIG_FILE")) {
            hadConfig = true;
            savedConfig = c;
        }
        setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
    }
    void TearDown() override
    {
        if (hadConfig) setenv("FONTCONFIG_FILE", savedConfig.c_str(), 1);
        else unsetenv("FONTCONFIG_FILE");
        if (!dir.empty()) fs::remove_all(dir);
    }
    static bool Locate(eng::text::FontFiles& found)
    {
        eng::text::FontSearch onlyFontconfig;
        onlyFontconfig.knownFiles.clear();
        std::string error;
        return eng::text::LocateFonts(onlyFontconfig, found, error);
    }
};

TEST_F(OwnFontconfig, AFontGoneSinceTheCacheWasMadeIsPassedOverForTheNextThatIsThere)
{
    eng::text::FontFiles found;
    ASSERT_TRUE(Locate(found));  // makes the cache with both fonts in it
    EXPECT_EQ(found.regular.path, (dir / "fonts" / "NotoSansCJK-Regular.ttc").string());

    // The best font goes, and the folder keeps its time, so the cache still names it.
    const auto folderTime = fs::last_write_time(dir / "fonts");
    fs::remove(dir / "fonts" / "NotoSansCJK-Regular.ttc");
    fs::last_write_time(dir / "fonts", folderTime);
    ASSERT_TRUE(Locate(found));
    EXPECT_EQ(found.regular.path, (dir / "fonts" / "ipag.ttf").string());
    EXPECT_TRUE(found.syntheticBold);  // IPA Gothic has no bold face of its own
    EXPECT_TRUE(found.emoji.path.empty());

    fs::remove(dir / "fonts" / "ipag.ttf");
    fs::last_write_time(dir / "fonts", folderTime);
    std::string error;
    eng::text::FontSearch onlyFontconfig;
    onlyFontconfig.knownFiles.clear();
    EXPECT_FALSE(eng::text::LocateFonts(onlyFontconfig, found, error));
    EXPECT_NE(error.find("fonts-noto-cjk"), std::string::npos);
}

TEST_F(OwnFontconfig, AFontFileEmptiedSinceTheCacheWasMadeIsPassedOverForTheNextJapaneseFont)
{
    eng::text::FontFiles found;
    fs::remove(dir / "fonts" / "NotoSansCJK-Regular.ttc");
    fs::copy_file(kNoto, dir / "fonts" / "NotoSansCJK-Regular.ttc");
    ASSERT_TRUE(Locate(found));
    ASSERT_EQ(found.regular.path, (dir / "fonts" / "NotoSansCJK-Regular.ttc").string());

    // Emptied in place (a disk that filled while the package was unpacked), the cache still naming it.
    const auto folderTime = fs::last_write_time(dir / "fonts");
    std::ofstream(dir / "fonts" / "NotoSansCJK-Regular.ttc", std::ios::trunc).flush();
    fs::last_write_time(dir / "fonts", folderTime);
    ASSERT_TRUE(Locate(found));
    EXPECT_EQ(found.regular.path, (dir / "fonts" / "ipag.ttf").string());
}

// Debian's own places, each file damaged in another way: the first whole Japanese
// font is taken, and with none a clear error, never a game without text.
TEST(FontLocator, ADamagedFontFileInDebiansPlacesIsPassedOverForTheNextOne)
{
    if (!fs::exists(kNoto) || !fs::exists(kIpa)) GTEST_SKIP() << "needs fonts-noto-cjk and fonts-ipafont-gothic";
    std::string tmpl = (fs::temp_directory_path() / "delverdom-damaged-fonts-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    };
    std::ifstream noto(kNoto, std::ios::binary);
    std::string head(4096, '\0');
    noto.read(head.data(), static_cast<std::streamsize>(head.size()));
    struct Case {
        const char* what;
        std::string path;
    } damaged[] = {
        {"an empty file", write("empty.ttc", "")},
        {"a collection cut short", write("cut.ttc", head)},
        {"text", write("text.ttf", "this is not a font at all")},
        {"a missing file", (dir / "missing.ttc").string()},
        {"a folder", dir.string()},
    };
    for (const Case& c : damaged) {
        eng::text::FontSearch search;
        search.useFontconfig = false;
        search.knownFiles = {{{c.path, 0}, {c.path, 0}, false, {}}, {{kIpa, 0}, {kIpa, 0}, true, {}}};
        eng::text::FontFiles found;
        std::string error;
        ASSERT_TRUE(eng::text::LocateFonts(search, found, error)) << c.what;
        EXPECT_EQ(found.regular.path, kIpa) << c.what;

        search.knownFiles.pop_back();
        EXPECT_FALSE(eng::text::LocateFonts(search, found, error)) << c.what;
        EXPECT_EQ(error.rfind(eng::text::kNoJapaneseFont, 0), 0u) << c.what << ": " << error;
    }
    // A whole face with a damaged bold file is drawn thickened, and a damaged emoji file is left out.
    eng::text::FontSearch search;
    search.useFontconfig = false;
    search.knownFiles = {{{kNoto, 0}, {damaged[0].path, 0}, false, {damaged[1].path, 0}}};
    eng::text::FontFiles found;
    std::string error;
    ASSERT_TRUE(eng::text::LocateFonts(search, found, error));
    EXPECT_EQ(found.bold.path, kNoto);
    EXPECT_TRUE(found.syntheticBold);
    EXPECT_TRUE(found.emoji.path.empty());
    fs::remove_all(dir);
}

}  // namespace
