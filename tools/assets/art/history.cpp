// The history pages: seven scrapbook spreads, one era each. On the left a mounted photograph of
// the era (sepia for the early years, black and white, then colour), on the right the page's
// title and paragraph from HISTORY.md set in a readable serif.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tools/assets/art/art.h"
#include "tools/assets/art/finish.h"
#include "tools/assets/paint/filter.h"
#include "tools/assets/paint/noise.h"
#include "tools/assets/paint/rng.h"
#include "tools/assets/scenes/cast.h"
#include "tools/assets/scenes/shot.h"
#include "tools/assets/type.h"

namespace {

// PAGES must match the painters, tones and CAPTIONS arrays and the page count ReadHistory demands.
// PHOTO_W and PHOTO_H size each photograph, the mount and the corners, and set Framed's centreX.
constexpr int32_t W = 740, H = 460, PAGES = 7, PHOTO_W = 300, PHOTO_H = 214;

// A heading is split at its last ", " into title and years. Text collects the paragraph lines
// joined by single spaces.
struct HistoryPage {
    std::string title, years, text;
};

// The pictures are lettered in Latin-1; the text files are UTF-8.
std::string Latin1(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            // A two-byte sequence decodes to at most 0x7FF and is kept only below 0x100: C3 A9
            // gives 0xE9.
            unsigned code = (c & 0x1F) << 6 | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
            out += code < 0x100 ? static_cast<char>(code) : '?';
        } else {
            // Beyond Latin-1: dashes and quotes have plain equivalents.
            unsigned code = 0;
            // Three continuation bytes are read unless the lead is 0xE0 to 0xEF, and the lead's
            // low four bits are placed at bit 12. For E2 80 94 the continuations give 0x14, the
            // lead adds 0x2000, and 0x2014 becomes '-'.
            int extra = (c & 0xF0) == 0xE0 ? 2 : 3;
            for (int k = 0; k < extra && i + 1 < utf8.size(); ++k)
                code = code << 6 | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
            code |= (c & 0x0F) << 12;
            out += code == 0x2013 || code == 0x2014 ? '-' : code == 0x2018 || code == 0x2019 ? '\'' : code == 0x201C || code == 0x201D ? '"' : '?';
        }
    }
    return out;
}

// Reports on stderr and ends the process with status 1, so a bad text file stops the asset build
// instead of yielding a page.
[[noreturn]] void HistoryFailure(const std::string& what) {
    std::fprintf(stderr, "kelvarrow-assets: %s\n", what.c_str());
    std::exit(1);
}

// "## Title, years" headings (a "Page N: " before the title is dropped), each followed by one
// paragraph over several lines.
std::vector<HistoryPage> ReadHistory(const std::string& textDir) {
    std::ifstream in(textDir + "/HISTORY.md", std::ios::binary);
    if (!in) HistoryFailure("cannot read " + textDir + "/HISTORY.md");
    std::vector<HistoryPage> pages;
    std::string line;
    while (std::getline(in, line)) {
        // Stripping the trailing CR lets files with CRLF line ends parse the same as LF ones.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("## ", 0) == 0) {
            std::string heading = Latin1(line.substr(3));
            // For example "Page 3: Champions, 1935-36" gives title "Champions" and years
            // "1935-36". A heading with no ", " keeps all of it as the title and leaves years
            // empty.
            if (heading.rfind("Page ", 0) == 0 && heading.find(": ") != std::string::npos)
                heading = heading.substr(heading.find(": ") + 2);
            size_t comma = heading.rfind(", ");
            pages.push_back({heading.substr(0, comma), comma == std::string::npos ? "" : heading.substr(comma + 2), ""});
        } else if (!pages.empty() && !line.empty() && line[0] != '#') {
            std::string& text = pages.back().text;
            text += (text.empty() ? "" : " ") + Latin1(line);
        }
    }
    if (pages.size() != PAGES) HistoryFailure("HISTORY.md has " + std::to_string(pages.size()) + " pages, not 7");
    return pages;
}

// Framing as a photographer does: the subject at (sx, sy) stands playerPx tall, feet on feetRow.
PitchCamera Framed(float x, float y, float h, float sx, float sy, float playerPx, float feetRow) {
    PitchCamera c;
    // Depth is the ground distance to the subject. Focal is playerPx / 1.82 times depth, and the
    // horizon sits h * focal / depth above feetRow. For PaintChampions, depth is 12 and playerPx
    // is 78, so focal is about 514.3 and the horizon about 172 - 64.3 = 107.7.
    float depth = std::hypot(sx - x, sy - y);
    c.centreX = PHOTO_W / 2.0f;
    c.focal = playerPx / 1.82f * depth;
    c.horizon = feetRow - h * c.focal / depth;
    c.height = h;
    c.x = x;
    c.y = y;
    c.heading = std::atan2(sy - y, sx - x);
    return c;
}

Kit OldKit(int32_t number) {
    Kit kit = HomeKit(number);
    kit.longSleeves = true;
    return kit;
}

// 1883: the Old Bridge over the Kell and the mills beyond it, a game on Bridge Meadow in front.
Canvas PaintBridgeMeadow() {
    // Painted directly rather than through a Shot, back to front: sky, hills, bank, mills, river,
    // bridge, arches, meadow, goal, players and ball. Each fill covers the ones before it, so the
    // order sets what hides what.
    Canvas c = MakeCanvas(PHOTO_W, PHOTO_H, Colour{});
    ShadeRect(c, 0, 0, PHOTO_W, PHOTO_H, [](int32_t x, int32_t y) {
        float cloud = FractalNoise(x * 0.012f, y * 0.03f, 21, 4);
        return Mix(Rgb255(120, 150, 190), Rgb255(225, 228, 230), y / 90.0f + 0.5f * cloud);
    });
    Contour hills = {{0, 90}};
    for (int x = 0; x <= PHOTO_W; x += 6) hills.push_back({float(x), 70 + 14 * FractalNoise(x * 0.02f, 1, 5, 3)});
    hills.push_back({PHOTO_W, 110});
    hills.push_back({0, 110});
    FillPolygon(c, hills, Solid(Rgb255(110, 130, 120)));
    // The far bank, and the mills with their chimneys downstream on the right.
    FillRect(c, 0, 100, PHOTO_W, 124, [](const ShadePoint& p) {
        return Rgb255(96, 132, 80) * (0.9f + 0.15f * FractalNoise(p.x * 0.06f, p.y * 0.2f, 4, 2));
    });
    FillRect(c, 222, 80, 296, 110, Solid(Rgb255(120, 84, 70)));
    FillPolygon(c, {{218, 82}, {300, 82}, {290, 72}, {228, 72}}, Solid(Rgb255(80, 70, 70)));
    for (int w = 0; w < 6; ++w) FillRect(c, 228 + w * 11, 88, 233 + w * 11, 96, Solid(Rgb255(60, 50, 40)));
    FillRect(c, 240, 34, 247, 80, Solid(Rgb255(110, 76, 62)));
    FillRect(c, 272, 46, 278, 80, Solid(Rgb255(110, 76, 62)));
    for (int k = 0; k < 6; ++k)
        FillEllipse(c, {249.0f + k * 9, 28.0f - k * 3}, 7.0f + k * 2, 5.0f + k, 0, Solid(Rgb255(170, 170, 175)), 0.5f);
    // The river.
    ShadeRect(c, 0, 122, PHOTO_W, 168, [](int32_t x, int32_t y) {
        float ripple = 0.9f + 0.1f * std::sin(x * 0.3f + y * 1.1f) * ValueNoise(x * 0.1f, y * 0.4f, 2);
        return Mix(Rgb255(160, 178, 186), Rgb255(90, 108, 116), (y - 122) / 46.0f) * ripple;
    });
    // The bridge: a humped deck on three arches, with their reflections in the water.
    auto deck = [](float x) {
        // The deck is highest at x = 150 (y 104) and falls to 122 at x = 20 and x = 280; the stone
        // shading's (p.y - 104) / 50 starts from that peak.
        float t = (x - 150) / 130;
        return 122 - 18 * (1 - t * t);
    };
    Contour bridge;
    for (int i = 0; i <= 30; ++i) {
        float x = 20 + 260 * i / 30.0f;
        bridge.push_back({x, deck(x)});
    }
    bridge.push_back({280, 154});
    bridge.push_back({20, 154});
    FillPolygon(c, bridge, [](const ShadePoint& p) {
        float stone = 0.85f + 0.15f * FractalNoise(p.x * 0.3f, p.y * 0.3f, 13, 2);
        return Mix(Rgb255(214, 204, 184), Rgb255(160, 150, 132), (p.y - 104) / 50) * stone;
    });
    Contour parapet;
    for (int i = 0; i <= 30; ++i) {
        float x = 20 + 260 * i / 30.0f;
        parapet.push_back({x, deck(x) + 5});
    }
    for (int i = 30; i >= 0; --i) {
        float x = 20 + 260 * i / 30.0f;
        parapet.push_back({x, deck(x) + 7});
    }
    FillPolygon(c, parapet, Solid(Rgb255(120, 112, 100)));
    for (float ax : {72.0f, 150.0f, 228.0f}) {
        // Each arch is a half ellipse rising from the waterline at 154. Its reflection is the same
        // ellipse flipped below at 0.45 of the height and blended at 0.55.
        float span = ax == 150.0f ? 30 : 23;
        Contour arch, reflection;
        for (int i = 0; i <= 20; ++i) {
            float t = 3.14159265f * i / 20;
            arch.push_back({ax - span * std::cos(t), 154 - span * 0.95f * std::sin(t)});
            reflection.push_back({ax - span * std::cos(t), 154 + span * 0.45f * std::sin(t)});
        }
        FillPolygon(c, arch, Solid(Rgb255(52, 60, 62)));
        FillPolygon(c, reflection, Solid(Rgb255(62, 72, 76)), 0.55f);
    }
    // Bridge Meadow in front: the grass, a goal and the players of the day.
    Contour meadow = {{0, 166}};
    for (int x = 0; x <= PHOTO_W; x += 10) meadow.push_back({float(x), 164 + 3 * std::sin(x * 0.03f)});
    meadow.push_back({PHOTO_W, PHOTO_H});
    meadow.push_back({0, PHOTO_H});
    FillPolygon(c, meadow, [](const ShadePoint& p) {
        return Rgb255(100, 146, 72) * (0.82f + 0.22f * FractalNoise(p.x * 0.05f, p.y * 0.09f, 8, 3));
    });
    const Colour post = Rgb255(246, 244, 236);
    FillRect(c, 26, 158, 28.5f, 196, Solid(post));
    FillRect(c, 84, 160, 86.5f, 198, Solid(post));
    FillRect(c, 26, 158, 86.5f, 160.5f, Solid(post));
    // A fixed seed puts the players in the same places on every build.
    PaintRng rng = SeedRng(1883);
    for (int p = 0; p < 10; ++p) {
        float px = 60 + NextRange(rng, 0, 220), py = 184 + NextRange(rng, 0, 24);
        // Lower figures are drawn larger: size is 0.6 at py 184 and grows by 1 for each 40 pixels
        // further down. Odd-numbered players get the dark shirt.
        float size = 0.6f + (py - 184) / 40;
        Colour shirt = p % 2 ? Rgb255(34, 34, 70) : Rgb255(236, 232, 226);
        FillCapsule(c, {px - 2 * size, py}, {px - 1 * size, py - 9 * size}, 1.3f * size, 1.3f * size, Solid(Rgb255(230, 228, 220)));
        FillCapsule(c, {px + 2 * size, py}, {px + 1 * size, py - 9 * size}, 1.3f * size, 1.3f * size, Solid(Rgb255(230, 228, 220)));
        FillCapsule(c, {px, py - 9 * size}, {px, py - 18 * size}, 3 * size, 3.4f * size, Solid(shirt));
        FillEllipse(c, {px, py - 21.5f * size}, 2.4f * size, 2.6f * size, 0, Solid(Rgb255(210, 170, 140)));
    }
    FillEllipse(c, {170, 200}, 3.2f, 3.2f, 0, Solid(Rgb255(120, 90, 60)));
    return c;
}

// The Shot is taken by value and its canvas returned, so callers keep only the painted picture.
Canvas ShotCanvas(Shot shot) { return shot.canvas; }

// 1920s: play in front of the new Main Stand.
Canvas PaintMainStand() {
    StandStyle style;
    style.pylons = false;
    style.homeShare = 0.5f;
    // The camera stands at (40, -9), 2.2 high, aimed at (46, 26), where a figure spans 52 pixels
    // with its feet on row 176.
    PitchCamera cam = Framed(40, -9, 2.2f, 46, 26, 52, 176);
    Shot shot = BeginShot(PHOTO_W, PHOTO_H, cam, WEATHER_OVERCAST, &style, 1924);
    PaintRng rng = SeedRng(1924);
    Kit away = OpponentKit(1, false);
    away.longSleeves = true;
    std::vector<Figure> f;
    f.push_back(PlaceFigure(shot, 44, 24, 0, RunPose(0.2f), OldKit(9), RandomLook(rng), 1, VIEW_SIDE));
    f.push_back(PlaceFigure(shot, 49, 27, 0, RunPose(0.6f), away, RandomLook(rng), -1, VIEW_SIDE));
    f.push_back(PlaceFigure(shot, 38, 31, 0, RunPose(0.8f), OldKit(8), RandomLook(rng), 1, VIEW_SIDE));
    f.push_back(PlaceFigure(shot, 55, 33, 0, StandPose(), away, RandomLook(rng), -1, VIEW_SIDE));
    DrawPlayers(shot, f);
    DrawBallAt(shot, {46.5f, 25, 0.4f}, 0.3f, {3, 0});
    return ShotCanvas(shot);
}

// 1935-36: the champions lined up in front of the stand, the shield before them.
Canvas PaintChampions() {
    StandStyle style;
    style.pylons = false;
    style.density = 0.5f;
    PitchCamera cam = Framed(52, 22, 1.5f, 52, 34, 78, 172);
    Shot shot = BeginShot(PHOTO_W, PHOTO_H, cam, WEATHER_DAY, &style, 1936);
    PaintRng rng = SeedRng(1936);
    std::vector<Figure> f;
    // Six players stand in the back row at y 35.2, and five in front at y 34.0 offset by half a
    // step. Together they carry shirt numbers 1 to 11.
    for (int i = 0; i < 6; ++i)
        f.push_back(PlaceFigure(shot, 49.4f + i * 1.05f, 35.2f, 0, StandPose(), OldKit(i + 1), RandomLook(rng), 1, VIEW_FRONT));
    for (int i = 0; i < 5; ++i)
        f.push_back(PlaceFigure(shot, 49.9f + i * 1.05f, 34.0f, 0, StandPose(), OldKit(i + 7), RandomLook(rng), 1, VIEW_FRONT));
    DrawPlayers(shot, f);
    // The trophy on the grass in front of them: bowl, handles, stem and plinth.
    auto metal = [](const ShadePoint& p) {
        // Brightness is 0.5 plus 0.7 times the normal's dot with a fixed light direction, floored
        // at 0, so the unlit side keeps half the colour.
        return Rgb255(236, 206, 120) * (0.5f + 0.7f * std::max(0.0f, -0.5f * p.nx - 0.4f * p.ny + 0.75f * p.nz));
    };
    // Drawn plinth first, then stem, bowl and handles, so the bowl covers the top of the stem; the
    // bowl's rim is at y 164 and it bulges downward.
    FillRect(shot.canvas, 141, 188, 159, 196, Solid(Rgb255(60, 44, 34)));
    FillCapsule(shot.canvas, {150, 176}, {150, 188}, 1.6f, 3.2f, metal);
    Contour bowl;
    for (int i = 0; i <= 16; ++i) {
        float t = 3.14159265f * i / 16;
        bowl.push_back({150 - 10 * std::cos(t), 164 + 12 * std::sin(t)});
    }
    FillPolygon(shot.canvas, bowl, metal);
    for (int side : {-1, 1})
        StrokeBezier(shot.canvas, {150 + side * 9.0f, 166}, {150 + side * 16.0f, 165}, {150 + side * 16.0f, 174},
                     {150 + side * 7.0f, 175}, 1.4f, 1.4f, Solid(Rgb255(210, 180, 100)));
    return ShotCanvas(shot);
}

// 1957: the new floodlights on, seen from high in a corner.
Canvas PaintFloodlights() {
    StandStyle style;
    style.density = 0.8f;
    // A camera 7 high in a corner with 18-pixel figures takes in a wide patch. Odd-numbered
    // figures wear the away kit, and each faces a random side.
    PitchCamera cam = Framed(30, -16, 7, 40, 30, 18, 196);
    Shot shot = BeginShot(PHOTO_W, PHOTO_H, cam, WEATHER_NIGHT, &style, 1957);
    PaintRng rng = SeedRng(1957);
    std::vector<Figure> f;
    Kit away = OpponentKit(2, false);
    for (int i = 0; i < 7; ++i) {
        float x = 28 + NextRange(rng, 0, 26), y = 18 + NextRange(rng, 0, 26);
        f.push_back(PlaceFigure(shot, x, y, 0, RunPose(NextUnit(rng)), i % 2 ? away : OldKit(i + 2), RandomLook(rng),
                                NextUnit(rng) < 0.5f ? 1 : -1, VIEW_SIDE));
    }
    DrawPlayers(shot, f);
    DrawBallAt(shot, {40, 30, 0.2f}, 0.1f, {0, 0});
    return ShotCanvas(shot);
}

// 1964: the Arches packed for the sixth round.
Canvas PaintCupCrowd() {
    Climate climate = MakeClimate(WEATHER_OVERCAST);
    Canvas c = MakeCanvas(PHOTO_W, PHOTO_H, Rgb255(190, 192, 196));
    ShadeRect(c, 0, 0, PHOTO_W, 40, [](int32_t, int32_t y) { return Mix(Rgb255(170, 175, 182), Rgb255(205, 206, 208), y / 40.0f); });
    // The crowd starts at row 18 and so covers the lower half of the 40-row sky band.
    PaintCloseCrowd(c, 18, PHOTO_H, 44, climate, 0.9f, 1964);
    return c;
}

// 1988: the new Riverside Stand across the pitch, a game in progress.
Canvas PaintRiverside() {
    StandStyle style;
    style.homeShare = 0.75f;
    PitchCamera cam = Framed(60, -7, 4.5f, 56, 30, 34, 168);
    Shot shot = BeginShot(PHOTO_W, PHOTO_H, cam, WEATHER_DAY, &style, 1988);
    PaintRng rng = SeedRng(1988);
    std::vector<Figure> f;
    Kit away = OpponentKit(3, false);
    for (int i = 0; i < 6; ++i) {
        float x = 48 + NextRange(rng, 0, 18), y = 20 + NextRange(rng, 0, 18);
        f.push_back(PlaceFigure(shot, x, y, 0, RunPose(NextUnit(rng)), i % 2 ? away : HomeKit(i + 3), RandomLook(rng),
                                NextUnit(rng) < 0.5f ? 1 : -1, VIEW_SIDE));
    }
    DrawPlayers(shot, f);
    DrawBallAt(shot, {56, 28, 0.3f}, 0.5f, {4, -1});
    return ShotCanvas(shot);
}

// 1996: the play-off winners celebrate.
Canvas PaintWembley() {
    StandStyle style;
    style.homeShare = 0.6f;
    PitchCamera cam = Framed(52, 16, 1.6f, 52, 26, 118, 196);
    Shot shot = BeginShot(PHOTO_W, PHOTO_H, cam, WEATHER_SUNNY, &style, 1996);
    // The backdrop is blurred before the players are drawn, so only the players stay sharp.
    BlurCanvas(shot.canvas, 1.5f);
    PaintRng rng = SeedRng(1996);
    std::vector<Figure> f;
    f.push_back(PlaceFigure(shot, 50.6f, 26.5f, 0, CelebratePose(), HomeKit(10), RandomLook(rng), 1, VIEW_FRONT));
    f.push_back(PlaceFigure(shot, 52.0f, 26.0f, 0.25f, CelebratePose(), HomeKit(5), RandomLook(rng), -1, VIEW_FRONT));
    f.push_back(PlaceFigure(shot, 53.4f, 26.7f, 0, CelebratePose(), HomeKit(9), RandomLook(rng), -1, VIEW_FRONT));
    DrawPlayers(shot, f);
    return ShotCanvas(shot);
}

enum class Tone { Sepia, Mono, Faded, Colour };

// The look of a print of its time: toned, grainy, darker at the corners.
void AgePrint(Canvas& photo, Tone tone, uint32_t seed) {
    // Only sepia and mono prints are softened. Each tone then rebuilds the pixel from its luma:
    // faded mixes 40% toward a warm grey, and colour leaves the pixel as painted. Old tones get
    // more grain (0.05 against 0.02) and a stronger vignette (0.45 against 0.2).
    if (tone == Tone::Sepia || tone == Tone::Mono) BlurCanvas(photo, 0.6f);
    for (Colour& p : photo.px) {
        float l = Luma(p);
        switch (tone) {
            case Tone::Sepia: p = {l * 1.08f + 0.06f, l * 0.93f + 0.03f, l * 0.72f}; break;
            case Tone::Mono: p = {l * 1.3f + 0.03f, l * 1.3f + 0.03f, l * 1.27f + 0.03f}; break;
            case Tone::Faded: p = Mix(p, Colour{l * 1.05f + 0.04f, l + 0.02f, l * 0.85f}, 0.4f); break;
            case Tone::Colour: break;
        }
    }
    AddGrain(photo, tone == Tone::Colour ? 0.02f : 0.05f, seed);
    Vignette(photo, tone == Tone::Colour ? 0.2f : 0.45f);
}

// Lays the photograph on the page turned by angle about centre, with soft edges.
void PastePhoto(Canvas& page, const Canvas& photo, Vec2 centre, float angle) {
    float cs = std::cos(angle), sn = std::sin(angle);
    float hw = photo.width / 2.0f, hh = photo.height / 2.0f, reach = std::hypot(hw, hh) + 2;
    for (int32_t y = static_cast<int32_t>(centre.y - reach); y <= centre.y + reach; ++y)
        for (int32_t x = static_cast<int32_t>(centre.x - reach); x <= centre.x + reach; ++x) {
            if (!InCanvas(page, x, y)) continue;
            float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
            // Each page pixel is turned back by -angle into photo coordinates, the inverse of the
            // turn PaintMount and PaintCorners use, so the print lines up with its mount.
            float u = dx * cs + dy * sn + hw, v = -dx * sn + dy * cs + hh;
            float edge = std::min(std::min(u, photo.width - u), std::min(v, photo.height - v));
            // Coverage is the distance to the nearest photo side plus 0.5. A pixel centred on the
            // side gets 0.5, and one half a pixel outside gets 0 and is skipped.
            float cover = std::clamp(edge + 0.5f, 0.0f, 1.0f);
            if (cover <= 0) continue;
            // Clamping to size - 1.001 keeps iu + 1 and iv + 1 inside the photo for the bilinear
            // sample.
            float fu = std::clamp(u - 0.5f, 0.0f, photo.width - 1.001f), fv = std::clamp(v - 0.5f, 0.0f, photo.height - 1.001f);
            int32_t iu = static_cast<int32_t>(fu), iv = static_cast<int32_t>(fv);
            float tu = fu - iu, tv = fv - iv;
            Colour top = Mix(At(photo, iu, iv), At(photo, iu + 1, iv), tu);
            Colour bottom = Mix(At(photo, iu, iv + 1), At(photo, iu + 1, iv + 1), tu);
            BlendAt(page, x, y, Mix(top, bottom, tv), cover);
        }
}

Canvas PaperPage() {
    Canvas page = MakeCanvas(W, H, Colour{});
    ShadeRect(page, 0, 0, W, H, [](int32_t x, int32_t y) {
        // Noise scaled 0.08 across and 0.5 down gives streaks running sideways like paper fibre.
        float fibre = 0.96f + 0.05f * FractalNoise(x * 0.08f, y * 0.5f, 31, 3);
        // The spine of the album in the middle, the page edges a little browner.
        float gutter = std::exp(-std::pow((x - W / 2.0f) / 18.0f, 2.0f));
        float ex = std::min(x, W - 1 - x) / 40.0f, ey = std::min(y, H - 1 - y) / 40.0f;
        // Edge is 0 at the border and reaches 1 forty pixels in, so x = 10 mixes a quarter of the
        // way from the browner tone toward the lighter one.
        float edge = std::clamp(std::min(ex, ey), 0.0f, 1.0f);
        Colour paper = Mix(Rgb255(222, 204, 168), Rgb255(246, 238, 218), edge);
        return paper * fibre * (1.0f - 0.35f * gutter);
    });
    return page;
}

void PaintMount(Canvas& page, Vec2 centre, float angle) {
    // The white border of the print, its shadow, and four black photo corners.
    const float bw = PHOTO_W / 2.0f + 9, bh = PHOTO_H / 2.0f + 9;
    float cs = std::cos(angle), sn = std::sin(angle);
    auto turn = [&](float x, float y) { return Vec2{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}; };
    Contour border = {turn(-bw, -bh), turn(bw, -bh), turn(bw, bh), turn(-bw, bh)};
    // The shadow is laid first and the white border over it, so only the offset part of the shadow
    // shows.
    DropShadow(page, border, 3, 4, 4, 0.55f);
    FillPolygon(page, border, Solid(Rgb255(250, 248, 240)));
}

void PaintCorners(Canvas& page, Vec2 centre, float angle) {
    const float bw = PHOTO_W / 2.0f + 9, bh = PHOTO_H / 2.0f + 9, s = 24;
    float cs = std::cos(angle), sn = std::sin(angle);
    auto turn = [&](float x, float y) { return Vec2{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}; };
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            // Each corner is a triangle whose right angle lies 3 pixels beyond the border's
            // corner, with 24-pixel legs along the two sides.
            Vec2 tip = turn(sx * (bw + 3), sy * (bh + 3));
            Contour corner = {tip, turn(sx * (bw + 3 - s), sy * (bh + 3)), turn(sx * (bw + 3), sy * (bh + 3 - s))};
            FillPolygon(page, corner, Solid(Rgb255(24, 20, 20)));
        }
}

// In the same order as the painters in RenderHistory, one per page.
const char* const CAPTIONS[PAGES] = {
    "Bridge Meadow and the Old Bridge, about 1890",
    "A league match before the new Main Stand",
    "The champions of 1935-36 with the trophy",
    "Floodlights over Kellside, October 1957",
    "The Arches packed for the sixth round, 1964",
    "The Riverside Stand, opened in August 1988",
    "Wembley, 25 May 1996: up we go!",
};

}  // namespace

std::vector<RgbImage> RenderHistory(const std::string& textDir) {
    // Reading the text first means a bad HISTORY.md stops the build before any painting.
    std::vector<HistoryPage> pages = ReadHistory(textDir);
    Canvas (*const painters[PAGES])() = {PaintBridgeMeadow, PaintMainStand, PaintChampions, PaintFloodlights,
                                         PaintCupCrowd,     PaintRiverside, PaintWembley};
    const Tone tones[PAGES] = {Tone::Sepia, Tone::Sepia, Tone::Sepia, Tone::Mono, Tone::Faded, Tone::Colour, Tone::Colour};
    std::vector<RgbImage> out;
    for (int n = 0; n < PAGES; ++n) {
        Canvas photo = painters[n]();
        // A distinct seed per page (700 to 706) keeps each print's grain different and each build
        // the same.
        AgePrint(photo, tones[n], 700 + n);
        Canvas page = PaperPage();
        const Vec2 centre{186, 206};
        // Pages alternate their tilt: even pages -0.035 radians, odd pages 0.03.
        const float angle = (n % 2 ? 0.03f : -0.035f);
        // Mount, photo, corners: the shadow lies under the border, the border under the print, and
        // the corners over both.
        PaintMount(page, centre, angle);
        PastePhoto(page, photo, centre, angle);
        PaintCorners(page, centre, angle);
        // A gold rule under the heading.
        FillRect(page, 402, 110, 706, 112, Solid(Rgb255(176, 132, 40)));
        RgbImage image = ToRgbImage(page, true);

        TextStyle caption{"Liberation Serif", 16, false, true}, title{"Liberation Serif", 30, true},
            years{"Liberation Serif", 19, false, true}, body{"Liberation Serif", 15}, folio{"Liberation Serif", 13, false, true};
        SetColour(caption, {70, 50, 36});
        SetColour(title, NAVY);
        SetColour(years, {150, 104, 28});
        SetColour(body, {36, 30, 26});
        SetColour(folio, {110, 90, 70});
        // The caption is centred at x 186, the same centre as the photograph.
        DrawTextCentred(image, 186, 352, caption, CAPTIONS[n]);
        DrawText(image, 402, 72, title, pages[n].title);
        DrawText(image, 404, 100, years, pages[n].years);
        // A longer paragraph is set a size smaller rather than run off the page.
        constexpr int32_t TEXT_TOP = 126, TEXT_BOTTOM = 420;
        // The body size drops one pixel at a time until the paragraph, in a 306-wide column with a
        // line step of pixelHeight + 5, fits the 294 rows between TEXT_TOP and TEXT_BOTTOM. Going
        // below 12 stops the build.
        while (ParagraphHeight(306, body, pages[n].text, body.pixelHeight + 5) > TEXT_BOTTOM - TEXT_TOP) {
            if (--body.pixelHeight < 12) HistoryFailure("the text of history page " + std::to_string(n + 1) + " does not fit");
        }
        DrawParagraph(image, 402, TEXT_TOP, 306, body, pages[n].text, body.pixelHeight + 5);
        std::string number = "Page " + std::to_string(n + 1) + " of 7";
        // The folio is right-aligned at x 706, where the gold rule ends, and the running footer
        // sits at the same baseline on the left.
        DrawText(image, 706 - TextWidth(folio, number), 440, folio, number);
        DrawText(image, 34, 440, folio, "Kelvarrow Football Club: the story so far");
        out.push_back(image);
    }
    return out;
}
