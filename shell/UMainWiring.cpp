// The main window's construction, the shared services, the parts and the events that cross
// from one part to another.
#include <limits>

#include "foundation/ErrorLog.h"
#include "shell/UMainIncludes.h"

// Makes only what needs nothing but the platform: screen, timers and image list. The game parts
// follow in CreateGameComponents, once the folder paths they read are set. The timer handlers
// capture this, so the form must stay at its address while they are in use.
TFormMain::TFormMain(plat::IPlatform& platform) : Platform(platform) {
  OmegaScreen1 = std::make_unique<TOmegaScreen>(&Platform.Video());
  OmegaTimer1 = std::make_unique<TOmegaTimer>(&Platform.Clock());
  // About 30 ms a frame (1000 / 33). The timer stays off until it is enabled elsewhere.
  OmegaTimer1->TargetFPS = 33;
  OmegaTimer1->Enabled = false;
  OmegaTimer1->OnTimer = [this] { OmegaTimer1Timer(); };
  OmegaImageList1 = std::make_unique<TOmegaImageList>(&Platform.Video());
  Timer1 = std::make_unique<TWindowTimer>(&Platform.Clock());
  Timer1->Interval = 100;
  Timer1->OnTimer = [this] { Timer1Timer(); };
  // No sound player exists yet, so null is passed, and CreateGameComponents registers again with
  // the real one. The voice player is given as a lookup because the object behind it changes.
  SetSharedServices(OmegaImageList1.get(), nullptr, [this] { return VoicePlayer.get(); });
  SetRandomClock(&Platform.Clock());
}

TFormMain::~TFormMain() {
  // An orderly close that has not happened yet is made up for here, while the parts and the
  // platform hooks are still in place. Without a loaded save it is skipped.
  if (!Closed && SaveLoaded) FormClose();
  // The platform is not owned by the form and can live longer, so the callbacks set in it and the
  // shared services are withdrawn before the members are destroyed.
  Platform.System().SetMessageBoxFallback(nullptr);
  Platform.Audio().SetRefusedSoundHandler(nullptr);
  ClearSharedServices();
  // The clock is cleared only if it is still this platform's; one that was set later by someone
  // else is left alone.
  if (RandomClock() == &Platform.Clock()) SetRandomClock(nullptr);
}

// Builds the parts in order of dependence, as most constructors take objects made further up:
// services, texts, context, game parts, then the events between them. FolderPaths must be filled
// before the call. Moving a step up can hand a null pointer to a part.
void TFormMain::CreateGameComponents() {
  TOmegaImageList* I = OmegaImageList1.get();
  plat::IAudio* audio = &Platform.Audio();
  // A sound that cannot be decoded stays silent and is named once in the error log.
  audio->SetRefusedSoundHandler([folder = FolderPaths.SavePath](const std::string& path) {
    AppendErrorLog(folder, "Sound file refused, it cannot be decoded: " + path);
  });

  GameScene = std::make_unique<TGameScene>();
  GameScene->SetValue(gsCompanyLogos);  // before OnChanged is wired: no scene action

  LoadingBar = std::make_unique<TLoadingBar>(I);
  LoadingBar->ImageCountToLoad = CountImagesToLoad() + 1;

  MusicBox = std::make_unique<TMusicBox>(audio);
  MusicBox->Path = FolderPaths.MusicPath;
  MusicBox->LoadAll();
  MusicBox->SetVolume(100);

  SFXPlayer = std::make_unique<TSFXPlayer>(audio);
  SFXPlayer->Path = FolderPaths.SoundsPath;
  SFXPlayer->LoadAll();
  SFXPlayer->SetVolume(100);
  CreateTutorialVoicePlayer(1);
  // Second registration, now with a sound player to offer.
  SetSharedServices(I, SFXPlayer.get(), [this] { return VoicePlayer.get(); });

  GlobalGameText = std::make_unique<TGlobalGameText>(I);

  TextStrings = std::make_unique<TTextStrings>();
  // Without texts the method stops here, and the transition, the context and all game parts stay
  // null. Code that can run after a failed start has to allow for that.
  if (!TextStrings->LoadAll(FolderPaths.TextsPath)) {
    FailStartup(TextStrings->ErrorMessage());
    return;
  }
  // The text is held in code page 1252 while the window is given UTF-8, hence the conversion. An
  // empty text leaves the window's title as it was.
  const std::string& title = TextStrings->GameTexts(1);
  if (!title.empty()) Platform.Window().SetTitle(plat::Cp1252ToUtf8(title));

  SceneTransition = std::make_unique<TSceneTransition>(I, GlobalGameText.get(), TextStrings.get());

  LoadedImageList = std::make_unique<TLoadedImageList>();
  ScreenDarkener = std::make_unique<TScreenDarkener>(I);

  CompanyLogos = std::make_unique<TCompanyLogos>(I);
  CompanyLogos->SetLogoCount(2);
  // The third logo is optional: it counts only if its picture is in the folder.
  if (plat::FileExists(FolderPaths.LogoImagesPath + "CompanyLogo3.jpg"))
    CompanyLogos->SetLogoCount(3);

  GameLogger = std::make_unique<TGameLogger>();
  GameLogger->Folder = FolderPaths.GamePath;
  GameLogger->Enabled = false;

  // Gives the parts their services and a way back into the form without making them know the form.
  // The services are dereferenced here, so each must exist by now. The voice player goes in as a
  // lookup instead, because it is deleted and made anew during play and a kept pointer would
  // dangle.
  Context = std::make_unique<TGameContext>(TGameContext{
      .Platform = Platform,
      .Paths = FolderPaths,
      .Images = *OmegaImageList1,
      .GameText = *GlobalGameText,
      .Texts = *TextStrings,
      .Sounds = *SFXPlayer,
      .Music = *MusicBox,
      .Voices = [this] { return VoicePlayer.get(); },
      .Darkener = *ScreenDarkener,
      .Logger = *GameLogger,
      .SaveRecord = SaveRecord,
      .CheatMode = CheatMode,
      .ReducedEffects = ReducedEffects,
      .Language = SettingLoader->Language(),
      .BoardPlace = TBoardPlace{},
      .Scene = [this] { return Scene(); },
      .SetScene = [this](TGameSceneValues s) { SetScene(s); },
      .FadeToScene = [this](TGameSceneValues s) { FadeToScene(s); },
      .TransitionBusy = [this] { return SceneTransition->IsBusy(); },
      .CancelTransition = [this] { SceneTransition->Cancel(); },
      .DrawLateImage = [this](const std::string& name, int x, int y,
                              bool isJpeg) { DrawLateImage(name, x, y, isJpeg); },
      .LoadImageFile = [this](TPictureFolder kind, const std::string& file, bool isJpeg,
                              bool lateLoad) { LoadImageFile(kind, file, isJpeg, lateLoad); },
      .LoadPictures = [this](TScenePictures set) { LoadPictures(set); },
      .FreePictures = [this](TScenePictures set) { FreePictures(set); },
  });
  // The order follows the constructor arguments: the tools need the effects, the round needs
  // tools, effects and slots, and the book needs slots and effects.
  EffectsPart = std::make_unique<TEffects>(*Context);
  ToolsPart = std::make_unique<TToolsAndBosses>(*Context, *EffectsPart);
  FrontEndPart = std::make_unique<TFrontEnd>(*Context);
  BuySlots = std::make_unique<TBuySlots>(TextStrings.get());
  BuySlots->Left = BuySlots->Top = kOffScreen;
  // LoadPrices takes no arguments, so folder and file name have to be set before it is called.
  BuySlots->PricesFilePath = FolderPaths.GamePath;
  BuySlots->PricesFileName = "SlotPrices.dat";
  BuySlots->InitSlotDefinitions();
  BuySlots->LoadPrices();
  RoundPart = std::make_unique<TRoundPlay>(*Context, *ToolsPart, *EffectsPart, *BuySlots);
  MetaGamePart = std::make_unique<TMetaGame>(*Context, *BuySlots, *EffectsPart);

  // Hooked up only now, so no scene change can reach OnGameSceneChanged while the parts are still
  // missing.
  GameScene->OnChanged = [this](TGameSceneValues o, TGameSceneValues n) {
    OnGameSceneChanged(o, n);
  };
  SceneTransition->OnStartToSwitch = [this](TGameSceneValues o, TGameSceneValues n) {
    OnSceneTransitionStartToSwitch(o, n);
  };
  // The scene's pictures bound the hold in real time, not in frames.
  SceneTransition->OnReadyQuestion = [this](TGameSceneValues n) { return SceneDecodeReady(n); };
  // Switches the frame limit off in practice: at 33 frames a second this count would last about
  // two years. SceneDecodeReady alone then decides when the hold ends.
  SceneTransition->MaxHoldFrames = std::numeric_limits<int32_t>::max();
  SceneTransition->OnSceneSwitch = [this](TGameSceneValues n) { OnSceneTransitionSceneSwitch(n); };
  // Both calls dereference the parts, so they can only come after all of them are made.
  WirePartEvents();
  RegisterScenes();
  // Checked last, so a bad price file fails the start with every part built and wired, unlike
  // missing texts, which stop the build halfway.
  if (!BuySlots->PricesError().empty()) FailStartup(BuySlots->PricesError());
}

// The form is the exchange between the parts: one raises an event, and the lambda here passes it
// on to another, so the parts need not hold each other. The short references serve only for the
// assignments; the lambdas capture this and look the target up at call time.
void TFormMain::WirePartEvents() {
  TFrontEnd& f = *FrontEndPart;
  TRoundPlay& r = *RoundPart;
  TMetaGame& m = *MetaGamePart;

  f.OnLoadPlayerSave = [this] { LoadPlayerSave(); };
  f.OnSavePlayerGame = [this](bool stickers) { SavePlayerGame(stickers); };
  f.OnSubmitHighScore = [this] { SubmitHighScore(); };
  f.OnApplySoundSettings = [this] { ApplySoundSettings(); };
  f.OnPlayerDeleted = [this](const std::string& name) {
    // The loaded player is gone: nothing of it is written back at exit.
    if (name != LoadedPlayerName) return;
    // With the flag down the destructor skips FormClose, and SubmitHighScore falls back to the
    // name chosen in the list.
    SaveLoaded = false;
    LoadedPlayerName.clear();
  };
  // The tube is either set from the new player's save or emptied. The level picks of the former
  // player are dropped in both cases.
  f.OnPlayerChanged = [this](bool saveExists) {
    if (saveExists)
      MetaGamePart->UpdateBookProgressTube();
    else
      MetaGamePart->ResetBookProgressTube();
    RoundPart->ForgetLevelPicks();
  };
  f.OnDeveloperNameEntered = [this] { CheatMode = true; };
  // Only raises the flag. The owner of the window collects it with TakeCloseRequest, so the form
  // is not closed in the middle of an event.
  f.OnCloseRequest = [this] { CloseRequested = true; };
  f.OnFullScreenQuestion = [this] { return OmegaScreen1->FullScreen; };
  f.OnApplyDisplayMode = [this] {
    Deactivated = true;
    SetFullScreen(SaveRecord.FullScreen, true);
  };
  f.OnDrawSplashScene = [this] { DrawSplashScene(); };
  f.OnHelpPagesLoadAnImage = [this](const std::string& file) { OnHelpPagesLoadAnImage(file); };
  f.OnDrawLevelScene = [this] { RoundPart->DrawMainGameScene(); };
  f.OnDrawLevelBehindMenu = [this] { RoundPart->DrawLevelBehindMenu(); };
  f.OnDrawLevelBehindCredits = [this] { RoundPart->DrawLevelBehindCredits(); };
  f.OnResumeLevel = [this] { RoundPart->ResumeAfterMenuWindow(); };
  f.OnReturnToLevel = [this] { RoundPart->ReturnToSceneBeforeMenu(); };
  // Return path of the question raised through r.OnShowConfirm below: the front end shows it, and
  // the round gets the kind and the answer back.
  f.OnLevelConfirmAnswered = [this](TConfirmKind kind, bool positive) {
    RoundPart->OnConfirmAnswered(kind, positive);
  };
  f.OnBookCompleteQuestion = [this] { return MetaGamePart->IsBookComplete(); };
  f.OnCurrentIslandQuestion = [this] { return int(BuySlots->IslandIdx); };
  f.OnMapIslandShown = [this](int island, bool completed) {
    // An island that is not completed starts at its first level: island 3 gives IslandIdx 3 and
    // LevelIdx 1. A completed one keeps the LevelIdx it finds. The index is stored in 8 bits, so
    // island must lie within 0 to 255.
    BuySlots->IslandIdx = static_cast<uint8_t>(island);
    if (!completed) BuySlots->LevelIdx = 1;
  };
  f.OnPlayLevel = [this] { RoundPart->StartLevelFromMap(); };
  f.OnStartGeneralShine = [this](TGameSceneValues scene) { EffectsPart->StartGeneralShine(scene); };
  f.OnDrawPlayShine = [this] { EffectsPart->DrawPlayShine(); };
  f.OnDrawGeneralShine = [this] { EffectsPart->DrawGeneralShine(); };
  f.OnDrawScreenDust = [this] { EffectsPart->DrawScreenDust(); };
  f.OnDrawShuffleButtonShine = [this] { EffectsPart->DrawShuffleButtonShine(); };
  f.OnRestoreStickerFlags = [this] { MetaGamePart->RestoreStickerFlags(); };

  r.OnShowConfirm = [this](TConfirmKind kind, TPositiveButtonKind p, TNegativeButtonKind n) {
    FrontEndPart->ShowConfirm(kind, p, n);
  };
  r.OnInGameOptionsButtonClick = [this] { OnInGameOptionsButtonClick(); };
  r.OnInGameHelpButtonClick = [this] { OnInGameHelpButtonClick(); };
  r.OnSubmitHighScore = [this] { SubmitHighScore(); };
  r.OnSavePlayerGame = [this](bool stickers) { SavePlayerGame(stickers); };
  r.OnLevelReset = [this] { FrontEndPart->StopMapComment(); };
  r.OnOpenIsland = [this](int island) { FrontEndPart->OpenIsland(island); };
  r.OnStageResultClosed = [this](int background) { MetaGamePart->GoToStickerBook(background); };
  r.OnCreateTutorialVoicePlayer = [this](int page, int volume) {
    // The volume has to be set after this call, since it replaces the player and a volume set
    // earlier would go with the old one.
    CreateTutorialVoicePlayer(page);
    VoicePlayer->SetVolume(volume);
  };
  r.OnMapSelectedIslandQuestion = [this] { return FrontEndPart->SelectedIsland(); };

  m.OnBookPlayClick = [this] { RoundPart->GoToNextLevel(); };

  // Tools and bosses: the creature pictures of a boss level.
  TToolsAndBosses& t = *ToolsPart;
  t.OnLoadCreatureImages = [this] { LoadCreatureImages(); };
  t.OnFreeCreatureImages = [this] { FreeCreatureImages(); };
  // The book's collector rings are the tools' spin in island mode.
  EffectsPart->OnCollectorIslandStart = [this](int x, int y, int island) {
    ToolsPart->StartCollectorForIsland(x, y, island);
  };
  EffectsPart->OnCollectorDraw = [this] { ToolsPart->DrawCollector(); };
  EffectsPart->OnCollectorReset = [this] { ToolsPart->ResetCollector(); };
  // The remaining events are wired in two further steps, which also rely on the parts being there.
  WireMetaGameEvents();
  WireStoryAndTutorialEvents();
}

// ---- the upgrade book, its pictures, its voices and its comment ----------------------------

void TFormMain::WireMetaGameEvents() {
  TMetaGame& m = *MetaGamePart;
  // The book's waving comment is the round's (sized with the other comments, stopped at a
  // level start).
  m.OnShowBookComment = [this](const std::string& text) { RoundPart->ShowBookComment(text); };
  m.OnEndBookCommentWaving = [this] { RoundPart->EndBookCommentWaving(); };
  m.OnStopBookComment = [this] { RoundPart->StopBookComment(); };
  m.OnDrawBookComment = [this] { RoundPart->DrawBookComment(); };

  m.OnSavePlayerGame = [this](bool stickers) { SavePlayerGame(stickers); };
  // The answer is put together from SaveRecord at each question, so the book gets the settings as
  // stored at that time.
  m.OnAudioSettingsQuestion = [this] {
    TMetaAudioSettings a;
    a.SoundOn = SaveRecord.SoundOn;
    a.SoundVolume = SaveRecord.SoundVolume;
    a.MusicOn = SaveRecord.MusicOn;
    a.MusicVolume = SaveRecord.MusicVolume;
    return a;
  };
  m.OnCreateVoicePlayer = [this](int kind, int idx, int volume) {
    // Releases the old player before the new one is built. A plain assignment would build the new
    // one first and have both alive for a moment.
    VoicePlayer.reset();
    VoicePlayer = std::make_unique<TVoicePlayer>(FolderPaths, &Platform.Audio());
    VoicePlayer->LoadFolder(kind, idx);
    VoicePlayer->SetVolume(volume);
  };
  m.OnMapSelectedIslandQuestion = [this] { return FrontEndPart->SelectedIsland(); };
  m.OnFreeChapterPictures = [this] { FreeChapterBGImages(); };

  // Pictures the book still needs stay loaded across a refresh: only the others are freed,
  // and only missing ones are read again.
  m.OnLoadUpgradePicture = [this](const std::string& file) {
    // The list holds names without extension, so the last four characters are cut off: "Page.jpg"
    // is looked up as "Page". A file name of four characters or fewer skips the lookup and is
    // loaded. An extension of another length would not match its entry.
    if (file.size() > 4 && LoadedImageList->Find(lgUpgradeScene, file.substr(0, file.size() - 4)))
      return;
    LoadImageFile(pfUpgradeScene, file, false, false);
  };
  m.OnLoadUpgradePictures = [this](const std::vector<std::string>& files) {
    // Same test as for a single picture, but the missing files are collected first and loaded in
    // one call. If all are present, that call gets an empty list.
    std::vector<std::string> missing;
    for (const std::string& file : files)
      if (!(file.size() > 4 &&
            LoadedImageList->Find(lgUpgradeScene, file.substr(0, file.size() - 4))))
        missing.push_back(file);
    LoadImageFiles(pfUpgradeScene, missing);
  };
  m.OnUpgradePictureLoadedQuestion = [this](const std::string& name) {
    return LoadedImageList->Find(lgUpgradeScene, name);
  };
  m.OnFreeUpgradePictures = [this] {
    // The names have to be fetched before Clear empties the group. Pictures still needed are then
    // entered again and keep their image; the rest are removed from the image list. With A and B
    // loaded and only A needed, A is listed again and B is removed.
    const std::vector<std::string> names = LoadedImageList->Names(lgUpgradeScene);
    LoadedImageList->Clear(lgUpgradeScene);
    for (const std::string& name : names) {
      if (MetaGamePart->IsBookObjectImageNeeded(name))
        LoadedImageList->Add(lgUpgradeScene, name);
      else
        OmegaImageList1->Remove(name);
    }
  };
  // The flags are copied one by one into the book's own type, so later changes to that copy do not
  // touch the save.
  m.OnSavedStickerFlagsQuestion = [this] {
    TStickerShownFlags shown{};
    for (int i = 0; i < kStickerCount; ++i) shown[size_t(i)] = SaveRecord.StickerShown[i];
    return shown;
  };
  // These two belong to the front end but are served by the book, so they are set along with the
  // book's events.
  FrontEndPart->OnRefreshStickerBook = [this] { MetaGamePart->RefreshStickerBook(true); };
  FrontEndPart->OnDrawUpgradeSceneBackground = [this] {
    MetaGamePart->DrawUpgradeSceneBackground(1);
  };
}

// The form registers the two scenes it draws itself, then each part adds its own to the same
// table. The routines reach the form through this, so the table must not call them once the form
// is gone.
void TFormMain::RegisterScenes() {
  TSceneRoutines logos;
  logos.Draw = [this] { DrawCompanyLogosScene(); };
  logos.MouseDown = [this](int, int, int button) { CompanyLogosMouseDown(button); };
  // The scene that comes next plays no part here: leaving the logos takes the same step each time.
  logos.Leave = [this](TGameSceneValues) { TakeLogoImages(true); };
  SceneTable.Register(gsCompanyLogos, "main window", logos);
  TSceneRoutines splash;
  splash.Draw = [this] { DrawSplashScene(); };
  splash.MouseDown = [this](int, int, int button) { SplashMouseDown(button); };
  splash.Leave = [this](TGameSceneValues next) {
    // The name of the first player is asked over the splash picture.
    if (next != gsAddInitialPlayer) FreePictures(spStartScreens);
  };
  SceneTable.Register(gsSplash, "main window", splash);

  FrontEndPart->RegisterScenes(SceneTable);
  RoundPart->RegisterScenes(SceneTable);
  MetaGamePart->RegisterScenes(SceneTable);
}

// Every call ends the former player, which makes any pointer to it invalid; that is why others ask
// for it through a lookup. No volume is set here, so a caller that needs a certain one sets it
// afterwards.
void TFormMain::CreateTutorialVoicePlayer(int page) {
  VoicePlayer.reset();
  VoicePlayer = std::make_unique<TVoicePlayer>(FolderPaths, &Platform.Audio());
  VoicePlayer->LoadTutorialVoice(page);
}

void TFormMain::OnInGameOptionsButtonClick() {
  // The widgets are filled from the save before the window is shown, so changes given up earlier
  // do not reappear. The tag passed last is the same string that LeaveOptionsByTag compares to
  // find the way back to the level.
  FrontEndPart->LoadOptionsWidgets();
  SetScene(gsInGameOptions);
  RoundPart->HideInGameMenu();
  FrontEndPart->ShowOptionsWindow("INGAME_OPTIONS");
}

void TFormMain::OnInGameHelpButtonClick() {
  FrontEndPart->ShowHelpFromLevel();
}
