/*
 * Tests the elevation decision and the relaunch line. A process that is not elevated relaunches
 * itself once, passing its own options plus RELAUNCH_MARKER_OPTION. A run that is still not
 * elevated and finds the marker refuses rather than relaunching again, and an elevated process
 * continues either way.
 */
#include <gtest/gtest.h>

#include "Elevation.h"

namespace {

CCommandLineOptions Parsed(const char* pszLine)
{
    CCommandLineOptions o;
    o.ParseCommandLine(CString::FromUtf8(pszLine));
    return o;
}

} // namespace

TEST(Elevation, RelaunchesOnceThenGivesUp)
{
    // The marker is matched like any option, so "/RELAUNCHED" counts whatever its case and
    // position.
    struct Case {
        bool bNotElevated;
        const char* line;
        ElevationStep expected;
    } cases[] = {
        {false, "", ELEVATION_CONTINUE},
        {false, "-relaunched", ELEVATION_CONTINUE},
        {true, "", ELEVATION_RELAUNCH},
        {true, "-do:UI", ELEVATION_RELAUNCH},
        {true, "-relaunched", ELEVATION_REFUSE},
        {true, "/RELAUNCHED -do:UI", ELEVATION_REFUSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideElevationStep(c.bNotElevated, Parsed(c.line)), c.expected) << c.line;
}

TEST(Elevation, RelaunchCarriesTheOptionsAndTheMarker)
{
    CCommandLineOptions first = Parsed("-do:URL_http://x.test -name:\"two words\" -setupcache");
    CString strParameters = BuildRelaunchParameters(first);
    // The process's own options are left as they were.
    EXPECT_FALSE(first.HasOption(RELAUNCH_MARKER_OPTION));

    // Parsing the built parameters as a fresh command line plays the relaunched process. It must
    // see the marker and every original option, including the quoted value with a blank.
    CCommandLineOptions relaunched = Parsed(strParameters.ToUtf8().c_str());
    EXPECT_EQ(DecideElevationStep(TRUE, relaunched), ELEVATION_REFUSE) << strParameters.ToUtf8();
    EXPECT_EQ(relaunched.GetOption(W("do")).ToUtf8(), "URL_http://x.test");
    EXPECT_EQ(relaunched.GetOption(W("name")).ToUtf8(), "two words");
    EXPECT_EQ(relaunched.GetOption(W("setupcache")).ToUtf8(), "1");
}
