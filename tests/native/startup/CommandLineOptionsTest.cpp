/*
 * Tests CCommandLineOptions, which turns a command line into named options. The scanner table
 * feeds lines through ParseCommandLine and reads back a fixed set of names. Other tests cover a
 * null line, the raw copy kept in strRawLine, SetOption with a null value and case-blind lookup.
 * The round-trip test checks that the text written by BuildCommandLine parses back to the same
 * options.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CommandLineOptions.h"

namespace {

CString U(const char* s) { return CString::FromUtf8(s); }

// Only the names listed here are read back, including " " and "-"; an option under any other name
// would not appear in the map.
std::map<std::string, std::string> Parse(const char* pszLine)
{
    CCommandLineOptions o;
    EXPECT_TRUE(o.ParseCommandLine(U(pszLine)));
    std::map<std::string, std::string> out;
    for (const char* name : {"do", "a", "b", "c", "setupcache", "x", " ", "-", "name", "q"})
        if (o.HasOption(U(name)))
            out[name] = o.GetOption(U(name)).ToUtf8();
    return out;
}

using Options = std::map<std::string, std::string>;

} // namespace

// '-' or '/' opens an option, and names fold to lower case. A bare option reads "1". A value runs
// from the first colon to the next blank unless it is quoted, and an unterminated quote runs to
// the end. A quoted token is not an option. A later duplicate wins, a lone '-' or '/' is dropped,
// and "--" yields the option named "-".
TEST(CommandLineOptions, ScannerTable)
{
    struct Case {
        const char* line;
        Options expected;
    } cases[] = {
        {"", {}},
        {"-do:UI", {{"do", "UI"}}},
        {"/DO:UI", {{"do", "UI"}}},
        {"-setupcache", {{"setupcache", "1"}}},
        {"-a: -b:", {{"a", ""}, {"b", ""}}},
        {"-name:\"two words\" -b", {{"name", "two words"}, {"b", "1"}}},
        {"-a:one two -b", {{"a", "one"}, {"b", "1"}}},
        {"-a:\"unterminated value", {{"a", "unterminated value"}}},
        {"\"-a /b\" -c", {{"c", "1"}}},
        {"-a:x -A:y", {{"a", "y"}}},
        {"-a -", {{"a", "1"}}},
        {"-a /", {{"a", "1"}}},
        {"-a:va\"lue", {{"a", "va\"lue"}}},
        {"-do:URL_http://x_y", {{"do", "URL_http://x_y"}}},
        {"-do:C:\\dir", {{"do", "C:\\dir"}}},
        {"--", {{"-", "1"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.line), c.expected) << c.line;
}

TEST(CommandLineOptions, NullLineAndRawCopy)
{
    CCommandLineOptions o;
    EXPECT_FALSE(o.ParseCommandLine(nullptr));
    EXPECT_TRUE(o.ParseCommandLine(W(" -a:1 ")));
    EXPECT_TRUE(o.strRawLine == W(" -a:1 "));
    EXPECT_TRUE(o.GetOption(W("missing")).IsEmpty());
    // A null value still registers the option, with an empty value, and HasOption finds it by its
    // upper-case name.
    o.SetOption(W("b"), nullptr);
    EXPECT_TRUE(o.HasOption(W("B")));
    EXPECT_TRUE(o.GetOption(W("b")).IsEmpty());
}

TEST(CommandLineOptions, RebuildRoundTrips)
{
    for (const char* line : {"-do:UI -setupcache", "-name:\"two words\" -a: -b:x", "/x:\"C:\\Program Files\\y\" -q"}) {
        CCommandLineOptions first;
        first.ParseCommandLine(U(line));
        CString strRebuilt;
        first.BuildCommandLine(strRebuilt);
        CCommandLineOptions second;
        second.ParseCommandLine(strRebuilt);
        EXPECT_EQ(Parse(strRebuilt.ToUtf8().c_str()), Parse(line)) << line << " -> " << strRebuilt.ToUtf8();
    }
    CCommandLineOptions o;
    o.ParseCommandLine(W("-a -b:x -c:\"y z\""));
    CString strOut;
    o.BuildCommandLine(strOut);
    // Each option is written with a blank before it, in the order parsed. A bare option gets no
    // value, and only a value containing a blank is quoted.
    EXPECT_EQ(strOut.ToUtf8(), " -a -b:x -c:\"y z\"");
}
