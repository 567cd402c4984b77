"""Benchmark, not a test: quick play as a screen reader meets it. A player
plays whole hands with 快速出牌 checked, at the pace of a player who listens:
he presses H for the computer's card once he has heard the first words of
his turn, and Space once he has heard the hint. Measured at the AT-SPI
client: from the Space that plays to the notice of the trick and the next
turn (median, worst), and how many of these paced presses the guard after a
played card held back (it should hold back none).

usage: run_a11y_test.sh quick_play_latency.py PROGRAM [HANDS]
"""

import os
import statistics
import subprocess
import sys
import time

from screen_reader import Program, ScreenReader

# A player reacts to the first words of a notice, which the screen reader
# begins about as soon as the notice is shown, this long after it appears.
REACTION_TIME = 0.3
# A played card that brings no notice within this time was held back.
HELD_BACK_AFTER = 3.0


def keep_quick_play_on():
    folder = os.path.join(os.environ["XDG_CONFIG_HOME"], "vozi")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "settings.ini"), "w", encoding="utf-8") as settings:
        settings.write("[vozi]\r\nquickPlay=1\r\n")


class QuickPlayer:
    def __init__(self, reader):
        self.reader = reader
        self.delays = []  # Space to the notice, in ms
        self.held_back = 0
        self.boxes = 0
        self.hands_ended = 0

    def answer_boxes(self):
        """Answers every box now open (opening, exchange, results) with Return;
        true when one was answered."""
        answered = False
        while self.reader.open_box() is not None:
            box, text, seen = self.reader.read_box()
            self.boxes += 1
            if text is not None and "局红心大战结束" in text:
                self.hands_ended += 1
            if text is not None and "交换。" in text:
                self.reader.answer_box("Return", seen)
                self.exchange()
            else:
                self.reader.answer_box("Return", seen)
            answered = True
        return answered

    def exchange(self):
        reader = self.reader
        reader.wait_for_card("the card list in the exchange")
        for key in ("Up", "Right", "Up", "Right", "Up"):
            reader.press_on_card(key, key)
        reader.press("space")
        reader.wait("the exchange's box", lambda: reader.open_box() is not None)

    def play_one(self):
        """One paced play: H, then Space on the card it names."""
        reader = self.reader
        time.sleep(REACTION_TIME)
        notices = len(reader.notices)
        reader.press("h")
        reader.wait("the hint", lambda: len(reader.notices) > notices)
        time.sleep(REACTION_TIME)
        notices = len(reader.notices)
        started = time.monotonic()
        subprocess.run(["xdotool", "key", "space"], check=True, timeout=10)
        deadline = started + HELD_BACK_AFTER
        while time.monotonic() < deadline:
            reader.pump()
            if len(reader.notices) > notices:
                self.delays.append((reader.notice_time - started) * 1000)
                return
            if reader.open_box() is not None:
                return  # the hand's last trick: its notice, then the result's box
            time.sleep(0.005)
        self.held_back += 1


def main():
    hands = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    keep_quick_play_on()
    program = Program(sys.argv[1], os.path.join(os.environ["VOZI_A11Y_WORK"], "game"))
    program.start()
    try:
        reader = ScreenReader(program)
        reader.attach()
        reader.press("ctrl+b")
        reader.wait("the name box", lambda: reader.open_box() is not None)
        time.sleep(0.4)
        reader.type("Bench")
        reader.press("Return")
        player = QuickPlayer(reader)
        while player.hands_ended < hands:
            reader.wait("a box or the card list",
                        lambda: reader.open_box() is not None or reader.focused_card())
            if not player.answer_boxes():
                player.play_one()
        plays = len(player.delays)
        print(f"quick play, {hands} hands: {plays} notices after Space, "
              f"median {statistics.median(player.delays):.1f} ms, "
              f"worst {max(player.delays):.1f} ms; paced presses held back: {player.held_back}; "
              f"boxes answered: {player.boxes}")
        return 0
    finally:
        program.stop()


if __name__ == "__main__":
    sys.exit(main())
