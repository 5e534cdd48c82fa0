// One table of file-type switch cases, run against any INI store: the one
// in memory natively, the platform's profile functions under Wine.
#pragma once

#include <gtest/gtest.h>

#include "FileTypes.h"
#include "ResultsTestSupport.h"

inline void RunFileTypeCases(IIniStore& store)
{
    // Nothing written yet: every type is off.
    EXPECT_FALSE(IsFileTypeOn(store, 8004));
    const struct {
        const char* pszValue;
        bool bOn;
    } aCases[] = {{"1", true}, {"7", true}, {"-1", true}, {"0", false}, {"abc", false}, {"", false}};
    for (const auto& c : aCases) {
        ASSERT_TRUE(store.WriteString(W("CONFIG"), W("8004"), Wide(c.pszValue)));
        EXPECT_EQ(c.bOn, IsFileTypeOn(store, 8004)) << "\"" << c.pszValue << "\"";
    }
    // Another section of the same file does not count.
    ASSERT_TRUE(store.WriteString(W("THIS"), W("8005"), W("1")));
    EXPECT_FALSE(IsFileTypeOn(store, 8005));

    // Save writes "1" or "0"; a scan start reads the extensions of the
    // types that are off.
    for (int i = 0; i < FILE_TYPE_GROUP_SIZE; ++i) {
        ASSERT_TRUE(SaveFileTypeState(store, g_photoTypes[i].nId, 1));
        ASSERT_TRUE(SaveFileTypeState(store, g_videoTypes[i].nId, 1));
    }
    ASSERT_TRUE(SaveFileTypeState(store, 8008, 0));
    ASSERT_TRUE(SaveFileTypeState(store, 8013, 0));
    EXPECT_TRUE(IsFileTypeOn(store, 8004));
    EXPECT_FALSE(IsFileTypeOn(store, 8008));
    std::vector<CString> vec = {Wide("stale")};
    LoadFileTypeExtensions(store, vec);
    ASSERT_EQ(3u, vec.size());
    EXPECT_EQ("bmp", Utf8(vec[0]));
    EXPECT_EQ("aif", Utf8(vec[1]));
    EXPECT_EQ("aiff", Utf8(vec[2]));
}
