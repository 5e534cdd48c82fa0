// The shipped language files carry every key of the table, and nothing else;
// the files that ship (UTF-16, written by the build from the UTF-8 sources)
// give each text as the sources hold it, and the English file gives the
// built-in texts exactly.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "LanguageCatalogue.h"
#include "LanguageTable.h"
#include "ProfileStore.h"
#include "ServicesFakes.h"

namespace {

// Parses a UTF-8 source ini into key to value. Blank lines, ';' comments, section headers and
// lines without '=' are skipped. Splitting at the first '=' lets a value hold '='. A repeated key
// keeps its last value. A file that cannot be opened gives an empty map, which makes the
// completeness checks fail.
std::map<std::string, std::string> ReadSource(const std::string& strPath)
{
    std::map<std::string, std::string> values;
    std::ifstream in(strPath);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (line.empty() || line[0] == ';' || line[0] == '[' || eq == std::string::npos)
            continue;
        values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

TEST(LanguageFiles, EachFileIsComplete)
{
    for (const char* name : {"English", "German", "French"}) {
        auto values = ReadSource(std::string(OMBREL_LANGUAGE_SOURCES) + "/" + name + ".ini");
        // The three header keys plus every key of the table; any other key in a source is an
        // error.
        std::set<std::string> expected = {"LanguageText", "Translator", "LanguageIcon"};
        for (int i = 0; i < LanguageKeyCount(); ++i)
            expected.insert(U(LanguageKeyAt(i)));
        for (const std::string& key : expected) {
            auto it = values.find(key);
            // ASSERT returns from the whole test, so the first missing key stops the check of the
            // remaining languages.
            ASSERT_NE(values.end(), it) << name << " lacks " << key;
            EXPECT_FALSE(it->second.empty()) << name << " " << key;
        }
        for (const auto& v : values)
            EXPECT_EQ(1u, expected.count(v.first)) << name << " has the unknown key " << v.first;
        // Every language names the same icon file.
        EXPECT_EQ("flag.png", values["LanguageIcon"]);
    }
}

// Reads the whole file as raw bytes. A missing file gives an empty string, which the size check
// then rejects.
std::string ReadBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const char* const LANGUAGES[] = {"English", "German", "French"};

std::set<std::string> FileKeys()
{
    std::set<std::string> keys = {"LanguageText", "Translator", "LanguageIcon"};
    for (int i = 0; i < LanguageKeyCount(); ++i)
        keys.insert(U(LanguageKeyAt(i)));
    return keys;
}

TEST(LanguageFiles, TheShippedFilesAreUtf16WithTheTextsOfTheirSources)
{
    const WCHAR MISSING[] = W("<missing>");
    for (const char* name : LANGUAGES) {
        std::string strBytes = ReadBytes(std::string(OMBREL_LANGUAGES_BUILT) + "/" + name + "/language.ini");
        ASSERT_GE(strBytes.size(), 2u) << name;
        // The first two bytes must be the UTF-16 little-endian byte order mark.
        EXPECT_EQ("\xFF\xFE", strBytes.substr(0, 2)) << name;
        std::string strSource = ReadBytes(std::string(OMBREL_LANGUAGE_SOURCES) + "/" + name + ".ini");
        for (const std::string& key : FileKeys()) {
            CString strKey = T(key.c_str());
            // MISSING as the default tells an absent key apart from one whose value is empty.
            CString strShipped = ReadProfileText(strBytes, LANGUAGE_SECTION, strKey, MISSING, LANGUAGE_TEXT_BUFFER);
            // The source read the same way, as UTF-8 with its mark.
            CString strWritten =
                ReadProfileText("\xEF\xBB\xBF" + strSource, LANGUAGE_SECTION, strKey, MISSING, LANGUAGE_TEXT_BUFFER);
            EXPECT_NE(U(MISSING), U(strShipped)) << name << " " << key;
            // The build's conversion must keep every text exactly as the source holds it,
            // including any cutting to LANGUAGE_TEXT_BUFFER, which is applied on both sides.
            EXPECT_EQ(U(strWritten), U(strShipped)) << name << " " << key;
        }
    }
}

TEST(LanguageFiles, TheEnglishFileGivesTheBuiltInTextsExactly)
{
    std::string strBytes = ReadBytes(std::string(OMBREL_LANGUAGES_BUILT) + "/English/language.ini");
    for (int i = 0; i < LanguageKeyCount(); ++i) {
        const WCHAR* pszKey = LanguageKeyAt(i);
        CString strShipped = ReadProfileText(strBytes, LANGUAGE_SECTION, pszKey, W("<missing>"), LANGUAGE_TEXT_BUFFER);
        // Ties each built-in default to the shipped English file, so the two cannot drift apart.
        EXPECT_EQ(U(LanguageDefaultAt(i)), U(strShipped)) << U(pszKey);
    }
}

} // namespace
