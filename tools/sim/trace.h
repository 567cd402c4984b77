// The simulator's trace: one JSON object a line, in the order things happen,
// written from what the game shows the desktop and from the game's own events.
#pragma once

#include <ostream>

#include "game/game.h"
#include "tools/headless/headless_platform.h"

namespace vozi::sim {

class TraceWriter final : public GameEvents {
 public:
  explicit TraceWriter(std::ostream& out) : out_(out) {}

  // What a player would see and hear of a call the game made to the desktop;
  // calls that show nothing new (focus, enabled states, files) are left out.
  void desktopCall(const Call& call);

  void key(int keyCode);
  void command(MenuItem item);

  void seatsNamed(const GameState& state) override;
  void handsDealt(const GameState& state) override;
  void exchanged(int partner, const std::vector<Card>& given,
                 const std::vector<Card>& received) override;
  void cardPlayed(int seat, const Card& card, std::optional<int> turnFactor,
                  bool drawnAtRandom) override;
  void trickResolved(int winner) override;
  void handScored(const GameState& state) override;
  void matchEnded(int champion, int matchScore) override;

 private:
  void message(const std::string& text, Buttons buttons, bool answeredOk);
  void input(const std::string& prompt, const std::string& title, const std::string& answer);
  void cue(const std::string& name);
  void music(const std::string& name);
  void stop();
  void notice(const std::string& text);
  void listLine(const std::string& line);
  void text(const std::string& text);

  std::ostream& out_;
};

// A JSON string literal of a UTF-8 text.
[[nodiscard]] std::string jsonString(const std::string& text);

}  // namespace vozi::sim
