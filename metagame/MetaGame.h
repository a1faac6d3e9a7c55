// The meta-game between the levels: the upgrade shop and book, the chapter conversations and
// the opening and ending stories. The book scene shows the level's background for a moment and
// goes on as its play button would; the story scenes show nothing and the opening story goes
// straight on to the menu.
#pragma once

#include <functional>
#include <memory>

#include "foundation/GameButtonClass.h"
#include "foundation/GameContext.h"
#include "foundation/PanelMoverClass.h"
#include "foundation/SceneTable.h"

class TMetaGame {
 public:
  explicit TMetaGame(TGameContext& context);
  TMetaGame(const TMetaGame&) = delete;
  TMetaGame& operator=(const TMetaGame&) = delete;

  void RegisterScenes(TSceneTable& table);
  void UpdateImageSizes();

  // The upgrade book shows its final picture: every upgrade is bought.
  bool IsBookComplete() const;
  // After the first player is named, or a player who has not seen it is chosen.
  void StartOpeningStory();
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
  TGameContext& ctx_;
};
