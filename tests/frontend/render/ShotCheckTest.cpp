#include "frontend/render/ShotCheck.h"

#include <gtest/gtest.h>

#include <vector>

namespace brass::desktop {
namespace {

// A 192x108 picture: a tenth of the reference, so the cash bar's place is x 4..40, y 4..14.
struct Picture {
    static constexpr int kW = 192, kH = 108;
    std::vector<unsigned char> rgb = std::vector<unsigned char>(kW * kH * 3, 0);
    void Fill(int x0, int y0, int x1, int y1, unsigned char r, unsigned char g, unsigned char b) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                unsigned char* p = &rgb[(static_cast<std::size_t>(y) * kW + x) * 3];
                p[0] = r, p[1] = g, p[2] = b;
            }
    }
    // Sky, walls and floor in shades that vary across each row, as a lit hall does.
    void Hall() {
        for (int x = 0; x < kW; ++x) {
            const auto shade = static_cast<unsigned char>(60 + x / 2);
            Fill(x, 0, x + 1, kH / 3, 40, 60, shade);
            Fill(x, kH / 3, x + 1, 2 * kH / 3, shade, 90, 70);
            Fill(x, 2 * kH / 3, x + 1, kH, 120, shade, 50);
        }
    }
    void CashBar() {
        Fill(4, 4, 40, 14, 20, 20, 30);      // the dark bar
        Fill(10, 7, 30, 11, 255, 255, 255);  // its figures
    }
    // The HUD's orange tablet button in the top right corner.
    void TabletButton() { Fill(kW - 18, 4, kW - 4, 18, 245, 158, 36); }
    // The open tablet: its body over the middle, its frame's sides one flat colour.
    void Tablet() {
        Fill(10, 14, kW - 10, kH - 1, 43, 48, 64);
        Fill(10, 14, 12, kH - 1, 26, 28, 38);
        Fill(kW - 12, 14, kW - 10, kH - 1, 26, 28, 38);
    }
    ShotVerdict Check() const { return CheckShot(rgb.data(), kW, kH); }
};

TEST(ShotCheck, SeesTheHallAndTheHud) {
    Picture p;
    p.Hall();
    p.CashBar();
    const ShotVerdict v = p.Check();
    EXPECT_TRUE(v.venue) << v.detail;
    EXPECT_TRUE(v.hud) << v.detail;
}

TEST(ShotCheck, TellsWhatIsMissing) {
    {
        // Only the clear colour and the HUD: nothing of the hall was drawn.
        Picture p;
        p.Fill(0, 0, Picture::kW, Picture::kH, 30, 40, 80);
        p.CashBar();
        const ShotVerdict v = p.Check();
        EXPECT_FALSE(v.venue) << v.detail;
        EXPECT_TRUE(v.hud) << v.detail;
    }
    {
        // The hall drawn, but the floor third left clear.
        Picture p;
        p.Hall();
        p.Fill(0, 2 * Picture::kH / 3, Picture::kW, Picture::kH, 0, 0, 0);
        p.Fill(0, 0, 20, 20, 0, 0, 0);
        EXPECT_FALSE(p.Check().venue) << p.Check().detail;
    }
    {
        // The hall without its HUD.
        Picture p;
        p.Hall();
        EXPECT_FALSE(p.Check().hud) << p.Check().detail;
    }
    EXPECT_FALSE(CheckShot(nullptr, 0, 0).venue);
}

TEST(ShotCheck, SeesTheOpenTabletOnlyWithItsFrameDrawnAndTheTabletButtonGone) {
    const struct {
        const char* name;
        bool tablet, button, open;
    } cases[] = {{"the hall with its tablet button", false, true, false},
                 {"the tablet open", true, false, true},
                 {"a frame drawn but the button still there", true, true, false},
                 {"neither frame nor button", false, false, false}};
    for (const auto& c : cases) {
        Picture p;
        p.Hall();
        if (c.tablet) p.Tablet();
        if (c.button) p.TabletButton();
        p.CashBar();
        const ShotVerdict v = p.Check();
        EXPECT_EQ(v.tablet, c.open) << c.name << ": " << v.detail;
        EXPECT_TRUE(v.hud) << c.name;
    }
}

// The browser test's "the view changed": a turn or a walk repaints much of the picture, a second shot of the
// same view only shifts colours a little.
TEST(ShotCheck, ChangedShareCountsPixelsPastTheTolerance) {
    Picture before;
    before.Hall();  // no channel above 155, so the shifts below never wrap
    struct Case {
        const char* name;
        void (*change)(Picture&);
        double share;
    };
    const Case cases[] = {
        {"the same view", [](Picture&) {}, 0.0},
        {"every channel off by the tolerance",
         [](Picture& p) {
             for (unsigned char& c : p.rgb) c = static_cast<unsigned char>(c + kShotChangeTolerance);
         },
         0.0},
        {"one channel a step past it",
         [](Picture& p) {
             for (std::size_t i = 0; i < p.rgb.size(); i += 3)
                 p.rgb[i] = static_cast<unsigned char>(p.rgb[i] + kShotChangeTolerance + 1);
         },
         1.0},
        {"the left half repainted",
         [](Picture& p) { p.Fill(0, 0, Picture::kW / 2, Picture::kH, 250, 250, 250); }, 0.5},
        {"a patch of 20 x 4 pixels", [](Picture& p) { p.Fill(10, 7, 30, 11, 0, 0, 0); },
         80.0 / (Picture::kW * Picture::kH)},
    };
    for (const Case& c : cases) {
        Picture after = before;
        c.change(after);
        EXPECT_DOUBLE_EQ(ChangedShare(before.rgb.data(), after.rgb.data(), Picture::kW, Picture::kH), c.share)
            << c.name;
    }
    EXPECT_EQ(ChangedShare(nullptr, before.rgb.data(), Picture::kW, Picture::kH), 0.0) << "no picture";
}

TEST(ShotCheck, SeesASeeThroughTabletAndAnOnScreenStick) {
    {
        // The frame's sides tinted by the hall behind them: see-through.
        Picture p;
        p.Hall();
        p.Tablet();
        p.CashBar();
        ASSERT_TRUE(p.Check().opaquePanels) << p.Check().detail;
        for (int y = 40; y < Picture::kH - 1; y += 30) {
            p.Fill(10, y, 12, y + 1, 27, 28, 38);
            p.Fill(Picture::kW - 12, y, Picture::kW - 10, y + 1, 27, 28, 38);
        }
        EXPECT_TRUE(p.Check().tablet) << "still open: " << p.Check().detail;
        EXPECT_FALSE(p.Check().opaquePanels) << p.Check().detail;
    }
    {
        // The hall's shades where the stick would be; then a flat box there.
        Picture p;
        p.Hall();
        p.CashBar();
        EXPECT_FALSE(p.Check().stick) << p.Check().detail;
        p.Fill(6, Picture::kH - 42, 42, Picture::kH - 6, 20, 22, 30);
        EXPECT_TRUE(p.Check().stick) << p.Check().detail;
    }
}

}  // namespace
}  // namespace brass::desktop

namespace brass::desktop {
namespace {

TEST(ShotCheck, SeesAPriceLabelInItsPlaceOrNot) {
    // The place, in pixels of 1280x720: on the 192x108 picture x 152..164, y 58..62.
    const int box[4] = {1015, 385, 1095, 416};
    Picture p;
    p.Hall();
    EXPECT_LE(LabelInkShare(p.rgb.data(), Picture::kW, Picture::kH, box[0], box[1], box[2], box[3]),
              kLabelInkDrawn)
        << "the hall's own colours read as a label";
    // The label's yellow letters over part of it, a fainter copy (faded by distance) beside them.
    p.Fill(153, 58, 158, 61, 255, 213, 74);
    p.Fill(159, 58, 163, 61, 190, 160, 80);
    EXPECT_GT(LabelInkShare(p.rgb.data(), Picture::kW, Picture::kH, box[0], box[1], box[2], box[3]),
              kLabelInkDrawn);
    EXPECT_LE(LabelInkShare(p.rgb.data(), Picture::kW, Picture::kH, 0, 0, 400, 300), kLabelInkDrawn)
        << "the label counted outside its place";
}

}  // namespace
}  // namespace brass::desktop

namespace brass::desktop {
namespace {

TEST(ShotCheck, TellsEachToolInHandByItsColours) {
    struct Case {
        HeldTool tool;
        unsigned char r, g, b;  // the tool's colour as the hall's light leaves it
        const char* what;
    };
    const Case cases[] = {{HeldTool::Broom, 190, 168, 100, "straw"},
                          {HeldTool::Spray, 52, 110, 190, "the can's blue"},
                          {HeldTool::Wrench, 150, 152, 158, "steel"}};
    // A hall whose floor fills the bottom of the view: wood brown, in light and in shade.
    Picture bare;
    bare.Hall();
    bare.Fill(0, Picture::kH / 2, Picture::kW / 2, Picture::kH, 105, 82, 66);
    bare.Fill(Picture::kW / 2, Picture::kH / 2, Picture::kW, Picture::kH, 160, 124, 100);
    for (const Case& c : cases)
        EXPECT_LE(ToolInkShare(bare.rgb.data(), Picture::kW, Picture::kH, c.tool), kToolInkHeld)
            << "the floor reads as " << c.what;
    for (const Case& held : cases) {
        // The tool from the bottom edge, right of the middle, where the right hand holds it.
        Picture p = bare;
        p.Fill(130, 88, 150, Picture::kH, held.r, held.g, held.b);
        for (const Case& other : cases) {
            const double share = ToolInkShare(p.rgb.data(), Picture::kW, Picture::kH, other.tool);
            if (other.tool == held.tool)
                EXPECT_GT(share, kToolInkHeld) << held.what << " not seen";
            else
                EXPECT_LE(share, kToolInkHeld) << held.what << " read as " << other.what;
        }
        // The same colour up at the top left is not a tool in hand.
        Picture away = bare;
        away.Fill(10, 20, 40, 40, held.r, held.g, held.b);
        EXPECT_LE(ToolInkShare(away.rgb.data(), Picture::kW, Picture::kH, held.tool), kToolInkHeld)
            << held.what << " counted outside the hand's place";
    }
}

TEST(ShotCheck, TellsACardsPictureFromAGlyphOrNothing) {
    // The box 200..600 of a 1280x720 picture is 30..90 of this one; the card behind is two shades of grey,
    // its top lighter, as the store's cards are.
    const auto card = [] {
        Picture p;
        p.Fill(30, 30, 90, 80, 100, 100, 100);
        p.Fill(30, 80, 90, 90, 70, 70, 70);
        return p;
    };
    const auto seen = [](const Picture& p) {
        return CardPictureIn(p.rgb.data(), Picture::kW, Picture::kH, 200, 200, 600, 600);
    };
    // Nothing drawn on the card.
    EXPECT_FALSE(seen(card()).Shown());
    // A letter on a tile covering most of the box.
    Picture glyph = card();
    glyph.Fill(33, 33, 87, 87, 92, 112, 148);
    glyph.Fill(50, 45, 54, 75, 255, 255, 255);
    glyph.Fill(66, 45, 70, 75, 255, 255, 255);
    glyph.Fill(54, 55, 66, 59, 255, 255, 255);
    EXPECT_FALSE(seen(glyph).Shown());
    // A cabinet drawn in the middle, its faces lit apart: front, side, top, screen, buttons.
    Picture station = card();
    station.Fill(45, 38, 65, 86, 40, 90, 170);
    station.Fill(65, 40, 75, 84, 25, 60, 120);
    station.Fill(45, 34, 75, 38, 70, 130, 220);
    station.Fill(49, 44, 61, 56, 10, 10, 12);
    station.Fill(48, 62, 62, 66, 230, 50, 50);
    EXPECT_TRUE(seen(station).Shown());
    // The same picture elsewhere on the shot is not this card's.
    Picture away;
    away.Fill(120, 30, 190, 100, 40, 90, 170);
    EXPECT_FALSE(seen(away).Shown());
    // A locked card is one dark colour. A letter tile on it, its letter's edges smoothed, is a glyph...
    const auto locked = [] {
        Picture p;
        p.Fill(30, 30, 90, 90, 8, 9, 12);
        return p;
    };
    Picture lockedGlyph = locked();
    lockedGlyph.Fill(40, 40, 80, 80, 92, 112, 148);
    lockedGlyph.Fill(53, 47, 67, 73, 170, 180, 200);
    lockedGlyph.Fill(54, 48, 66, 72, 255, 255, 255);
    lockedGlyph.Fill(57, 51, 63, 69, 92, 112, 148);
    EXPECT_FALSE(seen(lockedGlyph).Shown());
    // ...and a broom slanting across it, thin, in the shades of its handle, ferrule, stock and straw, is a
    // picture though most of the box stays the card's.
    Picture broom = locked();
    for (int i = 0; i < 30; ++i) broom.Fill(45 + i, 35 + i, 47 + i, 37 + i, 40 + i, 90, 170 + i);
    broom.Fill(74, 64, 78, 68, 200, 200, 205);
    broom.Fill(72, 68, 84, 71, 110, 70, 40);
    broom.Fill(70, 71, 86, 76, 230, 200, 120);
    broom.Fill(72, 76, 84, 80, 190, 160, 90);
    EXPECT_TRUE(seen(broom).Shown());
}

// A sign's words: strokes that stand out and cross the rows; a blank board, or a dim smudge, is not words.
// The boxes are of a 1280x720 picture; this one is 192x108, so x and y scale by 0.15.
TEST(ShotCheck, TellsWordsOnASignFromABlankBoard) {
    Picture board;
    board.Fill(0, 0, Picture::kW, Picture::kH, 90, 30, 30);
    Picture words = board;
    for (int x = 60; x < 130; x += 6) words.Fill(x, 40, x + 3, 60, 250, 250, 250);  // letters' strokes
    Picture smudge = board;
    for (int x = 60; x < 130; x += 6) smudge.Fill(x, 40, x + 3, 60, 100, 36, 36);
    const auto look = [](const Picture& p) {
        return TextIn(p.rgb.data(), Picture::kW, Picture::kH, 400, 267, 867, 400);
    };
    EXPECT_TRUE(look(words).Reads()) << look(words).contrast << " " << look(words).strokeRows;
    EXPECT_FALSE(look(board).Reads()) << "a blank board has no words";
    EXPECT_FALSE(look(smudge).Reads()) << "strokes hardly lighter than the board do not read";
}

// A night's hall is darker than the same hall by day, the HUD's top row aside.
TEST(ShotCheck, NightIsDarkerThanDay) {
    Picture day, night;
    day.Hall();
    night.Hall();
    for (unsigned char& c : night.rgb) c = static_cast<unsigned char>(c / 3);
    night.Fill(0, 0, Picture::kW, 30, 255, 255, 255);  // a bright HUD across the top does not count
    const double lit = ViewBrightness(day.rgb.data(), Picture::kW, Picture::kH);
    EXPECT_LE(ViewBrightness(night.rgb.data(), Picture::kW, Picture::kH), lit * kNightBrightnessShare);
    EXPECT_GT(ViewBrightness(day.rgb.data(), Picture::kW, Picture::kH),
              ViewBrightness(night.rgb.data(), Picture::kW, Picture::kH) * kNightBrightnessShare);
}

}  // namespace
}  // namespace brass::desktop
