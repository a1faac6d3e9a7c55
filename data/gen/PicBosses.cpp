// The five island bosses (owl, squirrel, bee, bat, cat) in their creature folders: a walking
// sheet facing left, a front view, the knock-out, the bits it throws off and a shadow; and
// the boss's aura glow and sparks, the knock-out star and the absorbed-energy particles.
// Tile sizes and where the body sits come from tools/BossLooks.h, which the game draws by.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Gen.h"
#include "tools/BossLooks.h"

namespace gen {
namespace {

using boss_looks::kLooks;

// Per boss kind: ground line in the tile (the feet), and the body's half width and height.
struct Frame {
  // groundY is measured down from the top of the tile. DrawBoss and the shadow picture both move
  // their origin to it, so changing it shifts the feet and the shadow together.
  double groundY, halfW, height;
};
// Indexed by boss kind, in the same order as kLooks, the switch in DrawBoss and the colours in
// KOBit. A reordering has to be made in all four places, or a boss gets another one's ground line,
// folder or fur.
const Frame kFrames[5] = {
    {262, 140, 211},  // owl: wings spread wide
    {225, 130, 157},  // squirrel
    {166, 123, 110},  // bee: hovers
    {206, 104, 154},  // bat
    {174, 110, 133},  // cat
};

// The boss functions handle kKO first and return from it, so the code after that block deals with
// kWalk and kFront only.
enum Pose { kWalk, kFront, kKO };

// Shaded ellipse that forms most of the body parts. Shapes are painted back to front with no depth
// sorting, so the order of calls in the boss functions decides what covers what.
void Blob(cairo_t* cr, double cx, double cy, double rx, double ry, const RGBA& c, double lw = 3) {
  cairo_new_path(cr);
  Ellipse(cr, cx, cy, rx, ry);
  // The small inner circle sits up and to the left of the centre, so the light seems to come from
  // the top left. For the owl's body (72 by 96) it lies 21.6 left and 38.4 up with radius 7.2,
  // inside an outer circle of radius 105.6. The outer one uses the larger radius so that the
  // gradient spans the long axis too.
  cairo_pattern_t* p = cairo_pattern_create_radial(
      cx - rx * 0.3, cy - ry * 0.4, std::min(rx, ry) * 0.1, cx, cy, std::max(rx, ry) * 1.1);
  const RGBA hi = Lighter(c, 0.35), lo = Darker(c, 0.3);
  cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, c.a);
  cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, c.a);
  cairo_set_source(cr, p);
  // Cairo's source keeps its own reference to the pattern, so ours can be dropped before the fill.
  cairo_pattern_destroy(p);
  // The path is preserved here because the outline below strokes the same ellipse.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, lw);
  SetColor(cr, Darker(c, 0.6), c.a);
  cairo_stroke(cr);
}

// A filled polygon with an outline.
void Poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, const RGBA& c,
          double lw = 2.5) {
  // Starts from an empty path, so nothing left over from an earlier call joins the polygon.
  cairo_new_path(cr);
  bool first = true;
  for (auto [x, y] : pts) {
    if (first)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_close_path(cr);
  SetColor(cr, c);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, lw);
  // Round joins keep narrow tips such as ears and fangs from growing long mitred spikes. The
  // setting stays in the context until an enclosing restore.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, Darker(c, 0.6));
  cairo_stroke(cr);
}

// look is -1 for a glance to the left, 0 for straight ahead and 1 for right. The iris moves by
// 0.35 r and has radius 0.62 r, reaching 0.97 r, so it stays inside the white. With r = 22 and
// look = -1 its centre is 7.7 to the left and its edge at 21.34.
void Eye(cairo_t* cr, double x, double y, double r, const RGBA& iris, double look) {
  Blob(cr, x, y, r, r, Hex(0xffffff), 2);
  cairo_new_path(cr);
  cairo_arc(cr, x + look * r * 0.35, y, r * 0.62, 0, 2 * M_PI);
  SetColor(cr, iris);
  cairo_fill(cr);
  cairo_arc(cr, x + look * r * 0.45, y, r * 0.32, 0, 2 * M_PI);
  SetColor(cr, Hex(0x101010));
  cairo_fill(cr);
  // The glint follows the glance a little less than the pupil does and stays up and to the left,
  // matching the light in Blob.
  cairo_arc(cr, x + look * r * 0.3 - r * 0.2, y - r * 0.25, r * 0.16, 0, 2 * M_PI);
  SetColor(cr, Hex(0xffffff));
  cairo_fill(cr);
}

// Angry brows over a pair of eyes make the bosses read as opponents.
void Brow(cairo_t* cr, double x, double y, double r, int side) {
  cairo_new_path(cr);
  // side says which eye of the pair this is. For -1 the outer left end is at 1.35 r above the eye
  // and the inner end at 0.95 r; for 1 the heights swap, so two brows slope down towards each
  // other.
  cairo_move_to(cr, x - r * 1.0, y - r * (side < 0 ? 1.35 : 0.95));
  cairo_line_to(cr, x + r * 1.0, y - r * (side < 0 ? 0.95 : 1.35));
  cairo_set_line_width(cr, r * 0.35);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, Hex(0x201018));
  cairo_stroke(cr);
}

void DizzyEye(cairo_t* cr, double x, double y, double r, int frame) {
  Blob(cr, x, y, r, r, Hex(0xffffff), 2);
  cairo_new_path(cr);
  // A seventh of a full turn per frame, so frames 0 to 6 spin the spiral once and frame 7 would
  // equal frame 0. The bosses pass (f + 3) % 7 for the second eye to keep the two out of step.
  const double turn = frame * 2 * M_PI / 7;
  // Two full turns in steps of 0.2 radians, which gives 63 points. The radius grows evenly with
  // the angle from 0 at the centre to just under 0.8 r, inside the white.
  for (double a = 0; a < 4 * M_PI; a += 0.2) {
    const double rr = r * 0.8 * a / (4 * M_PI);
    const double px = x + rr * std::cos(a + turn), py = y + rr * std::sin(a + turn);
    // An exact comparison works here because the loop starts at exactly 0 and only grows.
    if (a == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  // The lower limit keeps the spiral visible in small eyes: r = 18 gives 2.52, while anything
  // below about 10.7 is held at 1.5.
  cairo_set_line_width(cr, std::max(1.5, r * 0.14));
  SetColor(cr, Hex(0x302030));
  cairo_stroke(cr);
}

// Strokes one line twice, first dark and 4 wider, then in the colour, which leaves a rim 2 wide on
// both sides and around the round ends. It also serves for toes, arms and antennae.
void Leg(cairo_t* cr, double x0, double y0, double x1, double y1, double w, const RGBA& c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, w + 4);
  SetColor(cr, Darker(c, 0.6));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, w);
  SetColor(cr, c);
  cairo_stroke(cr);
}

// A wing from a shoulder, spread by an angle (radians, 0 straight out to the side).
void Wing(cairo_t* cr, double sx, double sy, double len, double width, double angle, int side,
          const RGBA& c, bool membrane) {
  // The order of the transforms matters. The turn happens in the wing's own space and the
  // mirroring is applied over it, so a positive angle lifts the tip on both sides. With len 100
  // and angle 0.5 the tip ends up 87.8 outwards and 47.9 above the shoulder. side must be 1 or -1,
  // since 0 would flatten the matrix.
  cairo_save(cr);
  cairo_translate(cr, sx, sy);
  cairo_scale(cr, side, 1);
  cairo_rotate(cr, -angle);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -width * 0.3);
  // The membrane has straight edges with a jagged lower side. The other kind is two curves that
  // meet at the tip (len, 0) and come back to the root.
  if (membrane) {
    cairo_line_to(cr, len, -width * 0.5);
    cairo_line_to(cr, len * 0.85, width * 0.2);
    cairo_line_to(cr, len * 0.62, width * 0.05);
    cairo_line_to(cr, len * 0.5, width * 0.45);
    cairo_line_to(cr, len * 0.3, width * 0.2);
    cairo_line_to(cr, len * 0.15, width * 0.55);
  } else {
    cairo_curve_to(cr, len * 0.4, -width * 0.8, len * 0.9, -width * 0.5, len, 0);
    cairo_curve_to(cr, len * 0.8, width * 0.45, len * 0.35, width * 0.6, 0, width * 0.4);
  }
  cairo_close_path(cr);
  SetColor(cr, c);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The outline takes the fill's alpha, so the bee's see-through wings don't get a solid edge.
  SetColor(cr, Darker(c, 0.55), c.a);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// --- the five bosses, drawn with the origin on the ground under the body's centre ---------------

void Owl(cairo_t* cr, Pose pose, int f) {
  const RGBA body = Hex(0x7a5a9a), belly = Hex(0xf0dfc0), wing = Hex(0x5e4280),
             orange = Hex(0xffa22a);
  // Turns frames 0 to 6 into a swing from -1 to 1, with frame 3 at rest. The other bosses use the
  // same formula, and their motion is written as a base value plus a multiple of s.
  const double s = (f - 3) / 3.0;
  // Lying on its back. In this pose f reaches only the dizzy eyes, so the body stays still through
  // the frames; the same holds for the other four bosses.
  if (pose == kKO) {
    Wing(cr, -30, -60, 110, 60, -0.2, -1, wing, false);
    Wing(cr, 30, -60, 100, 55, -0.3, 1, wing, false);
    Blob(cr, 10, -58, 105, 56, body);
    Blob(cr, 20, -68, 70, 34, belly);
    for (int k = 0; k < 2; ++k) Leg(cr, 70 + 22 * k, -80, 85 + 22 * k, -128, 8, orange);
    Blob(cr, -88, -70, 52, 50, body);
    DizzyEye(cr, -108, -82, 18, f);
    DizzyEye(cr, -70, -82, 18, (f + 3) % 7);
    Poly(cr, {{-92, -60}, {-80, -60}, {-86, -44}}, orange, 2);
    return;
  }
  const double look = pose == kWalk ? -1 : 0;
  // Walking shifts the face 18 to the left, and the belly by half of that, which suggests a turned
  // body without a separate side view.
  const double fx = pose == kWalk ? -18 : 0;
  // Wings: walking flaps them, the front view raises them to gather power.
  const double flap = pose == kWalk ? 0.15 + 0.35 * s : 0.45 + 0.4 * s;
  // The wings come before the body, so the body hides where they are attached.
  Wing(cr, -45, -120, 100, 70, flap, -1, wing, false);
  Wing(cr, 45, -120, 100, 70, flap, 1, wing, false);
  for (int k = -1; k <= 1; k += 2) {
    // k gives the two feet opposite directions: they stand at -42 and 42 in frame 6, and at -14
    // and 14 in frame 0. The toes below start from the same shifted point, so they stay on the
    // leg.
    const double step = pose == kWalk ? k * s * 14 : 0;
    Leg(cr, k * 28, -20, k * 28 + step, -4, 9, orange);
    for (int t = -1; t <= 1; ++t) Leg(cr, k * 28 + step, -4, k * 28 + step + t * 9, 0, 4, orange);
  }
  Blob(cr, 0, -100, 72, 96, body);
  Blob(cr, fx * 0.5, -78, 50, 64, belly);
  for (int r = 0; r < 3; ++r)
    for (int c = -1; c <= 1; ++c) {
      cairo_new_path(cr);
      // The y axis points down, so an arc from 0.2 to just under pi is the lower half of a circle,
      // a small U. The middle row is moved by 9, half the column spacing of 18, to make the
      // feathers overlap like tiles.
      cairo_arc(cr, fx * 0.5 + c * 18 + (r % 2) * 9, -100 + r * 22, 7, 0.2, M_PI - 0.2);
      cairo_set_line_width(cr, 2);
      SetColor(cr, Darker(belly, 0.3));
      cairo_stroke(cr);
    }
  Poly(cr, {{fx - 52, -176}, {fx - 66, -211}, {fx - 30, -186}}, body);
  Poly(cr, {{fx + 52, -176}, {fx + 66, -211}, {fx + 30, -186}}, body);
  Eye(cr, fx - 26, -150, 22, Hex(0xffc21a), look);
  Eye(cr, fx + 26, -150, 22, Hex(0xffc21a), look);
  Brow(cr, fx - 26, -150, 22, -1);
  Brow(cr, fx + 26, -150, 22, 1);
  // The tip of the beak moves 6 towards the glance and is centred in the front view.
  Poly(cr, {{fx - 9, -132}, {fx + 9, -132}, {fx + look * 6, -110}}, orange);
}

void Squirrel(cairo_t* cr, Pose pose, int f) {
  const RGBA fur = Hex(0xd8702a), belly = Hex(0xf8dcae), tail = Hex(0xc25e1c);
  const double s = (f - 3) / 3.0;
  if (pose == kKO) {
    Blob(cr, 95, -45, 55, 40, tail);
    Blob(cr, 0, -40, 88, 40, fur);
    Blob(cr, 5, -48, 55, 22, belly);
    for (int k = 0; k < 4; ++k) Leg(cr, -40 + 28 * k, -62, -46 + 30 * k, -100, 12, fur);
    Blob(cr, -92, -48, 40, 36, fur);
    Poly(cr, {{-112, -74}, {-122, -104}, {-96, -82}}, fur);
    DizzyEye(cr, -104, -54, 13, f);
    DizzyEye(cr, -76, -56, 13, (f + 3) % 7);
    Blob(cr, -128, -40, 6, 5, Hex(0x3a2010), 1);
    return;
  }
  if (pose == kWalk) {
    // The tail curls up behind; the body leans into the walk.
    Blob(cr, 78, -100 - 6 * s, 52, 62, tail);
    Blob(cr, 95, -140 - 6 * s, 32, 22, Lighter(tail, 0.15));
    // The two legs of a pair swing against each other, and the hind pair against the front pair.
    // In frame 6 the hind feet are at 39 and 23 and the front feet at -62 and -22. The k = 1 legs
    // are darker to tell them apart.
    for (int k = 0; k < 2; ++k) {
      const double sw = (k ? -s : s) * 14;
      Leg(cr, 25 + 12 * k, -40, 25 + 12 * k + sw, -2, 14, Darker(fur, 0.1 * k));
      Leg(cr, -48 + 12 * k, -40, -48 + 12 * k - sw, -2, 12, Darker(fur, 0.1 * k));
    }
    // Drawn after the legs so that it covers their upper ends.
    Blob(cr, -5, -62, 66, 44, fur);
    Blob(cr, -20, -55, 40, 26, belly);
    Blob(cr, -78, -100, 40, 36, fur);
    Poly(cr, {{-88, -128}, {-92, -157}, {-66, -132}}, fur);
    Blob(cr, -118, -94, 7, 6, Hex(0x3a2010), 1);
    Eye(cr, -92, -106, 13, Hex(0x5a3010), -1);
    Brow(cr, -92, -106, 13, -1);
    Blob(cr, -110, -82, 12, 9, belly, 2);
    return;
  }
  Blob(cr, 80, -100, 48, 58, tail);
  Blob(cr, 92, -140, 30, 22, Lighter(tail, 0.15));
  Leg(cr, -22, -30, -26, -2, 14, fur);
  Leg(cr, 22, -30, 26, -2, 14, fur);
  Blob(cr, 0, -62, 56, 58, fur);
  Blob(cr, 0, -56, 36, 40, belly);
  // An angle from -0.1 in frame 0 to 0.9 in frame 6. The left paw goes from about (-66, -81) to
  // (-56, -107.5), rising and drawing inwards. The arms are drawn over the body but under the
  // head.
  const double lift = 0.4 + 0.5 * s;  // paws raised to gather power
  Leg(cr, -40, -84, -40 - 26 * std::cos(lift), -84 - 30 * std::sin(lift), 11, fur);
  Leg(cr, 40, -84, 40 + 26 * std::cos(lift), -84 - 30 * std::sin(lift), 11, fur);
  Blob(cr, 0, -118, 40, 36, fur);
  Poly(cr, {{-30, -140}, {-34, -157}, {-12, -150}}, fur);
  Poly(cr, {{30, -140}, {34, -157}, {12, -150}}, fur);
  Eye(cr, -15, -124, 12, Hex(0x5a3010), 0);
  Eye(cr, 15, -124, 12, Hex(0x5a3010), 0);
  Brow(cr, -15, -124, 12, -1);
  Brow(cr, 15, -124, 12, 1);
  Blob(cr, 0, -100, 16, 10, belly, 2);
  Blob(cr, 0, -106, 5, 4, Hex(0x3a2010), 1);
}

// Call it straight after the Blob with the same centre and radii, because the stripes are cut to
// that ellipse and painted over it.
void BeeStripes(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_new_path(cr);
  Ellipse(cr, cx, cy, rx, ry);
  // A clip can only be narrowed, so the restore at the end is what lets later drawing leave the
  // ellipse.
  cairo_clip(cr);
  for (int k = -1; k <= 2; ++k) {
    // Stripe centres are 0.42 rx apart and k runs from -1 to 2, so the set sits towards the right
    // end, away from the head in the walking view. With rx = 78 they lie at about -33, 0, 33 and
    // 66 from the centre, 15.6 wide.
    cairo_rectangle(cr, cx + k * rx * 0.42 - rx * 0.1, cy - ry, rx * 0.2, ry * 2);
    SetColor(cr, Hex(0x2a2020));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void Bee(cairo_t* cr, Pose pose, int f) {
  const RGBA yellow = Hex(0xffd23a), dark = Hex(0x2a2020), wing = Hex(0xd8f0ff, 0.75);
  const double s = (f - 3) / 3.0;
  if (pose == kKO) {
    Wing(cr, 0, -45, 70, 40, -0.5, -1, wing, false);
    Wing(cr, 20, -45, 60, 36, -0.7, 1, wing, false);
    Blob(cr, 10, -30, 82, 30, yellow);
    BeeStripes(cr, 10, -30, 82, 30);
    for (int k = 0; k < 3; ++k) Leg(cr, -10 + 26 * k, -48, -14 + 28 * k, -80, 5, dark);
    Blob(cr, -82, -36, 32, 30, yellow);
    DizzyEye(cr, -96, -44, 12, f);
    DizzyEye(cr, -72, -46, 12, (f + 3) % 7);
    return;
  }
  const double hover = -18;  // it flies a little above its shadow
  const double beat = 0.6 + 0.55 * s;
  if (pose == kWalk) {
    // Both wings use side 1 because in profile they sweep back behind the bee. The second is
    // smaller and raised 0.3 further, so both can be seen.
    Wing(cr, 0, -92 + hover, 70, 40, beat, 1, wing, false);
    Wing(cr, -12, -92 + hover, 62, 36, beat + 0.3, 1, wing, false);
    for (int k = 0; k < 3; ++k)
      Leg(cr, -20 + 22 * k, -30 + hover, -26 + 22 * k + s * 6, -8 + hover, 5, dark);
    Blob(cr, 20, -58 + hover, 78, 42, yellow);
    BeeStripes(cr, 20, -58 + hover, 78, 42);
    // The base starts at x = 96, just inside the body's right edge at 98, so no gap shows between
    // sting and body.
    Poly(cr, {{96, -66 + hover}, {123, -56 + hover}, {96, -48 + hover}}, dark);
    Blob(cr, -80, -66 + hover, 34, 32, yellow);
    Leg(cr, -88, -94 + hover, -100, -118 + hover, 3, dark);
    Blob(cr, -101, -119 + hover, 6, 6, dark, 1);
    Eye(cr, -94, -72 + hover, 14, Hex(0x3a2a8a), -1);
    Brow(cr, -94, -72 + hover, 14, -1);
    return;
  }
  Wing(cr, -30, -85 + hover, 80, 44, beat, -1, wing, false);
  Wing(cr, 30, -85 + hover, 80, 44, beat, 1, wing, false);
  Blob(cr, 0, -52 + hover, 56, 44, yellow);
  BeeStripes(cr, 0, -52 + hover, 56, 44);
  Blob(cr, 0, -92 + hover, 38, 32, yellow);
  for (int k = -1; k <= 1; k += 2) {
    // The antenna's end and the knob on the next line share the 4 * s bob. Change both together,
    // or the knob comes loose.
    Leg(cr, k * 14, -118 + hover, k * 26, -142 + hover + 4 * s, 3, dark);
    Blob(cr, k * 26, -143 + hover + 4 * s, 6, 6, dark, 1);
  }
  Eye(cr, -15, -96 + hover, 13, Hex(0x3a2a8a), 0);
  Eye(cr, 15, -96 + hover, 13, Hex(0x3a2a8a), 0);
  Brow(cr, -15, -96 + hover, 13, -1);
  Brow(cr, 15, -96 + hover, 13, 1);
}

void Bat(cairo_t* cr, Pose pose, int f) {
  const RGBA body = Hex(0x5a3a6a), wing = Hex(0x3a2448), ear = Hex(0xc88aa8);
  const double s = (f - 3) / 3.0;
  if (pose == kKO) {
    Wing(cr, -20, -40, 90, 50, -0.1, -1, wing, true);
    Wing(cr, 20, -40, 90, 50, -0.2, 1, wing, true);
    Blob(cr, 5, -34, 58, 30, body);
    Leg(cr, 40, -50, 52, -84, 6, body);
    Leg(cr, 56, -46, 72, -76, 6, body);
    Blob(cr, -58, -40, 30, 28, body);
    Poly(cr, {{-78, -60}, {-96, -86}, {-66, -66}}, body);
    DizzyEye(cr, -70, -46, 11, f);
    DizzyEye(cr, -48, -48, 11, (f + 3) % 7);
    Poly(cr, {{-62, -22}, {-58, -12}, {-55, -22}}, Hex(0xffffff), 1);
    return;
  }
  const double flap = pose == kWalk ? 0.2 + 0.45 * s : 0.5 + 0.35 * s;
  const double fx = pose == kWalk ? -14 : 0;
  Wing(cr, -30, -100, 100, 80, flap, -1, wing, true);
  Wing(cr, 30, -100, 100, 80, flap, 1, wing, true);
  // The body rises by 6 at both ends of the swing and is down in frame 3. The feet and the wing
  // shoulders don't take this offset, so the legs stretch as the body lifts.
  const double hop = pose == kWalk ? -6 * std::fabs(s) : 0;
  Leg(cr, -14, -26 + hop, -16, -2, 7, body);
  Leg(cr, 14, -26 + hop, 16, -2, 7, body);
  Blob(cr, 0, -70 + hop, 46, 54, body);
  Blob(cr, fx * 0.4, -62 + hop, 28, 34, Lighter(body, 0.2));
  Blob(cr, fx, -122 + hop, 32, 30, body);
  Poly(cr, {{fx - 28, -136 + hop}, {fx - 38, -154 + hop}, {fx - 12, -146 + hop}}, ear);
  Poly(cr, {{fx + 28, -136 + hop}, {fx + 38, -154 + hop}, {fx + 12, -146 + hop}}, ear);
  const double look = pose == kWalk ? -1 : 0;
  Eye(cr, fx - 12, -126 + hop, 10, Hex(0xff3a2a), look);
  Eye(cr, fx + 12, -126 + hop, 10, Hex(0xff3a2a), look);
  Brow(cr, fx - 12, -126 + hop, 10, -1);
  Brow(cr, fx + 12, -126 + hop, 10, 1);
  Poly(cr, {{fx - 8, -106 + hop}, {fx - 5, -96 + hop}, {fx - 2, -106 + hop}}, Hex(0xffffff), 1);
  Poly(cr, {{fx + 2, -106 + hop}, {fx + 5, -96 + hop}, {fx + 8, -106 + hop}}, Hex(0xffffff), 1);
}

// Like BeeStripes, it needs the ellipse of the Blob just drawn. Five slanted strokes run from the
// top edge down to 0.2 ry above the centre, and the clip trims the outer ones to the curve of the
// back.
void CatStripes(cairo_t* cr, double cx, double cy, double rx, double ry, const RGBA& c) {
  cairo_save(cr);
  cairo_new_path(cr);
  Ellipse(cr, cx, cy, rx, ry);
  cairo_clip(cr);
  for (int k = -2; k <= 2; ++k) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + k * rx * 0.34, cy - ry);
    cairo_line_to(cr, cx + k * rx * 0.34 + 8, cy - ry * 0.2);
    cairo_set_line_width(cr, 7);
    SetColor(cr, Darker(c, 0.35));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void Cat(cairo_t* cr, Pose pose, int f) {
  const RGBA fur = Hex(0x6a7a8c), white = Hex(0xf2f2f0), pink = Hex(0xff9ab0),
             green = Hex(0x7aff5a);
  const double s = (f - 3) / 3.0;
  if (pose == kKO) {
    Leg(cr, 70, -30, 110, -20, 12, fur);  // the tail lies flat
    Blob(cr, 5, -30, 82, 30, fur);
    Blob(cr, 0, -36, 50, 16, white);
    for (int k = 0; k < 4; ++k) Leg(cr, -40 + 26 * k, -48, -44 + 28 * k, -84, 11, fur);
    Blob(cr, -82, -38, 34, 31, fur);
    Poly(cr, {{-104, -56}, {-118, -80}, {-90, -66}}, fur);
    Poly(cr, {{-74, -64}, {-70, -92}, {-58, -62}}, fur);
    DizzyEye(cr, -96, -44, 11, f);
    DizzyEye(cr, -72, -46, 11, (f + 3) % 7);
    Blob(cr, -86, -20, 6, 9, pink, 1);  // the tongue
    return;
  }
  if (pose == kWalk) {
    // The tail gets the same two-stroke outline as Leg, but along a curve: 18 wide in dark, then
    // 13 in fur. It is drawn first so that the body covers its root. The tip moves between y =
    // -122 and -134.
    cairo_new_path(cr);
    cairo_move_to(cr, 72, -60);
    cairo_curve_to(cr, 112, -70, 96, -110 - 8 * s, 108, -128 - 6 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 18);
    SetColor(cr, Darker(fur, 0.55));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 13);
    SetColor(cr, fur);
    cairo_stroke(cr);
    for (int k = 0; k < 2; ++k) {
      // The same gait as the squirrel's: the legs of a pair swing in opposite directions, and so
      // do front and hind.
      const double sw = (k ? -s : s) * 14;
      const RGBA leg = k ? Darker(fur, 0.12) : fur;
      Leg(cr, 50 + 10 * k, -44, 50 + 10 * k + sw, -4, 13, leg);
      Leg(cr, -38 + 10 * k, -44, -38 + 10 * k - sw, -4, 13, leg);
    }
    Blob(cr, 8, -60, 74, 36, fur);
    CatStripes(cr, 8, -60, 74, 36, fur);
    Blob(cr, -50, -60, 22, 22, white);  // the chest
    Blob(cr, -72, -92, 37, 33, fur);
    Poly(cr, {{-98, -112}, {-104, -133}, {-80, -120}}, fur);
    Poly(cr, {{-62, -120}, {-52, -138}, {-44, -112}}, fur);
    Blob(cr, -92, -80, 15, 11, white, 2);
    Blob(cr, -104, -86, 4, 3, pink, 1);
    Eye(cr, -88, -98, 11, green, -1);
    Brow(cr, -88, -98, 11, -1);
    return;
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 40, -20);
  cairo_curve_to(cr, 100, -20, 90, -90, 104 + 4 * s, -118);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 18);
  SetColor(cr, Darker(fur, 0.55));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 13);
  SetColor(cr, fur);
  cairo_stroke(cr);
  Blob(cr, 0, -50, 56, 50, fur);
  Blob(cr, 0, -42, 32, 36, white);
  Blob(cr, -22, -6, 16, 9, white, 2);
  Blob(cr, 22, -6, 16, 9, white, 2);
  // From -0.3 to 0.9, so in frame 0 the paws hang about 8 below the shoulders before they rise.
  const double lift = 0.3 + 0.6 * s;  // paws raised to gather power
  Leg(cr, -40, -66, -40 - 24 * std::cos(lift), -66 - 28 * std::sin(lift), 12, fur);
  Leg(cr, 40, -66, 40 + 24 * std::cos(lift), -66 - 28 * std::sin(lift), 12, fur);
  Blob(cr, 0, -98, 40, 34, fur);
  Poly(cr, {{-34, -112}, {-32, -133}, {-12, -124}}, fur);
  Poly(cr, {{34, -112}, {32, -133}, {12, -124}}, fur);
  Blob(cr, 0, -86, 18, 11, white, 2);
  Blob(cr, 0, -90, 4, 3, pink, 1);
  Eye(cr, -15, -102, 11, green, 0);
  Eye(cr, 15, -102, 11, green, 0);
  Brow(cr, -15, -102, 11, -1);
  Brow(cr, 15, -102, 11, 1);
}

// Moves the origin to the ground under the middle of the tile, which the boss functions count on:
// negative y is up, and x = 0 is the body's centre. w is the tile width. kind must be 0 to 4,
// because kFrames is indexed before the switch can fall back to the cat.
void DrawBoss(cairo_t* cr, int kind, Pose pose, int frame, double w) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, kFrames[kind].groundY);
  switch (kind) {
    case 0:
      Owl(cr, pose, frame);
      break;
    case 1:
      Squirrel(cr, pose, frame);
      break;
    case 2:
      Bee(cr, pose, frame);
      break;
    case 3:
      Bat(cr, pose, frame);
      break;
    default:
      Cat(cr, pose, frame);
      break;
  }
  cairo_restore(cr);
}

// Bits 0..2 are tufts that drop onto the body; 3..5 are what it throws up.
void KOBit(cairo_t* cr, int kind, int bit, double w, double h) {
  // These repeat the main body colours used in the five boss functions. A boss that is recoloured
  // there needs the same change here, or its tufts won't match.
  static const uint32_t kFur[5] = {0x7a5a9a, 0xd8702a, 0xffd23a, 0x5a3a6a, 0x6a7a8c};
  const RGBA fur = Hex(kFur[kind]);
  cairo_translate(cr, w / 2, h / 2);
  // Bits 0 to 2 share one drawing, three strands that fan out from a narrow base to 14 on either
  // side.
  if (bit < 3) {
    for (int k = -1; k <= 1; ++k) {
      cairo_new_path(cr);
      cairo_move_to(cr, k * 5, 10);
      cairo_curve_to(cr, k * 8, 0, k * 12 + 3, -6, k * 14, -14);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_width(cr, 5);
      SetColor(cr, fur);
      cairo_stroke(cr);
    }
    return;
  }
  // Only the feather looks at bit again, getting 0, 0.1 and 0.2 lighter for bits 3, 4 and 5. The
  // other kinds draw the same thing for all three.
  switch (kind) {
    case 0:  // a feather
      cairo_new_path(cr);
      cairo_move_to(cr, 0, 17);
      cairo_curve_to(cr, 12, 5, 10, -10, 0, -17);
      cairo_curve_to(cr, -10, -10, -12, 5, 0, 17);
      SetColor(cr, Lighter(fur, 0.1 * (bit - 3)));
      cairo_fill(cr);
      break;
    case 1:  // an acorn
      Blob(cr, 0, 4, 10, 12, Hex(0xb8862a), 2);
      Blob(cr, 0, -7, 12, 6, Hex(0x6a4a22), 2);
      break;
    case 2:  // a drop of honey
      cairo_new_path(cr);
      cairo_move_to(cr, 0, -15);
      cairo_curve_to(cr, 10, 0, 12, 14, 0, 14);
      cairo_curve_to(cr, -12, 14, -10, 0, 0, -15);
      SetColor(cr, Hex(0xffb21a));
      cairo_fill(cr);
      break;
    case 3:  // a leaf it was hanging from
      cairo_new_path(cr);
      cairo_move_to(cr, 0, 16);
      cairo_curve_to(cr, 14, 4, 8, -12, 0, -16);
      cairo_curve_to(cr, -8, -12, -14, 4, 0, 16);
      SetColor(cr, Hex(0x6ab83a));
      cairo_fill(cr);
      break;
    default:  // a fish bone
      cairo_new_path(cr);
      cairo_move_to(cr, -14, 0);
      cairo_line_to(cr, 12, 0);
      for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, k * 6, -7);
        cairo_line_to(cr, k * 6, 7);
      }
      cairo_set_line_width(cr, 3);
      SetColor(cr, Hex(0xf0f0f0));
      cairo_stroke(cr);
      // The tail fin is filled with the colour already set for the bones. It needs its own path,
      // since the ribs were stroked as open lines.
      cairo_new_path(cr);
      cairo_move_to(cr, 12, 0);
      cairo_line_to(cr, 18, -6);
      cairo_line_to(cr, 18, 6);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
  }
}

}  // namespace

// Writes five pictures for each boss under its own folder and prefix, then the four that the
// bosses share. The lambdas capture kind by value and get the tile size as arguments.
void AddBossPictures() {
  for (int kind = 0; kind < 5; ++kind) {
    const boss_looks::TBossLook& look = kLooks[kind];
    const std::string dir = std::string("Images/Creatures/") + look.Folder + "/" + look.Prefix;
    const int w = look.TileW, h = look.TileH;
    SheetPng(dir + "Walk", w, h,
             [kind](cairo_t* cr, int f, double tw, double) { DrawBoss(cr, kind, kWalk, f, tw); });
    SheetPng(dir + "Front", w, h,
             [kind](cairo_t* cr, int f, double tw, double) { DrawBoss(cr, kind, kFront, f, tw); });
    SheetPng(dir + "KO", w, h,
             [kind](cairo_t* cr, int f, double tw, double) { DrawBoss(cr, kind, kKO, f, tw); });
    SheetPng(dir + "KOBits", boss_looks::kKOBitsTile, boss_looks::kKOBitsTile,
             [kind](cairo_t* cr, int f, double tw, double th) { KOBit(cr, kind, f, tw, th); });
    Png(dir + "Shadow", w, h, [kind](cairo_t* cr, double tw, double) {
      cairo_save(cr);
      cairo_translate(cr, tw / 2, kFrames[kind].groundY);
      // Scaling turns the unit circle and its gradient into a flat ellipse together. For the owl
      // it is 140 * 0.8 = 112 to each side and 14 up and down. The last stop has alpha 0, so the
      // edge is soft.
      cairo_scale(cr, kFrames[kind].halfW * 0.8, 14);
      cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
      cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.9);
      cairo_pattern_add_color_stop_rgba(p, 0.7, 0, 0, 0, 0.6);
      cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
      cairo_set_source(cr, p);
      cairo_pattern_destroy(p);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_fill(cr);
      cairo_restore(cr);
    });
  }

  // The aura: a violet bubble with a bright rim, drawn additively.
  Png("Images/MonsterAura", boss_looks::kAuraTile, boss_looks::kAuraTile,
      [](cairo_t* cr, double w, double h) {
        // The radius is half the tile, so the alpha reaches 0 right at its sides. Beyond the last
        // stop cairo repeats that stop's colour, which leaves the corners clear although the whole
        // tile is painted. The rim is the stop at 0.88.
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.55, 0.25, 0.9, 0.15);
        cairo_pattern_add_color_stop_rgba(p, 0.7, 0.7, 0.35, 1.0, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 0.88, 0.95, 0.8, 1.0, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.3, 1.0, 0);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
        cairo_paint(cr);
        Rays(cr, w / 2, h / 2, w * 0.46, 8, 0.12, Hex(0xe8c8ff, 0.35));
      });
  SheetPng("Images/MonsterAuraSpark", boss_looks::kAuraSparkTile, boss_looks::kAuraSparkTile,
           [](cairo_t* cr, int f, double w, double h) {
             // Frames 0 to 4 give 0.33, 0.67, 1, 0.67 and 0.33. Frame 5 would give a size of 0.
             const double grow = 1.0 - std::fabs(f - 2) / 3.0;  // swells to frame 2 and fades
             Glow(cr, w / 2, h / 2, w * 0.45 * grow, Hex(0xd0a0ff, 0.8));
             StarPath(cr, w / 2, h / 2, w * 0.45 * grow, w * 0.07, 4, f * 0.2);
             SetColor(cr, Hex(0xffffff));
             cairo_fill(cr);
           });
  // The knock-out star: frame 0 the star, frame 1 its glow and track.
  SheetPng("Images/KOStar", boss_looks::kKOStarTile, boss_looks::kKOStarTile,
           [](cairo_t* cr, int f, double w, double h) {
             if (f == 1) {
               Glow(cr, w / 2, h / 2, w / 2, Hex(0xfff0a0, 0.9));
               return;
             }
             StarPath(cr, w / 2, h / 2, w * 0.47, w * 0.2, 5);
             SetColor(cr, Hex(0xffe03a));
             cairo_fill_preserve(cr);
             cairo_set_line_width(cr, 1.5);
             SetColor(cr, Hex(0xb07a10));
             cairo_stroke(cr);
           });
  // Absorbed energy: five white particles, tinted green, yellow or red when drawn.
  SheetPng("Images/AbsorbedEnergy", boss_looks::kEnergyParticleTile,
           boss_looks::kEnergyParticleTile, [](cairo_t* cr, int f, double w, double h) {
             Glow(cr, w / 2, h / 2, w * 0.5, Hex(0xffffff, 0.7));
             // The cases only build a path; the fill after the switch paints it over the glow.
             // White is used because multiplying it by a tint gives exactly that tint.
             switch (f) {
               case 0:
                 cairo_arc(cr, w / 2, h / 2, w * 0.2, 0, 2 * M_PI);
                 break;
               case 1:
                 StarPath(cr, w / 2, h / 2, w * 0.42, w * 0.1, 4);
                 break;
               case 2:
                 StarPath(cr, w / 2, h / 2, w * 0.4, w * 0.16, 5);
                 break;
               case 3:
                 cairo_move_to(cr, w / 2, h * 0.12);
                 cairo_line_to(cr, w * 0.8, h / 2);
                 cairo_line_to(cr, w / 2, h * 0.88);
                 cairo_line_to(cr, w * 0.2, h / 2);
                 cairo_close_path(cr);
                 break;
               default:
                 cairo_arc(cr, w / 2, h / 2, w * 0.3, 0, 2 * M_PI);
                 break;
             }
             SetColor(cr, Hex(0xffffff));
             cairo_fill(cr);
           });
}

}  // namespace gen
