// The refusal of a recovery target on the scanned volume, decided from
// what the platform answered about the folder and the scanned drive.
#include <gtest/gtest.h>

#include "RecoveryTarget.h"
#include "ResultsTestSupport.h"

namespace {

const char VOLUME_E[] = "\\\\?\\Volume{5a1e0000-0000-0000-0000-0000000000e0}\\";
const char VOLUME_C[] = "\\\\?\\Volume{c0000000-0000-0000-0000-0000000000c0}\\";

TEST(RecoveryTarget, DriveLetterOfEveryFormOfAPath)
{
    const std::vector<CString> vecHosts = {Wide("OFFICE-PC"), Wide("office-pc.example.org")};
    const struct {
        const char* pszPath;
        char cLetter; // 0: none
    } aCases[] = {
        {"E:\\out", 'E'},
        {"e:\\", 'E'},
        {"E:", 'E'},
        {"E:/out", 'E'},
        {"E:out", 0}, // relative to E:'s current folder: not what the picker gives
        {"\\\\?\\E:\\out", 'E'},
        {"\\\\.\\e:", 'E'},
        {"\\\\?\\Volume{5a1e0000-0000-0000-0000-0000000000e0}\\out", 0},
        {"\\\\localhost\\E$\\out", 'E'},
        {"\\\\LOCALHOST\\e$", 'E'},
        {"\\\\127.0.0.1\\E$\\out", 'E'},
        {"\\\\127.1.2.3\\E$\\out", 'E'},
        {"\\\\[::1]\\E$\\out", 'E'},
        {"\\\\0--1.ipv6-literal.net\\E$\\out", 'E'},
        {"\\\\office-pc\\E$\\out", 'E'},
        {"\\\\Office-PC.example.org\\E$\\out", 'E'},
        {"\\\\?\\UNC\\localhost\\E$\\out", 'E'},
        {"\\\\?\\unc\\office-pc\\F$", 'F'},
        {"\\\\server\\E$\\out", 0},     // another machine's drive E:
        {"\\\\128.0.0.1\\E$\\out", 0},
        {"\\\\127.0.0\\E$\\out", 0},
        {"\\\\1270.0.0.1\\E$\\out", 0},
        {"\\\\localhost\\share\\out", 0},
        {"\\\\localhost\\E$x\\out", 0},
        {"\\\\localhost\\EE$\\out", 0},
        {"\\\\localhost", 0},
        {"\\\\\\E$\\out", 0},
        {"", 0},
        {"C", 0},
        {"1:\\out", 0},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(WCHAR(c.cLetter), DriveLetterOfPath(Wide(c.pszPath), vecHosts)) << c.pszPath;
}

TEST(RecoveryTarget, AnyAnswerOnTheScannedVolumeRefusesTheFolder)
{
    const unsigned long STICK = 0x1234ABCD, DISK = 0x0BADF00D;
    struct Case {
        const char* pszName;
        const char* pszFolder;
        const char* pszFolderVolume;
        const char* pszFinalPath;
        const char* pszFinalGuidPath;
        const char* pszScannedVolume;
        unsigned long ulFolderSerial; // 0: the platform gave none
        unsigned long ulScannedSerial;
        bool bRefused;
    };
    const Case aCases[] = {
        // Only the letter rule answers.
        {"the scanned drive", "E:\\out", "", "", "", "", 0, 0, true},
        {"another drive", "C:\\out", "", "", "", "", 0, 0, false},
        {"a \\\\?\\ path", "\\\\?\\E:\\out", "", "", "", "", 0, 0, true},
        {"an administrative share", "\\\\localhost\\E$\\out", "", "", "", "", 0, 0, true},
        {"the share of another machine", "\\\\server\\E$\\out", "", "", "", "", 0, 0, false},
        // The volume names: a mount point in a folder of drive C:.
        {"a mount point of the scanned volume", "C:\\mnt\\stick\\out", VOLUME_E, "", "", VOLUME_E, 0, 0, true},
        {"volume names ignore case", "C:\\mnt\\stick", "\\\\?\\volume{5A1E0000-0000-0000-0000-0000000000E0}\\", "", "",
         VOLUME_E, 0, 0, true},
        {"a folder of drive C:", "C:\\out", VOLUME_C, "", "", VOLUME_E, 0, 0, false},
        {"the letter still counts where the names differ", "E:\\out", VOLUME_C, "", "", VOLUME_E, 0, 0, true},
        // The folder opened: a SUBST letter or a share resolved by the platform.
        {"a SUBST letter of the scanned drive", "M:\\out", "", "\\\\?\\E:\\sub\\out", "", VOLUME_E, 0, 0, true},
        {"a share whose final path is on the drive", "\\\\localhost\\stick\\out", "", "\\\\?\\E:\\out", "", "", 0, 0,
         true},
        {"a final path on the volume", "M:\\out", "", "", "\\\\?\\Volume{5a1e0000-0000-0000-0000-0000000000e0}\\sub",
         VOLUME_E, 0, 0, true},
        {"a final path on another volume", "M:\\out", "", "\\\\?\\C:\\sub", VOLUME_C, VOLUME_E, 0, 0, false},
        // Without the scanned volume's name, no name matches.
        {"empty names match nothing", "C:\\out", "", "", "", "", 0, 0, false},
        {"a folder volume without the scanned one", "C:\\mnt\\stick", VOLUME_E, "", VOLUME_E, "", 0, 0, false},
        // The volumes' serial numbers: shares of this machine that no name
        // rule knows, and a letter mapped to one of them.
        {"a short loopback address", "\\\\127.1\\E$\\out", "", "", "", "", STICK, STICK, true},
        {"the short address without serials", "\\\\127.1\\E$\\out", "", "", "", "", 0, 0, false},
        {"one of the machine's own addresses", "\\\\192.168.1.20\\E$\\out", "", "", "", "", STICK, STICK, true},
        {"a host name with a trailing dot", "\\\\localhost.\\E$\\out", "", "", "", "", STICK, STICK, true},
        {"a device UNC path", "\\\\.\\UNC\\localhost\\E$\\out", "", "", "", "", STICK, STICK, true},
        {"forward slashes", "//localhost/E$/out", "", "", "", "", STICK, STICK, true},
        {"a letter mapped to a loopback share", "M:\\out", "", "\\\\?\\UNC\\127.1\\E$\\out", "", "", STICK, STICK, true},
        {"the serials alone", "C:\\out", VOLUME_C, "", "", VOLUME_E, STICK, STICK, true},
        // Different serials: a volume mounted in a folder of the scanned
        // drive, another machine's share.
        {"another volume mounted in a folder of the drive", "E:\\mnt\\disk\\out", "", "", "", "", DISK, STICK, false},
        {"another volume mounted, with its name", "E:\\mnt\\disk\\out", VOLUME_C, "", "", VOLUME_E, DISK, STICK, false},
        {"another machine's share of the same letter", "\\\\server\\E$\\out", "", "", "", "", DISK, STICK, false},
        // Where the platform does not see a mount point, the volume path
        // and final path lead to the scanned drive's name.
        {"the serials outweigh the names", "E:\\mnt\\disk\\out", VOLUME_E, "\\\\?\\E:\\mnt\\disk\\out",
         "\\\\?\\Volume{5a1e0000-0000-0000-0000-0000000000e0}\\mnt\\disk\\out", VOLUME_E, DISK, STICK, false},
        // One serial missing: the other answers decide.
        {"no serial of the folder", "E:\\mnt\\disk\\out", "", "", "", "", 0, STICK, true},
        {"no serial of the scanned drive", "E:\\mnt\\disk\\out", "", "", "", "", DISK, 0, true},
        {"no serial of the drive, another letter", "C:\\out", "", "", "", "", STICK, 0, false},
    };
    for (const Case& c : aCases) {
        TargetVolumeFacts facts;
        facts.strFolder = Wide(c.pszFolder);
        facts.strScannedRoot = Wide("E:\\");
        facts.strFolderVolume = Wide(c.pszFolderVolume);
        facts.strScannedVolume = Wide(c.pszScannedVolume);
        facts.strFinalPath = Wide(c.pszFinalPath);
        facts.strFinalGuidPath = Wide(c.pszFinalGuidPath);
        facts.ulFolderSerial = c.ulFolderSerial;
        facts.ulScannedSerial = c.ulScannedSerial;
        EXPECT_EQ(c.bRefused, IsTargetOnScannedVolume(facts)) << c.pszName;
    }
    // No scanned drive: nothing to protect by letter.
    TargetVolumeFacts facts;
    facts.strFolder = Wide("E:\\out");
    EXPECT_FALSE(IsTargetOnScannedVolume(facts));
}

} // namespace
