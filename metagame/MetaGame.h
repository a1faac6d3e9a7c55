// The meta-game between the levels: the upgrade shop and book, the chapter conversations and
// the opening and ending stories. The book scene shows the level's background for a moment and
// goes on as its play button would.
#pragma once

#include <functional>
#include <memory>

#include "effects/BounceDustEffectClass.h"
#include "effects/ScreenDustEffectClass.h"
#include "foundation/GameButtonClass.h"
#include "foundation/GameContext.h"
#include "foundation/PanelMoverClass.h"
#include "foundation/SceneTable.h"
#include "metagame/StoryScenesClass.h"

class TMetaGame {
 public:
  explicit TMetaGame(TGameContext& context);
  TMetaGame(const TMetaGame&) = delete;
  TMetaGame& operator=(const TMetaGame&) = delete;
  ~TMetaGame();

  void RegisterScenes(TSceneTable& table);
  void UpdateImageSizes();

  // The upgrade book shows its final picture: every upgrade is bought.
  bool IsBookComplete() const;
  // After the first player is named, or a player who has not seen it is chosen.
  void StartOpeningStory();
  // Once the book is complete: the ending story, then the menu.
  void StartEndingStory();
  // After the stage result: the book opens over the background of the level's island.
  void GoToStickerBook(int backgroundIndex);
  void DrawStickerBookScene();
  void StickerBookMouseDown(int x, int y, int button);
  void StickerBookMouseMove(int x, int y);
  void StickerBookMouseUp(int x, int y);
  void DrawOpeningStoryScene();
  void OpeningStoryMouseDown(int x, int y, int button);
  void OpeningStoryMouseMove(int x, int y);
  void OpeningStoryMouseUp(int x, int y);
  void DrawEndingStoryScene();
  void EndingStoryMouseDown(int x, int y, int button);
  void EndingStoryMouseMove(int x, int y);
  void EndingStoryMouseUp(int x, int y);

  // The book's play button: on to the next level.
  std::function<void()> OnBookPlayClick;

  // The two story scenes and the dust over them (MetaGameStory.cpp).
  std::unique_ptr<TStoryScenes> StoryScenes;
  std::unique_ptr<TBounceDustEffect> StoryBounceDust;
  std::unique_ptr<TScreenDustEffect> StoryScreenDust;
  std::unique_ptr<TGameButton> OpeningStorySkipButton;
  std::unique_ptr<TGameButton> ChapterDialogSkipButton;
  std::unique_ptr<TGameButton> EndingStorySkipButton;
  std::unique_ptr<TGameButton> BookPlayButton;
  std::unique_ptr<TPanelMover> BookProgressPanel;
  std::unique_ptr<TPanelMover> BuySlotsPanel;

  // Frames the book page has been shown; -1 once it has moved on.
  int32_t StickerBookFrames = 0;
  int32_t BookBackgroundIndex = 1;

 private:
  void CreateStoryComponents();
  void RegisterStoryScenes(TSceneTable& table);
  void DrawStoryScene(TGameButton& skip, bool ending);

  TGameContext& ctx_;
};
