// The names every side of the component bus agrees on, and the two rules by
// which the bus compares them.
#pragma once

#include "AsciiCase.h"
#include "ICommandMan.h"
#include "IKestrinComponentManager.h"
#include "TvTypes.h"

const WCHAR COMPONENT_MANAGER_NAME[] = W("IKestrinComponentManager");
const WCHAR COMMAND_COMPONENT_NAME[] = W("Command");
const WCHAR DRIVE_INFO_COMPONENT_NAME[] = W("ComponentName_Ombrel_DllMain");

const WCHAR CMD_DRIVE_INFORMATION[] = W("Cmd_Om_DirveInformation");
const WCHAR CMD_BACK_DRIVE_INFO[] = W("Cmd_Om_BackDriveInfo");
const WCHAR CMD_IS_HAVE_DISK[] = W("Cmd_Om_ISHAVEDISK");
const WCHAR CMD_USER_CLICK_SCAN_BUTTON[] = W("Cmd_Om_UserClickScanButton");
const WCHAR CMD_USER_CLICK_FORMAT_SCAN[] = W("Cmd_Om_UserClickFormatScan");

// Component names match character for character.
inline bool ComponentNamesEqual(const WCHAR* a, const WCHAR* b)
{
    if (!a || !b)
        return a == b;
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

// Command names match with A to Z folded; every other character, accented
// letters included, must be the same.
inline bool CommandNamesEqual(const WCHAR* a, const WCHAR* b) { return EqualIgnoringAsciiCase(a, b); }

// GetComponentName's copy: at most nCount characters, the rest of the
// buffer zero-filled, no terminator when the name fills it.
inline const WCHAR* CopyComponentName(const WCHAR* pszName, WCHAR* pszBuffer, int nCount)
{
    if (pszBuffer) {
        int i = 0;
        for (; i < nCount && pszName[i]; ++i)
            pszBuffer[i] = pszName[i];
        for (; i < nCount; ++i)
            pszBuffer[i] = 0;
    }
    return pszName;
}

// The dispatcher as both sides find it: the component "Command" of the
// registry, asked for its "Command" face. Null when any step fails.
inline ICommandMan* LookUpCommandMan(IKestrinComponentManager* pManager)
{
    IComponent* pComponent = nullptr;
    if (!pManager || !pManager->FindComponent(COMMAND_COMPONENT_NAME, &pComponent) || !pComponent)
        return nullptr;
    return static_cast<ICommandMan*>(pComponent->QueryInterface(COMMAND_COMPONENT_NAME, nullptr));
}
