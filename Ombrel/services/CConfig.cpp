/*
 * Loads and saves the settings page's file-type check boxes against the INI store. Init creates
 * the page hidden, then, for the photo table and the video table, sets each box from the store and
 * copies the table's rows into the page's vectors. SaveSettings, run from the Save item, writes
 * each box's state back into both the global table and the store, so Init must have filled the
 * vectors first.
 */
#include "CConfig.h"

#include "ProfileIniStore.h"

namespace {

const UINT ID_SAVE = 203;

void LoadChecks(CConfig& page, IIniStore& store, FileTypeEntry* pTable, std::vector<FileTypeEntry>& vecRows)
{
    for (int i = 0; i < FILE_TYPE_GROUP_SIZE; ++i) {
        page.SetItemCheck(UINT(pTable[i].nId), IsFileTypeOn(store, pTable[i].nId));
        vecRows.push_back(pTable[i]);
    }
}

void SaveChecks(CConfig& page, IIniStore& store, FileTypeEntry* pTable, const std::vector<FileTypeEntry>& vecRows)
{
    // Bounded by both the copied rows and the group size, so a shorter vector writes only the rows
    // it has.
    for (size_t i = 0; i < vecRows.size() && i < size_t(FILE_TYPE_GROUP_SIZE); ++i) {
        int nState = page.GetItemCheck(UINT(vecRows[i].nId)) ? 1 : 0;
        // The global table is updated too, so it matches what was saved.
        pTable[i].nState = nState;
        SaveFileTypeState(store, vecRows[i].nId, nState); // a failed write is ignored
    }
}

} // namespace

void CConfig::Init(HWND hParent)
{
    if (!LoadLayout(IDR_CONFIG_LAYOUT) || !CreateChild(hParent))
        return;
    ::MoveWindow(m_hWnd, 8, 107, 784, 426, TRUE);
    ShowWindow(SW_HIDE);
    CProfileIniStore store(FILE_TYPE_INI_FILE);
    LoadChecks(*this, store, g_photoTypes, vecPhotoTypes);
    LoadChecks(*this, store, g_videoTypes, vecVideoTypes);
}

void CConfig::SaveSettings()
{
    CProfileIniStore store(FILE_TYPE_INI_FILE);
    SaveChecks(*this, store, g_photoTypes, vecPhotoTypes);
    SaveChecks(*this, store, g_videoTypes, vecVideoTypes);
}

LRESULT CConfig::OnConfigCommand(int, LPNMHDR pnmh, BOOL& bHandled)
{
    // Only the Save item is handled here; every other notification goes on to the chained maps.
    if (pnmh->code == (UINT)BKNM_COMMAND && reinterpret_cast<BKNMCOMMAND*>(pnmh)->uItemId == ID_SAVE) {
        SaveSettings();
        return 1;
    }
    bHandled = FALSE;
    return 0;
}
