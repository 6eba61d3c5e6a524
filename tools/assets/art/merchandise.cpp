/*
 * Paints each merchandise item as vector shapes onto a Canvas. Every drawing function builds a
 * Place that maps its fixed design box to canvas pixels at (cx, cy) and scale, turns point lists
 * into Contours with Placed, and layers fills and strokes back to front, so each later call covers
 * earlier ones. Several items fill a dark outline first and then a slightly inset lit shape,
 * leaving the dark fill visible as an edge. Cloth shaders take their light from each point's
 * position relative to the Place centre, so all pieces of one item share one lighting field.
 */
#include "tools/assets/art/merchandise.h"

#include <cmath>

#include "tools/assets/art/finish.h"

namespace {

// Points given in a 130 x 120 design box centred on the origin, placed and scaled.
struct Place {
    // cx and cy are the canvas pixel centre and s multiplies design units; with cx = 100 and s =
    // 2, design x = -30 lands at pixel 40.
    float cx, cy, s;
    Vec2 operator()(float x, float y) const { return {cx + x * s, cy + y * s}; }
};

// Points are mapped and kept in the given order, so the list's order is the polygon's vertex
// order.
Contour Placed(const Place& at, std::initializer_list<Vec2> points) {
    Contour c;
    for (Vec2 p : points) c.push_back(at(p.x, p.y));
    return c;
}

// Cloth: lit from the top left, darker in its folds toward the bottom right.
Shader Cloth(Colour base, const Place& at) {
    // The Place is captured by copy, so the shader stays usable after the caller's Place is gone.
    return [base, at](const ShadePoint& p) {
        // u and v run about -1 to 1 across the box (half-sizes 65 and 60). At the centre light is
        // 1.08; at the top-left corner it is 1.08 + 0.18 + 0.16 + 0.05·sin(-12) ≈ 1.45; at the
        // bottom-right corner it is about 0.71. The sine term adds a diagonal ripple.
        float u = (p.x - at.cx) / (65 * at.s), v = (p.y - at.cy) / (60 * at.s);
        float light = 1.08f - 0.18f * u - 0.16f * v + 0.05f * std::sin(u * 9 + v * 3);
        return base * light;
    };
}

}  // namespace

void DrawShirt(Canvas& canvas, float cx, float cy, float scale, ShirtKit kit) {
    Place at{cx, cy, scale};
    // Home gives a royal body with near-white sleeves and trim; any other kit gets an amber body
    // and sleeves with royal trim.
    const Colour body = kit == ShirtKit::Home ? ToColour(ROYAL) : ToColour(AMBER);
    const Colour sleeve = kit == ShirtKit::Home ? Rgb255(246, 246, 250) : ToColour(AMBER);
    const Colour trim = kit == ShirtKit::Home ? Rgb255(250, 250, 255) : ToColour(ROYAL);
    // The outline reaches a unit or two beyond the sleeve and body fills, so its dark fill shows
    // as their edge.
    Contour outline = Placed(at, {{-30, -56}, {-12, -60}, {12, -60}, {30, -56}, {62, -34}, {50, -6},
                                  {36, -14}, {36, 58}, {-36, 58}, {-36, -14}, {-50, -6}, {-62, -34}});
    DropShadow(canvas, outline, 3 * scale, 4 * scale, 3 * scale, 0.55f);
    FillPolygon(canvas, outline, Solid(Rgb255(8, 14, 40)));
    // Sleeves first, then the body over their roots.
    FillPolygon(canvas, Placed(at, {{-29, -54}, {-36, -14}, {-49, -8}, {-60, -34}}), Cloth(sleeve, at));
    FillPolygon(canvas, Placed(at, {{29, -54}, {60, -34}, {49, -8}, {36, -14}}), Cloth(sleeve, at));
    // The body goes on after the sleeves so its sides, at x = ±34, cover the sleeve roots.
    FillPolygon(canvas, Placed(at, {{-28, -54}, {-11, -58}, {11, -58}, {28, -54}, {34, -14}, {34, 56},
                                    {-34, 56}, {-34, -14}}),
                Cloth(body, at));
    // Cuffs, collar and a placket.
    FillPolygon(canvas, Placed(at, {{-49, -8}, {-60, -34}, {-57, -36}, {-46, -11}}), Solid(trim));
    FillPolygon(canvas, Placed(at, {{49, -8}, {60, -34}, {57, -36}, {46, -11}}), Solid(trim));
    FillPolygon(canvas, Placed(at, {{-13, -59}, {13, -59}, {9, -50}, {0, -44}, {-9, -50}}), Solid(trim));
    // A darker copy of the body colour inside the collar reads as the neck opening.
    FillPolygon(canvas, Placed(at, {{-8, -56}, {8, -56}, {5, -51}, {0, -48}, {-5, -51}}),
                Solid(body * 0.55f));
    // FillRect takes canvas corners, so the 2.4-unit-wide placket is computed directly from cx, cy
    // and scale.
    FillRect(canvas, cx - 1.2f * scale, cy - 46 * scale, cx + 1.2f * scale, cy - 32 * scale, Solid(trim));
    // A small badge on the chest.
    FillPolygon(canvas, Placed(at, {{12, -36}, {24, -36}, {24, -28}, {18, -22}, {12, -28}}),
                Solid(Rgb255(255, 255, 255)));
    // The badge is inset 1.5 units inside the white shield, leaving a white rim.
    FillPolygon(canvas, Placed(at, {{13.5f, -34.5f}, {22.5f, -34.5f}, {22.5f, -28.5f}, {18, -24}, {13.5f, -28.5f}}),
                Solid(ToColour(ROYAL)));
    // Folds.
    StrokeBezier(canvas, at(-20, 10), at(-16, 30), at(-22, 44), at(-18, 54), 2 * scale, 0.5f * scale,
                 Solid(body * 0.7f), 0.6f);
    StrokeBezier(canvas, at(18, -4), at(24, 18), at(16, 36), at(22, 54), 2 * scale, 0.5f * scale,
                 Solid(body * 0.72f), 0.5f);
}

void DrawShorts(Canvas& canvas, float cx, float cy, float scale) {
    Place at{cx, cy, scale};
    // The vertex at (0, 8) cuts the notch between the legs.
    Contour outline = Placed(at, {{-44, -40}, {44, -40}, {52, 34}, {8, 40}, {0, 8}, {-8, 40}, {-52, 34}});
    DropShadow(canvas, outline, 3 * scale, 4 * scale, 3 * scale, 0.5f);
    FillPolygon(canvas, outline, Solid(Rgb255(20, 28, 60)));
    FillPolygon(canvas, Placed(at, {{-42, -38}, {42, -38}, {50, 32}, {9, 38}, {0, 6}, {-9, 38}, {-50, 32}}),
                Cloth(Rgb255(246, 246, 252), at));
    // This paints the waistband over the top 8 units of the shorts.
    FillRect(canvas, cx - 42 * scale, cy - 38 * scale, cx + 42 * scale, cy - 30 * scale,
             Solid(Rgb255(220, 224, 236)));
    // The sign of side mirrors one stripe to both legs.
    for (float side : {-1.0f, 1.0f})
        FillPolygon(canvas, Placed(at, {{side * 44, -29}, {side * 47, -29}, {side * 52.5f, 31}, {side * 49.5f, 31.5f}}),
                    Solid(ToColour(ROYAL)));
}

void DrawSocks(Canvas& canvas, float cx, float cy, float scale) {
    for (int pair = 0; pair < 2; ++pair) {
        // The second sock is shifted 16 units right and 4 down and is drawn over the first.
        Place at{cx + (pair ? 16 : -16) * scale, cy + (pair ? 4 : -4) * scale, scale};
        Contour sock = Placed(at, {{-14, -56}, {14, -56}, {14, 22}, {34, 38}, {34, 54}, {-4, 54}, {-14, 40}});
        DropShadow(canvas, sock, 3 * scale, 4 * scale, 3 * scale, 0.45f);
        FillPolygon(canvas, sock, Solid(Rgb255(8, 16, 50)));
        FillPolygon(canvas, Placed(at, {{-12, -54}, {12, -54}, {12, 23}, {32, 39}, {32, 52}, {-3, 52}, {-12, 39}}),
                    Cloth(ToColour(ROYAL), at));
        // The white top runs from -54 to -38, and the royal band at -44 to -41 lies over it.
        FillRect(canvas, at(-12, -54).x, at(-12, -54).y, at(12, -38).x, at(12, -38).y,
                 Cloth(Rgb255(248, 248, 252), at));
        FillRect(canvas, at(-12, -44).x, at(-12, -44).y, at(12, -41).x, at(12, -41).y, Solid(ToColour(ROYAL)));
    }
}

void DrawScarf(Canvas& canvas, float cx, float cy, float scale) {
    Place at{cx, cy, scale};
    // A scarf hung over a rail: two falls of blue and white bars with fringes.
    for (int fall = 0; fall < 2; ++fall) {
        // The first fall spans x -40 to -6 and the second 4 to 38, so they never overlap; the
        // second starts lower and is shorter.
        float x0 = fall ? 4 : -40, top = fall ? -44 : -52, length = fall ? 96 : 104;
        Contour strip = Placed(at, {{x0, top}, {x0 + 34, top}, {x0 + 34, top + length}, {x0, top + length}});
        DropShadow(canvas, strip, 3 * scale, 4 * scale, 3 * scale, 0.45f);
        for (int bar = 0; bar < 8; ++bar) {
            // Each bar is length/8 tall, for example 13 units on the first fall. Even bars are
            // royal and odd bars white.
            float y0 = top + bar * length / 8, y1 = y0 + length / 8;
            Colour c = bar % 2 ? Rgb255(248, 248, 252) : ToColour(ROYAL);
            FillRect(canvas, at(x0, y0).x, at(x0, y0).y, at(x0 + 34, y1).x, at(x0 + 34, y1).y, Cloth(c, at));
        }
        for (int f = 0; f < 9; ++f) {
            // The nine fringe threads sit 3.8 units apart, from x0 + 2 to x0 + 32.4, inside the
            // 34-unit width, and each hangs 9 units.
            float fx = x0 + 2 + f * 3.8f;
            FillCapsule(canvas, at(fx, top + length), at(fx, top + length + 9), 0.9f * scale, 0.7f * scale,
                        Solid(Rgb255(226, 228, 240)));
        }
    }
    // The rail.
    FillCapsule(canvas, at(-56, -56), at(56, -56), 3 * scale, 3 * scale, Solid(Rgb255(150, 150, 160)));
}

void DrawBobbleHat(Canvas& canvas, float cx, float cy, float scale) {
    Place at{cx, cy, scale};
    Contour dome;
    // t sweeps 0 to π over 25 points: x goes from -44 to 44 and y rises from 20 to -44 at the
    // middle. The polygon closes straight back along y = 20.
    for (int i = 0; i <= 24; ++i) {
        float t = 3.14159265f * i / 24;
        dome.push_back(at(-44 * std::cos(t), 20 - 64 * std::sin(t)));
    }
    DropShadow(canvas, dome, 3 * scale, 4 * scale, 3 * scale, 0.45f);
    FillPolygon(canvas, dome, Cloth(ToColour(ROYAL), at));
    // Knitted ribs.
    for (int r = -3; r <= 3; ++r)
        StrokeBezier(canvas, at(r * 11.0f, 20), at(r * 10.0f, -8), at(r * 7.0f, -30), at(r * 3.0f, -42),
                     1.4f * scale, 0.6f * scale, Solid(ToColour(ROYAL) * 0.72f), 0.6f);
    // The brim spans y 14 to 42, covering the dome's flat base and the bottom ends of the ribs.
    FillPolygon(canvas, RoundedRect(at(-48, 14).x, at(-48, 14).y, at(48, 42).x, at(48, 42).y, 5 * scale),
                Cloth(Rgb255(248, 248, 252), at));
    FillRect(canvas, at(-48, 25).x, at(-48, 25).y, at(48, 31).x, at(48, 31).y, Solid(ToColour(ROYAL)));
    // The bobble's lower edge at y = -33 overlaps the dome top at -44. It brightens where the
    // surface faces the viewer and toward the upper left, where nx and ny are negative.
    FillEllipse(canvas, at(0, -48), 17 * scale, 15 * scale, 0, [&](const ShadePoint& p) {
        return Rgb255(250, 250, 255) * (0.72f + 0.32f * (p.nz - 0.4f * p.nx - 0.4f * p.ny));
    });
}

void DrawBookCover(Canvas& canvas, float cx, float cy, float scale) {
    Place at{cx, cy, scale};
    Contour book = Placed(at, {{-38, -56}, {42, -56}, {42, 56}, {-38, 56}});
    DropShadow(canvas, book, 4 * scale, 5 * scale, 3 * scale, 0.5f);
    // Page edges, then the cover.
    FillRect(canvas, at(-36, -52).x, at(-36, -52).y, at(46, 58).x, at(46, 58).y, Solid(Rgb255(236, 230, 212)));
    // The blend factor is 0 at the cover's top edge (design y -56) and 1 at its bottom (y 56).
    FillPolygon(canvas, book, [&](const ShadePoint& p) {
        return Mix(Rgb255(30, 64, 178), Rgb255(10, 26, 96), (p.y - at.cy + 56 * scale) / (112 * scale));
    });
    FillRect(canvas, at(-38, -56).x, at(-38, -56).y, at(-31, 56).x, at(-31, 56).y, Solid(Rgb255(8, 20, 70)));
    // The bridge in gold.
    Contour deck;
    for (int i = 0; i <= 20; ++i) {
        // x steps 3 units from -26 to 34, and t runs from -1 to 1. This makes y 12 at both ends
        // and 6 at x = 4, an arch whose base is closed at y = 26.
        float x = -26 + 60 * i / 20.0f, t = (x - 4) / 30;
        deck.push_back(at(x, 12 - 6 * (1 - t * t)));
    }
    deck.push_back(at(34, 26));
    deck.push_back(at(-26, 26));
    FillPolygon(canvas, deck, Solid(ToColour(GOLD)));
    for (float ax : {-14.0f, 4.0f, 22.0f})
        FillEllipse(canvas, at(ax, 26), 6.5f * scale, 8 * scale, 0, Solid(Rgb255(16, 36, 120)));
}

void DrawVideoCase(Canvas& canvas, float cx, float cy, float scale) {
    Place at{cx, cy, scale};
    Contour box = Placed(at, {{-36, -58}, {36, -58}, {36, 58}, {-36, 58}});
    DropShadow(canvas, box, 4 * scale, 5 * scale, 3 * scale, 0.5f);
    FillPolygon(canvas, box, Solid(Rgb255(16, 16, 20)));
    // The sleeve: a floodlit pitch under a night sky.
    FillRect(canvas, at(-32, -54).x, at(-32, -54).y, at(32, 54).x, at(32, 54).y, [&](const ShadePoint& p) {
        // v is 0 at the sleeve top. The top 55% is sky, and below it the grass alternates
        // brightness every 6 units. The +100 keeps fmod's argument positive, because a negative
        // remainder would always be under 1 and give no stripes.
        float v = (p.y - at(0, -54).y) / (108 * scale);
        if (v < 0.55f) return Mix(Rgb255(10, 14, 48), Rgb255(40, 60, 120), v / 0.55f);
        float stripe = std::fmod((p.y - at.cy) / (6 * scale) + 100, 2.0f) < 1 ? 1.0f : 0.88f;
        return Rgb255(40, 140, 52) * stripe;
    });
    AddGlow(canvas, at(-20, -22), 22 * scale, Rgb255(120, 120, 90));
    AddGlow(canvas, at(22, -22), 22 * scale, Rgb255(120, 120, 90));
    FillRect(canvas, at(-32, 30).x, at(-32, 30).y, at(32, 54).x, at(32, 54).y, Solid(ToColour(ROYAL)));
}

void DrawProgramme(Canvas& canvas, float cx, float cy, float scale) {
    Place at{cx, cy, scale};
    Contour cover = Placed(at, {{-40, -56}, {40, -56}, {40, 56}, {-40, 56}});
    DropShadow(canvas, cover, 4 * scale, 5 * scale, 3 * scale, 0.5f);
    FillPolygon(canvas, cover, Solid(Rgb255(252, 252, 255)));
    FillRect(canvas, at(-40, -56).x, at(-40, -56).y, at(40, -24).x, at(40, -24).y, Solid(ToColour(ROYAL)));
    FillRect(canvas, at(-40, -24).x, at(-40, -24).y, at(40, -21).x, at(40, -21).y, Solid(ToColour(GOLD)));
    // A match photograph on the cover.
    FillRect(canvas, at(-34, -16).x, at(-34, -16).y, at(34, 40).x, at(34, 40).y, [&](const ShadePoint& p) {
        // The top 35% of the photo is a grey gradient. Below it the grass brightens from 0.85
        // toward 1.0 at the bottom.
        float v = (p.y - at(0, -16).y) / (56 * scale);
        return v < 0.35f ? Mix(Rgb255(120, 130, 150), Rgb255(90, 96, 110), v / 0.35f)
                         : Rgb255(52, 134, 58) * (0.85f + 0.15f * v);
    });
    // Each player is a capsule body with a round head above it, and a white ball sits at (3, 26).
    FillCapsule(canvas, at(-6, 0), at(-8, 22), 4 * scale, 3 * scale, Solid(ToColour(ROYAL)));
    FillEllipse(canvas, at(-6, -6), 3.5f * scale, 3.5f * scale, 0, Solid(Rgb255(226, 180, 150)));
    FillCapsule(canvas, at(12, 2), at(13, 22), 4 * scale, 3 * scale, Solid(Rgb255(200, 40, 40)));
    FillEllipse(canvas, at(12, -4), 3.5f * scale, 3.5f * scale, 0, Solid(Rgb255(210, 160, 130)));
    FillEllipse(canvas, at(3, 26), 2.5f * scale, 2.5f * scale, 0, Solid(Rgb255(255, 255, 255)));
}
