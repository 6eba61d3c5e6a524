// The records pages: fixtures, league record, top scorers and managers, one text page per
// Space, each a title over a mid-blue panel and a body laid out by its page's column rules.
#include "scenes/records.h"

#include <algorithm>
#include <cstring>

#include "core/saver_state.h"
#include "draw/frame.h"
#include "draw/ramps.h"
#include "draw/sprites.h"
#include "scenes/page_frame.h"
#include "scenes/page_prompt.h"
#include "scenes/records_layout.h"

namespace {

constexpr uint8_t PANEL_COLOUR = 169;  // a mid blue in the shared palette
constexpr int32_t PANEL_LEFT = 32;
constexpr int32_t PANEL_TOP = 32;
constexpr int32_t PANEL_RIGHT = 768;
constexpr int32_t PANEL_BOTTOM = 485;

struct RecordsPageInfo {
    const char* title;
    const char* resource;
    const uint8_t* SaverStateRecord::*text;
    uint32_t SaverStateRecord::*size;
};

const RecordsPageInfo PAGES[RECORDS_PAGE_COUNT] = {
    {"First Team Fixtures 1998/99", "FIXTURESDATA", &SaverStateRecord::FixturesText,
     &SaverStateRecord::FixturesTextSize},
    {"Varrow's League Record (last 20 years)", "LEAGUERECORDSDATA", &SaverStateRecord::LeagueRecordsText,
     &SaverStateRecord::LeagueRecordsTextSize},
    {"Top Scorers Each Season (first-team competitive games)", "SCORERSDATA", &SaverStateRecord::ScorersText,
     &SaverStateRecord::ScorersTextSize},
    {"History of Management", "MANAGERSDATA", &SaverStateRecord::ManagersText,
     &SaverStateRecord::ManagersTextSize},
};

// The memory DC's own font goes back before another is chosen, so SavedMemoryFont stays the
// font to restore at shutdown.
void SelectMemoryFont(HostObject font) {
    SaverStateRecord& s = SaverState;
    HostSelectObject(s.MemoryDC, s.SavedMemoryFont);
    s.SavedMemoryFont = HostSelectObject(s.MemoryDC, font);
}

// The page's text and how many of its bytes to read: the resource's size looked up now, never
// more than was loaded. A resource that cannot be found counts as empty.
uint32_t PageText(const RecordsPageInfo& page, const uint8_t** text) {
    const SaverStateRecord& s = SaverState;
    *text = s.*page.text;
    const HostResource found = HostFindResource(s.ModuleInstance, page.resource, "TEXTDATA");
    if (!found || !*text) return 0;
    return std::min(HostSizeofResource(s.ModuleInstance, found), s.*page.size);
}

void MeasureOnMemoryDC(void*, uint8_t c, int32_t* width, int32_t* height) {
    const char character = static_cast<char>(c);
    HostGetTextExtent(SaverState.MemoryDC, &character, 1, width, height);
}

void DrawOnMemoryDC(void*, int32_t x, int32_t y, uint8_t c) {
    const char character = static_cast<char>(c);
    HostTextOut(SaverState.MemoryDC, x, y, &character, 1);
}

void DrawPanel() {
    for (int32_t y = PANEL_TOP; y < PANEL_BOTTOM; ++y) {
        FillLogicalRun(PANEL_LEFT, y, PANEL_RIGHT - PANEL_LEFT, PANEL_COLOUR);
    }
}

void DrawPage(const RecordsPageInfo& page, int32_t number) {
    const SaverStateRecord& s = SaverState;
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    DrawPanel();
    RefreshFrameBitmap();

    SelectMemoryFont(s.TitleFont);
    const auto titleLength = static_cast<int32_t>(std::strlen(page.title));
    HostTextOut(s.MemoryDC, FrameShare(w, 0.055), FrameShare(h, 0.08), page.title, titleLength);
    // The fixtures title is drawn twice, a pixel apart, which thickens it.
    if (number == RECORDS_FIXTURES) HostTextOut(s.MemoryDC, FrameShare(w, 0.055) + 1, FrameShare(h, 0.08), page.title, titleLength);

    SelectMemoryFont(s.SmallFont);
    const uint8_t* text = nullptr;
    const uint32_t size = PageText(page, &text);
    const RecordsInk ink{MeasureOnMemoryDC, DrawOnMemoryDC, nullptr};
    LayOutRecordsBody(number, text, size, w, h, RowStart[PANEL_BOTTOM], ink);
}

}  // namespace

const char* RecordsPageTitle(int32_t page) {
    return page >= 0 && page < RECORDS_PAGE_COUNT ? PAGES[page].title : "";
}

void RecordsStep(int32_t first) {
    SaverStateRecord& s = SaverState;
    if (!s.SpaceRequest.load() && !first) return;
    s.SpaceRequest = 0;
    if (first) s.ScenePage = 0;
    if (s.ScenePage < 0 || s.ScenePage >= RECORDS_PAGE_COUNT) return;

    DrawPage(PAGES[s.ScenePage], s.ScenePage);
    const int32_t w = s.FrameWidth;
    const int32_t h = s.FrameHeight;
    if (first) {
        PresentFrame(0, h, 0, w, 0);
        DrawEntryPrompt();
    } else {
        PresentLaterPage(0);
    }
    s.ScenePage = (s.ScenePage + 1) % RECORDS_PAGE_COUNT;

    // The next page starts from a clean backdrop and menu bar.
    FillRampPanel(0, 0, w, h, RampBackdrop);
    DrawMenuBar(MENU_BAR_TOP);
}

void SetUpRecords() {
    HostSetTextColor(SaverState.MemoryDC, 0xFFFFFF);
    DrawPageBackground();
    RecordsStep(1);
}
