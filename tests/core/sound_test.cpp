#include "view/sound.h"

#include <gtest/gtest.h>

#include "flow/match_flow.h"
#include "game/match.h"
#include "tests/support/table.h"

namespace vozi {
namespace {

using Names = std::vector<std::string>;

struct MusicDesk {
  HeadlessPlatform desktop;
  Game game{desktop};
  MusicDesk() {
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
  ASSERT_EQ(played.size(), std::size(cues));
  for (std::size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i]->text, cues[i].path);

  const struct {
    Music music;
    const char* path;
  } pieces[] = {{Music::Begin, "music/begin.mp3"},
                {Music::Game, "music/game.mp3"},
                {Music::Congratulations, "music/congratulations.mp3"}};
  for (const auto& row : pieces) {
    desk.desktop.clearLog();
    playMusic(desk.game, row.music);
    ASSERT_EQ(desk.desktop.callsOf(CallKind::LoopMp3).size(), 1u);
    EXPECT_EQ(desk.desktop.callsOf(CallKind::LoopMp3).front()->text, row.path);
  }
}

}  // namespace
}  // namespace vozi
