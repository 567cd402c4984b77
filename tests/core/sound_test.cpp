/*
 * Tests music, sound cues and volume against the call log of the headless desktop: which wav or
 * mp3 is asked for, when everything is stopped, whether the Music menu item is checked, and which
 * settings the desktop keeps. Music can be switched off while pieces are still requested; the last
 * request is kept in currentMusic and played once music is back on. Volume is stepped by
 * option-list keys or menu commands between 0 and kLoudestVolume, and the levels kept on the
 * desktop are applied again when a later Game is created on it.
 */
#include "view/sound.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flow/match_flow.h"
#include "game/match.h"
#include "input/keys.h"
#include "input/menu.h"
#include "tests/support/table.h"

namespace vozi {
namespace {

using Names = std::vector<std::string>;

struct MusicDesk {
  HeadlessPlatform desktop;
  // desktop is declared first because game is built from it and members are constructed in
  // declaration order.
  Game game{desktop};
  MusicDesk() {
    // Window creation starts the opening music; clearing the log afterwards leaves only the calls
    // a test makes.
    onWindowCreated(game);
    desktop.clearLog();
  }
};

TEST(Music, SwitchingOffSilencesAndSwitchingOnRestartsThePieceLastAskedFor) {
  MusicDesk desk;
  playMusic(desk.game, Music::Game);
  toggleMusic(desk.game);
  EXPECT_FALSE(desk.desktop.isChecked(MenuItem::Music));
  EXPECT_EQ(desk.desktop.callsOf(CallKind::StopAll).size(), 1u);
  toggleMusic(desk.game);
  EXPECT_TRUE(desk.desktop.isChecked(MenuItem::Music));
  // The first game entry comes from playMusic, the second from switching music back on.
  EXPECT_EQ(desk.desktop.music(), (Names{"game", "game"}));
}

// Whatever asks for music while it is switched off, the piece is remembered
// and starts only when music is switched on again.
TEST(Music, ARequestWhileSwitchedOffIsRememberedAndPlayedOnlyWhenSwitchedOn) {
  const struct {
    const char* what;
    void (*ask)(Game&);
    const char* piece;
  } requests[] = {
      {"the ranking's music", [](Game& game) { playMusic(game, Music::Congratulations); },
       "congratulations"},
      {"a new match", [](Game& game) { startMatch(game); }, "game"},
  };
  for (const auto& request : requests) {
    SCOPED_TRACE(request.what);
    MusicDesk desk;
    toggleMusic(desk.game);
    request.ask(desk.game);
    EXPECT_TRUE(desk.desktop.music().empty());
    EXPECT_EQ(desk.game.state.currentMusic, request.piece);
    toggleMusic(desk.game);
    EXPECT_EQ(desk.desktop.music(), Names{request.piece});
  }
}

TEST(Music, SwitchingOffRightAfterStartStopsTheOpeningMusic) {
  HeadlessPlatform desktop;
  Game game(desktop);
  onWindowCreated(game);
  toggleMusic(game);
  // The log is not cleared here, so the opening piece is recorded and the stop is the last call.
  EXPECT_EQ(desktop.music(), Names{"begin"});
  EXPECT_EQ(desktop.calls.back().kind, CallKind::StopAll);
}

// Each cue and piece is its own file, named as in the sounds' README: a
// misspelt name would play nothing, without a word.
TEST(Sounds, EachCueAndPieceIsItsOwnFile) {
  const struct {
    Cue cue;
    const char* path;
  } cues[] = {
      {Cue::Ban, "sounds/ban.wav"},           {Cue::Begin, "sounds/begin.wav"},
      {Cue::Cancel, "sounds/cancel.wav"},     {Cue::Choose, "sounds/choose.wav"},
      {Cue::Click2, "sounds/click2.wav"},     {Cue::Close, "sounds/close.wav"},
      {Cue::Exchange, "sounds/exchange.wav"}, {Cue::Locate, "sounds/locate.wav"},
      {Cue::Lose1, "sounds/lose1.wav"},       {Cue::Lose2, "sounds/lose2.wav"},
      {Cue::Place, "sounds/place.wav"},       {Cue::PutHeart, "sounds/putheart.wav"},
      {Cue::PutPig, "sounds/putpig.wav"},     {Cue::Start, "sounds/start.wav"},
      {Cue::Win1, "sounds/win1.wav"},         {Cue::Win2, "sounds/win2.wav"},
  };
  MusicDesk desk;
  for (const auto& row : cues) playCue(desk.game, row.cue);
  const auto played = desk.desktop.callsOf(CallKind::PlayWav);
  // Calls are matched by index, so the table must list cues in the order they are played.
  ASSERT_EQ(played.size(), std::size(cues));
  for (std::size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i]->text, cues[i].path);

  const struct {
    Music music;
    const char* path;
  } pieces[] = {{Music::Begin, "music/begin.mp3"},
                {Music::Game, "music/game.mp3"},
                {Music::Congratulations, "music/congratulations.mp3"}};
  for (const auto& row : pieces) {
    // Cleared before each piece so exactly one LoopMp3 call belongs to it.
    desk.desktop.clearLog();
    playMusic(desk.game, row.music);
    ASSERT_EQ(desk.desktop.callsOf(CallKind::LoopMp3).size(), 1u);
    EXPECT_EQ(desk.desktop.callsOf(CallKind::LoopMp3).front()->text, row.path);
  }
}

// One key press: the Settings before and after, with the music level second and the cue level
// third as Settings{false, 8, 9, std::nullopt} in the menu test shows, plus the cues and the
// notice it should give.
struct VolumeCase {
  const char* what;
  int key;
  Settings before;
  std::vector<std::string> cues;
  std::string notice;  // "" for none
  Settings after;
};

// The volume keys in the card list, from levels set beforehand.
TEST(Volume, EachKeyStepsItsLevelSpeaksItAndStopsAtEitherEnd) {
  // Default Settings hold both levels at 10, as the quieter cases from here expect 9.
  const Settings loudest;
  // Each accepted key moves its level by one and cues click2; at 0 or 10 a key past the end cues
  // ban, changes nothing and gives no notice.
  const VolumeCase cases[] = {
      {"music quieter", kKeyMinus, loudest, {"click2"}, "音乐音量 9", {false, 9, 10, std::nullopt}},
      {"music louder",
       kKeyEquals,
       {false, 4, 10, std::nullopt},
       {"click2"},
       "音乐音量 5",
       {false, 5, 10, std::nullopt}},
      {"cues quieter",
       kKeyOpenBracket,
       loudest,
       {"click2"},
       "音效音量 9",
       {false, 10, 9, std::nullopt}},
      {"cues louder",
       kKeyCloseBracket,
       {false, 10, 0, std::nullopt},
       {"click2"},
       "音效音量 1",
       {false, 10, 1, std::nullopt}},
      {"music down to silence",
       kKeyMinus,
       {false, 1, 10, std::nullopt},
       {"click2"},
       "音乐音量 0",
       {false, 0, 10, std::nullopt}},
      {"music past silence",
       kKeyMinus,
       {false, 0, 10, std::nullopt},
       {"ban"},
       "",
       {false, 0, 10, std::nullopt}},
      {"music past the loudest", kKeyEquals, loudest, {"ban"}, "", loudest},
      {"cues past silence",
       kKeyOpenBracket,
       {false, 10, 0, std::nullopt},
       {"ban"},
       "",
       {false, 10, 0, std::nullopt}},
      {"cues past the loudest", kKeyCloseBracket, loudest, {"ban"}, "", loudest},
  };
  for (const VolumeCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TableGame table(test::Table().hand(1, "梅花2 梅花3"));
    table.desktop.keptSettings = c.before;
    // The game and the desktop's kept copy both start from before, so a change to either shows.
    table.game.settings = c.before;
    onOptionListKey(table.game, c.key, 0);
    EXPECT_EQ(table.desktop.cues(), c.cues);
    EXPECT_EQ(table.desktop.notices(), c.notice.empty() ? Names{} : Names{c.notice});
    EXPECT_EQ(table.game.settings, c.after);
    EXPECT_EQ(table.desktop.keptSettings, c.after) << "kept for the next run";
    // The level reaches the desktop before the cue that lets it be heard.
    const std::vector<const Call*> volumes = table.desktop.callsOf(CallKind::Volume);
    ASSERT_EQ(volumes.size(), c.notice.empty() ? 0u : 1u);
    if (!volumes.empty()) {
      // callsOf returns pointers into the call log, and comparing them checks that the Volume call
      // comes before the first PlayWav.
      EXPECT_LT(volumes.front(), table.desktop.callsOf(CallKind::PlayWav).front());
      EXPECT_EQ(volumes.front()->number, c.key == kKeyMinus || c.key == kKeyEquals
                                             ? c.after.musicVolume
                                             : c.after.cueVolume);
    }
    EXPECT_TRUE(table.desktop.isChecked(MenuItem::Music)) << "silence is not music off";
  }
}

TEST(Volume, TheMenuCommandsDoWhatTheKeysDoAndTheLevelsComeBackAtTheNextRun) {
  HeadlessPlatform desktop;
  {
    // The first Game lives in its own scope, so it is gone before nextRun is created on the same
    // desktop.
    Game firstRun(desktop);
    onWindowCreated(firstRun);
    for (const MenuItem item : {MenuItem::MusicQuieter, MenuItem::MusicQuieter,
                                MenuItem::CuesQuieter, MenuItem::CuesLouder, MenuItem::CuesQuieter})
      onMenuCommand(firstRun, item);
    // Music goes 10, 9, 8; cues go 10, 9, 10, 9.
    EXPECT_EQ(desktop.notices(),
              (Names{"音乐音量 9", "音乐音量 8", "音效音量 9", "音效音量 10", "音效音量 9"}));
  }
  desktop.clearLog();
  Game nextRun(desktop);
  onWindowCreated(nextRun);
  EXPECT_EQ(nextRun.settings, (Settings{false, 8, 9, std::nullopt}));
  std::vector<std::pair<std::string, int>> applied;
  for (const Call* call : desktop.callsOf(CallKind::Volume))
    applied.emplace_back(call->text, call->number);
  // Window creation applies the kept levels, music before cues.
  EXPECT_EQ(applied, (std::vector<std::pair<std::string, int>>{{"music", 8}, {"cues", 9}}));
}

TEST(Volume, EachStepIsThreeDecibelsAndLevelZeroIsSilence) {
  EXPECT_DOUBLE_EQ(volumeGain(kLoudestVolume), 1.0);
  EXPECT_DOUBLE_EQ(volumeGain(0), 0.0);
  for (int level = 1; level < kLoudestVolume; ++level)
    EXPECT_NEAR(20 * std::log10(volumeGain(level + 1) / volumeGain(level)), 3.0, 1e-9) << level;
}

}  // namespace
}  // namespace vozi
