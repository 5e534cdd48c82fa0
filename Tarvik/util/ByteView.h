// A pointer and a length. Every on-disk structure is read through one: the
// readers fail instead of reading past the end.
#pragma once

#include <cstddef>
#include <cstdint>

class ByteView {
public:
    ByteView() : m_p(nullptr), m_cb(0) {}
    ByteView(const void* p, size_t cb) : m_p(static_cast<const uint8_t*>(p)), m_cb(p ? cb : 0) {}

    const uint8_t* Data() const { return m_p; }
    size_t Size() const { return m_cb; }
    bool Has(size_t off, size_t cb) const { return off <= m_cb && cb <= m_cb - off; }

    bool Le8(size_t off, uint8_t& v) const
    {
        if (!Has(off, 1))
            return false;
        v = m_p[off];
        return true;
    }
    bool Le16(size_t off, uint16_t& v) const
    {
        if (!Has(off, 2))
            return false;
        v = uint16_t(m_p[off] | (m_p[off + 1] << 8));
        return true;
    }
    bool Le32(size_t off, uint32_t& v) const
    {
        if (!Has(off, 4))
            return false;
        v = uint32_t(m_p[off]) | (uint32_t(m_p[off + 1]) << 8) | (uint32_t(m_p[off + 2]) << 16) |
            (uint32_t(m_p[off + 3]) << 24);
        return true;
    }
    bool Le64(size_t off, uint64_t& v) const
    {
        uint32_t lo, hi;
        if (!Le32(off, lo) || !Le32(off + 4, hi))
            return false;
        v = uint64_t(lo) | (uint64_t(hi) << 32);
        return true;
    }
    // A view of cb bytes at off, or an empty view when they are not all here.
    ByteView Sub(size_t off, size_t cb) const { return Has(off, cb) ? ByteView(m_p + off, cb) : ByteView(); }

    // Readers that give 0 where the bytes are missing, for fields whose
    // caller has already checked the view's size.
    uint8_t U8(size_t off) const
    {
        uint8_t v = 0;
        Le8(off, v);
        return v;
    }
    uint16_t U16(size_t off) const
    {
        uint16_t v = 0;
        Le16(off, v);
        return v;
    }
    uint32_t U32(size_t off) const
    {
        uint32_t v = 0;
        Le32(off, v);
        return v;
    }
    uint64_t U64(size_t off) const
    {
        uint64_t v = 0;
        Le64(off, v);
        return v;
    }

private:
    const uint8_t* m_p;
    size_t m_cb;
};
