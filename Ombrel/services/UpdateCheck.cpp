#include "UpdateCheck.h"

#include <memory>

#include "VersionText.h"
#include "WinInetClient.h"

DWORD WINAPI UpdateCheckThreadProc(LPVOID pParam)
{
    std::unique_ptr<UpdateCheckJob> pJob(static_cast<UpdateCheckJob*>(pParam));
    CWinInetClient client;
    HttpResponse response = client.Get(pJob->strHost, VERSION_FILE_PATH, VERSION_FILE_MAX_BYTES);
    // A window that closed meanwhile gets nothing; posting to a handle that
    // is gone fails without harm.
    if (ShouldOfferUpdate(response, pJob->strVersion) && ::IsWindow(pJob->hWnd))
        ::PostMessageW(pJob->hWnd, pJob->uMessage, 0, 0);
    return 1;
}

bool StartUpdateCheckThread(HWND hWnd, UINT uMessage, const CString& strVersion, const CString& strHost)
{
    UpdateCheckJob* pJob = new UpdateCheckJob{hWnd, uMessage, strVersion, strHost};
    HANDLE hThread = ::CreateThread(nullptr, 0, UpdateCheckThreadProc, pJob, 0, nullptr);
    if (!hThread) {
        delete pJob;
        return false;
    }
    // The check runs on by itself; its handle is not kept.
    ::CloseHandle(hThread);
    return true;
}
