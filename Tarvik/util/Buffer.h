// An owned byte buffer whose allocation can fail without an exception:
// a walk that cannot have its buffer returns false.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "ByteView.h"

class CByteBuffer {
public:
    CByteBuffer() : m_cb(0) {}
    explicit CByteBuffer(size_t cb) : m_cb(0) { Allocate(cb); }

    // Zero-filled; false (and empty) when the memory cannot be had.
    bool Allocate(size_t cb)
    {
        m_p.reset(new (std::nothrow) uint8_t[cb ? cb : 1]);
        m_cb = m_p ? cb : 0;
        if (m_p)
            std::memset(m_p.get(), 0, m_cb);
        return bool(m_p);
    }
    bool Ok() const { return bool(m_p); }
    uint8_t* Data() { return m_p.get(); }
    const uint8_t* Data() const { return m_p.get(); }
    size_t Size() const { return m_cb; }
    ByteView View() const { return ByteView(m_p.get(), m_cb); }

private:
    std::unique_ptr<uint8_t[]> m_p;
    size_t m_cb;
};
