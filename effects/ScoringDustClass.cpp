/*
 * Scatters falling dust over the places that belong to one slot of one island. BurstDelayed only
 * notes the request; Draw waits out the delay, looks up the points and bursts at each, then moves
 * and draws the particles. Because the waiting happens in Draw, nothing bursts while Draw is not
 * called.
 */
#include "effects/ScoringDustClass.h"

#include "board/BoardGeometry.h"
#include "foundation/SharedGlobals.h"

namespace {

// Count says how many of the six points are in use; the unused ones are zero and must not be read
// as places.
struct TBookObject {
  int Count;
  TPoint Points[6];
};

// Island by island, slot by slot.
constexpr TBookObject kBookObjects[5][4] = {
    {{5, {{678, 512}, {821, 501}, {950, 531}, {777, 634}, {1028, 584}}},
     {3, {{295, 629}, {414, 599}, {544, 608}}},
     {6, {{85, 445}, {110, 657}, {429, 429}, {895, 385}, {1103, 445}, {1276, 618}}},
     {3, {{214, 613}, {229, 710}, {374, 702}}}},
    {{4, {{60, 634}, {154, 705}, {1113, 724}, {1291, 703}}},
     {5, {{928, 423}, {902, 623}, {1044, 480}, {1259, 347}, {1251, 582}}},
     {4, {{75, 415}, {263, 509}, {470, 431}, {761, 457}}},
     {4, {{375, 568}, {501, 527}, {704, 560}, {848, 687}}}},
    {{6, {{156, 553}, {421, 597}, {682, 680}, {956, 641}, {1237, 653}, {1235, 511}}},
     {6, {{81, 491}, {249, 495}, {108, 670}, {1263, 672}, {1150, 474}, {1316, 283}}},
     {5, {{216, 152}, {463, 159}, {768, 170}, {1052, 102}, {1241, 275}}},
     {5, {{78, 597}, {1284, 190}, {472, 390}, {759, 539}, {909, 640}}}},
    {{4, {{139, 678}, {469, 685}, {787, 686}, {1159, 671}}},
     {4, {{122, 683}, {1012, 256}, {941, 588}, {1271, 637}}},
     {4, {{708, 141}, {342, 638}, {1167, 452}, {1172, 637}}},
     {4, {{366, 187}, {306, 300}, {397, 423}, {416, 295}}}},
    {{5, {{214, 161}, {422, 208}, {676, 120}, {851, 177}, {1246, 104}}},
     {5, {{66, 225}, {200, 409}, {724, 534}, {1293, 399}, {1294, 637}}},
     {5, {{425, 386}, {376, 495}, {464, 598}, {1037, 269}, {977, 510}}},
     {5, {{435, 242}, {665, 303}, {290, 599}, {743, 638}, {1141, 401}}}},
};

}  // namespace

// Island and slot count from 1. Outside the table the result is 0 with a null pointer, so a loop
// over the count does nothing. The points belong to the constant table and are not to be freed.
int TScoringDust::BookObjectPoints(int32_t Island, int32_t Slot, const TPoint*& Points) {
  Points = nullptr;
  if (Island < 1 || Island > 5 || Slot < 1 || Slot > 4) return 0;
  const TBookObject& o = kBookObjects[Island - 1][Slot - 1];
  Points = o.Points;
  return o.Count;
}

// There is room for one waiting burst: a second call replaces the first and starts the delay
// again.
void TScoringDust::BurstDelayed(int32_t Island, int32_t Slot, int32_t DelayMs) {
  pending_ = true;
  delayTimer_ = 0;
  delay_ = DelayMs;
  island_ = Island;
  slot_ = Slot;
}

void TScoringDust::AddParticle(int32_t X, int32_t Y) {
  TParticle* p = particles_.TakeFirstFree();
  // With the pool full the new particle is dropped and the living ones are left alone.
  if (!p) return;
  p->Active = true;
  p->X = X;
  p->Y = Y;
  // A separate statement fixes which of the two draws comes first.
  const int32_t a = R(5);
  p->VX = 0.08 * a - 0.07 * R(5);
  // The difference is zero only when both draws are 0; a small push left or right then keeps the
  // speck from falling straight down.
  if (p->VX == 0) p->VX = R(2) == 0 ? 0.04 : -0.04;
  p->VY = 0.15 * (1 + R(9));
  p->Alpha = static_cast<float>(100 + 10 * R(11));
  p->AlphaStep = 0.1f + 0.01f * static_cast<float>(R(3));
  p->Scale = 0.4f + 0.04f * static_cast<float>(R(6));
  p->ScaleStep = 0.001f + 0.00038f * static_cast<float>(R(5));
  p->Angle = static_cast<float>(10 * R(20));
  p->Spin = 2 + 1.2f * static_cast<float>(R(7));
  // Gives -0.0038, -0.0013 or 0.0012, so the sideways drift leans to the left.
  p->DriftX = 0.0025 * R(3) - 0.0038;
  p->Accel = 0.00023 + 0.00015 * R(4);
  // Three shades of yellow: full, slightly less red or slightly less green.
  const int32_t colour = R(3);
  p->Red = colour == 1 ? 225 : 255;
  p->Green = colour == 2 ? 225 : 255;
  p->Blue = 0;
}

void TScoringDust::Burst(int32_t X, int32_t Y) {
  Randomize();
  for (int i = 0; i < kBurstParticles; ++i) {
    const int32_t c = R(10);
    // Three specks in ten spread up to 70 pixels from the middle on each axis, the others up to
    // 54.
    const int32_t d = c >= 7 ? 36 : 28;
    int32_t ox = 2 * R(d);
    if (R(2) == 0) ox = -ox;
    int32_t oy = 2 * R(d);
    if (R(2) == 0) oy = -oy;
    AddParticle(X - 25 + ox, Y - 25 + oy);
  }
}

void TScoringDust::Clear() {
  particles_.FreeAll();
  // Without this a burst still waiting would go off after the clearing.
  pending_ = false;
  delayTimer_ = 0;
}

// The picture is found again each frame (one look-up, remembered by the list's name cache),
// so a reloaded list never leaves a stale item behind.
void TScoringDust::LocateImages() {
  LookupPicture(OmgImgList, "ScoringDust");
}

void TScoringDust::Draw() {
  if (pending_ && IncTimer(delayTimer_, delay_)) {
    // Cleared before the bursts so that each request fires once.
    pending_ = false;
    const TPoint* points = nullptr;
    const int n = BookObjectPoints(island_, slot_, points);
    for (int i = 0; i < n; ++i) Burst(points[i].X, points[i].Y);
  }
  TOmegaImageItem* item = LookupPicture(OmgImgList, "ScoringDust");
  for (TParticle& p : particles_) {
    if (!p.Active) continue;
    p.X += p.VX;
    // VY starts positive in both modes; ReverseFall subtracts it, so the dust rises.
    p.Y += ReverseFall ? -p.VY : p.VY;
    // Only the top and bottom edges end a speck; one that drifts out sideways lives on until it
    // has shrunk away.
    if (p.Y < 0 || p.Y > 768) p.Active = false;
    p.Alpha -= p.AlphaStep;
    if (p.Alpha < 0) {
      p.Alpha = 0;
      p.Active = false;
    }
    // Shrinking ends a speck before fading does: it takes at most about 600 frames (0.6 / 0.001),
    // while the alpha needs at least 833 (100 / 0.12).
    p.Scale -= p.ScaleStep;
    if (p.Scale < 0) {
      p.Scale = 0;
      p.Active = false;
    }
    p.Accel += ReverseFall ? -GravityAccel : GravityAccel;
    p.Angle += p.Spin;
    if (p.Angle >= 360) p.Angle -= 360;
    p.VX += p.DriftX;
    p.VY += ReverseFall ? -p.Accel : p.Accel;
    // Without a picture the specks still move and age, so the pool empties as usual.
    if (p.Active && item)
      OmgImgList->DrawColor(item, RoundHalfEven(p.X), RoundHalfEven(p.Y), p.Angle, 0.5f, 0.5f,
                            p.Scale, p.Scale, p.Red, p.Green, p.Blue,
                            RoundHalfEven(p.Alpha * AlphaRatio), 0, 2);
  }
}
