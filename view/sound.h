// Sound cues and background music. A cue confirms an event at once; music
// loops behind the game while 游戏音乐(&M) carries its check mark.
#pragma once

#include <string>

#include "game/game.h"

namespace vozi {

// Every cue of the game; each is the file "sounds/<name>.wav", its name given
// by cueName.
enum class Cue {
  Ban,       // a key or a card refused
  Begin,     // a hand is dealt
  Cancel,    // a chosen card taken back
  Choose,    // a card chosen for the exchange
  Click2,    // the cursor jumps to the first or last card
  Close,     // the player leads the trick
  Exchange,  // the exchange is made
  Locate,    // the player's card goes into the trick
  Lose1,     // a computer seat won the hand
  Lose2,     // a computer seat took every point card
  Place,     // the player's turn, cards already in the trick
  PutHeart,  // the first heart of the hand
  PutPig,    // 黑桃Q
  Start,     // a new match
  Win1,      // the player won the hand
  Win2,      // the player took every point card
};

// Every piece of music; each is the file "music/<name>.mp3".
enum class Music {
  Begin,            // no match on
  Game,             // a match under way
  Congratulations,  // the player's entry into the ranking
};

[[nodiscard]] const char* cueName(Cue cue);
[[nodiscard]] const char* musicName(Music music);

// Starts the cue and returns at once.
void playCue(Game& game, Cue cue);
// Remembers the piece as currentMusic and starts it when music is switched on.
void playMusic(Game& game, Music music);
// The 游戏音乐(&M) command: switches music off (silencing everything) or on.
void toggleMusic(Game& game);

// The amplitude of a volume level: 1 at kLoudestVolume, 3 dB less a step
// below it (an equal step of loudness to the ear), 0 at level 0.
[[nodiscard]] double volumeGain(int level);
// The volume keys and commands: the music's or the cues' level one step
// quieter (-1) or louder (+1), heard at once (the cue "click2" at the cues'
// new level) and spoken ("音乐音量 6"); past either end, the cue "ban". Kept
// for the next run.
void changeVolume(Game& game, SoundKind sound, int step);

// The name of a cue or a piece of music from its path: "sounds/locate.wav"
// gives "locate".
[[nodiscard]] std::string soundName(const std::string& path);

}  // namespace vozi
