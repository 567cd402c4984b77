/*
 * Writes the trace as one JSON object per line: desktopCall turns each recorded desktop call into
 * a line of what a player would see or hear, key and command record the player's input, and the
 * GameEvents overrides record names, deals, exchanges, plays, tricks, hand scores and match ends.
 * Every text goes through jsonString, and card and number lists are built by the two helpers here.
 * Each line is written as its call comes, so the file keeps the order of the calls.
 */
#include "tools/sim/trace.h"

#include <cstdio>

#include "input/menu.h"
#include "view/sound.h"

namespace vozi::sim {
namespace {

// A JSON array of the card names, e.g. two cards named A and B give ["A","B"]; no cards give [].
std::string cardList(const std::vector<Card>& cards) {
  std::string list = "[";
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (i > 0) list += ",";
    list += jsonString(cards[i].name);
  }
  return list + "]";
}

// Works for any range of ints, e.g. {3,-1} gives [3,-1].
template <typename Numbers>
std::string numberList(const Numbers& numbers) {
  std::string list = "[";
  bool first = true;
  for (int number : numbers) {
    if (!first) list += ",";
    list += std::to_string(number);
    first = false;
  }
  return list + "]";
}

}  // namespace

std::string jsonString(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '\r': json += "\\r"; break;
      case '\n': json += "\\n"; break;
      case '\t': json += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
          json += escaped;
        } else {
          json += c;
        }
    }
  }
  return json + "\"";
}

void TraceWriter::desktopCall(const Call& call) {
  switch (call.kind) {
    case CallKind::Message:
      // A detail other than "ok" is taken as OK and Cancel; a nonzero number means OK was pressed.
      message(call.text, call.detail == "ok" ? Buttons::Ok : Buttons::OkCancel, call.number != 0);
      break;
    case CallKind::Input: input(call.text, call.detail, call.answer); break;
    case CallKind::PlayWav: cue(soundName(call.text)); break;
    case CallKind::LoopMp3: music(soundName(call.text)); break;
    case CallKind::StopAll: stop(); break;
    case CallKind::Announce: notice(call.text); break;
    case CallKind::AppendLine: listLine(call.text); break;
    case CallKind::SetText: text(call.text); break;
    // Other kinds of call write no line.
    default: break;
  }
}

// A box with OK and Cancel records the button pressed; an OK box has no choice.
void TraceWriter::message(const std::string& text, Buttons buttons, bool answeredOk) {
  out_ << R"({"ev":"message","text":)" << jsonString(text);
  if (buttons == Buttons::Ok) {
    out_ << R"(,"buttons":"ok"})" << '\n';
  } else {
    out_ << R"(,"buttons":"okcancel","answer":")" << (answeredOk ? "ok" : "cancel") << "\"}\n";
  }
}

void TraceWriter::input(const std::string& prompt, const std::string& title,
                        const std::string& answer) {
  out_ << R"({"ev":"input","prompt":)" << jsonString(prompt) << ",\"title\":" << jsonString(title)
       << ",\"answer\":" << jsonString(answer) << "}\n";
}

void TraceWriter::cue(const std::string& name) {
  out_ << R"({"ev":"cue","name":)" << jsonString(name) << "}\n";
}

void TraceWriter::music(const std::string& name) {
  out_ << R"({"ev":"music","name":)" << jsonString(name) << "}\n";
}

void TraceWriter::notice(const std::string& text) {
  out_ << R"({"ev":"notice","text":)" << jsonString(text) << "}\n";
}

void TraceWriter::stop() {
  out_ << "{\"ev\":\"stop\"}\n";
}

void TraceWriter::listLine(const std::string& line) {
  out_ << R"({"ev":"list","line":)" << jsonString(line) << "}\n";
}

void TraceWriter::text(const std::string& text) {
  out_ << R"({"ev":"text","text":)" << jsonString(text) << "}\n";
}

void TraceWriter::key(int keyCode) {
  // Every key is recorded with mods 0.
  out_ << R"({"ev":"key","code":)" << keyCode << ",\"mods\":0}\n";
}

void TraceWriter::command(MenuItem item) {
  out_ << R"({"ev":"command","item":)" << jsonString(menuCaption(item)) << "}\n";
}

void TraceWriter::seatsNamed(const GameState& state) {
  out_ << R"({"ev":"names","names":[)";
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    // Names are written in seat order, from seat 1 up to kSeatCount.
    out_ << (seat > 1 ? "," : "") << jsonString(state.player(seat).name);
  }
  out_ << "]}\n";
}

void TraceWriter::handsDealt(const GameState& state) {
  // The hand number is handsPlayed as it stands when the deal is announced.
  out_ << R"({"ev":"deal","hand":)" << state.handsPlayed << ",\"hands\":[";
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    out_ << (seat > 1 ? "," : "") << cardList(state.player(seat).hand.cards);
  }
  out_ << "]}\n";
}

void TraceWriter::exchanged(int partner, const std::vector<Card>& given,
                            const std::vector<Card>& received) {
  out_ << R"({"ev":"exchange","partner":)" << partner << ",\"given\":" << cardList(given)
       << ",\"received\":" << cardList(received) << "}\n";
}

void TraceWriter::cardPlayed(int seat, const Card& card, std::optional<int> turnFactor,
                             bool drawnAtRandom) {
  // Without a turn factor both fields are null; a turn factor of 2 with a random draw gives
  // "turnFactor":2,"random":true.
  out_ << R"({"ev":"play","seat":)" << seat << ",\"card\":" << jsonString(card.name)
       << ",\"turnFactor\":" << (turnFactor ? std::to_string(*turnFactor) : "null")
       << ",\"random\":" << (turnFactor ? (drawnAtRandom ? "true" : "false") : "null") << "}\n";
}

void TraceWriter::trickResolved(int winner) {
  out_ << R"({"ev":"trick","winner":)" << winner << "}\n";
}

void TraceWriter::handScored(const GameState& state) {
  std::vector<int> scores;
  std::vector<int> totals;
  for (const Player& player : state.players) {
    // Scores follow the order of state.players, and back() is the hand just scored; totals are
    // taken at the same moment.
    scores.push_back(player.handScores.back());
    totals.push_back(player.totalScore);
  }
  out_ << R"({"ev":"handEnd","scores":)" << numberList(scores)
       << ",\"totals\":" << numberList(totals) << "}\n";
}

void TraceWriter::matchEnded(int champion, int matchScore) {
  // The champion and match score are written as the event gives them.
  out_ << R"({"ev":"matchEnd","champion":)" << champion << ",\"matchScore\":" << matchScore
       << "}\n";
}

}  // namespace vozi::sim
