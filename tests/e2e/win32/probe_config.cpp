// Probe commands about the saver's configuration dialog: its template as the program file carries
// it, what the running dialog shows, and the clicks and closing a user does on it.
#include <windows.h>

#include <commctrl.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "settings/config_dialog.h"
#include "tests/e2e/win32/probe.h"

namespace {

constexpr char DIALOG_CLASS[] = "#32770";
constexpr char DIALOG_CAPTION[] = "KELVR Screen Saver";
constexpr int MESSAGE_BOX_TEXT = 0xFFFF;  // the message box's body text

HWND WaitForWindow(const char* className, const char* title, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    HWND window = nullptr;
    while (!(window = FindWindowA(className, title)) && GetTickCount() - start < timeoutMs) Sleep(50);
    return window;
}

// Texts are printed with their line ends as "\n", so each stays on one KEY=VALUE line.
std::string OneLine(const char* text) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            out += "\\n";
        } else if (*p != '\r') {
            out += *p;
        }
    }
    return out;
}

// A 16-bit word of the template; strings and class names are words too.
struct TemplateReader {
    const WORD* at;
    WORD Word() { return *at++; }
    DWORD Dword() {
        const DWORD low = Word();
        return low | static_cast<DWORD>(Word()) << 16;
    }
    // A name: 0xFFFF and an ordinal, or a NUL-ended UTF-16 string.
    std::string Name() {
        std::string text;
        if (*at == 0xFFFF) {
            ++at;
            text.push_back('#');
            text.append(std::to_string(Word()));
            return text;
        }
        while (WORD c = Word()) text.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        return text;
    }
    void AlignDword() {
        if (reinterpret_cast<uintptr_t>(at) & 2) ++at;
    }
};

// A control's class in upper case (class names are case-blind), ordinals by their names.
std::string ClassName(std::string name) {
    if (name == "#128") return "BUTTON";
    if (name == "#129") return "EDIT";
    if (name == "#130") return "STATIC";
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The value of an attribute of the first element of this name in an XML text; "" when there is
// none.
std::string XmlAttribute(const std::string& xml, const std::string& element, const std::string& name) {
    const size_t tag = xml.find("<" + element + " ");
    const size_t tagEnd = xml.find('>', tag);
    if (tag == std::string::npos || tagEnd == std::string::npos) return "";
    const std::string opening = " " + name + "=\"";
    const size_t start = xml.find(opening, tag);
    if (start == std::string::npos || start > tagEnd) return "";
    const size_t from = start + opening.size();
    const size_t end = xml.find('"', from);
    return end == std::string::npos ? "" : xml.substr(from, end - from);
}

}  // namespace

// The dialog template 2003 of the program file, one line for the dialog and one per control.
int DumpDialogTemplate(const char* modulePath) {
    HMODULE module = LoadLibraryExA(modulePath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC resource = module ? FindResourceA(module, MAKEINTRESOURCEA(2003), MAKEINTRESOURCEA(5)) : nullptr;
    HGLOBAL global = resource ? LoadResource(module, resource) : nullptr;
    const void* bytes = global ? LockResource(global) : nullptr;
    if (!bytes) {
        std::printf("dialog=missing\n");
        return 3;
    }
    TemplateReader in{static_cast<const WORD*>(bytes)};
    const DWORD style = in.Dword();
    const DWORD exStyle = in.Dword();
    const WORD count = in.Word();
    const short x = static_cast<short>(in.Word()), y = static_cast<short>(in.Word());
    const short cx = static_cast<short>(in.Word()), cy = static_cast<short>(in.Word());
    const std::string menu = in.Name();
    const std::string windowClass = in.Name();
    const std::string caption = in.Name();
    std::string font;
    if (style & DS_SETFONT) {
        const WORD points = in.Word();
        font = std::to_string(points) + " " + in.Name();
    }
    std::printf("dialog style=0x%08lx exstyle=0x%08lx rect=%d,%d,%d,%d menu=%s class=%s caption=%s font=%s\n",
                style, exStyle, x, y, cx, cy, menu.c_str(), windowClass.c_str(), caption.c_str(), font.c_str());
    for (WORD i = 0; i < count; ++i) {
        in.AlignDword();
        const DWORD itemStyle = in.Dword();
        const DWORD itemExStyle = in.Dword();
        const short ix = static_cast<short>(in.Word()), iy = static_cast<short>(in.Word());
        const short icx = static_cast<short>(in.Word()), icy = static_cast<short>(in.Word());
        const short id = static_cast<short>(in.Word());
        const std::string itemClass = ClassName(in.Name());
        const std::string text = in.Name();
        const WORD extra = in.Word();  // creation data: its size in bytes, the size word included
        if (extra > 2) in.at += (extra - 1) / 2;
        std::printf("control id=%d class=%s text=%s style=0x%08lx exstyle=0x%08lx rect=%d,%d,%d,%d\n", id,
                    itemClass.c_str(), OneLine(text.c_str()).c_str(), itemStyle, itemExStyle, ix, iy, icx, icy);
    }
    FreeLibrary(module);
    return 0;
}

// Waits for the running configuration dialog and prints what it shows, and where its slider is.
int ShowDialogState(DWORD timeoutMs) {
    HWND dialog = WaitForWindow(DIALOG_CLASS, DIALOG_CAPTION, timeoutMs);
    std::printf("found=%d\n", dialog ? 1 : 0);
    if (!dialog) return 1;
    const DWORD start = GetTickCount();
    while (!IsWindowVisible(dialog) && GetTickCount() - start < timeoutMs) Sleep(20);
    char text[64] = {};
    GetWindowTextA(dialog, text, sizeof text);
    std::printf("caption=%s\n", text);
    std::printf("owner=%d\n", GetWindow(dialog, GW_OWNER) ? 1 : 0);
    std::printf("stretch=%ld\nsquad=%ld\nhistory=%ld\n",
                static_cast<long>(SendDlgItemMessageA(dialog, CONFIG_STRETCH, BM_GETCHECK, 0, 0)),
                static_cast<long>(SendDlgItemMessageA(dialog, CONFIG_SQUAD, BM_GETCHECK, 0, 0)),
                static_cast<long>(SendDlgItemMessageA(dialog, CONFIG_HISTORY, BM_GETCHECK, 0, 0)));
    std::printf("slider=%ld\nrange=%ld,%ld\n",
                static_cast<long>(SendDlgItemMessageA(dialog, CONFIG_BALLS_SLIDER, TBM_GETPOS, 0, 0)),
                static_cast<long>(SendDlgItemMessageA(dialog, CONFIG_BALLS_SLIDER, TBM_GETRANGEMIN, 0, 0)),
                static_cast<long>(SendDlgItemMessageA(dialog, CONFIG_BALLS_SLIDER, TBM_GETRANGEMAX, 0, 0)));
    GetDlgItemTextA(dialog, CONFIG_BALLS_LABEL, text, sizeof text);
    std::printf("label=%s\n", text);
    RECT slider{};
    GetWindowRect(GetDlgItem(dialog, CONFIG_BALLS_SLIDER), &slider);
    std::printf("slider_rect=%ld,%ld,%ld,%ld\n", slider.left, slider.top, slider.right, slider.bottom);
    RECT whole{};
    GetWindowRect(dialog, &whole);
    std::printf("dialog_rect=%ld,%ld,%ld,%ld\n", whole.left, whole.top, whole.right, whole.bottom);
    return 0;
}

// A click on one of the dialog's buttons, as the button itself would take a mouse click.
int ClickDialogButton(int id) {
    HWND dialog = FindWindowA(DIALOG_CLASS, DIALOG_CAPTION);
    HWND button = dialog ? GetDlgItem(dialog, id) : nullptr;
    std::printf("clicked=%d\n", button ? 1 : 0);
    if (!button) return 1;
    PostMessageA(button, BM_CLICK, 0, 0);
    return 0;
}

// The close box: the system command that closes the window.
int CloseDialog() {
    HWND dialog = FindWindowA(DIALOG_CLASS, DIALOG_CAPTION);
    std::printf("closed=%d\n", dialog ? 1 : 0);
    if (!dialog) return 1;
    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

// Waits for the credits box, prints its title, owner and text, and presses its only button.
int AnswerCredits(DWORD timeoutMs) {
    HWND box = WaitForWindow(DIALOG_CLASS, CREDITS_CAPTION, timeoutMs);
    std::printf("credits=%d\n", box ? 1 : 0);
    if (!box) return 1;
    HWND dialog = FindWindowA(DIALOG_CLASS, DIALOG_CAPTION);
    std::printf("credits_owner=%d\n", dialog && GetWindow(box, GW_OWNER) == dialog ? 1 : 0);
    char text[2048] = {};
    GetDlgItemTextA(box, MESSAGE_BOX_TEXT, text, sizeof text);
    std::printf("credits_text=%s\n", OneLine(text).c_str());
    int buttons = 0;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = {};
        GetClassNameA(child, className, sizeof className);
        if (std::strcmp(className, "Button") == 0) ++buttons;
    }
    std::printf("credits_buttons=%d\n", buttons);
    PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    const DWORD start = GetTickCount();
    while (IsWindow(box) && GetTickCount() - start < timeoutMs) Sleep(20);
    std::printf("credits_closed=%d\n", IsWindow(box) ? 0 : 1);
    return 0;
}

// Icon 100 drawn at two sizes over magenta, the name the screen-saver list shows (string 1) and
// the version record of the program file.
int CheckProgramResources(const char* modulePath) {
    HMODULE module = LoadLibraryExA(modulePath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module) {
        std::printf("module=missing\n");
        return 3;
    }
    constexpr COLORREF MAGENTA = RGB(255, 0, 255);
    for (int size : {32, 16}) {
        HICON icon = static_cast<HICON>(LoadImageA(module, MAKEINTRESOURCEA(100), IMAGE_ICON, size, size, 0));
        std::printf("icon_%d=%d\n", size, icon ? 1 : 0);
        if (!icon || size != 32) {
            if (icon) DestroyIcon(icon);
            continue;
        }
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
        HGDIOBJ previous = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(MAGENTA);
        RECT all{0, 0, size, size};
        FillRect(dc, &all, brush);
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        // The badge's middle is the club's blue; outside the shield the background shows.
        const COLORREF middle = GetPixel(dc, size / 2, size / 2);
        std::printf("icon_coloured=%d\n", GetBValue(middle) > GetRValue(middle) + 40 ? 1 : 0);
        std::printf("icon_corner_clear=%d\n", GetPixel(dc, 0, size - 1) == MAGENTA ? 1 : 0);
        SelectObject(dc, previous);
        DeleteObject(brush);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        DestroyIcon(icon);
    }
    // The manifest the system reads when it starts the program: which screen resolutions it draws for.
    const HRSRC manifest = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    const HGLOBAL loaded = manifest ? LoadResource(module, manifest) : nullptr;
    const char* text = static_cast<const char*>(loaded ? LockResource(loaded) : nullptr);
    const std::string xml = text ? std::string(text, SizeofResource(module, manifest)) : std::string();
    std::printf("manifest=%d\n", text ? 1 : 0);
    std::printf("manifest_per_monitor=%d\n", xml.find(">PerMonitorV2, PerMonitor</dpiAwareness>") != std::string::npos);
    std::printf("manifest_older_fallback=%d\n", xml.find(">true/pm</dpiAware>") != std::string::npos);
    std::printf("manifest_version=%s\n", XmlAttribute(xml, "assemblyIdentity", "version").c_str());
    char name[64] = {};
    std::printf("list_name=%s\n", LoadStringA(module, 1, name, sizeof name) > 0 ? name : "missing");
    FreeLibrary(module);

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(modulePath, &ignored);
    std::string block(size, '\0');
    if (size == 0 || !GetFileVersionInfoA(modulePath, 0, size, block.data())) {
        std::printf("version=missing\n");
        return 0;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
        std::printf("version=%lu.%lu.%lu.%lu\n", fixed->dwFileVersionMS >> 16, fixed->dwFileVersionMS & 0xFFFF,
                    fixed->dwFileVersionLS >> 16, fixed->dwFileVersionLS & 0xFFFF);
    }
    const struct {
        const char* key;
        const char* field;
    } strings[] = {{"FileDescription", "description"},
                   {"OriginalFilename", "original_name"},
                   {"FileVersion", "file_version"},
                   {"ProductVersion", "product_version"}};
    for (const auto& string : strings) {
        char* value = nullptr;
        const std::string path = std::string("\\StringFileInfo\\080904E4\\") + string.key;
        if (VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) && value) {
            std::printf("%s=%s\n", string.field, value);
        }
    }
    return 0;
}
