// The game's faces read their font file once: every later face, of another weight,
// size or outline, comes from the bytes already read, not from the file again.
#include "engine/text/Fonts.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const char* kNoto = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

TEST(FontSet, FacesAfterTheFirstComeFromTheBytesAlreadyRead)
{
    if (!fs::exists(kNoto)) GTEST_SKIP() << "needs fonts-noto-cjk";
    TempDir dir("fontset");
    const fs::path link = dir.Path() / "face.ttc";
    fs::create_symlink(kNoto, link);
    eng::text::FontFiles files;
    files.regular = files.bold = {link.string(), 0};
    eng::text::FontSet fonts(files);
    ASSERT_NE(fonts.Text(false, 20), nullptr);
    fs::remove(link);  // a face opened by the file's name from here on would fail
    TTF_Font* bold = fonts.Text(true, 24);
    TTF_Font* outlined = fonts.Text(false, 20, 3);
    ASSERT_NE(bold, nullptr);
    ASSERT_NE(outlined, nullptr);
    EXPECT_TRUE(TTF_GlyphIsProvided32(bold, U'掘'));
    EXPECT_GT(fonts.Advance(U'掘', true), 0.9f);
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(outlined, "地底探訪", &w, &h), 0);
    EXPECT_GT(w, 80);
}

TEST(FontSet, AFileThatCannotBeReadGivesNoFaceAndNoCrash)
{
    TempDir dir("fontset");
    eng::text::FontFiles files;
    files.regular = files.bold = {(dir.Path() / "missing.otf").string(), 0};
    files.emoji = {dir.Path().string(), 0};  // a folder, not a font
    eng::text::FontSet fonts(files);
    EXPECT_EQ(fonts.Text(false, 20), nullptr);
    EXPECT_EQ(fonts.Text(true, 20), nullptr);
    EXPECT_EQ(fonts.Emoji(), nullptr);
    EXPECT_EQ(fonts.Advance(U'a', false), 0.f);
}

}  // namespace
