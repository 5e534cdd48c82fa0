#include "UpdateCheck.h"

#include <memory>

#include "VersionText.h"
#include "WinInetClient.h"
#include "WlHandle.h"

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
    std::unique_ptr<UpdateCheckJob> pJob(new UpdateCheckJob{hWnd, uMessage, strVersion, strHost});
    // The check runs on by itself; its handle is not kept.
    CKernelHandle thread(::CreateThread(nullptr, 0, UpdateCheckThreadProc, pJob.get(), 0, nullptr));
    if (!thread.IsOwned())
        return false;
    pJob.release(); // the thread's now
    return true;
}
