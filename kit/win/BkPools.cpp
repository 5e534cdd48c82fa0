/*
 * Backs the header's pools with function-local statics. Resource text comes from the program
 * module's "bkres" resources and fills the shared skin, style and string tables. Fonts are cached
 * per font word from one face and height, which SetDefaultFont replaces. Bitmaps and PNGs are
 * cached per resource id, failures included, so a missing resource is looked up only once.
 */
#include "BkPools.h"

#include "BkValues.h"

namespace {

// Base face and LOGFONT height (negative means character height in pixels), plus the fonts made
// from them, keyed by font word.
struct KFontState {
    std::wstring strFace = L"tahoma";
    int nHeight = -12;
    std::map<WORD, std::unique_ptr<CFontObj>> mapFonts;
};

KFontState& FontState()
{
    static KFontState s_state;
    return s_state;
}

} // namespace

HMODULE CBkResourceLoader::Module()
{
    return ::GetModuleHandleW(nullptr);
}

std::string CBkResourceLoader::LoadXml(UINT uId)
{
    HMODULE hModule = Module();
    HRSRC hRes = ::FindResourceW(hModule, MAKEINTRESOURCEW(uId), L"bkres");
    if (!hRes)
        return std::string();
    HGLOBAL hData = ::LoadResource(hModule, hRes);
    const char* p = hData ? (const char*)::LockResource(hData) : nullptr;
    if (!p)
        return std::string();
    // The length comes from SizeofResource, not from a terminator in the data.
    return std::string(p, ::SizeofResource(hModule, hRes));
}

CBkResources& CBkResourceLoader::Shared()
{
    static CBkResources s_res;
    return s_res;
}

bool CBkResourceLoader::LoadSkins(UINT uId)
{
    // PNG skins draw through GDI+, so it starts with the skin table.
    WlGdiPlusStart();
    std::string xml = LoadXml(uId);
    // An empty or missing resource counts as failure, and the table's Load is never called.
    return !xml.empty() && Shared().skins.Load(xml.c_str());
}

bool CBkResourceLoader::LoadStyles(UINT uId)
{
    std::string xml = LoadXml(uId);
    return !xml.empty() && Shared().styles.Load(xml.c_str());
}

bool CBkResourceLoader::LoadStrings(UINT uId)
{
    std::string xml = LoadXml(uId);
    return !xml.empty() && Shared().strings.Load(xml.c_str());
}

void CBkFontPool::SetDefaultFont(const WCHAR* pszFace, int nHeight)
{
    KFontState& st = FontState();
    st.strFace = pszFace ? pszFace : L"tahoma";
    st.nHeight = nHeight;
    // Every cached font was made from the old base: all are deleted, the
    // default is made again now and the others on their next use. The base
    // is set before any window borrows a font.
    st.mapFonts.clear();
    GetFont(0);
}

int CBkFontPool::BaseHeight()
{
    int n = FontState().nHeight;
    // Both -12 and 12 give 12.
    return n < 0 ? -n : n;
}

HFONT CBkFontPool::GetFont(WORD wFontWord)
{
    KFontState& st = FontState();
    auto it = st.mapFonts.find(wFontWord);
    if (it != st.mapFonts.end())
        return *it->second;
    LOGFONTW lf = {};
    HGDIOBJ hGui = ::GetStockObject(DEFAULT_GUI_FONT);
    // Starting from DEFAULT_GUI_FONT keeps its other fields, such as the charset. If there is no
    // stock font, lf stays zeroed.
    if (hGui)
        ::GetObjectW(hGui, sizeof(lf), &lf);
    KFontValue font = FontValueFromWord(wFontWord, BaseHeight());
    // The negative value asks for character height, so a font word giving 12 yields glyphs 12
    // pixels tall.
    lf.lfHeight = -font.nHeight;
    lf.lfWidth = 0;
    lf.lfWeight = font.nWeight;
    lf.lfUnderline = font.bUnderline;
    lf.lfItalic = font.bItalic;
    lf.lfQuality = ANTIALIASED_QUALITY;
    // A face longer than LF_FACESIZE - 1 characters is cut short.
    lstrcpynW(lf.lfFaceName, st.strFace.c_str(), LF_FACESIZE);
    std::unique_ptr<CFontObj> pFont(new CFontObj(::CreateFontIndirectW(&lf)));
    HFONT h = *pFont;
    st.mapFonts[wFontWord] = std::move(pFont);
    return h;
}

HBITMAP CBkBitmapPool::LoadSkinBitmap(UINT uId)
{
    static std::map<UINT, std::unique_ptr<CBitmapObj>> s_map;
    auto it = s_map.find(uId);
    if (it != s_map.end())
        return *it->second;
    HBITMAP h = (HBITMAP)::LoadImageW(CBkResourceLoader::Module(), MAKEINTRESOURCEW(uId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    // The result is stored even when h is null, so a missing bitmap is not loaded again.
    s_map[uId].reset(new CBitmapObj(h));
    return h;
}

const CGpImage* CBkPngPool::GetPng(UINT uId)
{
    static std::map<UINT, std::unique_ptr<CGpImage>> s_map;
    auto it = s_map.find(uId);
    if (it != s_map.end())
        return it->second->IsValid() ? it->second.get() : nullptr;
    std::unique_ptr<CGpImage> p(new CGpImage());
    p->LoadFromResource(CBkResourceLoader::Module(), (int)uId, L"png");
    const CGpImage* pResult = p->IsValid() ? p.get() : nullptr;
    s_map[uId] = std::move(p);
    return pResult;
}
