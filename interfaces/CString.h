// The wide string that every record and vector crossing between Ombrel,
// Tarvik and Pelnor carries: one pointer to a reference-counted UTF-16
// buffer. The buffer comes from the process heap, so any of the three
// binaries may release a string that another one made.
#pragma once

#include <atomic>
#include <cstring>
#include <new>
#include <string>

#include "TvTypes.h"

#ifndef _WIN32
#include <cstdlib>
#endif

class CString {
public:
    CString() : m_pszData(nullptr) {}
    // A null or empty text leaves no buffer at all; an allocation that fails does the same.
    CString(const WCHAR* psz) : m_pszData(nullptr) { Assign(psz, psz ? Length(psz) : 0); }
    CString(const WCHAR* pch, int nLength) : m_pszData(nullptr) { Assign(pch, nLength); }
    // Copies share the buffer and raise its count; no characters are copied.
    CString(const CString& other) : m_pszData(other.m_pszData) { AddRef(); }
    CString(CString&& other) noexcept : m_pszData(other.m_pszData) { other.m_pszData = nullptr; }
    ~CString() { Release(); }

    // Equal pointers (the same buffer, or both null) need no work; otherwise the other buffer
    // gains its reference before this one gives up its own.
    CString& operator=(const CString& other)
    {
        if (m_pszData != other.m_pszData) {
            other.AddRef();
            Release();
            m_pszData = other.m_pszData;
        }
        return *this;
    }
    CString& operator=(CString&& other) noexcept
    {
        // A self-move does nothing; the source is left empty.
        if (this != &other) {
            Release();
            m_pszData = other.m_pszData;
            other.m_pszData = nullptr;
        }
        return *this;
    }
    CString& operator=(const WCHAR* psz)
    {
        // The copy is made before the old buffer is released, so psz may point into this string's
        // own text; Assign alone releases first.
        CString tmp(psz);
        return *this = static_cast<CString&&>(tmp);
    }

    int GetLength() const { return m_pszData ? Header()->nLength : 0; }
    bool IsEmpty() const { return GetLength() == 0; }
    void Empty() { Release(); }
    // Never null: an empty string reads as one shared terminator.
    const WCHAR* GetString() const { return m_pszData ? m_pszData : EmptyText(); }
    operator const WCHAR*() const { return GetString(); }
    WCHAR GetAt(int i) const { return GetString()[i]; }
    // The index is not checked; positions 0 to GetLength() are readable, the last giving the
    // terminator.
    WCHAR operator[](int i) const { return GetString()[i]; }

    // Always builds a new buffer rather than growing the shared one, so other holders keep their
    // text. Copying happens before the release, so pch may lie in this string, and a failed
    // allocation leaves it unchanged.
    CString& Append(const WCHAR* pch, int nLength)
    {
        if (nLength <= 0)
            return *this;
        int nOld = GetLength();
        WCHAR* pNew = Allocate(nOld + nLength);
        if (!pNew)
            return *this;
        if (nOld)
            std::memcpy(pNew, m_pszData, sizeof(WCHAR) * nOld);
        std::memcpy(pNew + nOld, pch, sizeof(WCHAR) * nLength);
        Release();
        m_pszData = pNew;
        return *this;
    }
    CString& operator+=(const CString& s) { return Append(s.GetString(), s.GetLength()); }
    CString& operator+=(const WCHAR* psz) { return psz ? Append(psz, Length(psz)) : *this; }
    CString& operator+=(WCHAR ch) { return Append(&ch, 1); }
    friend CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, const WCHAR* b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, WCHAR b) { CString r(a); r += b; return r; }
    friend CString operator+(const WCHAR* a, const CString& b) { CString r(a); r += b; return r; }

    bool operator==(const CString& o) const { return Compare(o.GetString(), o.GetLength()) == 0; }
    bool operator!=(const CString& o) const { return !(*this == o); }
    // A null pointer equals the empty string.
    bool operator==(const WCHAR* psz) const { return Compare(psz, psz ? Length(psz) : 0) == 0; }
    bool operator!=(const WCHAR* psz) const { return !(*this == psz); }

    CString Left(int n) const { return Mid(0, n); }
    // Both bounds are clamped: on "docs", Mid(1, 10) gives "ocs", Mid(-2) the whole string and
    // Mid(9) an empty string.
    CString Mid(int iFirst, int n = -1) const
    {
        int nLen = GetLength();
        if (iFirst < 0)
            iFirst = 0;
        if (iFirst > nLen)
            iFirst = nLen;
        if (n < 0 || n > nLen - iFirst)
            n = nLen - iFirst;
        return CString(GetString() + iFirst, n);
    }
    CString Right(int n) const
    {
        int nLen = GetLength();
        if (n > nLen)
            n = nLen;
        return n <= 0 ? CString() : Mid(nLen - n, n);
    }
    // A negative start counts as 0; the result is -1 when the character is absent.
    int Find(WCHAR ch, int iStart = 0) const
    {
        for (int i = iStart < 0 ? 0 : iStart; i < GetLength(); ++i)
            if (m_pszData[i] == ch)
                return i;
        return -1;
    }
    int ReverseFind(WCHAR ch) const
    {
        for (int i = GetLength() - 1; i >= 0; --i)
            if (m_pszData[i] == ch)
                return i;
        return -1;
    }

    // Edges only: the driver's output and test messages.
    std::string ToUtf8() const;
    static CString FromUtf8(const char* psz);

    // psz may not be null; the callers above check it.
    static int Length(const WCHAR* psz)
    {
        int n = 0;
        while (psz[n])
            ++n;
        return n;
    }

private:
    // Sits just before the characters: m_pszData points past the header, and Header() steps back
    // one.
    struct CStringHeader {
        std::atomic<long> nRefs;
        int nLength;
        int nReserved;
    };

    static const WCHAR* EmptyText()
    {
        static const WCHAR szEmpty[1] = {0};
        return szEmpty;
    }
    CStringHeader* Header() const { return reinterpret_cast<CStringHeader*>(m_pszData) - 1; }

    static void* HeapAllocate(size_t cb)
    {
#ifdef _WIN32
        return HeapAlloc(GetProcessHeap(), 0, cb);
#else
        return std::malloc(cb);
#endif
    }
    static void HeapRelease(void* p)
    {
#ifdef _WIN32
        HeapFree(GetProcessHeap(), 0, p);
#else
        std::free(p);
#endif
    }

    // A fresh buffer of nLength characters plus terminator, one reference.
    static WCHAR* Allocate(int nLength)
    {
        // Room for the header, nLength characters and the terminator: nLength 3 takes the header
        // plus four characters.
        void* p = HeapAllocate(sizeof(CStringHeader) + sizeof(WCHAR) * (size_t(nLength) + 1));
        if (!p)
            return nullptr;
        // The header, atomic count included, is built in raw heap memory and destroyed explicitly
        // in Release.
        CStringHeader* pHeader = new (p) CStringHeader;
        pHeader->nRefs.store(1);
        pHeader->nLength = nLength;
        pHeader->nReserved = 0;
        WCHAR* psz = reinterpret_cast<WCHAR*>(pHeader + 1);
        psz[nLength] = 0;
        return psz;
    }
    void Assign(const WCHAR* pch, int nLength)
    {
        // Releasing first means pch must not point into this string's buffer.
        Release();
        if (!pch || nLength <= 0)
            return;
        WCHAR* p = Allocate(nLength);
        if (!p)
            return;
        std::memcpy(p, pch, sizeof(WCHAR) * nLength);
        m_pszData = p;
    }
    void AddRef() const
    {
        if (m_pszData)
            Header()->nRefs.fetch_add(1);
    }
    void Release()
    {
        if (!m_pszData)
            return;
        CStringHeader* pHeader = Header();
        // The pointer is cleared before the count drops; only the holder whose decrement takes the
        // count from 1 to 0 destroys and frees the buffer.
        m_pszData = nullptr;
        if (pHeader->nRefs.fetch_sub(1) == 1) {
            pHeader->~CStringHeader();
            HeapRelease(pHeader);
        }
    }
    int Compare(const WCHAR* pch, int nLength) const
    {
        // Length decides first, then the first differing code unit, so the order is by length and
        // not alphabetical.
        int nMine = GetLength();
        if (nMine != nLength)
            return nMine < nLength ? -1 : 1;
        for (int i = 0; i < nLength; ++i)
            if (m_pszData[i] != pch[i])
                return m_pszData[i] < pch[i] ? -1 : 1;
        return 0;
    }

    WCHAR* m_pszData;
};

static_assert(sizeof(CString) == sizeof(void*), "CString is one pointer");

inline std::string CString::ToUtf8() const
{
    std::string out;
    const WCHAR* p = GetString();
    int n = GetLength();
    for (int i = 0; i < n; ++i) {
        uint32_t c = uint16_t(p[i]);
        // A high surrogate followed by a low one forms one code point: D83D then DE00 give 0x10000
        // + (0x3D << 10) + 0x200 = 0x1F600, written as four bytes.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && uint16_t(p[i + 1]) >= 0xDC00 && uint16_t(p[i + 1]) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (uint16_t(p[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

inline CString CString::FromUtf8(const char* psz)
{
    CString out;
    // Null gives an empty string.
    if (!psz)
        return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(psz);
    while (*p) {
        uint32_t c = *p++;
        int nMore = 0;
        // A lead byte from C0 up keeps its low bits and sets how many continuation bytes follow; a
        // lone continuation byte becomes U+FFFD.
        if (c >= 0xF0 && c < 0xF8) {
            c &= 0x07;
            nMore = 3;
        } else if (c >= 0xE0) {
            c &= 0x0F;
            nMore = 2;
        } else if (c >= 0xC0) {
            c &= 0x1F;
            nMore = 1;
        } else if (c >= 0x80) {
            c = 0xFFFD;
        }
        for (; nMore > 0; --nMore) {
            // A byte that does not continue the sequence ends it as U+FFFD without being consumed,
            // so it is read again as the next lead byte; the terminator stops the sequence the
            // same way.
            if ((*p & 0xC0) != 0x80) {
                c = 0xFFFD;
                break;
            }
            c = (c << 6) | (*p++ & 0x3F);
        }
        // Code points above the basic plane go out as a surrogate pair, 0x1F600 as D83D then DE00;
        // values past 0x10FFFF become U+FFFD.
        if (c >= 0x10000 && c < 0x110000) {
            c -= 0x10000;
            out += WCHAR(0xD800 + (c >> 10));
            out += WCHAR(0xDC00 + (c & 0x3FF));
        } else {
            out += WCHAR(c >= 0x110000 ? 0xFFFD : c);
        }
    }
    return out;
}
