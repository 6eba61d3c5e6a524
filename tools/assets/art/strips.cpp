// The attract scene's message strip: white lettering on black, scrolled along the bottom edge.
#include "tools/assets/art/art.h"
#include "tools/assets/type.h"

RgbImage RenderEscMess() {
    RgbImage image = MakeImage(368, 24, {0, 0, 0});
    TextStyle style{"Liberation Sans", 19, true};
    DrawTextCentred(image, 184, 18, style, "Press Esc for the menu");
    return image;
}
