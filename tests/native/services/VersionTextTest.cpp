// The version text and when the update check offers a newer version.
#include <gtest/gtest.h>

#include "ServicesFakes.h"
#include "VersionText.h"

namespace {

// Builds UTF-16LE text with its mark from a narrow string by putting a zero byte after each char;
// this holds only for characters below 128.
std::string Utf16WithMark(const char* psz)
{
    std::string s("\xFF\xFE");
    for (; *psz; ++psz) {
        s += *psz;
        s += '\0';
    }
    return s;
}

TEST(VersionText, FormatsTheFourHalvesOfTheFixedVersion)
{
    // The two 32-bit halves give four 16-bit fields, high word first. 0xFFFF0001 gives 65535 and
    // 1, and 0x000CFFFF gives 12 and 65535.
    EXPECT_EQ("2.0.0.0", U(FormatFileVersion(0x00020000, 0x00000000)));
    EXPECT_EQ("65535.1.12.65535", U(FormatFileVersion(0xFFFF0001, 0x000CFFFF)));
}

TEST(VersionText, ParsesOnlyFourNumbers)
{
    // ParseVersion accepts exactly four dot-separated decimal fields, each at most 65535. It
    // refuses blanks, signs, letters, empty fields, missing or extra fields, and the overlong
    // zero-padded last field; an receives the four numbers.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"2.0.0.0", true},   {"65535.65535.65535.65535", true},
        {"2.0.0", false},    {"2.0.0.0.0", false},
        {"2.0.0.65536", false}, {"2..0.0", false},
        {"2.0.0.0 ", false}, {" 2.0.0.0", false},
        {"2.0.a.0", false},  {"def", false},
        {"", false},         {"2.0.0.", false},
        {"-2.0.0.0", false}, {"0002.0.0.00000000000001", false},
    };
    for (const Case& c : cases) {
        unsigned an[4];
        EXPECT_EQ(c.ok, ParseVersion(T(c.text), an)) << c.text;
    }
}

TEST(VersionText, NewerOnlyWhenGreater)
{
    struct Case {
        const char* offered;
        const char* own;
        bool newer;
    } cases[] = {
        {"2.0.0.1", "2.0.0.0", true},   {"2.1.0.0", "2.0.9.9", true},
        {"10.0.0.0", "9.0.0.0", true},  {"2.0.0.0", "2.0.0.0", false},
        {"1.9.9.9", "2.0.0.0", false},  {"def", "2.0.0.0", false},
        {"3.0.0.0", "broken", false},   {"2.0.0.0x", "1.0.0.0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.newer, IsNewerVersion(T(c.offered), T(c.own))) << c.offered << " vs " << c.own;
}

TEST(VersionText, ReadsTheVersionKeyLikeTheProfileFunctions)
{
    // Section and key names match whatever their case. Blanks around key and value are dropped, a
    // UTF-8 mark or UTF-16LE text is read, and keys outside [VERSION] or before any section are
    // ignored. Lines starting with ';' are skipped, the first of two Version keys wins, and "def"
    // comes back when nothing is found.
    struct Case {
        std::string file;
        const char* version;
    } cases[] = {
        {"[VERSION]\r\nVersion=2.1.0.0\r\n", "2.1.0.0"},
        {"[version]\nversion = 2.1.0.0 \n", "2.1.0.0"},
        {"\xEF\xBB\xBF[VERSION]\nVersion=3.0.0.0", "3.0.0.0"},
        {"[Other]\nVersion=9.0.0.0\n[VERSION]\nName=x\n;Version=8.0.0.0\nVersion=4.0.0.0\nVersion=5.0.0.0\n", "4.0.0.0"},
        {"[Other]\nVersion=9.0.0.0\n", "def"},
        {"Version=9.0.0.0\n", "def"},
        {"<html>Not found</html>", "def"},
        {"", "def"},
        {Utf16WithMark("[VERSION]\r\nVersion=6.0.0.1\r\n"), "6.0.0.1"},
        // Quotes around the whole value go, as the profile functions drop them.
        {"[VERSION]\nVersion=\"2.0.0.1\"\n", "2.0.0.1"},
        {"[VERSION]\nVersion = '2.0.0.1' \n", "2.0.0.1"},
        {"[VERSION]\nVersion=\"2.0.0.1'\n", "\"2.0.0.1'"},
        {"[VERSION]\nVersion=\"2.0.0.1\n", "\"2.0.0.1"},
        {"[VERSION]\nVersion=2.\"0\".0.1\n", "2.\"0\".0.1"},
        {"[VERSION]\nVersion=\" 2.0.0.1\"\n", " 2.0.0.1"},
        {"[VERSION]\nVersion=\"\"\n", ""},
        {"[VERSION]\nVersion=\"\n", "\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.version, U(ReadVersionFromFileText(c.file))) << c.file;
    std::string strLong = "[VERSION]\nVersion=" + std::string(400, '7');
    // A 400-digit value comes back cut to 259 characters.
    EXPECT_EQ(259, ReadVersionFromFileText(strLong).GetLength());
}

TEST(VersionText, OffersTheLinkOnlyForANewerVersionAnswered200)
{
    // An update is offered only for status 200 with a whole body whose Version is newer than
    // 2.0.0.0. A body cut at the size cap is refused even though its text names a newer version,
    // and a 302 carrying that body is refused too.
    const std::string newer = "[VERSION]\r\nVersion=2.0.1.0\r\n";
    HttpResponse cut = CScriptedHttpClient::Status(200, newer);
    cut.bCut = true;
    struct Case {
        const char* name;
        HttpResponse response;
        bool offer;
    } cases[] = {
        {"newer", CScriptedHttpClient::Status(200, newer), true},
        {"newer in quotes", CScriptedHttpClient::Status(200, "[VERSION]\nVersion=\"2.0.0.1\"\n"), true},
        {"same", CScriptedHttpClient::Status(200, "[VERSION]\nVersion=2.0.0.0\n"), false},
        {"older", CScriptedHttpClient::Status(200, "[VERSION]\nVersion=1.9.0.0\n"), false},
        {"no section", CScriptedHttpClient::Status(200, "Version=9.0.0.0\n"), false},
        {"garbage", CScriptedHttpClient::Status(200, "[VERSION]\nVersion=next\n"), false},
        {"not found", CScriptedHttpClient::Status(404, newer), false},
        {"server error", CScriptedHttpClient::Status(500, newer), false},
        {"redirect", CScriptedHttpClient::Status(302, newer), false},
        {"no network", CScriptedHttpClient::NoAnswer(), false},
        {"over the cap", cut, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.offer, ShouldOfferUpdate(c.response, T("2.0.0.0"))) << c.name;
}

TEST(HttpClient, HostWithAndWithoutPort)
{
    // Without a colon the whole text is the name and the port is 0. With a colon the port must be
    // digits only, from 1 to 65535, and the name must not be empty.
    struct Case {
        const char* host;
        bool ok;
        const char* name;
        unsigned port;
    } cases[] = {
        {"www.ombrel.example", true, "www.ombrel.example", 0},
        {"127.0.0.1:8123", true, "127.0.0.1", 8123},
        {"127.0.0.1:", false, "127.0.0.1", 0},
        {"127.0.0.1:0", false, "127.0.0.1", 0},
        {"127.0.0.1:65536", false, "127.0.0.1", 65536},
        {"127.0.0.1:80a", false, "127.0.0.1", 80},
        {":80", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        CString strName;
        // nPort starts at 1, so a success that never wrote the port would fail the check on 0
        // below.
        unsigned nPort = 1;
        EXPECT_EQ(c.ok, SplitHostPort(T(c.host), strName, nPort)) << c.host;
        if (c.ok) {
            EXPECT_EQ(c.name, U(strName)) << c.host;
            EXPECT_EQ(c.port, nPort) << c.host;
        }
    }
}

} // namespace
