// The chapter conversations: parsing, balloon timing, clicks, the skip and the puppet.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "foundation/TextStringsClass.h"
#include "metagame/ChapterDialogClass.h"

namespace {

class ChapterDialogTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    AddPicture("GlobalFontWhite", 28 * 19, 5 * 24, 28, 5);
    AddPicture("ChapterDialogBalloon", 400, 72, 1, 3);
    AddPicture("BlackRect", 683, 384);
    for (const char* part :
         {"ThalvoranRightArm", "ThalvoranLeftArm", "ThalvoranBody", "ThalvoranHandFan"})
      AddPicture(part, 60, 60);
    AddPicture("ThalvoranHead", 500, 160, 5, 1);
  }

  // Writes the conversations one after the other: a heading, the lines, an empty line.
  void Store(const std::vector<std::vector<std::string>>& convs) {
    int k = 1;
    for (const auto& c : convs) {
      texts.Set(tfCharacterChats, k++, "Heading");
      for (const auto& line : c) texts.Set(tfCharacterChats, k++, line);
      texts.Set(tfCharacterChats, k++, "");
    }
  }

  void Load() {
    dialog.CreateParts(false);
    dialog.LoadConversations();
    dialog.OnStartOfBalloon = [this](int32_t line, TCharacterSide side, uint8_t client) {
      starts.push_back(line * 100 + int(side) * 10 + client);
    };
    dialog.OnEndOfBalloon = [this] { ++ends; };
    dialog.OnEndOfConversations = [this] { ++finished; };
  }

  int RunUntil(const std::function<bool()>& done, int limit = 3000) {
    int frames = 0;
    while (!done() && frames < limit) {
      dialog.Draw();
      ++frames;
    }
    return frames;
  }

  TTextStrings texts;
  TChapterDialog dialog{images.get(), &texts};
  std::vector<int> starts;
  int ends = 0;
  int finished = 0;
};

}  // namespace

TEST_F(ChapterDialogTest, ParsesSpeakersCaseInsensitivelyAndWraps) {
  Store({{"C Welcome."},
         {"n Hello there.", "c Good day.", "X Who?"},
         {"C A very long line that the balloon cannot hold on one line, so it wraps into "
          "several lines of balloon text for the reader."}});
  Load();
  EXPECT_EQ(dialog.Line(1, 1).Text, "Welcome.");
  EXPECT_EQ(dialog.Line(1, 1).Speaker, csBravik);
  EXPECT_EQ(dialog.Line(2, 1).Speaker, csClient);
  EXPECT_EQ(dialog.Line(2, 1).ClientIdx, 1);
  EXPECT_EQ(dialog.Line(2, 2).Speaker, csBravik);
  EXPECT_EQ(dialog.Line(2, 3).Speaker, csBravik);  // any other letter: the sage
  EXPECT_EQ(dialog.Line(2, 3).Text, "Who?");
  EXPECT_NE(dialog.Line(3, 1).Text.find('|'), std::string::npos);
  dialog.StartConversation(2);
  EXPECT_EQ(dialog.LastLine(), 3);
  EXPECT_EQ(dialog.ClientIdx(), 1);
  dialog.StartConversation(1);
  EXPECT_EQ(dialog.ClientIdx(), 0);  // no client line
  dialog.StartConversation(4);       // nothing stored: one empty line
  EXPECT_EQ(dialog.LastLine(), 1);
  dialog.StartConversation(23);
  EXPECT_FALSE(dialog.Active());
}

TEST_F(ChapterDialogTest, TwentyFullLinesDoNotSpillIntoTheNextConversation) {
  std::vector<std::string> full;
  for (int i = 1; i <= 22; ++i) full.push_back("C Line " + std::to_string(i));
  Store({full, {"N Next."}});
  Load();
  dialog.StartConversation(1);
  EXPECT_EQ(dialog.LastLine(), 20);
  EXPECT_EQ(dialog.Line(1, 20).Text, "Line 20");
  EXPECT_EQ(dialog.Line(2, 1).Text, "Next.");
  EXPECT_EQ(dialog.Line(2, 1).Speaker, csClient);
}

TEST_F(ChapterDialogTest, FirstBalloonOfConversationTwoLastsItsTimeUnlessClicked) {
  Store({{"C One."}, {"C Two, first.", "N Two, second."}});
  Load();
  dialog.StartConversation(2);
  // 600 ms of first delay: the balloon comes on the 20th frame.
  EXPECT_EQ(RunUntil([&] { return !starts.empty(); }), 20);
  EXPECT_EQ(starts[0], 100 + 0 + 1);  // line 1, the sage, client kind 1
  EXPECT_EQ(dialog.BalloonDuration(), 13900 + 700);
  // The frame that shows the balloon counts its first 30 ms: 487 frames of 30 ms in all.
  const int frames = RunUntil([&] { return ends > 0; });
  EXPECT_EQ(frames + 1, (13900 + 700 + 29) / 30);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1], 200 + 10 + 1);  // line 2, the client
  EXPECT_EQ(dialog.BalloonDuration(), 7000 + 700);

  // The second balloon: a right press does nothing, a first left press reveals, the next
  // ends it on the next frame.
  dialog.Draw();
  dialog.Click(1);
  EXPECT_FALSE(dialog.Text(1).Revealed());
  dialog.Click(0);
  EXPECT_TRUE(dialog.Text(1).Revealed());
  EXPECT_EQ(dialog.Text(1).LetterAlpha(1, 1), 225);
  dialog.Draw();
  EXPECT_EQ(ends, 1);
  dialog.Click(0);
  dialog.Draw();
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(dialog.Finishing());
  EXPECT_EQ(RunUntil([&] { return finished > 0; }), 15);  // 1.0 down to 0 at 0.07
  EXPECT_FALSE(dialog.IsActive());
  for (int i = 0; i < 50; ++i) dialog.Draw();
  EXPECT_EQ(finished, 1);
}

TEST_F(ChapterDialogTest, SkipFadesOutWithoutFurtherBalloons) {
  Store({{"C One.", "N Two.", "C Three."}});
  Load();
  dialog.StartConversation(1);
  RunUntil([&] { return !starts.empty(); });
  for (int i = 0; i < 10; ++i) dialog.Draw();
  EXPECT_TRUE(dialog.IsActive());
  dialog.FinishConversation();
  // Long enough for the balloon's own span to pass: no balloon ends or starts any more.
  for (int i = 0; i < 400; ++i) dialog.Draw();
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(starts.size(), 1u);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(dialog.Active());
  EXPECT_EQ(dialog.Text(0).LetterAlpha(1, 1), 0);
}

TEST_F(ChapterDialogTest, BalloonHasAMiddlePiecePerTextLineUpToTen) {
  // Words too wide to share a line: one balloon line each.
  auto words = [](int n) {
    std::string text = "C";
    for (int i = 0; i < n; ++i) text += " " + std::string(18, 'W');
    return text;
  };
  // (wrapped lines, middle pieces): eleven lines still give a balloon of ten.
  const struct { int Lines, Middles; } kCases[] = {{11, 10}, {9, 9}, {1, 1}};
  std::vector<std::vector<std::string>> convs;
  for (const auto& c : kCases) convs.push_back({words(c.Lines)});
  Store(convs);
  Load();
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(kCases[i].Lines);
    const std::string& text = dialog.Line(int(i) + 1, 1).Text;
    ASSERT_EQ(std::count(text.begin(), text.end(), '|'), kCases[i].Lines - 1);
    dialog.StartConversation(int(i) + 1);
    RunUntil([&] { return starts.size() == i + 1; });
    draws.clear();
    dialog.Draw();
    EXPECT_EQ(dialog.TextLines(), kCases[i].Middles);
    std::vector<TRecordedDraw> pieces = DrawsOf("ChapterDialogBalloon");
    int middles = 0;
    for (const auto& d : pieces) middles += d.Pattern == 1;
    EXPECT_EQ(middles, kCases[i].Middles);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.front().X, 455);
    EXPECT_EQ(pieces.front().Y, 109);
    EXPECT_FLOAT_EQ(pieces.front().CenterX, 0.5f);
    EXPECT_EQ(pieces.back().Pattern, 2);
    EXPECT_EQ(pieces.back().Y, 109 + 24 + kCases[i].Middles * 24);
  }
}

TEST_F(ChapterDialogTest, DarkensTheBookAndDrawsThePuppetWithTheFade) {
  Store({{"C One."}});
  Load();
  draws.clear();
  dialog.Draw();  // idle: the cover at fade 0, no puppet
  EXPECT_EQ(DrawsOf("BlackRect").at(0).Alpha, 0);
  EXPECT_TRUE(DrawsOf("ThalvoranBody").empty());
  dialog.StartConversation(1);
  for (int i = 0; i < 5; ++i) dialog.Draw();
  draws.clear();
  dialog.Draw();
  // Five frames have raised the fade to 0.35.
  EXPECT_EQ(DrawsOf("BlackRect").at(0).Alpha, RoundHalfEven(0.35 * 125));
  const auto body = DrawsOf("ThalvoranBody");
  ASSERT_EQ(body.size(), 1u);
  EXPECT_EQ(body[0].X, 182);
  EXPECT_EQ(body[0].Y, 201);
  EXPECT_EQ(body[0].Alpha, RoundHalfEven(0.35 * 255));
  const auto head = DrawsOf("ThalvoranHead");
  ASSERT_EQ(head.size(), 1u);
  EXPECT_EQ(head[0].X, 182 + 80);
  EXPECT_EQ(head[0].Y, 201 - 138);
  EXPECT_EQ(DrawsOf("ThalvoranHandFan").at(0).X, 182 - 37);
}

TEST(ThalvoranDialog, HeadSequenceAndNoStepWhileInvisible) {
  EXPECT_EQ(std::string(TThalvoranDialog::HeadSequence()).size(), 254u);
  TThalvoranDialog puppet{nullptr};
  puppet.Draw(0);
  puppet.Draw(-1);
  EXPECT_EQ(puppet.Head().Position(), 0);
  EXPECT_FLOAT_EQ(puppet.Breath().Value, 1.0f);
  puppet.Draw(0.5);
  EXPECT_EQ(puppet.Head().Position(), 1);
  // The first blink comes after 51 frames of the open head.
  for (int i = 0; i < 51; ++i) puppet.Draw(1);
  TAnimData head = puppet.Head();
  EXPECT_EQ(head.GetFrame(), 1);
}

TEST(ChapterRules, ConversationsBonusesAndVolumes) {
  EXPECT_EQ(ConversationAfterPurchase(1, 1), 2);
  EXPECT_EQ(ConversationAfterPurchase(2, 3), 8);  // the formula, and the slot's sticker type
  EXPECT_EQ(ConversationAfterPurchase(5, 4), 21);
  const struct {
    int island;
    TElementsCount bonus;
  } kBonuses[] = {
      {1, MakeElementsCount(155, 0, 0, 0, 8)},   {2, MakeElementsCount(105, 0, 0, 0, 12)},
      {3, MakeElementsCount(110, 20, 0, 0, 9)},  {4, MakeElementsCount(144, 41, 0, 0, 5)},
      {5, MakeElementsCount(153, 21, 1, 0, 14)}, {6, TElementsCount{}}};
  for (const auto& c : kBonuses) EXPECT_EQ(ChapterBonus(c.island), c.bonus) << c.island;
  EXPECT_EQ(ChatVoiceVolume(true, 60, csBravik), 60);
  EXPECT_EQ(ChatVoiceVolume(true, 60, csClient), 51);
  EXPECT_EQ(ChatVoiceVolume(false, 60, csBravik), 0);
  EXPECT_EQ(ChatVoiceVolume(true, 150, csBravik), 100);
  EXPECT_EQ(LoweredMusicVolume(60), 42);
}
