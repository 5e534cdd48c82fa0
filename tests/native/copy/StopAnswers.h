// The one table both recovery copies (FAT family, NTFS) answer to: a
// progress callback that answers 0 at one call takes no further chunk and
// removes the half file; a 0 that comes with the last chunk stops nothing;
// answering 1 always copies the whole file, as before.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "FileInfo.h"

struct CStopAnswers {
    int nCalls = 0;
    int nZeroAt = 0; // the call that answers 0; 0: none

    static DWORD Answer(ULONGLONG, void* pCtx)
    {
        CStopAnswers& a = *static_cast<CStopAnswers*>(pCtx);
        return ++a.nCalls == a.nZeroAt ? 0 : 1;
    }
};

// fnRecover copies the file into strOut with CStopAnswers::Answer and the
// answers given; nMiddle is a call between the first and the last.
inline void ExpectAZeroStopsTheCopy(const std::function<bool(CStopAnswers&)>& fnRecover, const std::string& strOut,
                                    const std::string& strSource, int nMiddle)
{
    auto bytesOut = [&]() {
        std::ifstream in(strOut, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    auto recover = [&](int nZeroAt, CStopAnswers& a) {
        std::remove(strOut.c_str());
        a.nZeroAt = nZeroAt;
        return fnRecover(a);
    };
    CStopAnswers all;
    ASSERT_TRUE(recover(0, all));
    EXPECT_TRUE(bytesOut() == strSource);
    ASSERT_GT(all.nCalls, nMiddle);
    const struct {
        int nZeroAt;
        bool bCopied;
    } cases[] = {
        {1, false},
        {nMiddle, false},
        {all.nCalls - 1, false},
        {all.nCalls, true},
    };
    for (const auto& c : cases) {
        CStopAnswers a;
        EXPECT_EQ(c.bCopied, recover(c.nZeroAt, a)) << c.nZeroAt;
        EXPECT_EQ(c.nZeroAt, a.nCalls) << "a chunk after the 0";
        EXPECT_EQ(c.bCopied, std::ifstream(strOut).good()) << c.nZeroAt;
        if (c.bCopied) {
            EXPECT_TRUE(bytesOut() == strSource) << c.nZeroAt;
        }
    }
    std::remove(strOut.c_str());
}
