/*
 * Holds the dialog templates the headless world can show; the table has one entry, id 2003, the
 * settings dialog with its controls in the order listed. Each control carries its id (-1 for
 * none), window class, text and a Win32 style built by OR-ing a type from the low bits with flag
 * bits. FindHeadlessTemplate returns a pointer into this static table, valid for the life of the
 * program, or nullptr for any other id.
 */
#include "platform/headless/dialog_templates.h"

#include "resources/credits.h"
#include "settings/config_dialog.h"

namespace {

// Win32 style values.
constexpr uint32_t TABSTOP = 0x00010000;
// Flag bits sit above the type bits, so OR-ing them keeps the type readable: AUTO_CHECK_BOX |
// LEFT_TEXT | TABSTOP gives 0x10023, whose low four bits are still 3.
constexpr uint32_t GROUP = 0x00020000;
constexpr uint32_t PUSH_BUTTON = 0x0;
constexpr uint32_t DEFAULT_PUSH_BUTTON = 0x1;
constexpr uint32_t AUTO_CHECK_BOX = 0x3;
constexpr uint32_t GROUP_BOX = 0x7;
constexpr uint32_t LEFT_TEXT = 0x20;
constexpr uint32_t STATIC_LEFT = 0x0;
constexpr uint32_t STATIC_CENTRE = 0x1;
constexpr uint32_t GREY_RECTANGLE = 0x5;
constexpr uint32_t TRACKBAR_NO_TICKS = 0x10;

// The text of the balls label starts as "three"; the dialog's own code may replace it when it
// runs.
const HeadlessTemplate templates[] = {
    {2003,
     "KELVR Screen Saver",
     {
         {CONFIG_OK, "Button", "OK", DEFAULT_PUSH_BUTTON | TABSTOP},
         {CONFIG_STRETCH, "Button", "Stretch to fullscreen", AUTO_CHECK_BOX | LEFT_TEXT | TABSTOP},
         {-1, "Static", "", GREY_RECTANGLE},
         {-1, "Static", "", GREY_RECTANGLE},
         {CONFIG_CANCEL, "Button", "Cancel", PUSH_BUTTON | TABSTOP},
         {CONFIG_BALLS_SLIDER, "msctls_trackbar32", "Slider1", TRACKBAR_NO_TICKS | TABSTOP},
         {-1, "Button", "Number of Balls in Screen Saver Mode", GROUP_BOX},
         {CONFIG_BALLS_LABEL, "Static", "three", STATIC_LEFT | GROUP},
         {-1, "Button", "Sections to Include in Screen Saver", GROUP_BOX},
         {CONFIG_SQUAD, "Button", "Squad", AUTO_CHECK_BOX | TABSTOP},
         {CONFIG_HISTORY, "Button", "History", AUTO_CHECK_BOX | TABSTOP},
         {CONFIG_CREDITS, "Button", "Credits ..", PUSH_BUTTON | TABSTOP},
         {-1, "Static", "", GREY_RECTANGLE},
         {-1, "Static", CREDIT_LINE_1, STATIC_LEFT},
         {-1, "Static", CREDIT_LINE_2, STATIC_CENTRE},
         {-1, "Static", CREDIT_LINE_3, STATIC_LEFT},
     }},
};

}  // namespace

// A linear scan by id; the first matching template wins, and an unknown id gives nullptr.
const HeadlessTemplate* FindHeadlessTemplate(int32_t id) {
    for (const HeadlessTemplate& dialogTemplate : templates) {
        if (dialogTemplate.id == id) return &dialogTemplate;
    }
    return nullptr;
}
