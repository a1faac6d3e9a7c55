/*
 * Runs the music box, the sound player and the voice player on a null platform that records each
 * stream's path, volume, loop flag and number of plays. The tests write tiny files into a
 * temporary folder, point a player at it, load, and then read the stream states. Sounds and voices
 * open their streams while loading, whereas music opens a track when it first starts. Music also
 * needs Update once a frame, which fades the old track out before the new one begins.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "FoundationFixture.h"
#include "foundation/FolderPaths.h"
#include "foundation/MusicBoxClass.h"
#include "foundation/SFXPlayerClass.h"
#include "foundation/VoicePlayerClass.h"
#include "platform/Files.h"
#include "tests/common/TempDir.h"

namespace {
// Writes a file holding only the four bytes that open an Ogg page, which is enough for the null
// platform to take it as a sound. The path needs a slash, because the part before the last one is
// created as the folder. A failed ASSERT leaves only this helper, and the calling test goes on.
void Touch(const std::string& path) {
  ASSERT_TRUE(plat::CreateDirectory(path.substr(0, path.rfind('/'))));
  ASSERT_TRUE(plat::WriteFileAtomic(path, "OggS", 4)) << path;
}
}  // namespace

class AudioTest : public NullPlatformTest {
 protected:
  const plat::TNullPlatform::StreamState& State(plat::HSTREAM h) {
    // at() throws for an unknown handle, so a track that is not open, whose stream is 0, must not
    // be looked up here.
    return platform.Streams().at(h);
  }
  TTempDir dir;
};

TEST_F(AudioTest, EveryPlayerHoldsOneCountedUseOfTheDevice) {
  auto music = std::make_unique<TMusicBox>(&platform.Audio());
  auto sfx = std::make_unique<TSFXPlayer>(&platform.Audio());
  auto voice = std::make_unique<TVoicePlayer>(TFolderPaths(), &platform.Audio());
  // Each player takes one use when it is built and gives it back when it is destroyed. The music
  // and sound players hold theirs while the voice player is replaced, so the count does not fall
  // to 0 in between.
  EXPECT_EQ(platform.AudioUsers(), 3);
  voice.reset();  // a new voice set: the old player goes, the device stays open
  voice = std::make_unique<TVoicePlayer>(TFolderPaths(), &platform.Audio());
  voice.reset();
  EXPECT_EQ(platform.AudioUsers(), 2);
  sfx.reset();
  music.reset();
  EXPECT_EQ(platform.AudioUsers(), 0);
}

TEST_F(AudioTest, MultiInstanceSoundsUseFiveStreams) {
  Touch(dir.File("Sounds/ScoreCount.ogg"));
  Touch(dir.File("Sounds/Click.ogg"));
  Touch(dir.File("Sounds/readme.txt"));
  TSFXPlayer sfx(&platform.Audio());
  sfx.Path = dir.File("Sounds/");
  sfx.LoadAll();
  // One stream for Click and five for ScoreCount; the text file takes no slot. Slots follow the
  // order of the names, so Click comes first.
  ASSERT_EQ(sfx.Count(), 6);
  EXPECT_EQ(sfx.Name(0), "Click");
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(sfx.Name(i), "ScoreCount");
  EXPECT_FALSE(State(sfx.Stream(0)).Loop);

  std::set<plat::HSTREAM> used;
  // Each call should pick a copy that is not sounding. Collecting all playing handles in a set
  // shows that five calls reach five different streams.
  for (int i = 0; i < 5; ++i) {
    sfx.Play("ScoreCount");
    for (int s = 1; s <= 5; ++s)
      if (State(sfx.Stream(s)).Playing) used.insert(sfx.Stream(s));
  }
  EXPECT_EQ(used.size(), 5u);
  sfx.Play("ScoreCount");  // all five sound: the first restarts
  EXPECT_EQ(State(sfx.Stream(1)).Plays, 2);
  for (int s = 2; s <= 5; ++s) EXPECT_EQ(State(sfx.Stream(s)).Plays, 1);

  sfx.Play("Click");
  // Click has a single stream, so the second call plays that one again.
  sfx.Play("Click");
  EXPECT_EQ(State(sfx.Stream(0)).Plays, 2);
  sfx.Play("click");  // exact names only
  sfx.Play("Missing");
  EXPECT_EQ(State(sfx.Stream(0)).Plays, 2);

  sfx.StopAll();
  for (int s = 0; s < 6; ++s) EXPECT_FALSE(State(sfx.Stream(s)).Playing);
}

TEST_F(AudioTest, VolumesAreClampedAndApplied) {
  Touch(dir.File("Sounds/Click.ogg"));
  TSFXPlayer sfx(&platform.Audio());
  EXPECT_EQ(sfx.Volume(), 70);
  sfx.Path = dir.File("Sounds/");
  sfx.LoadAll();
  sfx.SetVolume(-5);
  EXPECT_EQ(sfx.Volume(), 0);
  // The clamped volume must also reach the stream that is already loaded, not just the stored
  // setting.
  EXPECT_EQ(State(sfx.Stream(0)).Volume, 0);
  sfx.SetVolume(130);
  EXPECT_EQ(sfx.Volume(), 100);
  EXPECT_EQ(State(sfx.Stream(0)).Volume, 100);

  TMusicBox music(&platform.Audio());
  EXPECT_EQ(music.Volume(), 70);
  // No track is open here, so only the stored setting can be checked.
  music.SetVolume(-5);
  EXPECT_EQ(music.Volume(), 0);
  music.SetVolume(130);
  EXPECT_EQ(music.Volume(), 100);
}

TEST_F(AudioTest, PlaySoundAndPlayVoiceGoThroughTheSharedPlayers) {
  Touch(dir.File("Sounds/Click.ogg"));
  const TFolderPaths paths = MakeFolderPaths(dir.Path(), dir.Path());
  Touch(paths.TutorialVoicesPath + "Tutorial3.ogg");
  TSFXPlayer sfx(&platform.Audio());
  sfx.Path = dir.File("Sounds/");
  sfx.LoadAll();
  auto voice = std::make_unique<TVoicePlayer>(paths, &platform.Audio());
  voice->LoadTutorialVoice(3);
  ASSERT_EQ(voice->Count(), 1);
  EXPECT_EQ(voice->Name(0), "Tutorial3");
  TVoicePlayer* current = voice.get();
  // The voice player is handed over as a function that reads current by reference, so each
  // PlayVoice sees the player of that moment. That lets the test take it away further down without
  // registering again.
  SetSharedServices(images.get(), &sfx, [&] { return current; });
  PlaySound("Click");
  PlayVoice("Tutorial3");
  EXPECT_EQ(State(sfx.Stream(0)).Plays, 1);
  EXPECT_EQ(State(voice->Stream(0)).Plays, 1);
  current = nullptr;  // between voice sets: silent
  PlayVoice("Tutorial3");
  EXPECT_EQ(State(voice->Stream(0)).Plays, 1);
}

TEST_F(AudioTest, VoiceFoldersByKind) {
  const TFolderPaths paths = MakeFolderPaths(dir.Path(), dir.Path());
  Touch(paths.ChatVoicesPath + "7/Thalvoran1.ogg");
  Touch(paths.ChatVoicesPath + "7/Client1.ogg");
  Touch(paths.StoryVoicesPath + "Strip1.ogg");
  TVoicePlayer voice(paths, &platform.Audio());
  // For kind 3 the second argument names the subfolder, and an unknown kind gives an empty path.
  EXPECT_EQ(voice.FolderFor(3, 7), paths.ChatVoicesPath + "7/");
  EXPECT_EQ(voice.FolderFor(1, 0), paths.EndingVoicesPath);
  EXPECT_EQ(voice.FolderFor(9, 0), "");
  voice.LoadFolder(3, 7);
  ASSERT_EQ(voice.Count(), 2);
  EXPECT_EQ(voice.Name(0), "Client1");
  EXPECT_EQ(voice.Name(1), "Thalvoran1");
  // An unknown kind loads nothing and also keeps the voices that are already there.
  voice.LoadFolder(9, 0);
  voice.LoadTutorialVoice(5);  // missing: no slot
  EXPECT_EQ(voice.Count(), 2);
  voice.SetVolume(40);
  EXPECT_EQ(State(voice.Stream(1)).Volume, 40);
  voice.Play("Thalvoran1");
  EXPECT_TRUE(State(voice.Stream(1)).Playing);
  voice.StopAll();
  EXPECT_FALSE(State(voice.Stream(1)).Playing);
}

// The sound and voice players' shared table: a full table takes nothing more, a file that is no
// sound takes no slot, a multi-instance sound's copies stop where the table ends, and without a
// device nothing loads.
TEST_F(AudioTest, ThePlayersTablesHoldWhatFitsAndNothingElse) {
  const TFolderPaths paths = MakeFolderPaths(dir.Path(), dir.Path());
  // The leading zero keeps the order of names equal to the order of numbers, so the last file that
  // fits can be named exactly.
  for (int i = 0; i < TVoicePlayer::kMaxStreams + 5; ++i)
    Touch(paths.StoryVoicesPath + "Line" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
          ".ogg");
  // Sorts directly after Line00.ogg, so it would show up in slot 1 if it were taken as a sound.
  ASSERT_TRUE(plat::WriteFileAtomic(paths.StoryVoicesPath + "Line00a.ogg", "RIFF", 4));
  TVoicePlayer voice(paths, &platform.Audio());
  voice.LoadFolder(0, 0);
  ASSERT_EQ(voice.Count(), TVoicePlayer::kMaxStreams);
  EXPECT_EQ(voice.Name(0), "Line00");
  EXPECT_EQ(voice.Name(1), "Line01");  // "Line00a" is no sound
  EXPECT_EQ(voice.Name(TVoicePlayer::kMaxStreams - 1), "Line19");
  voice.LoadTutorialVoice(1);
  EXPECT_EQ(voice.Count(), TVoicePlayer::kMaxStreams);

  // 90 single sounds, then a multi-instance one: two of its five copies fit.
  for (int i = 0; i < TSFXPlayer::kMaxStreams - 2; ++i)
    Touch(dir.File("Sounds/A" + std::to_string(100 + i) + ".ogg"));
  Touch(dir.File("Sounds/ScoreCount.ogg"));
  TSFXPlayer sfx(&platform.Audio());
  sfx.Path = dir.File("Sounds/");
  sfx.LoadAll();
  // The table has 92 slots: A100 to A189 fill 0 to 89, and ScoreCount gets 90 and 91. Numbering
  // from 100 keeps all names equally long and so in numeric order.
  ASSERT_EQ(sfx.Count(), TSFXPlayer::kMaxStreams);
  EXPECT_EQ(sfx.Name(TSFXPlayer::kMaxStreams - 3), "A189");
  EXPECT_EQ(sfx.Name(TSFXPlayer::kMaxStreams - 2), "ScoreCount");
  EXPECT_EQ(sfx.Name(TSFXPlayer::kMaxStreams - 1), "ScoreCount");

  // With a null device the calls must still be harmless, and the volume is remembered all the
  // same.
  TSFXPlayer silent(nullptr);
  silent.Path = dir.File("Sounds/");
  silent.LoadAll();
  silent.Play("ScoreCount");
  silent.SetVolume(30);
  EXPECT_EQ(silent.Count(), 0);
  EXPECT_EQ(silent.Volume(), 30);
}

// The music box exists only after LoadTracks, so every test calls that first. As a member of the
// derived fixture it is destroyed before the platform in the base class, to which it gives back
// its use of the device.
class MusicTest : public AudioTest {
 protected:
  void LoadTracks(bool withoutMainGame1 = false) {
    for (int i = 0; i < TMusicBox::kTrackCount; ++i) {
      // Leaves out the file of slot 1 to show that a gap does not shift the later tracks.
      if (withoutMainGame1 && i == 1) continue;
      Touch(dir.File(std::string("Music/") + TMusicBox::kTrackFiles[i]));
    }
    music = std::make_unique<TMusicBox>(&platform.Audio());
    music->Path = dir.File("Music/");
    music->LoadAll();
  }
  // Fades in completely on the given track.
  void SettleOn(int kind) {
    music->SelectTrack(kind);
    // 200 frames are far more than both fades need: at a volume of 50 they take 10 frames out and
    // 25 in.
    for (int i = 0; i < 200; ++i) music->Update();
  }
  std::unique_ptr<TMusicBox> music;
};

// No file is opened before its track plays; each keeps its slot, a missing one too.
TEST_F(MusicTest, TracksOpenWhenFirstPlayedOnTheirOwnSlots) {
  LoadTracks(true);
  EXPECT_EQ(music->Count(), 0);
  EXPECT_TRUE(platform.Streams().empty());
  for (int t = 0; t < TMusicBox::kTrackCount; ++t) EXPECT_EQ(music->Stream(t), 0u);

  music->SetVolume(50);
  music->SelectTrack(0);
  for (int i = 0; i < 10; ++i) music->Update();  // the fade out from 0 ends on the first frame
  ASSERT_EQ(platform.Streams().size(), 1u);
  ASSERT_NE(music->Stream(0), 0u);
  EXPECT_EQ(State(music->Stream(0)).Path, dir.File("Music/Splash.ogg"));
  EXPECT_TRUE(State(music->Stream(0)).Loop);
  EXPECT_TRUE(State(music->Stream(0)).Playing);
  EXPECT_EQ(State(music->Stream(0)).Plays, 1);
  // The fade in is still under way after these frames, so the stream is compared with the fade
  // level and not with the volume of 50.
  EXPECT_EQ(State(music->Stream(0)).Volume, music->FadeLevel());

  // Selecting the missing track is silent and the others still play on their own slots.
  SettleOn(1);
  // A missing file still becomes the current track, and the old one is stopped; only the stream
  // stays 0.
  EXPECT_EQ(music->CurrentTrack(), 1);
  EXPECT_EQ(music->Stream(1), 0u);
  EXPECT_FALSE(State(music->Stream(0)).Playing);
  SettleOn(2);
  ASSERT_NE(music->Stream(2), 0u);
  EXPECT_EQ(State(music->Stream(2)).Path, dir.File("Music/MainGame2.ogg"));
  // Kinds are not slot numbers throughout: kind 4 leads to track 7, which plays once without a
  // loop.
  SettleOn(4);
  EXPECT_EQ(music->CurrentTrack(), 7);
  ASSERT_NE(music->Stream(7), 0u);
  EXPECT_EQ(State(music->Stream(7)).Path, dir.File("Music/LevelClear.ogg"));
  EXPECT_FALSE(State(music->Stream(7)).Loop);
  EXPECT_TRUE(State(music->Stream(7)).Playing);
  // Counts the opened streams of the slots 0, 2 and 7; the missing track adds none.
  EXPECT_EQ(music->Count(), 3);
  EXPECT_EQ(platform.Streams().size(), 3u);
  // Played again: the same stream, not a second one.
  SettleOn(0);
  EXPECT_EQ(State(music->Stream(0)).Plays, 2);
  EXPECT_EQ(platform.Streams().size(), 3u);

  // Without LoadAll nothing opens.
  TMusicBox unloaded(&platform.Audio());
  unloaded.Path = dir.File("Music/");
  unloaded.SelectTrack(3);
  for (int i = 0; i < 50; ++i) unloaded.Update();
  EXPECT_EQ(unloaded.Count(), 0);
  EXPECT_EQ(platform.Streams().size(), 3u);
}

TEST_F(MusicTest, TrackChangeFadesOutThenIn) {
  LoadTracks();
  EXPECT_EQ(music->CurrentTrack(), -1);
  music->SetVolume(50);
  SettleOn(0);
  ASSERT_EQ(music->FadeLevel(), 50);
  ASSERT_TRUE(State(music->Stream(0)).Playing);

  music->SelectTrack(2);
  for (int frame = 1; frame <= 10; ++frame) {
    music->Update();
    // The fade out takes 5 a frame: 45 after the first frame and 0 after the tenth. The old stream
    // keeps playing even at 0, because the change comes one frame later.
    EXPECT_EQ(music->FadeLevel(), 50 - 5 * frame);
    EXPECT_EQ(State(music->Stream(0)).Volume, 50 - 5 * frame);
    EXPECT_TRUE(State(music->Stream(0)).Playing);
    EXPECT_EQ(music->Stream(2), 0u);  // opened when it starts
  }
  music->Update();  // the 11th frame starts the new track
  EXPECT_EQ(music->CurrentTrack(), 2);
  EXPECT_FALSE(State(music->Stream(0)).Playing);
  EXPECT_TRUE(State(music->Stream(2)).Playing);
  EXPECT_EQ(music->FadeLevel(), 0);
  int fadeIn = 0;
  // The fade in gains 2 a frame, so it needs 25 frames to reach 50. The bound of 100 ends the loop
  // if the level never gets there.
  while (music->FadeLevel() < 50 && fadeIn < 100) {
    music->Update();
    ++fadeIn;
  }
  EXPECT_EQ(fadeIn, 25);
  EXPECT_EQ(State(music->Stream(2)).Volume, 50);
}

TEST_F(MusicTest, SelectingTheCurrentTrackChangesNothing) {
  LoadTracks();
  SettleOn(3);
  music->SelectTrack(3);
  EXPECT_FALSE(music->FadingOut());
  // During a fade out toward another track as well.
  music->SelectTrack(1);
  music->Update();
  // A request is compared with the track that still sounds, not with the one to come. Asking for 3
  // is therefore ignored, and the change to 1 goes on.
  music->SelectTrack(3);
  EXPECT_TRUE(music->FadingOut());
  EXPECT_EQ(music->NextTrack(), 1);
  // Unknown kinds give the splash track.
  SettleOn(42);
  EXPECT_EQ(music->CurrentTrack(), 0);
}

TEST_F(MusicTest, RandomUpgradeTrackThatIsAlreadyPlaying) {
  LoadTracks();
  // Kind 5 picks one of the tracks 4 to 6 at random, so the test has to ask which one it got.
  SettleOn(5);
  int current = music->CurrentTrack();
  ASSERT_GE(current, 4);
  ASSERT_LE(current, 6);
  // Find a seed whose pick is the current track, then select kind 5 with it.
  uint32_t seed = 0;
  for (;; ++seed) {
    SetRandomSeed(seed);
    if (4 + R(3) == current) break;
  }
  // The search has used up the draw, so the seed is set again to let SelectTrack make the same
  // pick.
  SetRandomSeed(seed);
  music->SelectTrack(5);
  EXPECT_FALSE(music->FadingOut());
  std::set<int> picks;
  for (uint32_t s = 0; s < 50; ++s) {
    SetRandomSeed(s);
    // Makes the draw ahead of SelectTrack and then seeds again. This works only while
    // SelectTrack's pick is its first random draw and has the same form, 4 + R(3).
    int pick = 4 + R(3);
    picks.insert(pick);
    SetRandomSeed(s);
    music->SelectTrack(5);
    // A pick equal to the current track changes nothing, so NextTrack may still hold an earlier
    // pick and is not compared.
    if (pick != current) {
      EXPECT_EQ(music->NextTrack(), pick);
    }
  }
  EXPECT_EQ(picks, (std::set<int>{4, 5, 6}));
}

TEST_F(MusicTest, LoweringTheVolumeAtRestActsOnTheNextFrame) {
  LoadTracks();
  music->SetVolume(70);
  SettleOn(0);
  ASSERT_EQ(music->FadeLevel(), 70);
  music->SetVolume(40);
  music->Update();
  // The level drops from 70 to 40 in a single frame, with no gradual fade.
  EXPECT_EQ(State(music->Stream(0)).Volume, 40);
  music->StopAll();
  EXPECT_FALSE(State(music->Stream(0)).Playing);
  // StopAll silences the stream but does not forget which track is current.
  EXPECT_EQ(music->CurrentTrack(), 0);
}
