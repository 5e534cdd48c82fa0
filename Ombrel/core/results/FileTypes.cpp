/*
 * Holds two tables of selectable file types, photo and video, and keeps each type's on or off
 * state in the CONFIG section of a profile file. Each state is keyed by the type's id as decimal
 * text. LoadFileTypeExtensions reads that state for every entry and gathers extensions from the
 * labels through FileTypeLabelExtensions.
 */
#include "FileTypes.h"

#include <cstdio>

#include "FileListRules.h"

const WCHAR FILE_TYPE_INI_FILE[] = W(".\\Wyk.ini");
const WCHAR FILE_TYPE_INI_SECTION[] = W("CONFIG");

// Ids run 8000 to 8011 here and 8012 to 8023 below. Each id is a profile key, so two entries with
// the same id would share one state.
FileTypeEntry g_photoTypes[FILE_TYPE_GROUP_SIZE] = {
    {8000, W("Adobe Photoshop(.psd)"), 0},
    {8001, W("Canon Rawg raphic file(.crw)"), 0},
    {8002, W("GIF graphic file(.gif)"), 0},
    {8003, W("JPEF 2000(.jp2)"), 0},
    {8004, W("JPEG standard graphic file.[JFIF format](.jpg .jpeg)"), 0},
    {8005, W("JPEG digital camera file.[EXIF format](.jpg .jpeg)"), 0},
    {8006, W("Portable Graphics Map(.ppm.pgm.pbm)"), 0},
    {8007, W("TIFFgraphic file(.tif.tiff.epx.nef)"), 0},
    {8008, W("Bitmap(.bmp)"), 0},
    {8009, W("PNGgraphic file(.png)"), 0},
    {8010, W("PainShop Pro(.psp)"), 0},
    {8011, W("Sigma X3F Raw(.x3f)"), 0},
};

FileTypeEntry g_videoTypes[FILE_TYPE_GROUP_SIZE] = {
    {8012, W("ASF,WMA,WMV media file(.asf.wma.wmv.asx)"), 0},
    {8013, W("Audio Interchange file(.aif.aiff)"), 0},
    {8014, W("AVI Multimedia file(.avi)"), 0},
    {8015, W("Digital Speech file(.dss)"), 0},
    {8016, W("Musical Instrument Digital interface file(.mid.midi)"), 0},
    {8017, W("RealAudi file(.ra.rm.ram)"), 0},
    {8018, W("iTunes audio file(.m4a.m4b)"), 0},
    {8019, W("Jet Voivw file(.sc4)"), 0},
    {8020, W("MOV media file[Quicktime](.mov.mp4)"), 0},
    {8021, W("MP3 music file(.mp .mp1 .mp2 .mp3)"), 0},
    {8022, W("MPEG media file(.mpg.mpeg.m1v.vro)"), 0},
    {8023, W("WAVE media file(.wav)"), 0},
};

CString FileTypeKey(int nId)
{
    char sz[16];
    std::snprintf(sz, sizeof(sz), "%d", nId);
    return WidenAscii(sz);
}

bool IsFileTypeOn(IProfileStore& store, const CString& strFile, int nId)
{
    // A missing key reads as the default 0, so a type is off until it is saved on.
    return store.ReadInt(strFile, FILE_TYPE_INI_SECTION, FileTypeKey(nId), 0) != 0;
}

bool SaveFileTypeState(IProfileStore& store, const CString& strFile, int nId, int nState)
{
    // Any nonzero state is written as "1".
    return store.WriteString(strFile, FILE_TYPE_INI_SECTION, FileTypeKey(nId), nState ? W("1") : W("0"));
}

std::vector<CString> FileTypeLabelExtensions(const WCHAR* pszText)
{
    std::vector<CString> vec;
    CString strText(pszText);
    int iOpen = strText.ReverseFind('(');
    if (iOpen < 0)
        return vec;
    int iClose = strText.Find(')', iOpen);
    // The list runs from the last '(' to the following ')', or to the end when there is none.
    // "TIFFgraphic file(.tif.tiff.epx.nef)" gives tif, tiff, epx and nef, without dots.
    CString strList = strText.Mid(iOpen + 1, iClose < 0 ? -1 : iClose - iOpen - 1);
    CString strPart;
    for (int i = 0; i <= strList.GetLength(); ++i) {
        // A dot added past the end flushes the last part, and empty parts between a dot and a
        // space are dropped.
        WCHAR c = i < strList.GetLength() ? strList[i] : WCHAR('.');
        if (c == '.' || c == ' ') {
            if (!strPart.IsEmpty())
                vec.push_back(strPart);
            strPart.Empty();
        } else {
            strPart += c;
        }
    }
    return vec;
}

void LoadFileTypeExtensions(IProfileStore& store, const CString& strFile, std::vector<CString>& vecExtensions)
{
    vecExtensions.clear();
    for (const FileTypeEntry* pTable : {g_photoTypes, g_videoTypes})
        for (int i = 0; i < FILE_TYPE_GROUP_SIZE; ++i) {
            // A type whose key reads on is skipped. The extensions of every other type are
            // gathered, with repeats such as jpg kept.
            if (IsFileTypeOn(store, strFile, pTable[i].nId))
                continue;
            for (const CString& str : FileTypeLabelExtensions(pTable[i].pszText))
                vecExtensions.push_back(str);
        }
}
