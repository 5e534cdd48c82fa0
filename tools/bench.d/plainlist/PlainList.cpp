// The yardstick of the file-list benchmark: a plain system report list
// (six columns, check boxes), filled with LVM_INSERTITEMW and
// LVM_SETITEMTEXTW while its drawing is off, with the rows the program
// lists. PlainList TEXTS: TEXTS holds one row a line, UTF-8, its column
// texts separated by tabs. Prints the best of three fills, each into the
// emptied list, in seconds.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A row's cells past the sixth are never written, and a row with fewer cells leaves its remaining
// columns blank.
const int COLUMNS = 6;
const int FILLS = 3;

// Converts UTF-8 to UTF-16 in two calls: the first only measures the length and the second fills a
// buffer of that size. An empty input returns at once without calling the conversion.
std::wstring Widen(const std::string& str)
{
    if (str.empty())
        return std::wstring();
    int n = ::MultiByteToWideChar(CP_UTF8, 0, str.data(), int(str.size()), nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, str.data(), int(str.size()), &w[0], n);
    return w;
}

// Reads the file byte by byte, ending a line at '\n' or at end of file and dropping every '\r', so
// CRLF and LF files read alike. Empty lines give no row, and a line without a tab gives a one-cell
// row. Returns false only when the file cannot be opened; an empty file returns true with no rows,
// which main rejects.
bool ReadRows(const char* pszPath, std::vector<std::vector<std::wstring>>& rows)
{
    FILE* f = std::fopen(pszPath, "rb");
    if (!f)
        return false;
    std::string line;
    for (int c = std::fgetc(f);; c = std::fgetc(f)) {
        if (c == EOF || c == '\n') {
            if (!line.empty()) {
                std::vector<std::wstring> cells;
                size_t start = 0;
                // Each tab ends a cell, so empty cells are kept: "a\t\tb" gives "a", "" and "b".
                for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
                    cells.push_back(Widen(line.substr(start, tab - start)));
                cells.push_back(Widen(line.substr(start)));
                rows.push_back(cells);
            }
            line.clear();
            // The end-of-file test comes after the row is stored, so a last line without a newline
            // still counts.
            if (c == EOF)
                break;
        } else if (c != '\r') {
            line += char(c);
        }
    }
    std::fclose(f);
    return true;
}

// Dispatches whatever is queued, such as creation and paint messages, so that this work falls
// outside the timed span.
void PumpPending()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Counter ticks divided by the counter's frequency; 2,000,000 ticks at 10,000,000 per second give
// 0.2 s.
double Seconds(const LARGE_INTEGER& a, const LARGE_INTEGER& b)
{
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return double(b.QuadPart - a.QuadPart) / double(f.QuadPart);
}

} // namespace

int main(int argc, char** argv)
{
    // Exit codes: 2 for wrong usage, 1 for no rows, no window or a final row count unlike the
    // file's.
    if (argc != 2) {
        std::fprintf(stderr, "usage: PlainList TEXTS\n");
        return 2;
    }
    std::vector<std::vector<std::wstring>> rows;
    if (!ReadRows(argv[1], rows) || rows.empty()) {
        std::fprintf(stderr, "PlainList: no rows in %s\n", argv[1]);
        return 1;
    }
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);

    WNDCLASSW wc = {};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PlainListFrame";
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    ::RegisterClassW(&wc);
    HWND hFrame = ::CreateWindowExW(0, wc.lpszClassName, L"Plain list", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                    800, 600, nullptr, nullptr, wc.hInstance, nullptr);
    HWND hList = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 0,
                                   0, 780, 560, hFrame, HMENU(2001), wc.hInstance, nullptr);
    if (!hFrame || !hList) {
        std::fprintf(stderr, "PlainList: no window\n");
        return 1;
    }
    ::SendMessageW(hList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    const WCHAR* apszTitles[COLUMNS] = {L"Name", L"Path", L"Size", L"Date Modified", L"First cluster", L""};
    for (int c = 0; c < COLUMNS; ++c) {
        LVCOLUMNW col = {};
        col.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        col.fmt = LVCFMT_LEFT;
        col.cx = 120;
        col.pszText = const_cast<WCHAR*>(apszTitles[c]);
        ::SendMessageW(hList, LVM_INSERTCOLUMNW, WPARAM(c), LPARAM(&col));
    }
    PumpPending();

    // -1 means that no fill has been measured yet; after that the smallest time is kept.
    double dBest = -1;
    for (int nFill = 0; nFill < FILLS; ++nFill) {
        ::SendMessageW(hList, LVM_DELETEALLITEMS, 0, 0);
        PumpPending();
        LARGE_INTEGER liStart, liEnd;
        ::QueryPerformanceCounter(&liStart);
        ::SendMessageW(hList, WM_SETREDRAW, FALSE, 0);
        for (size_t r = 0; r < rows.size(); ++r) {
            const std::vector<std::wstring>& cells = rows[r];
            LVITEMW item = {};
            item.mask = LVIF_TEXT;
            // Rows are appended in file order; the index returned by the insert is used for the
            // row's other cells.
            item.iItem = int(r);
            // cells[0] always exists, because ReadRows stores at least one cell per row.
            item.pszText = const_cast<WCHAR*>(cells[0].c_str());
            int nRow = int(::SendMessageW(hList, LVM_INSERTITEMW, 0, LPARAM(&item)));
            for (size_t c = 1; c < cells.size() && int(c) < COLUMNS; ++c) {
                LVITEMW sub = {};
                sub.iSubItem = int(c);
                sub.pszText = const_cast<WCHAR*>(cells[c].c_str());
                ::SendMessageW(hList, LVM_SETITEMTEXTW, WPARAM(nRow), LPARAM(&sub));
            }
        }
        ::SendMessageW(hList, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(hList, nullptr, TRUE);
        ::QueryPerformanceCounter(&liEnd);
        // The span covers turning redraw back on and invalidating, but not the paint, which
        // UpdateWindow runs after the clock stops.
        double d = Seconds(liStart, liEnd);
        if (dBest < 0 || d < dBest)
            dBest = d;
        ::UpdateWindow(hList);
        PumpPending();
    }
    // The count after the last fill must equal the rows read for the exit code to be 0.
    int nRows = int(::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
    std::printf("plain fill of %d rows: %.3fs\n", nRows, dBest);
    ::DestroyWindow(hFrame);
    return nRows == int(rows.size()) ? 0 : 1;
}
