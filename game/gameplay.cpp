// The game itself: a ball bouncing on the spot while a course of spike
// columns scrolls past for as long as the go control is held.
#include <cmath>

#include "MyGame.h"

namespace {

const int kPauseLatch = 98;  // KeyLock: the pause key

// Ball column in screen coordinates and the radius it collides with.
const float kBallX = 64;
const float kBallRadius = 16;
// Full speed in pixels per nominal step.
const float kSpeed = 8;
// Steps a combo lives after a pass.
const float kComboSteps = 82;

// Floor line of the course: half the screen height, but never so high that
// the top of the bounce leaves the screen.
int CourseBase(float screenHigh) {
  int base = (int)(screenHigh * 0.5f);
  return base < 288 ? 288 : base;
}

}  // namespace

void MyGame::LoadGame() {
  FlushGame();
  PlayCount += 1;
  Reset();
  GameMode = GM_Playing;
}

void MyGame::Reset() {
  RunData& R = RunBlock;
  PlayMusic("pressured.ogg");

  R.SpikeSpacing = 160;
  R.Combo = 0;
  R.Chain = 0;
  R.ComboTimer = 0;
  R.LastScored = 0;

  // Both layer pairs stay within two sixths of the colour wheel of a common
  // base hue, so the scenery always matches.
  float hue = Rnd(0, 360);
  R.HueA = hue + 60 * Rand(-2, 2);
  R.HueB = hue + 60 * Rand(-2, 2);

  int far = Rand(1, 10);
  LoadImgFull(IMG_FarBackdrop, fstr("bg%02i", far), 128);
  // The near backdrop must differ from the far one. The generator may sit on
  // a fixed path, so after a bounded number of draws take the next image.
  int nearer = Rand(1, 10);
  for (int tries = 0; nearer == far && tries < 64; tries++) nearer = Rand(1, 10);
  if (nearer == far) nearer = far % 10 + 1;
  LoadImgFull(IMG_NearBackdrop, fstr("bg%02i", nearer), 128);
  LoadImgFull(IMG_Floor, fstr("fl%02i", Rand(1, 10)), 128);
  LoadImgFull(IMG_FloorB, fstr("fla%02i", Rand(1, 10)), 128);

  R.SpikeCount = 0;
  for (int i = 0; i < 10; i++) {
    R.SkyColour[i] = 20 * Rand(0, 3);
    ASpike();
  }
  R.CourseX = jscrWide;
}

void MyGame::ASpike() {
  RunData& R = RunBlock;
  R.SpikeCount += 1;
  // The fixed paths reseed per row, so row k is the same on every run
  // whatever else drew from the generator in between.
  if (GameType != 3) SeedRnd(GameType * 37171 + (int)R.SpikeCount);
  R.CourseX += 2 * R.SpikeSpacing;
  for (int i = 0; i < 9; i++) {
    R.SpikeId[i] = R.SpikeId[i + 1];
    R.SpikeHeight[i] = R.SpikeHeight[i + 1];
  }
  R.SpikeHeight[9] = Rand(0, 7);
  R.SpikeId[9] = R.SpikeCount;
}

void MyGame::Scroll(float d) {
  // A divisor below one would overshoot the target; one snaps onto it.
  if (!(d >= 1)) d = 1;
  CamPrevX = CamX;
  CamPrevY = CamY;
  CamX -= (CamX - CamTargetX) / d;
  CamY -= (CamY - CamTargetY) / d;
  CamMoveX = CamPrevX - CamX;
  CamMoveY = CamPrevY - CamY;
  if (std::fabs(CamX - CamTargetX) < 0.6f) CamX = CamTargetX;
  if (std::fabs(CamY - CamTargetY) < 0.6f) CamY = CamTargetY;
}

void MyGame::DoGame() {
  RunData& R = RunBlock;
  const int base = CourseBase(jscrHigh);
  const float floorY = (float)(base - 16);

  EaseStep();
  DrawSky();
  const bool go = Joy(VK_Right) > 0.4f || Joy(VK_Button1) > 0.4f || Joy(VK_Button2) > 0.4f ||
                  Joy(VK_Button3) > 0.4f || MouseDownAll >= 1;
  if (!go) R.Chain = 0;

  bool crashed = false;
  bool rowDue = false;
  // Long steps are cut into nominal ones so that the world never jumps more
  // than one full-speed step between collision tests.
  for (int sub = 1; sub <= 10; sub++) {
    float t;
    bool last = false;
    if (FrameScale < 1) {
      t = FrameScale;
      FrameScale = 0;
      last = true;
    } else {
      t = 1;
      FrameScale -= 1;
      if (sub == 10) {
        t += FrameScale;
        FrameScale = 0;
        last = true;
      }
    }

    // The run is over from the sub-step that touched a spike on: a long step
    // must not carry the ball on past the spike, nor score it.
    const bool over = EndCode != 0 || crashed;
    R.Advance = (go && !over) ? kSpeed * t : 0;
    CamTargetX += R.Advance;
    R.CourseX -= R.Advance;

    SetSize(3);
    if (last) DrawScenery(base);
    if (!over) Bounce(t);
    const float ballY = DrawBall(floorY, last);
    if (PassSpikes(floorY, ballY, last, over)) crashed = true;
    for (int j = 0; j < 8; j++)
      if (R.CourseX + 2 * R.SpikeSpacing * j < -R.SpikeSpacing) rowDue = true;
    CountDownCombo(t, over);
    if (last) break;
  }

  if (rowDue) ASpike();

  ResetDraw();
  if (crashed && EndCode == 0) Crash();
  if (!ScreenshotMode && R.ComboTimer > 0) {
    SetCol(100, 180, 250, 0.75f);
    Rect(jscrWide / 2, 20, R.ComboTimer * 2, 16);
  }
  DrawPopups();

  // Once the run has ended the banner counts whole steps.
  if (EndCode != 0) FrameScale = 1.0f;

  DefaultScoreDisplay(0);
}

// Mean of this and the nine previous step lengths, so a hitch does not jerk
// the world and a run eases in from a standstill.
void MyGame::EaseStep() {
  RunData& R = RunBlock;
  R.ScaleHistory[9] = FrameScale;
  float sum = FrameScale;
  for (int i = 0; i < 9; i++) sum += R.ScaleHistory[i];
  for (int i = 0; i < 9; i++) R.ScaleHistory[i] = R.ScaleHistory[i + 1];
  FrameScale = sum * 0.1f;
}

// The sky gradient, the stars and the camera.
void MyGame::DrawSky() {
  RunData& R = RunBlock;
  FadeCLS(0, 0, 0, 8);
  SetGradient(R.SkyColour[0], R.SkyColour[1], R.SkyColour[2], 1, R.SkyColour[3], R.SkyColour[4],
              R.SkyColour[5], 1);
  Rect(jscrWide / 2, jscrHigh / 2, jscrWide + 32, jscrHigh + 32);

  SetDepth(0.1f);
  StarfieldScroll((CamX - CamTargetX) * 0.1f, 0);
  Scroll(2);
  ResetDraw();
}

// Two backdrops and two floors, each scrolling at its own rate.
void MyGame::DrawScenery(int base) {
  RunData& R = RunBlock;
  struct Layer {
    int slot;
    float depth, parallax, y;
  };
  const Layer layers[4] = {{IMG_FarBackdrop, 0.2f, 0.45f, base - 192.0f},
                           {IMG_NearBackdrop, 0.25f, 0.6f, base - 192.0f},
                           {IMG_FloorB, 0.75f, 1.1f, base + 192.0f},
                           {IMG_Floor, 0.775f, 1.11f, base + 192.0f}};
  for (int l = 0; l < 4; l++) {
    if (l < 2) {
      float q = (l == 0 ? R.HueA : R.HueB) + 0.12f * CamX;
      SetCol(48 * Sin(q) + 64, 48 * Sin(q + 120) + 64, 48 * Sin(q + 240) + 64, 0.2f);
    } else if (l == 2) {
      InkRot(R.HueA + CamX * 0.01f, 1.0f, 0.9f);
    } else {
      InkRot(R.HueB + CamX * 0.01f, 1.0f, 1.1f);
    }
    SetDepth(layers[l].depth);
    float p = Setting[SET_LessMotion] == 1 ? 1.0f : layers[l].parallax;
    for (int k = 0; k < 4; k++) {
      float m = Mod(k * 384 - CamX * p, 1536);
      if (m < -384) m += 1536;
      if (m > 1152) m -= 1536;
      DrawImg(layers[l].slot, 192 * 0.85f + m, layers[l].y, 0);
    }
  }
}

void MyGame::Bounce(float t) {
  RunData& R = RunBlock;
  R.BouncePhase += 2.5f * t;
  if (R.BouncePhase >= 180) {
    R.BouncePhase -= 180;
    PlaySFX(SFX_Bounce, 1.0f);
  }
  R.BounceHeight = std::fabs(7 * Sin(R.BouncePhase));
}

// Moves the trail along and draws the ball and its ghosts on the last
// sub-step; returns the ball's height on the screen.
float MyGame::DrawBall(float floorY, bool last) {
  RunData& R = RunBlock;
  // The ball and its ghosts are drawn in their own colours and at their own
  // size: the scenery's tint and scale must not make the ball look bigger
  // than the circle it collides with.
  ResetDraw();
  for (int i = 0; i < 99; i++) {
    R.TrailX[i] = R.TrailX[i + 1] - R.Advance;
    R.TrailY[i] = R.TrailY[i + 1];
    if (last && i % 3 == 0) {
      Alpha((i - 80) / 40.0f);
      DrawImg(IMG_Sprites, R.TrailX[i], R.TrailY[i], 0);
    }
  }
  Alpha(1);

  const float ballY = floorY - 32 * R.BounceHeight;
  R.TrailX[99] = kBallX;
  R.TrailY[99] = ballY;
  if (last) DrawImg(IMG_Sprites, kBallX, ballY, 0);
  ResetDraw();
  return ballY;
}

// Draws the spikes on the last sub-step, tests their five points against the
// ball and scores every spike the ball has passed; true on a touch.
bool MyGame::PassSpikes(float floorY, float ballY, bool last, bool over) {
  RunData& R = RunBlock;
  bool crashed = false;
  for (int j = 0; j < 8; j++) {
    const float x = R.CourseX + 2 * R.SpikeSpacing * j;
    const int h = (int)R.SpikeHeight[j];
    const float y = floorY - 32 * h;
    if (last) DrawImg(IMG_Sprites, x, y, h + 12);

    const float px[5] = {x - 15, x + 15, x - 15, x + 15, x};
    const float py[5] = {y - 15, y - 15, y + 15, y + 15, y};
    for (int k = 0; k < 5; k++) {
      if (Collide_Point_Circle(px[k], py[k], kBallX, ballY, kBallRadius)) crashed = true;
    }

    if (kBallX > x + 30 && R.SpikeId[j] > R.LastScored && !over) {
      R.Combo += 1;
      R.Chain += 1;
      R.LastPoints = (float)(int)(R.Chain * R.Combo);
      R.PopupSlot = R.PopupSlot >= 9 ? 0 : R.PopupSlot + 1;
      ScorePopupRec& p = ScorePopup[(int)R.PopupSlot];
      p.Alive = 1;
      p.X = kBallX;
      p.Y = ballY;
      p.Rise = 0;
      p.Turn = Rnd(0, 360);
      p.Size = 8;
      p.Hue = h * 45.0f;
      p.Points = R.LastPoints;
      R.ComboTimer = kComboSteps;
      Gimme((int)R.LastPoints);
      R.LastScored = R.SpikeId[j];
      if (R.Chain > 1) PlaySFX(SFX_Chain, 0.8f + 0.05f * R.Combo);
      if (R.Chain < 2) PlaySFX(SFX_Pass, 0.8f + 0.05f * R.Combo);
    }
  }
  return crashed;
}

void MyGame::CountDownCombo(float t, bool over) {
  RunData& R = RunBlock;
  R.ComboTimer -= t;
  if (R.ComboTimer < 1) {
    if (R.Combo > 0 && !over) PlaySFX(SFX_ComboLost, 1.0f);
    R.ComboTimer = 0;
    R.Combo = 0;
    R.Chain = 0;
  }
}

void MyGame::Crash() {
  StopMusic();
  PlaySFX(SFX_Crash, 1.0f);
  PlaySFX(SFX_CrashB, 1.0f);
  RunBlock.ComboTimer = 0;
  EndGame(END_GameOver);
}

// Score pop-ups: a sparkle spins down to nothing while the points fade in and
// fly toward the score display at the top right.
void MyGame::DrawPopups() {
  ResetDraw();
  for (int s = 0; s < kPopups; s++) {
    ScorePopupRec& p = ScorePopup[s];
    if (p.Alive == 0) continue;
    if (p.X < jscrWide - 32) p.X += (jscrWide - 32 - p.X) / 48;
    if (p.X > jscrWide - 64) {
      p.Rise += 0.2f;
      p.Y -= p.Rise;
    }
    p.Turn += p.Size + 0.5f;
    p.Size -= Rnd(0.5f, 1.0f);
    if (p.Size < 0) p.Size = 0;
    InkRot(p.Hue, 1, 1);
    Alpha((8 - p.Size) / 16);
    SetRot(p.Turn);
    DrawImg(IMG_Sparkles, p.X, p.Y, s % 9);
  }
  ResetDraw();
  for (int s = 0; s < kPopups; s++) {
    ScorePopupRec& p = ScorePopup[s];
    if (p.Alive == 0) continue;
    Alpha((8 - p.Size) / 16);
    // Points are whole numbers: show them as such, not as "4.000000".
    Text(p.X, p.Y, (int)p.Points, 1.0f);
    if (p.Y < -48 || p.Y > jscrHigh + 48) p.Alive = 0;
  }
}

void MyGame::Ingame() {
  ResetDraw();
  SetSize(1);
  SetCol(255, 255, 255, 0.4f);
  if (ShowPauseButton == 1) {
    // A run started from the keyboard keeps the button working but out of
    // sight.
    if (PointerStart == 0) Alpha(0);
    if (Button(IMG_Icons, 32, 32, 0)) {
      Paused = 1;
      LockKeys();
      PauseSelect = 1;
    }
  }

  if (PlayKey(HK_Return) == 0 && Joy(VK_Start) < 0.3f) KeyLock[kPauseLatch] = 0;
  if ((PlayKey(HK_Escape) != 0 || Joy(VK_Start) > 0.5f) && KeyLock[kPauseLatch] == 0) {
    Paused = 1;
    PauseSelect = 1;
    LockKeys();
  }
}
