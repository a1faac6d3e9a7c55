// Round play's components: their creation, their sizes from the pictures, and the scenes of
// a level with their routines.
#include "round/RoundPlay.h"

#include <string>

#include "board/BoardGeometry.h"
#include "board/BoardTurnClass.h"
#include "board/GameBoardClass.h"
#include "effects/Effects.h"
#include "foundation/ErrorLog.h"
#include "foundation/GameScreen.h"
#include "foundation/GeneralMethods.h"
#include "foundation/SharedGlobals.h"
#include "foundation/TextStringsClass.h"
#include "foundation/WidgetMaking.h"
#include "round/RoundPlayComponents.h"
#include "tools/ToolsAndBosses.h"

namespace {

// Gives a comment its font, timing and layout. The letter size is not set here: UpdateImageSizes
// takes it from the font picture.
void SetUpComment(TGameComment& c, int waving, int adjX, int adjY, int space, float ratio,
                  TShiftAdjListKind shift) {
  c.LettersImg = "CommentFont";
  c.WavingTime = waving;
  c.CenterAdjustX = adjX;
  c.CenterAdjustY = adjY;
  c.AdditionalHorzSpace = space;
  c.LetterSizeRatio = ratio;
  c.ShiftAdjListKind = shift;
}

}  // namespace

// Tutorial is given the parameter and not ctx_, because members are initialised in the order the
// class declares them and ctx_ comes after Tutorial: it would not be bound yet.
TRoundPlay::TRoundPlay(TGameContext& context, TToolsAndBosses& tools, TEffects& effects,
                       TBuySlots& slots)
    : BuySlots(&slots), Tutorial(context), ctx_(context), tools_(tools), effects_(effects) {
  // The components have to exist first: Attach is handed the board made here, and the wiring that
  // follows sets events on the finished objects.
  CreateComponents();
  tools_.Attach(*GameBoard);
  WireEvents();
  WireTutorialEvents();
}

// Defaulted here and not in the header, which only forward-declares most component types:
// unique_ptr needs the complete type to delete its object.
TRoundPlay::~TRoundPlay() = default;

// Takes a snapshot by value, so a caller has to ask again to see later changes. It reads through
// the component pointers without checking them, which holds because the constructor makes every
// one it uses.
TRoundPlay::TView TRoundPlay::View() const {
  TView v;
  v.GameObjective = GameObjective;
  v.LevelTime = LevelParams->Record.LevelTime;
  v.TargetSpiders = LevelParams->Record.TargetSpiders;
  v.IslandNumber = IslandDigit->Value();
  v.LevelNumber = LevelDigit->Value();
  v.SilverReqTime = ResultMedal->SilverReqTime;
  v.GoldReqTime = ResultMedal->GoldReqTime;
  // Kinds count from 0 but the panel's counters from 1, so kind 2 reads Counter(3). A counter that
  // does not exist reports 0 left.
  for (int k = 0; k < kIndividualElementCount; ++k) {
    const auto kind = TIndividualElementKind(k);
    v.Needed[size_t(k)] = ElementGather->IsSlotNeeded(kind);
    v.Target[size_t(k)] = ElementGather->Target(kind);
    const TJackpotScore* counter = ElementGather->Counter(k + 1);
    v.Left[size_t(k)] = counter ? counter->TargetValue() : 0;
  }
  v.GatherPanelShown = ElementGather->Visible;
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      // State decides whether a frame still stands. A frame in state 0 is reported as level 0,
      // whatever its Level field still holds.
      const TLockerFrames::TFrame& f = LockerFrames->Frame(x, y);
      v.LockerFrames(x, y) = f.State != 0 ? f.Level : 0;
    }
  for (int i = 1; i <= TCrawlingSpiders::kSlotCount; ++i) {
    const TCrawlingSpiders::TSpider& s = CrawlingSpiders->Slot(i);
    v.Spiders[size_t(i - 1)] = {s.State, s.Tile, s.Pos, s.Target};
  }
  v.SpidersFrozen = CrawlingSpiders->Frozen;
  v.SpiderFruitsInterval = CrawlingSpiders->FruitsInterval;
  v.MaxSpidersOnBoard = CrawlingSpiders->MaxSpidersOnBoard;
  v.MaxWebs = CrawlingSpiders->MaxWebs;
  v.OneWebEveryProb = CrawlingSpiders->OneWebEveryProb;
  v.SpiderWidth = CrawlingSpiders->SpiderWidth;
  v.SpiderHeight = CrawlingSpiders->SpiderHeight;
  v.WebsShown = WebEffect->Visible;
  // Ring slots count from 1, so a lower index means there is no ring. Slot is then not asked, and
  // the view keeps its defaults: inactive, with a default position.
  if (WebEffect->RingIndex() >= 1) {
    const TWebEffect::TSlot& ring = WebEffect->Slot(WebEffect->RingIndex());
    v.WebRingActive = ring.Active;
    v.WebRingPos = {ring.X, ring.Y};
  }
  v.BubbleActive = UniBubbleEffect->Active();
  v.BubbleShown = UniBubbleEffect->Visible;
  v.BubbleX = UniBubbleEffect->X();
  v.BubbleY = UniBubbleEffect->Y();
  v.SwapsRunning = SwapEffect->ActiveCount();
  v.FlowingElements = FlowingElements->ActiveCount();
  v.GroupsRunning = GroupedElementsEffect->AnyActive();
  v.ShuffleAwayRunning = ShuffleAwayEffect->IsActive();
  v.RoundScore = RoundScore;
  v.Score = JackpotScore->TargetValue();
  v.Time = TubeTimer->Time;
  v.ElapsedMs = TubeTimer->ElapsedMiliSecs();
  v.ElapsedSeconds = TubeTimer->ElapsedSeconds();
  v.PlayingSeconds = TubeTimer->PlayingSeconds();
  v.PercentLeft = TubeTimer->PercentLeft();
  v.TubePhase = TubeTimer->Phase();
  v.TubePos = {TubeTimer->PosX(), TubeTimer->PosY()};
  v.TubeDepth = TubeTimer->PixelProgress();
  v.TubeAdjustY = TubeTimer->EnergyAdjustY;
  v.TubeRunning = TubeTimer->Running();
  v.TubePaused = TubeTimer->Paused;
  v.TubeAbsorbing = TubeTimer->Absorbing();
  v.Medal = ResultMedal->MedalKind();
  v.LevelScore = ResultStats->LevelScore();
  v.PlayingTime = ResultStats->PlayingTime;
  v.BonusElementKind = ResultStats->BonusElementKind;
  v.BonusElementCount = ResultStats->BonusElementCount();
  v.ScoreText = ResultStats->ScoreText();
  v.BonusText = ResultStats->BonusText();
  v.EnergyFruits = MannaEnergy->FruitsCounter();
  v.EnergyFullFruits = MannaEnergy->FullRequiredFruits;
  v.EnergyDisplay = MannaEnergy->DisplayValue();
  v.EnergyBarPos = {MannaEnergy->Left, MannaEnergy->Top};
  v.EnergyDepth = MannaEnergy->LiquidDepth();
  v.EnergyMaxDepth = MannaEnergy->MaxPixelProgress;
  v.EnergyAdjustY = MannaEnergy->LiquidAdjustY;
  // The view's arrays must be at least as long as the members, seven entries each, or the copy
  // would write past their end. The unused entry 0 is copied along.
  std::copy(std::begin(EnergyToolEnabled), std::end(EnergyToolEnabled),
            v.EnergyToolEnabled.begin());
  std::copy(std::begin(EnergyToolAvailable), std::end(EnergyToolAvailable),
            v.EnergyToolAvailable.begin());
  v.EnergyBonusImageIdx = EnergyBonusImageIdx;
  v.ObjectiveShown = ObjectiveInfo->Visible;
  v.ObjectivePhase = ObjectiveInfo->Phase();
  v.ObjectiveY = ObjectiveInfo->PosY();
  v.CommentType = GameCommentMain->CommentType();
  v.BookCommentPhase = GameCommentBook->Phase();
  // The text is taken only while the comment is in some phase; when it is idle the view's text
  // stays empty, even if the comment still holds its last letters.
  if (v.BookCommentPhase != 0) v.BookCommentText = GameCommentBook->Letters();
  v.InGameMenuState = InGameMenuWindow->State();
  v.StageResultState = StageResultWindow->State();
  v.ElementsPanelState = ElementsPanel->State();
  v.InGameMenuButton = InGameMenuButton->View();
  v.InGameResumeButton = InGameResumeButton->View();
  v.InGameRestartButton = InGameRestartButton->View();
  v.InGameOptionsButton = InGameOptionsButton->View();
  v.InGameHelpButton = InGameHelpButton->View();
  v.InGameToMenuButton = InGameToMenuButton->View();
  v.StageResultOKButton = StageResultOKButton->View();
  v.TutorialEnabled = Tutorial.Page->Enabled;
  v.ToolTipEnabled = Tutorial.Tip->Enabled;
  v.PageActive = Tutorial.Page->Active();
  v.TipActive = Tutorial.Tip->Active();
  v.Page = Tutorial.Page->CurrentPage();
  v.TipSlot = Tutorial.Tip->CurrentSlot();
  v.PageAlpha = Tutorial.Page->AlphaRatio();
  v.TipAlpha = Tutorial.Tip->AlphaRatio();
  v.TutorialOKButton = Tutorial.TutorialOKButton->View();
  v.ToolTipOKButton = Tutorial.ToolTipOKButton->View();
  v.BossKnockedOutPending = BossKnockedOutPending;
  v.Paused = Paused;
  v.PausedBeforeConfirm = PausedBeforeConfirm;
  v.SceneBeforeMenu = SceneBeforeMenu;
  v.CombosSuppressed = CombosSuppressed;
  v.PlayStopped = PlayStopped;
  v.RoundClearDone = RoundClearDone;
  v.RoundLost = RoundLost;
  v.GameBGIndex = GameBGIndex;
  return v;
}

// Returns the value the counter is heading for, not the digits it shows at the moment, so a save
// made while the score is still counting up loses nothing.
int32_t TRoundPlay::Score() const {
  return JackpotScore->TargetValue();
}

void TRoundPlay::RestoreScore(int32_t score) {
  JackpotScore->SetValueNow(score);
}

std::array<bool, TLirrelTutorial::kPages> TRoundPlay::TutorialPagesShown() const {
  return Tutorial.Page->GetShownFlags();
}

std::array<bool, TTutorialToolTip::kSlots> TRoundPlay::ToolTipsShown() const {
  return Tutorial.Tip->GetShownFlags();
}

double TRoundPlay::EnergyToolCost(TNewToolKind kind) const {
  return MannaEnergy->ToolCost(kind);
}

void TRoundPlay::RestoreTutorialShown(const std::array<bool, TLirrelTutorial::kPages>& pages,
                                      const std::array<bool, TTutorialToolTip::kSlots>& tips) {
  Tutorial.Page->SetShownFlags(pages);
  Tutorial.Tip->SetShownFlags(tips);
}

// Pages and tips are switched together here, though each keeps a flag of its own and View reports
// them separately.
void TRoundPlay::SetTutorialEnabled(bool enabled) {
  Tutorial.Page->Enabled = enabled;
  Tutorial.Tip->Enabled = enabled;
}

void TRoundPlay::ForgetLevelPicks() {
  LevelParams->ClearLastPicks();
}

void TRoundPlay::DrawLevelBehindCredits() {
  if (SceneBeforeMenu == gsMainGame) DrawMainGameScene();
}

void TRoundPlay::HideInGameMenu() {
  InGameMenuWindow->StartHiding();
}

bool TRoundPlay::TutorialLayerShown() const {
  return Tutorial.LayerShown();
}

void TRoundPlay::ShowBookComment(const std::string& text) {
  GameCommentBook->ShowText(text);
}
void TRoundPlay::EndBookCommentWaving() {
  GameCommentBook->EndWaving();
}
void TRoundPlay::StopBookComment() {
  GameCommentBook->Stop();
}
void TRoundPlay::DrawBookComment() {
  GameCommentBook->Draw();
}

TBoardView TRoundPlay::BoardView() const {
  return GameBoard->View();
}

// Hands out the turn by its interface. CreateComponents does not make Turn, so this needs the
// finished constructor behind it.
IBoardListener& TRoundPlay::BoardListenerForTest() {
  return *Turn;
}

// The instant way adds a difference and does not set a total: with 12 held, asking for 30 adds 18
// and asking for 5 adds -7. The other way gives the bar the new count directly.
void TRoundPlay::SetEnergyForTest(int32_t elements, bool instantly) {
  if (instantly)
    MannaEnergy->AddFruitsInstantly(elements - MannaEnergy->FruitsCounter());
  else
    MannaEnergy->SetFruitsCounter(elements);
}

void TRoundPlay::PlantTileForTest(TPoint tile, const TBoardTile& content) {
  GameBoard->PlantTileForTest(tile, content);
}
void TRoundPlay::SetTileStateForTest(TPoint tile, TTileActionState state) {
  GameBoard->SetTileStateForTest(tile, state);
}
void TRoundPlay::AddWebForTest(TPoint tile) {
  GameBoard->AddWeb(tile);
}
void TRoundPlay::RemoveWebForTest(TPoint tile) {
  GameBoard->RemoveWeb(tile);
}
void TRoundPlay::PutPotionForTest(TPoint tile) {
  GameBoard->PutPotion1(tile);
}
void TRoundPlay::SetBoardForTest(const TBoardData& board) {
  GameBoard->SetBoardData(board);
}
void TRoundPlay::SetBoardDrawnForTest(bool drawn) {
  GameBoard->SetCanDraw(drawn);
}
// The whole slot is overwritten at once, its state, tile, position and target together, so the
// caller has to fill in all fields that matter. Slots count from 1.
void TRoundPlay::PlaceSpiderForTest(int slot, const TCrawlingSpiders::TSpider& spider) {
  CrawlingSpiders->SlotForTest(slot) = spider;
}
void TRoundPlay::SetSpidersFrozenForTest(bool frozen) {
  CrawlingSpiders->Frozen = frozen;
}
void TRoundPlay::SetMenuButtonEnabledForTest(bool enabled) {
  InGameMenuButton->Enabled = enabled;
}
void TRoundPlay::PlaceMenuButtonForTest(int left, int top, int width, int height) {
  InGameMenuButton->SetPos(left, top);
  InGameMenuButton->Width = width;
  InGameMenuButton->Height = height;
}

void TRoundPlay::SetLockerFramesForTest(const TTileByteMask& frames) {
  LockerFrames->SetFrames(frames);
}

void TRoundPlay::SetGatherTargetForTest(TIndividualElementKind kind, int32_t target) {
  ElementGather->SetTarget(kind, target);
}

// Only the turn is told. The board's own tiles are not changed here, so a test that needs them
// gone has to see to that itself.
void TRoundPlay::TilesRemovedForTest(const TTilesRemoved& removed) {
  Turn->OnTilesRemoved(removed);
}

void TRoundPlay::LockerFrameHitForTest(TPoint tile, uint8_t level) {
  Turn->OnLockerFrameHit(tile, level);
}

// Raises the component's own event, so the handler wired to it runs just as in play. The calls
// below that go through an On... member work the same way and need that event to be wired.
void TRoundPlay::ComboArrivesForTest(int matchCount) {
  CombosConveyer->OnAComboArrives(matchCount);
}

// The bar passes itself as the sender, which is the event's first argument.
void TRoundPlay::EnergyFactorReachedForTest(uint8_t level) {
  MannaEnergy->OnEnergyFactorReached(MannaEnergy.get(), level);
}

void TRoundPlay::EnergyBelowFactorForTest(uint8_t level) {
  MannaEnergy->OnBelowEnergyFactor(MannaEnergy.get(), level);
}

// The two flags are answers: the event's handler writes them, and the caller reads them after the
// call.
void TRoundPlay::FallingElementAtForTest(TPoint pos, bool& hit, bool& absorbing) {
  FallingElements->OnMonsterHitCheck(pos, hit, absorbing);
}

void TRoundPlay::SlotDoneForTest(int32_t slotX) {
  ElementGather->OnSlotDone(slotX);
}

// The array must keep the order of TMenuButton, since the enum value is the index: ToMenu is 4 and
// picks the fifth entry. The index is not checked, and the click is raised without looking at the
// button's Enabled flag.
void TRoundPlay::PressMenuButtonForTest(TMenuButton button) {
  TGameButton* const buttons[] = {InGameResumeButton.get(), InGameRestartButton.get(),
                                  InGameOptionsButton.get(), InGameHelpButton.get(),
                                  InGameToMenuButton.get()};
  buttons[size_t(button)]->OnClick();
}

// ApplyPauseState takes no argument, so the flag has to be set before the call.
void TRoundPlay::SetPausedForTest(bool paused) {
  Paused = paused;
  ApplyPauseState();
}

// Makes the components with their fixed places and settings, but without their picture sizes,
// which UpdateImageSizes reads later. Apart from the log callback of LevelParams no events are set
// here; the constructor wires them afterwards.
void TRoundPlay::CreateComponents() {
  // The three pointers lead into the context, and components keep working with what they point to,
  // so the context has to outlive the round.
  TOmegaImageList* list = &ctx_.Images;
  int16_t* cursor = &ctx_.Cursor;
  TTextStrings* texts = &ctx_.Texts;

  LevelParams = std::make_unique<TLevelParams>(&ctx_.Platform.System());
  LevelParams->SetLevelFilesPath(ctx_.Paths.LevelsPath);
  // SavePath is read when a line is written, not now, so a path changed later is followed. The
  // levels path above is handed over once, as it stands at this moment.
  LevelParams->OnRecordClamped = [this](const std::string& line) {
    AppendErrorLog(ctx_.Paths.SavePath, line);
  };

  SpritePopper = std::make_unique<TSpritePopper>();
  SpritePopper->SetRatios(0.65, 1.0, 1.2, 0.2, 0.1);
  SpritePopper->SetFloat(ftAfterPop, 2, 80, 4);
  PausedPulse = std::make_unique<TValueUpDown>();
  PausedPulse->Init(100, 600, 14, 14);

  MannaEnergy = std::make_unique<TMannaEnergy>(list);
  MannaEnergy->Left = MannaEnergy->Top = kOffScreen;

  ResultMedal = std::make_unique<TResultMedal>(list, &ctx_.GameText);
  // The medal's own default place is 0, 0, the corner of the screen. Starting at kOffScreen keeps
  // it out of sight until it is given a real position; the energy bar and the statistics are
  // treated alike.
  ResultMedal->Left = ResultMedal->Top = kOffScreen;
  ResultMedal->CreateTrophy();
  ResultStats = std::make_unique<TResultStats>(list, &ctx_.GameText);
  ResultStats->Left = ResultStats->Top = kOffScreen;

  ObjectiveInfo = std::make_unique<TObjectiveInfo>(list);

  // The board and the effects that play over it are all made with the context's one BoardPlace, so
  // that tiles and effects are placed by the same data. A new board effect should be given it too.
  GameBoard = std::make_unique<TGameBoard>(list, ctx_.BoardPlace, ctx_.ReducedEffects);
  GameBoard->SetPosition(0, 0);  // until the first level centres it
  GameBoard->RandomizeElements();
  BoardBorder = std::make_unique<TBoardBorder>(list, ctx_.BoardPlace);
  SwapEffect = std::make_unique<TSwapEffect>(list, ctx_.BoardPlace, ctx_.ReducedEffects);
  OpeningLockers = std::make_unique<TOpeningLockers>(list, ctx_.BoardPlace);
  WebEffect = std::make_unique<TWebEffect>(list, ctx_.BoardPlace);
  ChainLockEffect = std::make_unique<TChainLockEffect>(list, ctx_.BoardPlace);
  GroupedElementsEffect = std::make_unique<TGroupedElementsEffect>(list, ctx_.BoardPlace);
  LockerFrames = std::make_unique<TLockerFrames>(list, ctx_.BoardPlace);
  LockerPieces = std::make_unique<TLockerPieces>(list, ctx_.BoardPlace);
  FallingElements = std::make_unique<TFallingElements>(list, ctx_.BoardPlace, ctx_.ReducedEffects);
  FlowingElements = std::make_unique<TFlowingElements>(list, ctx_.BoardPlace, ctx_.ReducedEffects);
  CrawlingSpiders = std::make_unique<TCrawlingSpiders>(list, ctx_.BoardPlace);
  IslandDigit = std::make_unique<TInfoDigit>(list);
  LevelDigit = std::make_unique<TInfoDigit>(list);
  // Both digits start at 1, so View reports island 1 and level 1 before a level has been chosen.
  for (TInfoDigit* d : {IslandDigit.get(), LevelDigit.get()}) {
    d->DigitImg = "LevelInfoDigit";
    d->SetValue(1);
  }
  // Six digits have room for scores up to 999999. Leading zeros are off, so a short score has
  // fewer digits, and the automatic centring makes up for its changing width.
  JackpotScore = std::make_unique<TJackpotScore>(list);
  JackpotScore->DigitImg = "Score";
  JackpotScore->DigitBlurImg = "ScoreBlur";
  JackpotScore->ShowLeadingZeros = false;
  JackpotScore->AutoCentered = true;
  JackpotScore->Increment = 9;
  JackpotScore->Digits = 6;

  TubeTimer = std::make_unique<TTubeTimer>(list);
  TubeTimer->Left = 1294;
  TubeTimer->HideLeft = 1420;
  TubeTimer->Top = 362;
  // The liquid's full range is set to the tube's own height. Reset follows only after this and the
  // positions, so that the timer starts from finished settings.
  TubeTimer->MaxPixelProgress = TubeTimer->EnergyHeight;
  TubeTimer->Reset();

  ShuffleAwayEffect = std::make_unique<TShuffleAwayEffect>(list, ctx_.BoardPlace);
  LockersAwayEffect = std::make_unique<TLockersAwayEffect>(list, ctx_.BoardPlace);
  LockerFiller = std::make_unique<TLockerFiller>(list, ctx_.BoardPlace);
  LostBoardEffect = std::make_unique<TLostBoardEffect>(list, ctx_.BoardPlace);
  UniBubbleEffect = std::make_unique<TUniBubbleEffect>(list, ctx_.BoardPlace);
  ElementGather = std::make_unique<TElementGather>(list);
  // The counters are a second step after the constructor; View reads one for each kind.
  ElementGather->CreateCounters();
  Combos = std::make_unique<TCombos>(list, ctx_.BoardPlace);
  CombosConveyer = std::make_unique<TCombosConveyer>(list);

  GameCommentMain = std::make_unique<TGameComment>(list, texts);
  SetUpComment(*GameCommentMain, 1500, 25, -40, 6, 1.15f, slNormal);
  GameCommentB = std::make_unique<TGameComment>(list, texts);
  SetUpComment(*GameCommentB, 1500, 6, 104, 3, 0.75f, slShorter);
  // The book's text waves for 7500, five times as long as the 1500 of the two comments used in
  // play.
  GameCommentBook = std::make_unique<TGameComment>(list, texts);
  SetUpComment(*GameCommentBook, 7500, 0, -75, 4, 1.0f, slShorter);

  // Slides sideways only: the shown and the hidden place share the same Top and the vertical step
  // is 0, leaving 130 pixels from 1225 to 1355. HideNow comes last because it needs the hidden
  // place to be set.
  ElementsPanel = std::make_unique<TPanelMover>();
  ElementsPanel->Left = 1225;
  ElementsPanel->Top = 73;
  ElementsPanel->HideLeft = 1355;
  ElementsPanel->HideTop = 73;
  ElementsPanel->HorzStep = 1;
  ElementsPanel->VertStep = 0;
  ElementsPanel->HideNow();
  LeftPanel = MakeWindow(list, "LeftPanel", -4, 200, -130, -400, sdToRight, 1);
  TopPanel = MakeWindow(list, "TopPanel", 2, 0, -400, -75, sdToDown, 1);
  InGameMenuButton = MakeButton(list, cursor, "InGameMenuButton");
  InGameMenuWindow = MakeWindow(list, "InGameMenuWindow", 555, 172, -400, -430, sdToDown, 85);
  InGameResumeButton = MakeButton(list, cursor, "InGameResumeButton");
  InGameRestartButton = MakeButton(list, cursor, "InGameRestartButton");
  InGameOptionsButton = MakeButton(list, cursor, "InGameOptionsButton");
  InGameHelpButton = MakeButton(list, cursor, "InGameHelpButton");
  InGameToMenuButton = MakeButton(list, cursor, "InGameToMenuButton");
  StageResultWindow = MakeWindow(list, "StageResultWindow", 480, 161, -400, -450, sdToDown, 85);
  // Only this window has its shown timer switched on, so that its event can come after a while
  // without a click on OK.
  StageResultWindow->ShownTimerEnabled = true;
  StageResultWindow->ShownTimeToTriggerEvent = 15000;
  StageResultOKButton = MakeButton(list, cursor, "WindowOKButton");
}

// Takes the sizes from the pictures, so it has to run once these are loaded, and again if they are
// replaced. Components that lay themselves out by picture size are not ready before that.
void TRoundPlay::UpdateImageSizes() {
  JackpotScore->UpdateDigitSizes();
  CrawlingSpiders->ReadImageSizes();
  UniBubbleEffect->ReadImageSizes();
  int32_t w = 0, h = 0;
  for (TGameComment* c : {GameCommentMain.get(), GameCommentB.get(), GameCommentBook.get()}) {
    GetImageSize(w, h, c->LettersImg);
    // A picture that yields no size leaves the comment's letter size as it was, which keeps zeros
    // out of the layout.
    if (w > 0 && h > 0) {
      c->LetterWidth = w;
      // The font picture is three letters high, so 120 gives letters of 40. The division drops a
      // remainder: 121 gives 40 as well.
      c->LetterHeight = h / 3;
    }
  }
  WebEffect->ReadImageSizes();
  ObjectiveInfo->ShadowHeight = GetImageHeight("ObjInfoShadow");
  ElementGather->UpdateCounterSizes();
  ChainLockEffect->ReadChainLockSize();
  IslandDigit->UpdateDigitSize();
  LevelDigit->UpdateDigitSize();
  MannaEnergy->ReadImageSizes();
  // A new button of the round has to be added to this list, or its size will not follow its
  // picture. The tutorial's two buttons are not in it, as they belong to Tutorial.
  for (TGameButton* b :
       {InGameMenuButton.get(), InGameResumeButton.get(), InGameRestartButton.get(),
        InGameOptionsButton.get(), InGameHelpButton.get(), InGameToMenuButton.get(),
        StageResultOKButton.get()})
    b->UpdateSizeFromImage();
  Tutorial.UpdateImageSizes();
}

// Registers one set of routines for each of the round's eight scenes. The lambdas hold this, so
// the round must live for as long as the table may call them.
void TRoundPlay::RegisterScenes(TSceneTable& table) {
  const char* owner = "round play";
  // Empty routines for scenes that ignore the mouse: calling a std::function that was left unset
  // would throw. KeyDown is set for the main scene only, and Enter only for the stage result.
  auto none = [](int, int, int) {};
  auto noMove = [](int, int) {};

  TSceneRoutines main;
  main.Draw = [this] { DrawMainGameScene(); };
  main.MouseDown = [this](int x, int y, int b) { MainGameMouseDown(x, y, b); };
  main.MouseMove = [this](int x, int y) { MainGameMouseMove(x, y); };
  // The button number is dropped, so the release of any mouse button is handled alike. The in-game
  // menu below is the one scene that passes it on.
  main.MouseUp = [this](int x, int y, int) { MainGameMouseUp(x, y); };
  main.KeyDown = [this](int key) { MainGameKeyDown(key); };
  table.Register(gsMainGame, owner, main);

  TSceneRoutines objective;
  objective.Draw = [this] { DrawObjectiveInfoScene(); };
  // A press is the only mouse input the banner scene reacts to.
  objective.MouseDown = [this](int x, int y, int b) { ObjectiveInfoMouseDown(x, y, b); };
  objective.MouseMove = noMove;
  objective.MouseUp = none;
  table.Register(gsObjectiveInfo, owner, objective);

  TSceneRoutines roundClear;
  roundClear.Draw = [this] { DrawRoundClearScene(); };
  roundClear.MouseDown = none;
  roundClear.MouseMove = noMove;
  roundClear.MouseUp = none;
  table.Register(gsRoundClear, owner, roundClear);
  // Copied after the mouse routines are filled in, so time up ignores the mouse just as round
  // clear does; only its Draw is replaced.
  TSceneRoutines timeUp = roundClear;
  timeUp.Draw = [this] { DrawTimeUpScene(); };
  table.Register(gsTimeUp, owner, timeUp);

  TSceneRoutines tutorial;
  tutorial.Draw = [this] { DrawTutorialScene(); };
  tutorial.MouseDown = [this](int x, int y, int b) { TutorialMouseDown(x, y, b); };
  tutorial.MouseMove = [this](int x, int y) { TutorialMouseMove(x, y); };
  tutorial.MouseUp = [this](int x, int y, int) { TutorialMouseUp(x, y); };
  table.Register(gsTutorial, owner, tutorial);

  TSceneRoutines toolTip;
  toolTip.Draw = [this] { DrawTutorialToolTipScene(); };
  toolTip.MouseDown = [this](int x, int y, int b) { ToolTipMouseDown(x, y, b); };
  toolTip.MouseMove = [this](int x, int y) { ToolTipMouseMove(x, y); };
  toolTip.MouseUp = [this](int x, int y, int) { ToolTipMouseUp(x, y); };
  table.Register(gsTutorialToolTip, owner, toolTip);

  TSceneRoutines menu;
  menu.Draw = [this] { DrawInGameMenuScene(); };
  menu.MouseDown = [this](int x, int y, int b) { InGameMenuMouseDown(x, y, b); };
  menu.MouseMove = [this](int x, int y) { InGameMenuMouseMove(x, y); };
  menu.MouseUp = [this](int x, int y, int b) { InGameMenuMouseUp(x, y, b); };
  table.Register(gsInGameMenu, owner, menu);

  TSceneRoutines result;
  result.Draw = [this] { DrawStageResultScene(); };
  result.MouseDown = [this](int x, int y, int b) { StageResultMouseDown(x, y, b); };
  result.MouseMove = [this](int x, int y) { StageResultMouseMove(x, y); };
  result.MouseUp = [this](int x, int y, int) { StageResultMouseUp(x, y); };
  // Runs whenever the stage result is entered, whichever scene came before, since the scene passed
  // in is not looked at. It lets a tool tip be finished before the result takes over the mouse.
  result.Enter = [this](TGameSceneValues) { Tutorial.FinishToolTip(); };
  table.Register(gsStageResult, owner, result);
}
