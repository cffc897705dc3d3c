/*
 * Adds the story's rows to the picture table and draws the people's portraits. Building the table
 * draws nothing: each row only holds a name, a size, a flag and a function that takes a Canvas.
 * The portrait templates fix a person and an expression at compile time, which gives each pairing
 * its own plain function of that shape. Standing pictures and faces both end in drawPerson, and
 * differ only in the transform and clip set up before it.
 */
#include "content/tools/pictures/story/story_pictures.h"

#include "content/tools/pictures/paint.h"
#include "content/tools/pictures/story/figure.h"

#include <numbers>

namespace vesk::content::pictures::story {

namespace {

// A face for the talk area: the person's head in a gold-ringed medallion. The game draws it 30 pixels
// left of and above the window, so the medallion sits right of centre, clear of the screen's edge.
constexpr int faceSize = 200;
// The circle spans 30 to 194 across and 10 to 174 down. That leaves 6 pixels on the right for the
// outer half of the ring's strokes, so a larger radius or x would soon cut it off.
constexpr double medallionX = 112;
constexpr double medallionY = 92;
constexpr double medallionRadius = 82;

// For a child, cairo applies the transforms to points in reverse order: the head moves to the
// origin, shrinks, then lands at y 290. The old bottom edge, 540, maps to about 616, so the
// smaller figure still runs off the picture. The transform stays on the context afterwards.
void drawStanding(const Canvas& c, const Person& person, Expression expression) {
    if (person.child) {
        // A child sits lower in the picture and is smaller.
        cairo_translate(c.cr, headX, 290);
        cairo_scale(c.cr, 0.88, 0.88);
        cairo_translate(c.cr, -headX, -headY);
    }
    drawPerson(c.cr, person, expression);
}

void drawFace(const Canvas& c, const Person& person, Expression expression) {
    cairo_t* cr = c.cr;
    cairo_arc(cr, medallionX, medallionY, medallionRadius, 0, 2 * std::numbers::pi);
    const Pattern ground = radialGradient(medallionX, medallionY - 20, 10, medallionRadius,
                                          {{0.0, palette::mist}, {1.0, palette::nightBottom}});
    cairo_set_source(cr, ground.get());
    // Keeps the circle as the path for the clip below.
    cairo_fill_preserve(cr);
    // The save must come before the clip, because the restore is what lifts it. Otherwise the
    // outer half of the ring would be cut away.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_translate(cr, medallionX, medallionY + 10);
    cairo_scale(cr, 0.95, 0.95);
    cairo_translate(cr, -headX, -headY);
    drawPerson(cr, person, expression);
    cairo_restore(cr);
    // The clip used up the first circle, so the ring needs a new one.
    cairo_arc(cr, medallionX, medallionY, medallionRadius, 0, 2 * std::numbers::pi);
    setColour(cr, palette::outline);
    cairo_set_line_width(cr, lineWeight * 3);
    cairo_stroke_preserve(cr);
    const Pattern ring =
        linearGradient(0, medallionY - medallionRadius, 0, medallionY + medallionRadius,
                       {{0.0, palette::goldLight}, {0.5, palette::gold}, {1.0, palette::goldDark}});
    cairo_set_source(cr, ring.get());
    // Narrower than the dark stroke beneath, so a dark rim of 0.7 lineWeight shows on both sides
    // of the gold.
    cairo_set_line_width(cr, lineWeight * 1.6);
    cairo_stroke(cr);
}

template <const Person& person, Expression expression> void standingOf(const Canvas& c) {
    drawStanding(c, person, expression);
}

template <const Person& person, Expression expression> void faceOf(const Canvas& c) {
    drawFace(c, person, expression);
}

// One name makes two rows: "kaya_smile" gives adv_kaya_smile at 360 by 540 and face_kaya_smile at
// 200 by 200.
template <const Person& person, Expression expression>
void addPortraits(std::vector<Picture>& pictures, const std::string& name) {
    pictures.push_back({"adv_" + name, standingWidth, standingHeight, false, standingOf<person, expression>});
    pictures.push_back({"face_" + name, faceSize, faceSize, false, faceOf<person, expression>});
}

} // namespace

std::vector<Picture> withStoryPictures(std::vector<Picture> pictures) {
    pictures.push_back({"talk_area", 800, 240, false, drawTalkArea});
    pictures.push_back({"adv_room_night", 800, 600, true, drawRoomNight});
    pictures.push_back({"adv_room_morning", 800, 600, true, drawRoomMorning});
    pictures.push_back({"adv_village_dusk", 800, 600, true, drawVillageDusk});
    pictures.push_back({"adv_village_dawn", 800, 600, true, drawVillageDawn});
    pictures.push_back({"adv_forest_edge", 800, 600, true, drawForestEdge});
    // Only the pairings listed here get pictures; a new expression for a person needs its own
    // line.
    addPortraits<kaya, Expression::normal>(pictures, "kaya_normal");
    addPortraits<kaya, Expression::smile>(pictures, "kaya_smile");
    addPortraits<kaya, Expression::worry>(pictures, "kaya_worry");
    addPortraits<kaya, Expression::resolute>(pictures, "kaya_resolute");
    addPortraits<mine, Expression::normal>(pictures, "mine_normal");
    addPortraits<mine, Expression::smile>(pictures, "mine_smile");
    addPortraits<mine, Expression::serious>(pictures, "mine_serious");
    addPortraits<sora, Expression::sick>(pictures, "sora_sick");
    addPortraits<sora, Expression::smile>(pictures, "sora_smile");
    return pictures;
}

} // namespace vesk::content::pictures::story
