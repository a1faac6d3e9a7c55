// Turn glue: each board request goes to its effect and each effect's end back to the board;
// the rewards of removed tiles, the energy steps and the combos.
#include "round/UMainRoundInternal.h"

// Runs a turn by passing control back and forth between the board and its effects. A board request
// starts an effect, and the effect's end handler changes the cells and asks the board to look
// again, which is how chains continue. Removed tiles meet in ProcessMatchedTiles, which credits
// them, sends them flying or falling and counts score and energy. Combos and energy levels report
// back through events of their own. The handlers capture the form, so it must outlive their use,
// and the components must exist before wiring, because an absent one is skipped.
void TFormMain::WireRoundEvents() {
  if (GameBoard) {
    TGameBoard& b = *GameBoard;
    b.OnSwapEffectRequest = [this](TObject*, const TSwappedObjectsData& d, bool match) {
      if (!SwapEffect) return;
      // Copied at each request, so the effect uses the board's current colour index.
      if (GameBoard) SwapEffect->UniFruitColorIndex = GameBoard->UniFruitColorIndex;
      SwapEffect->AddSwap(d, match);
    };
    b.OnOpeningLockersEffectRequest = [this](TObject*, const TBoardData& nb,
                                             const TSimpleObjectArray& lockers) {
      if (!OpeningLockers) return;
      if (GameBoard) OpeningLockers->SetUniFruitColorIndex(GameBoard->UniFruitColorIndex);
      OpeningLockers->Start(nb, lockers);
    };
    b.OnGroupedElementsEffectRequest = [this](TObject*, const TBoardData& nb,
                                              const TSimpleObjectArray& grouped, bool,
                                              bool byBlaster) {
      // This only starts the animation; the cells are removed when it completes. Combos and
      // spiders react to the same mask straight away.
      if (GroupedElementsEffect) {
        if (GameBoard) GroupedElementsEffect->UniFruitColorIndex = GameBoard->UniFruitColorIndex;
        GroupedElementsEffect->Start(nb, grouped, byBlaster);
      }
      RoundStandIn::StartMatchedParticles(grouped);
      if (Combos) Combos->CheckCombo(nb, grouped);
      if (CrawlingSpiders) CrawlingSpiders->HitSpidersOnMask(grouped);
    };
    b.OnFallingElementsEffectRequest = [this](TObject*, const TBoardData& nb,
                                              const TSimpleObjectArray& grouped) {
      // This path has no grouping animation. The tiles go directly to their rewards, with falling
      // mode 1 and their energy and spider steps counted.
      ProcessMatchedTiles(nb, grouped, 1, false);
    };
    b.OnEnemiesBanned = [this](TObject*, const TSimpleObjectArray& banned) {
      if (CrawlingSpiders) CrawlingSpiders->HitSpidersOnMask(banned);
    };
    b.OnRemoveLockerFrames = [this](TObject*, const TSimpleObjectArray& frames) {
      if (LockerFrames) LockerFrames->HitFrames(frames);
    };
    b.OnChainLockEffectRequest = [this](TObject*, TPoint pos, uint8_t level) {
      if (ChainLockEffect) ChainLockEffect->Start(pos, level);
    };
    b.OnStarsEffectRequest = [](TObject*, TPoint pos) { RoundStandIn::StartStarsAtTile(pos); };
    b.OnFruitRestoreEffectRequest = [this](TObject*, TPoint pos) {
      if (GameBoard) GameBoard->FruitRestored(pos);
      RoundStandIn::StartStarsAtTile(pos);
    };
    b.OnCanAddFlowerQuestion = [](TObject*, bool& canAdd) {
      // The answer is only ever raised to true; while a diamond is busy the caller's initial value
      // stands.
      if (!RoundStandIn::NewDiamondBusy()) canAdd = true;
    };
    b.OnNoMoreMoves = [this](TObject*) {
      // Once the round is cleared a reshuffle must not replace the board under the closing
      // effects.
      if (RoundClearDone) return;
      if (GameCommentMain) GameCommentMain->ShowComment(coNoMoreMoves);
      StartShuffleAway();
    };
    // The board chooses the moment, so the border falls between its own layers. The reduced
    // picture uses the origin stored by ApplyLevelParams.
    b.OnTimeToDrawBoardBorder = [this](TObject*) {
      if (ReducedEffects) {
        if (!BoardImageName.empty()) DrawImage(BoardImageName, BoardImageLeft, BoardImageTop,
                                               0, 0, 0, 1, 1, 255, 255, 255, 255, 0);
      } else if (BoardBorder) {
        BoardBorder->Draw();
      }
    };
    b.OnTimeToDrawLockerFrames = [this](TObject*) {
      if (LockerFrames) LockerFrames->Draw();
    };
  }
  if (SwapEffect) {
    // Shared by both endings of a swap: a locker leads to opening matched lockers, a fruit to a
    // match check, and other kinds to nothing. The handlers hold copies, since this local is gone
    // by the time they fire.
    auto followUp = [this](TTileObjectKind kind) {
      if (!GameBoard) return;
      if (kind == okLocker)
        GameBoard->OpenMatchedLockers();
      else if (kind == okFruit)
        GameBoard->CheckMatches();
    };
    SwapEffect->OnEffectComplete = [this, followUp](TObject*, TTileObjectKind kind, TPoint a,
                                                    TPoint b) {
      // The cells must change places first, because the follow-up inspects the board as it then
      // stands.
      if (GameBoard) GameBoard->SwapCells(a, b);
      followUp(kind);
    };
    SwapEffect->OnSwapBackComplete = [this, followUp](TObject*, TTileObjectKind kind, TPoint a,
                                                      TPoint b) {
      if (GameBoard) GameBoard->EndSwap(a, b);
      followUp(kind);
    };
  }
  if (OpeningLockers) {
    OpeningLockers->OnPiecesEffectRequest = [this](TObject*, const TBoardData& nb,
                                                   const TSimpleObjectArray& lockers) {
      if (LockerPieces) LockerPieces->Start(nb, lockers);
    };
    OpeningLockers->OnOpeningEffectComplete = [this](TObject*, const TSimpleObjectArray& lockers,
                                                     bool last) {
      if (!GameBoard) return;
      // Lockers turn into fruit with each report, but the board is checked only after the last
      // one, so no match is sought while others are still opening.
      GameBoard->LockersToFruit(lockers);
      if (last) {
        GameBoard->CheckNoMoreMoves();
        GameBoard->CheckMatches();
      }
    };
  }
  if (GroupedElementsEffect) {
    GroupedElementsEffect->OnGroupingEffectComplete =
        [this](TObject*, const TBoardData& tmp, const TSimpleObjectArray& grouped,
               bool byBlaster) {
          if (GameBoard) {
            // After this the live board no longer holds the matched tiles, so the two calls below
            // read their codes from the effect's own copy, tmp.
            GameBoard->RemoveGroupedCells(grouped);
            GameBoard->ExplodeFruitBombs(grouped);
          }
          // Potions are credited before ProcessMatchedTiles sorts the tiles, so that sorting sees
          // the collection as the credit left it.
          StartNewDiamondEffects(tmp, grouped);
          // Falling mode 0 marks tiles that went through the grouping animation, and a blaster's
          // removal is passed on as skipSteps.
          ProcessMatchedTiles(tmp, grouped, 0, byBlaster);
        };
    GroupedElementsEffect->OnNewFlowerAcquired = [this](TObject*, TPoint pos) {
      if (GameBoard) GameBoard->RemoveCell(pos);
    };
  }
  if (FlowingElements) {
    FlowingElements->OnOneFruitArrived = [this](TObject*, TElementKind kind, uint8_t idx) {
      if (kind == elPotion) return;  // potions count through their own flight
      if (ElementGather) ElementGather->ElementArrived(kind, idx);
    };
    FlowingElements->OnSlotPosRequest = [this](TObject*, TIndividualElementKind kind,
                                               TPoint& pos) {
      if (!ElementGather) return;
      ElementGather->GetSlotPos(kind, pos);
      // Shifts the target 30 left and 20 up: a slot at (400, 100) gives (370, 80).
      pos.X -= 30;
      pos.Y -= 20;
    };
  }
  if (ElementGather) {
    ElementGather->OnComplete = [this](TObject*) {
      // Collecting everything ends a normal round only; a boss round ends in ProcessMatchedTiles
      // when the opponent's energy runs out.
      if (GameObjective == goNormalMode) FinishRound();
    };
  }
  if (LockerFrames) {
    LockerFrames->OnLockerFrameEffectRequest = [this](TObject*, TPoint pos, uint8_t level) {
      OnLockerFramesLockerFrameEffectRequest(pos, level);
    };
  }
  if (Combos) {
    Combos->OnAComboDoneShowing = [this](TObject*, uint8_t count, TPoint pos) {
      OnCombosAComboDoneShowing(count, pos);
    };
  }
  if (CombosConveyer) {
    CombosConveyer->OnAComboArrives = [this](TObject*, uint8_t count) {
      OnCombosConveyerAComboArrives(count);
    };
  }
  if (MannaEnergy) {
    MannaEnergy->OnEnergyFactorReached = [this](TMannaEnergy*, uint8_t l) {
      OnMannaEnergyFactorReached(l);
    };
    MannaEnergy->OnBelowEnergyFactor = [this](TMannaEnergy*, uint8_t l) {
      OnMannaEnergyBelowEnergyFactor(l);
    };
  }
  if (ShuffleAwayEffect) {
    ShuffleAwayEffect->OnFinished = [this](TObject*, const TBoardData& nb) {
      if (!GameBoard) return;
      // StartShuffleAway repeats this sequence for the case without the effect, so a change here
      // belongs there too. The new cells go in before drawing resumes and before lockers and
      // matches are checked.
      GameBoard->SetBoardData(nb);
      GameBoard->CanDraw = true;
      if (BoardBorder) BoardBorder->FadeIn();
      if (LockerFrames) LockerFrames->FlyIn();
      GameBoard->ResetIdleTimers();
      GameBoard->OpenMatchedLockers();
      GameBoard->CheckMatches();
    };
  }
  if (LockersAwayEffect) {
    LockersAwayEffect->OnAboutSpreading = [this](TObject*) { HideLevelHud(); };
    LockersAwayEffect->OnFinished = [this](TObject*) {
      SetScene(gsStageResult);
      if (StageResultWindow) StageResultWindow->StartShowing();
    };
  }
  if (LostBoardEffect) {
    LostBoardEffect->OnTimeForDialogWindow = [this](TObject*) {
      SetScene(gsConfirmWindow);
      ShowConfirm(0, pbYes, nbNo);
    };
  }
  if (LockerFiller) {
    LockerFiller->OnFinish = [this](TObject*) {
      // Ends the hiding begun in StartRound: the board draws itself again, and the tools become
      // usable only from here.
      if (GameBoard) GameBoard->CanDraw = true;
      RoundStandIn::SetEnergyToolsAccessible(true);
      if (BoardBorder) BoardBorder->FadeIn();
      if (LockerFrames) LockerFrames->FlyIn();
    };
  }
  WireSpiderEvents();
}

// The board passed in must still hold the codes of the removed tiles, since rewards and sorting
// are both looked up from it.
void TFormMain::ProcessMatchedTiles(const TBoardData& board, const TSimpleObjectArray& removed,
                                    uint8_t fallingMode, bool skipSteps) {
  const int island = SelectedIsland();
  // Owned amounts, tile by tile in column order, each addition in single precision.
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      if (!removed(x, y)) continue;
      TElementKind kind;
      float amount;
      if (TileReward(board(x, y).ElementCode, island, kind, amount) && BuySlots)
        BuySlots->AddOwnedElements(kind, amount);
    }
  // The same test is run twice with opposite flags, so the removed tiles split into those that fly
  // to a slot and those that fall.
  TSimpleObjectArray needed, rest;
  FilterTilesByGatherNeed(removed, board, needed, true);
  if (FlowingElements) FlowingElements->Start(board, needed);
  FilterTilesByGatherNeed(removed, board, rest, false);
  if (FallingElements) FallingElements->Start(board, rest, fallingMode);

  // Each tile is worth 3 points, so a match of three adds 9 to the jackpot target and 9 to
  // RoundScore, which is kept even without a jackpot display.
  const int n = removed.Count();
  for (int i = 0; i < n; ++i) {
    if (JackpotScore) JackpotScore->SetTargetValue(JackpotScore->TargetValue() + 3);
    RoundScore += 3;
  }
  // Tiles removed by a blaster still earn owned amounts and score, but do not count towards the
  // energy bar or the spiders' interval.
  if (!skipSteps)
    for (int i = 0; i < n; ++i) {
      if (CrawlingSpiders) CrawlingSpiders->CountMatchedFruit();
      if (MannaEnergy) MannaEnergy->AddFruit();
    }
  HitSpidersOnEmptiedCells();
  // With 2 energy left and 5 tiles falling, the value drops to -3, is set to 0 and the round
  // finishes. The test for a positive value keeps later matches of the same chain from finishing
  // it again.
  if (GameObjective == goBossMode && !RoundClearDone && BossStandInEnergy > 0) {
    BossStandInEnergy -= rest.Count();
    if (BossStandInEnergy <= 0) {
      BossStandInEnergy = 0;
      FinishRound();  // the opponent is knocked out
    }
  }
}

// A tile without a slot, or any tile when there is no ElementGather, counts as not needed and so
// lands in the falling half. The result is cleared first, so it must not be the same array as the
// removed mask.
void TFormMain::FilterTilesByGatherNeed(const TSimpleObjectArray& removed,
                                        const TBoardData& board, TSimpleObjectArray& result,
                                        bool keepNeeded) {
  result.Clear();
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      if (!removed(x, y)) continue;
      TIndividualElementKind slot;
      // The slot is read only after ElementSlotOf has returned true, as it is not initialised
      // before that.
      const bool needed = ElementSlotOf(board(x, y).ElementCode, slot) && ElementGather &&
                          ElementGather->IsSlotNeeded(slot);
      result(x, y) = needed == keepNeeded;
    }
}

void TFormMain::StartNewDiamondEffects(const TBoardData& board,
                                       const TSimpleObjectArray& removed) {
  for (int x = 1; x <= kBoardCols; ++x)
    for (int y = 1; y <= kBoardRows; ++y) {
      if (!removed(x, y)) continue;
      const uint8_t code = board(x, y).ElementCode;
      // Other tiles are passed over, so the scan reaches the column's first removed potion. The
      // break below then ends the column even if that potion was not needed.
      if (code != ecPotion1 && code != ecPotion2) continue;
      const TIndividualElementKind slot = code == ecPotion1 ? iePotion1 : iePotion2;
      if (ElementGather && ElementGather->IsSlotNeeded(slot)) {
        // The new-diamond flight is a later effect: the potion is credited as if it had
        // arrived at its slot, with the flight's sound, text and score.
        PlaySound("DiamondFound");
        if (GameCommentB && TextStrings)
          GameCommentB->ShowText(TextStrings->GameComments(code == ecPotion1 ? 14 : 15));
        // Credited directly, because the arrival handler of FlowingElements ignores potions;
        // counting there as well would credit one potion twice.
        ElementGather->ElementArrived(elPotion, code == ecPotion1 ? 1 : 2);
        if (JackpotScore) JackpotScore->SetTargetValue(JackpotScore->TargetValue() + 60);
      }
      break;  // one potion per column per removal
    }
}

void TFormMain::OnLockerFramesLockerFrameEffectRequest(TPoint tilePos, int tileLevel) {
  PlaySound("TileClear");
  if (FlowingElements) FlowingElements->LaunchGoldTile(tilePos, uint8_t(tileLevel));
  // Island 3 pays the higher amount of 1.4 even when feature 9 is not unlocked.
  const bool upgraded = (BuySlots && BuySlots->FeatureUnlocked(9)) || SelectedIsland() == 3;
  if (BuySlots) BuySlots->AddOwnedElements(elGoldTile, upgraded ? 1.4f : 1.0f);
  if (JackpotScore) JackpotScore->SetTargetValue(JackpotScore->TargetValue() + 25);
}

void TFormMain::OnCombosAComboDoneShowing(int matchCount, TPoint pos) {
  // A suppressed combo has still been shown, but it never reaches the conveyer and so brings no
  // energy or score.
  if (!CombosSuppressed && CombosConveyer) CombosConveyer->Add(uint8_t(matchCount), pos);
}

void TFormMain::OnCombosConveyerAComboArrives(int matchCount) {
  const TComboReward r = ComboRewardFor(matchCount);
  // Remembered for later, because DrawEnergyBonusPop draws the image in the frames that follow.
  EnergyBonusImageIdx = r.ImageIdx;
  // The bonus is paid as ordinary energy steps, as if that many more tiles had been matched.
  for (int i = 0; i < r.EnergySteps; ++i)
    if (MannaEnergy) MannaEnergy->AddFruit();
  if (SpritePopper) SpritePopper->PopAt(TPoint{122, 639});
  if (JackpotScore) JackpotScore->SetTargetValue(JackpotScore->TargetValue() + r.Score);
}

void TFormMain::OnMannaEnergyFactorReached(uint8_t reachedLevel) {
  const int reached = std::min<int>(reachedLevel, 6);
  // Every level up to the reached one is enabled, so a jump leaves no gap: reaching 3 enables 1, 2
  // and 3.
  for (int l = 1; l <= reached; ++l) EnergyToolEnabled[l] = true;
  // The shine and sound are given only if this level offers the tool. The sounds go in pairs:
  // levels 1 and 2, 3 and 4, 5 and 6.
  if (reached >= 1 && EnergyToolAvailable[reached]) {
    RoundStandIn::StartShuffleButtonShine();
    PlaySound(reached <= 2 ? "MannaNotify1" : reached <= 4 ? "MannaNotify2" : "MannaNotify3");
  }
}

void TFormMain::OnMannaEnergyBelowEnergyFactor(uint8_t belowLevel) {
  // The energy no longer covers level L: its tool and every higher one switch off.
  for (int l = std::max<int>(belowLevel, 1); l <= 6; ++l) EnergyToolEnabled[l] = false;
}

void TFormMain::StartShuffleAway() {
  // The cells under the spiders are about to be replaced; while the effect is active
  // OnCrawlingSpidersCanAddSpiderForHunt refuses new ones.
  if (CrawlingSpiders) CrawlingSpiders->HitAllSpiders();
  if (BoardBorder) BoardBorder->FadeOut();
  if (LockerFrames) LockerFrames->FlyOut();
  if (!GameBoard) return;
  if (!ShuffleAwayEffect) {
    // Without the set piece the new board is installed at once.
    TBoardData shuffled;
    GameBoard->BuildShuffledBoard(shuffled);
    GameBoard->SetBoardData(shuffled);
    if (BoardBorder) BoardBorder->FadeIn();
    if (LockerFrames) LockerFrames->FlyIn();
    GameBoard->ResetIdleTimers();
    GameBoard->OpenMatchedLockers();
    GameBoard->CheckMatches();
    return;
  }
  // The effect shows the pieces meanwhile, and its OnFinished handler turns the board's drawing on
  // again.
  GameBoard->CanDraw = false;
  // Swaps and openings still running are dropped, because their end handlers would change cells of
  // a board that is being replaced.
  if (SwapEffect) SwapEffect->Clear();
  if (OpeningLockers) OpeningLockers->Clear();
  ShuffleAwayEffect->UniFruitColorIndex = GameBoard->UniFruitColorIndex;
  TBoardData shuffled;
  GameBoard->BuildShuffledBoard(shuffled);
  // The live board keeps its old cells during the effect; the new ones are installed by
  // OnFinished, not here.
  ShuffleAwayEffect->Start(GameBoard->BoardData, shuffled);
}

void TFormMain::DrawEnergyBonusPop() {
  if (!SpritePopper || !SpritePopper->IsActive() || SpritePopper->Finished) return;
  // Updated just before drawing, so position, size and alpha belong to the current frame. The
  // ratio scales both axes alike, which keeps the image's proportions.
  SpritePopper->Update();
  DrawImage("EnergyBonusText", SpritePopper->Position.X, SpritePopper->Position.Y, 0, 0.5f,
            0.5f, float(SpritePopper->Ratio), float(SpritePopper->Ratio), 255, 255, 255,
            SpritePopper->Alpha, EnergyBonusImageIdx);
}
