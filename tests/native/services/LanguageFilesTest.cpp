// The shipped language files carry every key of the table, and nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

#include "LanguageTable.h"
#include "ServicesFakes.h"

namespace {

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
        std::set<std::string> expected = {"LanguageText", "Translator", "LanguageIcon"};
        for (int i = 0; i < LanguageKeyCount(); ++i)
            expected.insert(U(LanguageKeyAt(i)));
        for (const std::string& key : expected) {
            auto it = values.find(key);
            ASSERT_NE(values.end(), it) << name << " lacks " << key;
            EXPECT_FALSE(it->second.empty()) << name << " " << key;
        }
        for (const auto& v : values)
            EXPECT_EQ(1u, expected.count(v.first)) << name << " has the unknown key " << v.first;
        EXPECT_EQ("flag.png", values["LanguageIcon"]);
    }
}

} // namespace
