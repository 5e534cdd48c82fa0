// The main window on the component bus: the drive list and its refresh,
// the system's device changes, the answer to "Cmd_Om_ISHAVEDISK" and the
// start of a scan.
#include "CMainDlg.h"

#include <dbt.h>

#include <cstddef>

#include "Bus.h"
#include "BusNames.h"
#include "DeviceChange.h"
#include "DrivePage.h"
#include "FillDriveInfo.h"
#include "ProgramFolder.h"
#include "ProgressState.h"
#include "ScannedVolume.h"
#include "StartupSeams.h"
#include "UsageStatistics.h"

static_assert(DBT_DEVICEARRIVAL == DEVICE_EVENT_ARRIVAL && DBT_DEVICEREMOVECOMPLETE == DEVICE_EVENT_REMOVE_COMPLETE,
              "device events");
static_assert(DBT_DEVTYP_VOLUME == DEVICE_TYPE_VOLUME && DBTF_MEDIA == VOLUME_FLAG_MEDIA, "volume broadcast");

namespace {

// A header shorter than this cannot hold the volume's mask and flags.
const DWORD VOLUME_BODY_END = offsetof(DEV_BROADCAST_VOLUME, dbcv_flags) + sizeof(WORD);

void RequestDriveList()
{
    WCHAR szText[] = L"111";
    SendCommand(CMD_DRIVE_INFORMATION, szText);
}

} // namespace

void CMainDlg::RegisterMainCommands()
{
    RegisterCommandHandler(CMD_BACK_DRIVE_INFO, this);
    RegisterCommandHandler(CMD_USER_CLICK_SCAN_BUTTON, this);
    RegisterCommandHandler(CMD_USER_CLICK_FORMAT_SCAN, this);
    RegisterCommandHandler(CMD_IS_HAVE_DISK, this);
}

int CMainDlg::OnDispatchCommand(const WCHAR* pszCommand, void* pParam)
{
    if (CommandNamesEqual(pszCommand, CMD_IS_HAVE_DISK))
        OnHaveDiskCommand();
    else if (CommandNamesEqual(pszCommand, CMD_BACK_DRIVE_INFO))
        OnBackDriveInfo(static_cast<const DriveInfoArray*>(pParam));
    else if (CommandNamesEqual(pszCommand, CMD_USER_CLICK_SCAN_BUTTON))
        OnStartScanCommand(SCAN_MODE_QUICK);
    else if (CommandNamesEqual(pszCommand, CMD_USER_CLICK_FORMAT_SCAN))
        OnStartScanCommand(SCAN_MODE_FORMAT);
    return 0;
}

void CMainDlg::OnHaveDiskCommand()
{
    vecSelectedDrive.clear();
    GetSelectedDrive(vecSelectedDrive);
    AnswerHaveDisk(vecSelectedDrive, g_bHaveDisk, g_bFormatScanAllowed);
    SeamTrace(L"have disk %d %d", int(g_bHaveDisk), int(g_bFormatScanAllowed));
}

void CMainDlg::OnBackDriveInfo(const DriveInfoArray* pDrives)
{
    if (!pDrives)
        return;
    // The records are valid only during the call: keep a copy.
    vecAllDrives = *pDrives;
    SeamTrace(L"drives %d", int(vecAllDrives.size()));
    for (const DriveInfo& drive : vecAllDrives) {
        SeamTrace(L"drive %ls %ls", drive.strRoot.GetString(), drive.strFileSystem.GetString());
        AppendDriveRow(drive);
    }
    if (lstDrives.GetItemCount() > 0) {
        lstDrives.SetFocus();
        lstDrives.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    }
}

void CMainDlg::AppendDriveRow(const DriveInfo& drive)
{
    DriveRowTexts texts = MakeDriveRowTexts(drive);
    int nRow = lstDrives.AddItem(texts.strRoot.GetString(), 0);
    lstDrives.SetSubItem(texts.strCapacity.GetString(), nRow, 1);
    lstDrives.SetSubItem(texts.strFree.GetString(), nRow, 2);
    lstDrives.SetSubItem(texts.strFileSystem.GetString(), nRow, 3);
}

void CMainDlg::GetSelectedDrive(DriveInfoArray& vecOut)
{
    int nRow = lstDrives.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0)
        return;
    WCHAR szRoot[MAX_PATH] = {};
    LVITEMW item = {};
    item.iSubItem = 0;
    item.pszText = szRoot;
    item.cchTextMax = MAX_PATH;
    lstDrives.SendMessage(LVM_GETITEMTEXTW, WPARAM(nRow), LPARAM(&item));
    int nIndex = FindDriveByRoot(vecAllDrives, CString(szRoot));
    if (nIndex >= 0)
        vecOut.push_back(vecAllDrives[size_t(nIndex)]);
}

void CMainDlg::OnStartScanCommand(int nMode)
{
    g_bScanWorkerStarted = FALSE;
    // The drive chosen at the panel's click, kept before the wait below
    // answers messages.
    DriveInfoArray vecChosen = vecSelectedDrive;
    // At most one scan or recovery worker runs at a time, and none starts
    // once the close has begun (a Yes in a box the close left open). The
    // last scan's worker may still be ending its thread after its hand-over:
    // the start waits for that; a stopped one still in its engine call
    // refuses it.
    switch (WorkerStartNow(bEnding, bRecovering)) {
    case WORKER_START_REFUSED:
        SeamTrace(L"scan refused");
        return;
    case WORKER_START_AFTER_END:
        SeamTrace(L"worker awaited before a scan");
        WaitForEndingWorker(m_hWnd);
        if (bEnding)
            return;
        break;
    case WORKER_START_NOW:
        break;
    }
    nScanMode = nMode;
    // The drive list may have been refilled while the question was open,
    // its first row selected: the drive scanned is still the one chosen.
    vecSelectedDrive = DriveToScan(vecChosen, vecAllDrives);
    if (vecSelectedDrive.empty()) {
        SeamTrace(L"no drive to scan %d", nMode);
        return;
    }
    ClearFileList();
    LoadFileTypeExtensions(vecExtensions);
    // The program may lie on the very stick it scans: from here on its
    // folder is not written while the program runs.
    if (folderWrites.MayWrite()) {
        CString strProgramFolder;
        GetProgramFolder(strProgramFolder);
        folderWrites.OnScanStart(!strProgramFolder.IsEmpty() &&
                                 IsPathOnScannedVolume(strProgramFolder, vecSelectedDrive.front().strRoot));
    }
    ResetProgress();
    g_bScanWorkerStarted = StartScanWorker(nScanMode) ? TRUE : FALSE;
    RecordUsageEvent(nMode == SCAN_MODE_QUICK ? L"quickscan" : L"formatscan", folderWrites);
    SeamTrace(L"scan start %d %ls worker %d", nMode, vecSelectedDrive.front().strRoot.GetString(),
              int(g_bScanWorkerStarted));
}

void CMainDlg::OnRefreshDiskList()
{
    lstDrives.DeleteAllItems();
    RequestDriveList();
}

LRESULT CMainDlg::OnDeviceChange(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // Other events carry no volume broadcast: their lParam is not read.
    if (!IsArrivalOrRemoval(wParam) || !lParam)
        return 1;
    const DEV_BROADCAST_HDR* pHeader = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    DeviceBroadcast broadcast;
    broadcast.dwDeviceType = pHeader->dbch_devicetype;
    if (pHeader->dbch_devicetype == DBT_DEVTYP_VOLUME && pHeader->dbch_size >= VOLUME_BODY_END) {
        const DEV_BROADCAST_VOLUME* pVolume = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(lParam);
        broadcast.bHasVolumeBody = true;
        broadcast.dwUnitMask = pVolume->dbcv_unitmask;
        broadcast.wFlags = pVolume->dbcv_flags;
    }
    DriveChange change = DecodeDeviceChange(wParam, &broadcast);
    if (change.eChange != DRIVE_CHANGE_NONE)
        UpdateDriveList(change.strRoot, change.eChange == DRIVE_CHANGE_ARRIVAL ? 1 : 0);
    return 1;
}

void CMainDlg::UpdateDriveList(const CString& strRoot, int bArrival)
{
    if (!bArrival) {
        // The library's answer refills the list and selects its first row.
        lstDrives.DeleteAllItems();
        RequestDriveList();
        return;
    }
    // Any drive that arrives is shown, without a selection change.
    DriveInfo drive;
    FillDriveInfo(drive, strRoot);
    vecAllDrives.push_back(drive);
    AppendDriveRow(drive);
}
