// The program's window procedure: frame geometry at creation, the heavy start-up at the first
// paint, keys into request flags, repaint from the memory DC, and an orderly shutdown.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/frame_placement.h"
#include "core/preview.h"
#include "core/random.h"
#include "core/saver_state.h"
#include "core/scene_director.h"
#include "draw/frame.h"
#include "media/bitmaps.h"
#include "media/flic.h"
#include "scenes/photographs.h"
#include "settings/settings_store.h"
#include "shell/shell.h"

namespace {

constexpr char FLC_NOT_OFFICIAL[] = "\n\n** Not an 'official' .FLC file.\nI'm not touching it, mate! **\n\n";
// The fonts are sized from the club's full name; it sets how much text fits on a page.
constexpr char CLUB_NAME[] = "Kelvarrow Football Club";
constexpr uint16_t FLC_MAGIC = 0xAF12;
// How long StopDirector waits for the director thread to end, once before terminating it and once
// after.
constexpr uint32_t DIRECTOR_STOP_MS = 10000;
// The period of the timer that drives PreviewPaint in a preview window.
constexpr uint32_t PREVIEW_PERIOD_MS = 54;
constexpr int32_t FONT_START_HEIGHT = 96;
constexpr double TITLE_FONT_SHARE = 0.2;
constexpr double SMALL_FONT_SHARE = 0.165;
constexpr uint32_t WHITE = 0xFFFFFF;

// A text resource's name, and where its locked pointer and its byte size are stored.
struct TextResource {
    const char* name;
    const uint8_t** text;
    uint32_t* size;
};

// Each creation step can fail only by destroying the window; this keeps the steps short.
bool Abandon(HostWindow window) {
    HostDestroyWindow(window);
    return false;
}

// Runs at window creation. It measures the client, reads the settings, settles stretch, preview
// and tour, checks that the squad animation carries the expected magic, and places the frame. A
// false result means the window has already been destroyed.
bool CreateSaver(HostWindow window) {
    SaverStateRecord& s = SaverState;
    HostRect client{};
    HostGetClientRect(window, &client);
    s.ClientWidth = client.right - client.left;
    s.ClientHeight = client.bottom - client.top;
    ReadSettings();
    // Inside another program's window (a screen-saver daemon's) no key reaches the saver and no
    // settings dialog is at hand: there it tours by itself and, unless told otherwise, fills the
    // window as the daemon's other savers do.
    const bool inOtherWindow = HostGetParent(window) != nullptr;
    if (!s.Options.StretchGiven && inOtherWindow) s.Options.Stretch = 1;
    // A client smaller than the 800 x 600 design always stretches: a 640 x 480 client gets a 640 x
    // 480 frame at 0, 0.
    if (s.ClientWidth < 800 || s.ClientHeight < 600) s.Options.Stretch = 1;
    // A client under 320 pixels wide is taken as the settings preview; PreviewPainting then makes
    // StartSaver set a timer instead of starting the director.
    s.PreviewPainting = s.ClientWidth < 320 ? 1 : 0;
    const uint32_t tour = s.Options.Tour;
    // TOUR_ALWAYS, or any value other than TOUR_NEVER and TOUR_AUTOMATIC, tours everywhere;
    // TOUR_AUTOMATIC tours only inside another program's window.
    s.Touring = tour != TOUR_NEVER && (tour != TOUR_AUTOMATIC || inOtherWindow) ? 1 : 0;

    if (!OpenFlic(s.ModuleInstance, "SQUADFLIC")) {
        HostDebugOutput(FLC_INIT_FAILED);
        s.Running = 0;
        return Abandon(window);
    }
    // The size test keeps the read of bytes 4 and 5, the little-endian magic after the 4-byte
    // length, inside the resource.
    if (s.FlicSize < 6 || (s.FlicData[4] | s.FlicData[5] << 8) != FLC_MAGIC) {
        HostDebugOutput(FLC_NOT_OFFICIAL);
        s.Running = 0;
        return Abandon(window);
    }
    // Entries are read from just past the 128-byte file header.
    s.FlicOffset = 128;
    const FramePlacement frame =
        PlaceFrame(s.ClientWidth, s.ClientHeight, s.Options.Stretch, HostGetWindowDpi(window));
    s.FrameWidth = frame.Width;
    s.FrameHeight = frame.Height;
    s.FrameX = frame.X;
    s.FrameY = frame.Y;
    // Seeded from the tick count, so the random choices depend on when the saver starts.
    SeedRandom(HostGetTickCount());
    return true;
}

// Looks up each text resource; a missing one leaves a null pointer and a size of 0.
void LoadTexts() {
    SaverStateRecord& s = SaverState;
    const TextResource texts[] = {
        {"QUESTIONDATA", &s.QuestionText, &s.QuestionTextSize},
        {"FIXTURESDATA", &s.FixturesText, &s.FixturesTextSize},
        {"LEAGUERECORDSDATA", &s.LeagueRecordsText, &s.LeagueRecordsTextSize},
        {"SCORERSDATA", &s.ScorersText, &s.ScorersTextSize},
        {"MANAGERSDATA", &s.ManagersText, &s.ManagersTextSize},
        {"SQUADDATA", &s.SquadText, &s.SquadTextSize},
    };
    for (const TextResource& text : texts) {
        const HostResource found = HostFindResource(s.ModuleInstance, text.name, "TEXTDATA");
        const uint8_t* bytes = found ? HostLockResource(HostLoadResource(s.ModuleInstance, found)) : nullptr;
        *text.text = bytes;
        *text.size = bytes ? HostSizeofResource(s.ModuleInstance, found) : 0;
    }
}

void LoadImages() {
    SaverStateRecord& s = SaverState;
    const struct {
        const char* name;
        uint8_t* pixels;
        int32_t width;
        int32_t height;
    } images[] = {
        {"BADGE", s.BadgeImage, BADGE_SIZE, BADGE_SIZE},
        {"BALLANIM", s.BallAnimImage, BALLANIM_WIDTH, BALLANIM_HEIGHT},
        {"ESCMESS", s.EscMessImage, ESCMESS_WIDTH, ESCMESS_HEIGHT},
        {"MENU", s.MenuImage, MENU_WIDTH, MENU_HEIGHT},
        {"QUIZBANNER", s.QuizBannerImage, QUIZBANNER_WIDTH, QUIZBANNER_HEIGHT},
        {"SHOPPIC", s.ShopPicImage, SHOPPIC_WIDTH, SHOPPIC_HEIGHT},
        {"QUIZTYPE", s.QuizTypeImage, QUIZTYPE_WIDTH, QUIZTYPE_HEIGHT},
        {"PENALTY", s.PenaltyImage, PENALTY_WIDTH, PENALTY_HEIGHT},
        {"STAFF", s.StaffImage, STAFF_WIDTH, STAFF_HEIGHT},
    };
    for (const auto& image : images) {
        LoadBitmapResource(s.ModuleInstance, image.pixels, image.width, image.height, image.name, 0);
    }
}

// Shrinks the template until the club's name is narrower than share of the type width, or the
// font cannot get smaller. The window DC goes back to its own font before each try, so the font it
// held before start-up is the one kept in SavedWindowFont.
HostObject SizeFont(double share) {
    SaverStateRecord& s = SaverState;
    HostObject font = nullptr;
    const int32_t typeWidth = TypeWidth(s.FrameWidth, s.FrameHeight);
    int32_t width = 0;
    int32_t height = 0;
    do {
        if (font) {
            HostSelectObject(s.WindowDC, s.SavedWindowFont);
            HostDeleteObject(font);
        }
        // The height drops before every try, the first one included, so from 96 the first font
        // tried is 95; the template keeps the final height for the caller.
        s.LogFontTemplate.Height -= 1;
        font = HostCreateFont(s.LogFontTemplate.Height, s.LogFontTemplate.FaceName);
        HostObject previous = HostSelectObject(s.WindowDC, font);
        if (!s.SavedWindowFont) s.SavedWindowFont = previous;
        HostGetTextExtent(s.WindowDC, CLUB_NAME, static_cast<int32_t>(std::strlen(CLUB_NAME)), &width, &height);
    } while (width >= typeWidth * share && s.LogFontTemplate.Height > 1);
    return font;
}

void MakeFonts() {
    SaverStateRecord& s = SaverState;
    s.LogFontTemplate = LogFontRecord{};
    std::snprintf(s.LogFontTemplate.FaceName, sizeof s.LogFontTemplate.FaceName, "Arial");
    s.LogFontTemplate.Height = FONT_START_HEIGHT;
    // Both DCs are set to white text, a transparent background and top-left alignment before any
    // font is measured.
    for (HostDC dc : {s.WindowDC, s.MemoryDC}) {
        HostSetTextColor(dc, WHITE);
        HostSetBkModeTransparent(dc);
        HostSetTextAlignTopLeft(dc);
    }
    s.TitleFont = SizeFont(TITLE_FONT_SHARE);
    // SizeFont left the template at TitleFont's height, so this copy has the same size; the copy
    // is the font selected into the memory DC at the end.
    s.TitleFontCopy = HostCreateFont(s.LogFontTemplate.Height, s.LogFontTemplate.FaceName);
    // The small font is sized with the window DC's own font selected again.
    HostSelectObject(s.WindowDC, s.SavedWindowFont);
    // Sizing restarts from 96, so the small font is not held to heights below the title font's.
    s.LogFontTemplate.Height = FONT_START_HEIGHT;
    s.SmallFont = SizeFont(SMALL_FONT_SHARE);
    // After this the window DC holds SmallFont and the memory DC holds TitleFontCopy; the memory
    // DC's previous font is kept for the release.
    s.SavedMemoryFont = HostSelectObject(s.MemoryDC, s.TitleFontCopy);
}

void StartSaver(HostWindow window) {
    SaverStateRecord& s = SaverState;
    // Set first, so later paints go to Repaint even when start-up stops partway; Repaint copies
    // nothing until MemoryDC exists.
    s.Initialised = 1;
    s.WindowDC = HostGetDC(window);
    s.LogPalette = static_cast<uint8_t*>(std::calloc(1, LOG_PALETTE_BYTES));
    // Each failure destroys the window and returns; ReleaseDeviceObjects tests each handle before
    // use, so it can undo a start-up that stopped partway.
    if (!s.LogPalette) return void(Abandon(window));
    s.LogPalette[0] = 0x00;
    s.LogPalette[1] = 0x03;
    s.LogPalette[2] = 0x00;
    s.LogPalette[3] = 0x01;
    LoadBitmapResource(s.ModuleInstance, s.BadgeImage, BADGE_SIZE, BADGE_SIZE, "BADGE", 1);
    BuildLogPalette();
    if (!CreateFrameDib(&s.FrameDib)) return void(Abandon(window));
    s.PaletteHandle = HostCreatePalette(s.LogPalette);
    // The window DC's previous palette is kept, so ReleaseDeviceObjects can select it back before
    // deleting PaletteHandle.
    s.SavedWindowPalette = HostSelectPalette(s.WindowDC, s.PaletteHandle, 0);
    HostRealizePalette(s.WindowDC);

    s.MemoryDC = HostCreateCompatibleDC(s.WindowDC);
    if (!s.MemoryDC) return void(Abandon(window));
    s.FrameBitmap = HostCreateCompatibleBitmap(s.WindowDC, s.FrameWidth, s.FrameHeight);
    if (!s.FrameBitmap) return void(Abandon(window));
    s.SavedMemoryBitmap = HostSelectObject(s.MemoryDC, s.FrameBitmap);
    if (!s.SavedMemoryBitmap) return void(Abandon(window));
    s.SavedMemoryPalette = HostSelectPalette(s.MemoryDC, s.PaletteHandle, 0);
    if (!s.SavedMemoryPalette) return void(Abandon(window));

    LoadImages();
    LoadTexts();

    s.BackdropBuffer = static_cast<uint8_t*>(
        std::calloc(static_cast<size_t>(s.FrameWidth) * static_cast<size_t>(s.FrameHeight), 1));
    // Without a backdrop buffer the saver runs with no photograph, and PreviewPaint then clears
    // the frame to black.
    if (!s.BackdropBuffer) {
        s.PhotoAvailable = 0;
    } else {
        PickPhotograph();
        LoadBackdrop(s.ModuleInstance, s.BackdropBuffer, s.FrameWidth, s.FrameHeight, s.ScratchText, 0, 0);
    }

    MakeFonts();
    PlayNextFlicEntry();  // the prefix entry
    PlayNextFlicEntry();  // the first squad photograph

    // A preview gets no director thread; instead, the timer's messages call PreviewPaint every 54
    // ms.
    if (!s.PreviewPainting) {
        s.DirectorThread = HostCreateThread(SceneDirectorThread, nullptr);
        if (!s.DirectorThread) Abandon(window);
    } else {
        HostSetTimer(window, PREVIEW_TIMER_ID, PREVIEW_PERIOD_MS);
    }
}

void Repaint() {
    SaverStateRecord& s = SaverState;
    // In the attract scene, or before the memory DC exists, nothing is copied and RepaintCount
    // stays the same.
    if (s.CurrentScene.load() == static_cast<int32_t>(SCENE_ATTRACT) || !s.MemoryDC) return;
    HostBitBlt(s.WindowDC, s.FrameX, s.FrameY, s.FrameWidth, s.FrameHeight, s.MemoryDC, 0, 0);
    s.RepaintCount += 1;  // after the copy: a prompt drawn before it is drawn again
}

// Clearing Running asks the director to end, and a director that has not ended within 10 s is
// terminated and waited for again. The handle is closed either way, but DirectorThread is cleared
// only once the thread has ended, which DestroySaver checks.
void StopDirector(HostWindow window) {
    SaverStateRecord& s = SaverState;
    s.Running = 0;
    if (!s.PreviewPainting && s.DirectorThread) {
        bool ended = HostWaitThread(s.DirectorThread, DIRECTOR_STOP_MS);
        if (!ended) {
            HostTerminateThread(s.DirectorThread, 0);
            ended = HostWaitThread(s.DirectorThread, DIRECTOR_STOP_MS);
        }
        HostCloseThread(s.DirectorThread);
        if (ended) s.DirectorThread = nullptr;
    } else if (s.PreviewPainting) {
        HostKillTimer(window, PREVIEW_TIMER_ID);
    }
}

// Undoes start-up in dependency order: each font, bitmap and palette is selected out of its DC
// before it is deleted, and the memory DC is deleted before the shared palette.
void ReleaseDeviceObjects(HostWindow window) {
    SaverStateRecord& s = SaverState;
    if (s.WindowDC && s.SavedWindowFont) HostSelectObject(s.WindowDC, s.SavedWindowFont);
    if (s.TitleFont) HostDeleteObject(s.TitleFont);
    if (s.MemoryDC && s.SavedMemoryFont) HostSelectObject(s.MemoryDC, s.SavedMemoryFont);
    if (s.TitleFontCopy) HostDeleteObject(s.TitleFontCopy);
    if (s.SmallFont) HostDeleteObject(s.SmallFont);
    if (s.MemoryDC && s.SavedMemoryPalette) {
        HostSelectPalette(s.MemoryDC, s.SavedMemoryPalette, 0);
        HostRealizePalette(s.MemoryDC);
    }
    if (s.MemoryDC && s.SavedMemoryBitmap) HostSelectObject(s.MemoryDC, s.SavedMemoryBitmap);
    if (s.FrameBitmap) HostDeleteObject(s.FrameBitmap);
    if (s.MemoryDC) HostDeleteDC(s.MemoryDC);
    if (s.WindowDC && s.SavedWindowPalette) {
        HostSelectPalette(s.WindowDC, s.SavedWindowPalette, 0);
        HostRealizePalette(s.WindowDC);
    }
    if (s.PaletteHandle) HostDeleteObject(s.PaletteHandle);
    FreeFrameDib(&s.FrameDib);
    s.FrameBuffer = nullptr;
    std::free(s.LogPalette);
    std::free(s.BackdropBuffer);
    if (s.FlicResource) HostFreeResource(s.FlicResource);
    if (s.WindowDC) HostReleaseDC(window, s.WindowDC);
    s.TitleFont = s.TitleFontCopy = s.SmallFont = s.FrameBitmap = s.PaletteHandle = nullptr;
    s.MemoryDC = s.WindowDC = nullptr;
    s.LogPalette = s.BackdropBuffer = nullptr;
    s.FlicResource = nullptr;
    s.FlicData = nullptr;
}

void DestroySaver(HostWindow window) {
    StopDirector(window);
    // A director that would not stop may still be drawing: its objects are left to the
    // process's end rather than pulled from under it.
    if (SaverState.DirectorThread) return;
    ReleaseDeviceObjects(window);
}

}  // namespace

// Routes each message: MSG_CREATE goes to CreateSaver, the first MSG_PAINT to StartSaver and later
// ones to Repaint, keys to RequestKey, and preview timer ticks to PreviewPaint. Anything not
// returned early goes on to DefaultSaverProc.
intptr_t SaverWindowProc(HostWindow window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case MSG_CREATE:
        if (!CreateSaver(window)) return 0;
        break;
    case MSG_DESTROY:
        DestroySaver(window);
        break;
    case MSG_PAINT:
        if (!SaverState.Initialised) {
            StartSaver(window);
        } else {
            Repaint();
        }
        break;
    case MSG_KEYDOWN:
        // A key that RequestKey takes returns 0 here; any other key reaches DefaultSaverProc.
        if (RequestKey(wParam)) return 0;
        break;
    case MSG_KEYUP:
        return 0;
    case MSG_TIMER:
        if (SaverState.PreviewPainting && SaverState.Initialised) PreviewPaint();
        break;
    default:
        break;
    }
    return DefaultSaverProc(window, message, wParam, lParam);
}
