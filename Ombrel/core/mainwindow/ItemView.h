// The item operations that the program's decisions about a view need, so
// that they can be made against a loaded layout (the window's, or one in a
// test) or against a recording of the calls.
#pragma once

#include "BkLayout.h"
#include "CString.h"

class IItemView {
public:
    virtual bool SetItemText(int nId, const KString& strText) = 0;
    virtual bool SetItemAttribute(int nId, const char* pszName, const char* pszValue) = 0;
    virtual bool SetRichText(int nId, const KString& strMarkup) = 0;

protected:
    ~IItemView() {}
};

// The operations on a loaded layout: the same calls a dialog's view makes.
class CLayoutItemView : public IItemView {
public:
    explicit CLayoutItemView(CBkLayout& layout) : m_layout(layout) {}
    bool SetItemText(int nId, const KString& strText) override { return m_layout.SetItemText(nId, strText) != 0; }
    bool SetItemAttribute(int nId, const char* pszName, const char* pszValue) override
    {
        return m_layout.SetItemAttribute(nId, pszName, pszValue) != 0;
    }
    bool SetRichText(int nId, const KString& strMarkup) override { return m_layout.SetRichText(nId, strMarkup) != 0; }

private:
    CBkLayout& m_layout;
};

inline KString ToKString(const CString& str) { return KString(str.GetString(), size_t(str.GetLength())); }
