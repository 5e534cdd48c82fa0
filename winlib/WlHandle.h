// One owner for every kind of handle: the handle is released in one place,
// by the one function that its traits name, when the owner goes or takes
// another handle. The kinds the program holds are named here; GDI objects
// and device contexts are named in WlGdi.h.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

// TTraits: Empty() gives the value that owns nothing, IsOwned(h) tells a
// handle to release, Close(h) releases it.
template <class THandle, class TTraits>
class CHandleObj {
public:
    CHandleObj(THandle h = TTraits::Empty()) : m_h(h) {}
    ~CHandleObj() { Reset(); }
    CHandleObj(const CHandleObj&) = delete;
    CHandleObj& operator=(const CHandleObj&) = delete;
    CHandleObj(CHandleObj&& o) noexcept : m_h(o.Detach()) {}
    CHandleObj& operator=(CHandleObj&& o) noexcept
    {
        if (this != &o)
            Reset(o.Detach());
        return *this;
    }
    void Reset(THandle h = TTraits::Empty())
    {
        if (TTraits::IsOwned(m_h))
            TTraits::Close(m_h);
        m_h = h;
    }
    // For a function that hands its handle out through a pointer: what was
    // owned is released first.
    THandle* Receive()
    {
        Reset();
        return &m_h;
    }
    THandle Detach()
    {
        THandle h = m_h;
        m_h = TTraits::Empty();
        return h;
    }
    bool IsOwned() const { return TTraits::IsOwned(m_h); }
    THandle Get() const { return m_h; }
    operator THandle() const { return m_h; }

private:
    THandle m_h;
};

// Handles that are empty when null.
template <class THandle, void (*PfnClose)(THandle)>
struct WlNullEmptyTraits {
    static THandle Empty() { return nullptr; }
    static bool IsOwned(THandle h) { return h != nullptr; }
    static void Close(THandle h) { PfnClose(h); }
};

inline void WlCloseKernel(HANDLE h) { ::CloseHandle(h); }
inline void WlCloseFind(HANDLE h) { ::FindClose(h); }
inline void WlCloseRegKey(HKEY h) { ::RegCloseKey(h); }
inline void WlUnmapView(void* p) { ::UnmapViewOfFile(p); }
inline void WlDestroyMenu(HMENU h) { ::DestroyMenu(h); }
inline void WlDestroyImageList(HIMAGELIST h) { ::ImageList_Destroy(h); }
inline void WlFreeTaskMem(void* p) { ::CoTaskMemFree(p); }

// A kernel object; a failed CreateFileW gives INVALID_HANDLE_VALUE, which
// is as empty as null.
struct WlKernelTraits {
    static HANDLE Empty() { return nullptr; }
    static bool IsOwned(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { WlCloseKernel(h); }
};
typedef CHandleObj<HANDLE, WlKernelTraits> CKernelHandle;

// A search of FindFirstFileW, empty when INVALID_HANDLE_VALUE.
struct WlFindTraits {
    static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
    static bool IsOwned(HANDLE h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void Close(HANDLE h) { WlCloseFind(h); }
};
typedef CHandleObj<HANDLE, WlFindTraits> CFindHandle;

typedef CHandleObj<HKEY, WlNullEmptyTraits<HKEY, WlCloseRegKey>> CRegKeyObj;
// A view of a file mapping.
typedef CHandleObj<void*, WlNullEmptyTraits<void*, WlUnmapView>> CMappedView;
typedef CHandleObj<HMENU, WlNullEmptyTraits<HMENU, WlDestroyMenu>> CMenuObj;
typedef CHandleObj<HIMAGELIST, WlNullEmptyTraits<HIMAGELIST, WlDestroyImageList>> CImageListObj;
// Memory the shell or COM handed over, freed with CoTaskMemFree.
typedef CHandleObj<void*, WlNullEmptyTraits<void*, WlFreeTaskMem>> CTaskMem;
