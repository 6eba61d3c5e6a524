// The coaching staff, laid out like a page of the match programme: the manager large, the
// backroom team beside him, every photograph captioned.
#include <algorithm>
#include <string>

#include "tools/assets/paint/raster.h"
#include "tools/assets/scenes/portrait.h"
#include "tools/assets/scenes/scenes.h"
#include "tools/assets/type.h"

namespace {

struct StaffMember {
    const char* name;
    const char* role;
    Outfit outfit;
};

// Names and roles as the club's fact sheet gives them.
const StaffMember STAFF[] = {
    {"Martin Sheldrake", "Manager", OUTFIT_BLAZER},
    {"Keith Ormerod", "Assistant Manager", OUTFIT_TRACKSUIT},
    {"Bob Ainscough", "Reserve and Youth Team Coach", OUTFIT_TRACKSUIT},
    {"Julie Harrop", "Physiotherapist", OUTFIT_TRACKSUIT},
    {"Len Tidmarsh", "Chief Scout", OUTFIT_COAT},
};

Face StaffFace(int32_t i) {
    Face f;
    f.iris = Rgb255(70, 60, 45);
    f.smile = 0.3f;
    switch (i) {
    case 0:  // a manager of about forty, ten years after his last game: dark hair, a firm jaw
        f.skin = Rgb255(226, 180, 150);
        f.hair = Rgb255(72, 52, 38);
        f.style = P_CROP;
        f.jaw = 1.08f;
        f.browWeight = 1.1f;
        f.smile = 0.2f;
        break;
    case 1:
        f.skin = Rgb255(190, 140, 100);
        f.hair = Rgb255(35, 25, 20);
        f.style = P_SHAVED;
        f.facial = FACE_MOUSTACHE;
        f.width = 1.06f;
        break;
    case 2:
        f.skin = Rgb255(236, 196, 172);
        f.hair = Rgb255(160, 80, 40);
        f.style = P_BALD;
        f.facial = FACE_BEARD;
        f.smile = 0.8f;
        break;
    case 3:
        f.skin = Rgb255(240, 205, 182);
        f.hair = Rgb255(90, 58, 32);
        f.iris = Rgb255(60, 100, 150);
        f.style = P_LONG;
        f.width = 0.92f;
        f.jaw = 0.86f;
        f.browWeight = 0.7f;
        f.noseWidth = 0.85f;
        f.smile = 0.9f;
        f.neck = 0.85f;
        f.shoulders = 0.9f;
        break;
    default:  // the old scout in his cap
        f.skin = Rgb255(222, 176, 150);
        f.hair = Rgb255(200, 198, 192);
        f.style = P_BALD;
        f.cap = true;
        f.length = 1.06f;
        f.browWeight = 1.1f;
        f.smile = 0.4f;
        break;
    }
    return f;
}

void Blit(RgbImage& page, const RgbImage& photo, int32_t x0, int32_t y0) {
    for (int32_t y = 0; y < photo.height; ++y)
        for (int32_t x = 0; x < photo.width; ++x) SetPixel(page, x0 + x, y0 + y, GetPixel(photo, x, y));
}

void Frame(RgbImage& page, int32_t x0, int32_t y0, int32_t w, int32_t h) {
    // A white mount with a thin blue rule, as the programme prints its photographs.
    for (int32_t y = y0 - 4; y < y0 + h + 4; ++y)
        for (int32_t x = x0 - 4; x < x0 + w + 4; ++x) {
            bool rule = x == x0 - 4 || y == y0 - 4 || x == x0 + w + 3 || y == y0 + h + 3;
            SetPixel(page, x, y, rule ? Rgb{20, 50, 160} : Rgb{255, 255, 255});
        }
}

RgbImage Photo(int32_t i, int32_t w, int32_t h) {
    Canvas portrait = PaintPortrait(StaffFace(i), STAFF[i].outfit, PortraitBackdrop(i % 4), 9000 + i);
    // The portraits are taller than the prints; crop the top and keep the face.
    float aspect = static_cast<float>(w) / h;
    int32_t cropH = std::min(PORTRAIT_HEIGHT, static_cast<int32_t>(PORTRAIT_WIDTH / aspect));
    Canvas cropped = Crop(portrait, 0, std::max(0, 150 - cropH / 2) / 2, PORTRAIT_WIDTH, cropH);
    return ToRgbImage(Resize(cropped, w, h), true);
}

TextStyle Style(int32_t px, bool bold, bool italic, Rgb colour) {
    TextStyle s;
    s.family = "Liberation Sans";
    s.pixelHeight = px;
    s.bold = bold;
    s.italic = italic;
    s.r = colour.r;
    s.g = colour.g;
    s.b = colour.b;
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

RgbImage RenderStaff() {
    // Programme paper: white to a pale blue, with fine pinstripes.
    Canvas paper = MakeCanvas(STAFF_WIDTH, STAFF_HEIGHT, Colour{});
    ShadeRect(paper, 0, 0, STAFF_WIDTH, STAFF_HEIGHT, [](int32_t x, int32_t y) {
        Colour c = Mix(Rgb255(250, 251, 255), Rgb255(214, 224, 248), static_cast<float>(y) / STAFF_HEIGHT);
        return (x + y) % 12 == 0 ? c * 0.97f : c;
    });
    RgbImage page = ToRgbImage(paper, true);
    // The heading band.
    for (int32_t y = 0; y < 44; ++y)
        for (int32_t x = 0; x < STAFF_WIDTH; ++x) SetPixel(page, x, y, y >= 40 ? Rgb{235, 190, 60} : Rgb{20, 50, 170});
    const Rgb white{255, 255, 255}, navy{20, 40, 120}, gold{235, 190, 60};
    DrawTextShadowed(page, 14, 32, Style(26, true, false, white), "THE BACKROOM TEAM", Rgb{5, 15, 60}, 2, 2, 2);
    TextStyle season = Style(20, true, false, gold);
    DrawText(page, STAFF_WIDTH - 14 - TextWidth(season, "1998/99"), 30, season, "1998/99");
    // The manager, large on the left.
    Frame(page, 16, 58, 206, 266);
    Blit(page, Photo(0, 206, 266), 16, 58);
    DrawText(page, 14, 352, Style(17, true, false, navy), Upper(STAFF[0].name));
    DrawText(page, 14, 372, Style(15, false, true, navy), STAFF[0].role);
    DrawParagraph(page, 14, 382, 214, Style(12, false, false, Rgb{40, 50, 80}),
                  "A Varrow midfielder from 1979 to 1988, manager since June 1997.", 15);
    // The backroom team, two by two.
    for (int32_t i = 1; i < 5; ++i) {
        int32_t col = (i - 1) % 2, row = (i - 1) / 2;
        int32_t x = 244 + col * 196, y = 58 + row * 190;
        Frame(page, x, y, 96, 124);
        Blit(page, Photo(i, 96, 124), x, y);
        std::string name = STAFF[i].name;
        size_t space = name.find(' ');
        TextStyle bold = Style(13, true, false, navy);
        DrawText(page, x + 104, y + 16, bold, Upper(name.substr(0, space)));
        DrawText(page, x + 104, y + 32, bold, Upper(name.substr(space + 1)));
        DrawParagraph(page, x + 104, y + 42, 84, Style(11, false, true, navy), STAFF[i].role, 14);
    }
    page.photographic = true;
    return page;
}
