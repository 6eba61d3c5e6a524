// Dialog template 2003 as the Linux side carries it: each control's id, class, text and style.
// The resource script (dialog.rc) is the original; this mirrors it, and a test holds the two
// together.
#include "platform/soft/soft.h"

#include "resources/credits.h"
#include "settings/config_dialog.h"

namespace {

// Win32 style values; every control is a visible child window.
constexpr uint32_t CONTROL = 0x50000000;  // WS_CHILD | WS_VISIBLE
constexpr uint32_t TABSTOP = 0x00010000;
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

const SoftDialogTemplate templates[] = {
    {2003,
     "KELVR Screen Saver",
     {
         {CONFIG_OK, "Button", "OK", CONTROL | DEFAULT_PUSH_BUTTON | TABSTOP},
         {CONFIG_STRETCH, "Button", "Stretch to fullscreen", CONTROL | AUTO_CHECK_BOX | LEFT_TEXT | TABSTOP},
         {-1, "Static", "", CONTROL | GREY_RECTANGLE},
         {-1, "Static", "", CONTROL | GREY_RECTANGLE},
         {CONFIG_CANCEL, "Button", "Cancel", CONTROL | PUSH_BUTTON | TABSTOP},
         {CONFIG_BALLS_SLIDER, "msctls_trackbar32", "Slider1", CONTROL | TRACKBAR_NO_TICKS | TABSTOP},
         {-1, "Button", "Number of Balls in Screen Saver Mode", CONTROL | GROUP_BOX},
         {CONFIG_BALLS_LABEL, "Static", "three", CONTROL | STATIC_LEFT | GROUP},
         {-1, "Button", "Sections to Include in Screen Saver", CONTROL | GROUP_BOX},
         {CONFIG_SQUAD, "Button", "Squad", CONTROL | AUTO_CHECK_BOX | TABSTOP},
         {CONFIG_HISTORY, "Button", "History", CONTROL | AUTO_CHECK_BOX | TABSTOP},
         {CONFIG_CREDITS, "Button", "Credits ..", CONTROL | PUSH_BUTTON | TABSTOP},
         {-1, "Static", "", CONTROL | GREY_RECTANGLE},
         {-1, "Static", CREDIT_LINE_1, CONTROL | STATIC_LEFT},
         {-1, "Static", CREDIT_LINE_2, CONTROL | STATIC_CENTRE},
         {-1, "Static", CREDIT_LINE_3, CONTROL | STATIC_LEFT},
     }},
};

}  // namespace

const SoftDialogTemplate* FindDialogTemplate(int32_t id) {
    for (const SoftDialogTemplate& dialogTemplate : templates) {
        if (dialogTemplate.id == id) return &dialogTemplate;
    }
    return nullptr;
}
