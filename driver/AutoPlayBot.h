// A bot that plays the game through the real mouse and keyboard handlers: from the logos
// through the menu and the map into the player's next level, choosing moves with the board's
// move search, through the stage result, the book's purchases and conversations, and on to the
// following levels and islands; with the book complete, through the last conversation and the
// ending story back to the menu, where it declines a new game.
#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "board/BoardDataClass.h"
#include "foundation/GeneralDataClass.h"
#include "platform/PlatformTypes.h"
#include "round/RoundPlay.h"

class TFormMain;
struct TBoardView;

class TAutoPlayBot {
 public:
  TAutoPlayBot(TFormMain& form, int levels, std::function<void(const std::string&)> log);
  ~TAutoPlayBot();

  // Input events for this frame, in game-screen coordinates.
  std::vector<plat::TPlatformEvent> NextInputs(int frame);
  bool Done() const { return done_; }
  int ExitCode() const { return exitCode_; }

  struct TLevelResult {
    int Island = 0, Level = 0;
    bool Won = false;
    int Seconds = 0;
    int LevelTime = 0;        // of the level record that was played
    int Medal = 0;            // TMedalKind
    int ToolsUsed = 0;        // energy tools the bot picked and aimed in the level
    TElementsCount Gathered;  // the level's gains without the gold medal's bonus
    int BonusKind = 0;        // TElementKind of the bonus
    float BonusCount = 0;
  };
  const std::vector<TLevelResult>& Results() const { return results_; }
  int LevelsPlayed() const { return played_; }
  int LevelsWon() const { return won_; }
  // Frames a level may take before the bot gives up on it (default: three times the level
  // time plus a minute).
  int FrameLimitPerLevel = 0;
  // False: the bot buys nothing in the book and only presses Play.
  bool BuyUpgrades = true;
  // Asks for a picture of the frame being drawn, by name: the start of each island's first
  // level ("island1"), each boss's knock-out ("boss1-ko") and the ending story ("ending").
  std::function<void(const std::string&)> OnShot;

  // How fast and how well the bot plays. Fast acts as soon as the board settles, with the best
  // move it finds. Person plays as a player would, from what the screen shows: a few seconds'
  // thought before each action (thinkSeconds the median, the spread drawn from the seed), the
  // mouse carried at a hand's speed, the best of the moves it noticed for what the panel still
  // asks for (spiders, frames and potions included) and now and then a weaker one, a bubble
  // clicked when that frees something needed, a tool only where its use is plain on the
  // board, and no reading of the clock.
  enum class TPace { Fast, Person };
  void SetPace(TPace pace, uint32_t seed, double thinkSeconds = 3);

 private:
  void Click(std::vector<plat::TPlatformEvent>& out, int x, int y) const;
  bool ClickButtonOf(std::vector<plat::TPlatformEvent>& out, const TButtonView& button) const;
  bool BoardCalm() const;
  // The best move's value (10 for each end on a needed element, plus its lowest row).
  bool ChooseMove(int& x1, int& y1, int& x2, int& y2, int& value);
  // An enabled energy tool that clears more than a move of the given value (the level's top
  // tool: any needed tile), its hook and its tile.
  bool ChooseTool(int moveValue, int& toolX, int& toolY, int& tileX, int& tileY);
  int TileValue(const TBoardView& board, TPoint tile) const;
  // A needed potion stands higher in the tile's column: clearing the tile brings it down.
  bool UnderNeededPotion(const TBoardData& data, TPoint tile) const;
  // What an exchange of a and b is worth: tiles the panel still needs, potions to bring down.
  int SwapGain(const TBoardData& data, TPoint a, TPoint b) const;
  // A uni bubble to click: one on a gold-tile frame, or with anyBubble any of them.
  bool ChooseUniBubble(bool anyBubble, int& x, int& y) const;
  // The first clickable uni bubble, column by column, for which wanted(tile, onFrame) holds
  // (onFrame: a gold-tile frame lies under it), and the point to click.
  bool FindUniBubble(const std::function<bool(TPoint, bool)>& wanted, int& x, int& y) const;
  // The tiles of the lines the exchange of a and b would make, on the board as it stands.
  TSimpleObjectArray LinesOfSwap(const TBoardView& board, TPoint a, TPoint b,
                                 TBoardData& trial) const;
  // Gold-tile frames on the tiles of the lines the exchange of a and b would make.
  int FramesCovered(const TBoardView& board, TPoint a, TPoint b) const;
  void BookInputs(std::vector<plat::TPlatformEvent>& out, int frame);
  // Logs the conversations, the book's chapter comments and the map's messages as they start.
  void WatchStory();
  void OnRoundFinished(int island, int level, bool won, int seconds, int medal);

  TFormMain& form_;
  int levels_;
  std::function<void(const std::string&)> log_;
  bool done_ = false;
  int exitCode_ = 0;
  int played_ = 0, won_ = 0;
  int lastActionFrame_ = -1000;
  int calmFrames_ = 0;
  int levelStartFrame_ = 0;
  int sceneSince_ = 0;
  int lastScene_ = -1;
  bool typedName_ = false;
  bool framesStuck_ = false;
  bool overtime_ = false;  // the level has run past half its level time
  bool dialogActive_ = false;
  int bookCommentPhase_ = 0,
      mapCommentPhase_ = 0;  // only gold-tile frames are needed and no move covers one
  bool levelRunning_ = false;
  bool reachedEnding_ = false;
  bool askedNewGame_ = false;   // Play pressed on the menu after the ending
  int mapPlaysUnanswered_ = 0;  // Play presses on the map since a level last started
  std::vector<TLevelResult> results_;
  struct TShot {
    int Frame;
    std::string Name;
  };
  std::vector<TShot> shots_;  // pictures still to ask for
  void ShotAt(int frame, std::string name);
  bool OnlySlowOnesNeeded() const;
  int ToolHitValue(const TBoardView& board, TNewToolKind kind, TPoint p) const;
  // A frame's inputs, step by step: the pictures due, the scene entered, a level given up
  // when it runs far too long, and what the scene asks for.
  void TakeDueShots(int frame);
  void NoteScene(TGameSceneValues scene, int frame);
  bool GiveUpOverlongLevel(int frame);
  void SceneInputs(std::vector<plat::TPlatformEvent>& out, TGameSceneValues scene, int frame,
                   bool actNow);
  void NameInputs(std::vector<plat::TPlatformEvent>& out, int frame);
  void MenuInputs(std::vector<plat::TPlatformEvent>& out, int frame, bool ready);
  void MapInputs(std::vector<plat::TPlatformEvent>& out, int frame);
  void ObjectiveInputs(std::vector<plat::TPlatformEvent>& out, int frame, bool ready);
  void PlayInputs(std::vector<plat::TPlatformEvent>& out, int frame);
  void FastAction(std::vector<plat::TPlatformEvent>& out, int frame);
  void ConfirmInputs(std::vector<plat::TPlatformEvent>& out, int frame);
  int frame_ = 0;
  TRoundPlay::TView round_;  // the round as it stood when this frame's inputs were asked
  int pendingSecond_ = 0;    // 0: none; otherwise the second click waits
  int secondX_ = 0, secondY_ = 0;

 public:
  int ToolsUsed = 0;  // energy tools the bot picked and aimed, over all levels

 private:
  int toolsAtStart_ = 0;

  // The person's pace (AutoPlayPerson.cpp).
  TPace pace_ = TPace::Fast;
  std::mt19937 rng_;
  int thinkUntil_ = -1;   // frame of the next action once the person has looked; -1: not yet
  int pendingFirst_ = 0;  // frames until the first click of a planned action
  int firstX_ = 0, firstY_ = 0;
  bool firstIsTool_ = false;
  int mouseX_ = 683, mouseY_ = 384;
  bool Person() const { return pace_ == TPace::Person; }
  double thinkMedianMs_ = 3000;
  int ThinkFrames();
  int TravelFrames(int x, int y) const;
  // Where the person sees the spiders the panel still asks for, per tile, by how surely one
  // is still there once a line is made: 3 where one spins a web, 2 where one stands or walks
  // to, 1 where one walks from; all 0 when none is needed.
  uint8_t spidersSeen_[kBoardCols][kBoardRows] = {};
  // The columns whose falling elements land on the guardian where the person sees it walk
  // (a little ahead of it); none while it absorbs or when it is down.
  bool overBoss_[kBoardCols] = {};
  int frameValue_ = 0;  // what a needed frame's hit is worth in this level
  // What the person sees before it acts: the spiders and the guardian.
  void LookAtCreatures();
  // What clearing a tile, by a line or a tool, is worth to the person (the tile's content as
  // it would stand then).
  int PersonTileValue(const TBoardView& board, TPoint p) const;
  // A removed tile's element falls onto the guardian.
  bool FallsOnBoss(TPoint p, const TBoardTile& t) const;
  // What the lines of an exchange would bring: the panel's needs (no more of a kind than it
  // still asks for), frames, spiders, tiles under needed potions; webs and chains only lose a
  // level. Sets notable when the lines reach what the person watches: a needed frame, a spider,
  // a web while spiders are wanted, the column of a needed potion, the guardian's way.
  int PersonSwapValue(const TBoardView& board, TPoint a, TPoint b, bool& notable) const;
  // The move among those the person noticed: the best of them, now and then a weaker one.
  // False when there is none, or none was noticed (noticedNone).
  bool PersonMove(int& x1, int& y1, int& x2, int& y2, int& value, bool& noticedNone);
  // A bubble whose click frees what the panel needs: one under a needed potion or on a needed
  // frame; with noMove any bubble.
  bool PersonBubble(bool noMove, int& x, int& y) const;
  // Carries out a chosen action at the person's pace: the mouse travels, then clicks.
  void PersonAction(std::vector<plat::TPlatformEvent>& out, int frame, int x1, int y1, int x2,
                    int y2, bool tool);
  bool PersonStep(std::vector<plat::TPlatformEvent>& out, int frame);
  // Frames between two clicks outside the board: a glance at what the screen says.
  int MenuPause();
  // The level's playing time by the frames, past the level time too (the game's count stops
  // there): "played 3-5 for 412 s" before the level's line.
  void LogPlayedTime(int island, int level);
  int playedFrames_ = 0;
  int pauseFor_ = -1, pause_ = 0;
};
