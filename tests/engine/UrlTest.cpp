/*
 * Checks that query escaping leaves only unreserved characters bare, and that the opener accepts a
 * web address but refuses other schemes, options and whitespace.
 */
#include "engine/Url.h"

#include <gtest/gtest.h>

namespace {

TEST(Url, EscapingKeepsOnlyUnreservedCharactersSoTextStaysOneQueryValue)
{
    EXPECT_EQ(eng::EscapeQuery("abc-XYZ_0.9~"), "abc-XYZ_0.9~");
    EXPECT_EQ(eng::EscapeQuery("a b&c=d#e?f/g+h"), "a%20b%26c%3Dd%23e%3Ff%2Fg%2Bh");
    // Escaping works on UTF-8 bytes, so each three-byte character becomes three percent groups.
    EXPECT_EQ(eng::EscapeQuery("堀力"), "%E5%A0%80%E5%8A%9B");
    EXPECT_EQ(eng::EscapeQuery("\n'\""), "%0A%27%22");
}

TEST(Url, OnlyWebAddressesWithoutSpacesAreOpened)
{
    eng::RecordingUrlOpener r;
    EXPECT_TRUE(r.Open("https://example.org/intent?text=" + eng::EscapeQuery("a b")));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://x.org/a b", "--help", "http://x\n"})
        EXPECT_FALSE(r.Open(bad)) << bad;
    EXPECT_EQ(r.opened.size(), 1u);
}

}  // namespace
