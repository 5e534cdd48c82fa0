// The owner of one handle of the device layer (a volume or an output file):
// it closes the handle when it goes or takes another, through the side of
// the layer that opened it, so that no early return leaves one open.
#pragma once

#include "TvDevice.h"

class CDeviceHandle {
public:
    CDeviceHandle() : m_h(nullptr) {}
    explicit CDeviceHandle(TvHandle h) : m_h(h) {}
    ~CDeviceHandle() { TvCloseHandle(m_h); }
    CDeviceHandle(const CDeviceHandle&) = delete;
    CDeviceHandle& operator=(const CDeviceHandle&) = delete;

    // Closes the handle held and keeps h (null: none).
    void Reset(TvHandle h = nullptr)
    {
        if (h != m_h)
            TvCloseHandle(m_h);
        m_h = h;
    }
    TvHandle Get() const { return m_h; }
    explicit operator bool() const { return m_h != nullptr; }

private:
    TvHandle m_h;
};
