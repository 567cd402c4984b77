"""The game as a screen reader meets it, from the first start to a whole match
and the next start: the window, the menus and every way out of them, the
card list under the keys, every kind of box, the status text, the score
table and the ranking. Keys only, as a blind player plays.

usage: a11y_test.py PROGRAM   (run by run_a11y_test.sh, which provides the
display, the session bus and the accessibility bus)
"""

import os
import re
import sys
import time

import pyatspi

from screen_reader import (BOX_READ_TIME, Failure, Program, ScreenReader, expect,
                           expect_lines_read, has_state, key_binding, lines_of, strip_mark,
                           suit_of)

PLAYER = "Tester"
MATCH_TIME_LIMIT = 900  # seconds for a whole match; one takes two to five minutes

# The menu bar as the player walks it: caption, shortcut as AT-SPI carries it,
# whether it is a check box.
MENUS = [
    ("文件(F)", [("开始牌局(B)", "<Control>b", False), ("退出(X)", "", False)]),
    ("操作(O)", [("游戏音乐(M)", "<Control>m", True), ("显示牌家姓名(N)", "<Control>n", True),
                ("快速出牌(K)", "<Control>k", True), ("音乐音量减小(-)", "", False),
                ("音乐音量增大(=)", "", False), ("音效音量减小([)", "", False),
                ("音效音量增大(])", "", False), ("查看分数表(V)", "<Control>v", False),
                ("排行榜(R)", "<Control>r", False), ("语言：中文(L)", "", False)]),
    ("帮助(H)", [("红心大战规则(W)", "", False), ("游戏说明(I)", "", False),
                ("游戏技巧(S)", "", False), ("关于(A)", "", False)]),
]

REFUSAL_LINES = ("第一张牌只能出梅花2！", "第一轮不能出黑桃Q或红心牌！", "红心未出现过，不能出红心牌！")


STARTED = time.monotonic()


def step(text):
    print(f"a11y: [{time.monotonic() - STARTED:6.1f} s] {text}", flush=True)


class Player:
    """Plays seat 1 from the keyboard, reading only what the screen reader gets."""

    def __init__(self, reader):
        self.reader = reader
        self.boxes_seen = set()
        self.refused_on_purpose = False
        self.doubled_key_tried = False
        self.score_table_read = False
        self.champion = None
        self.menu_paths_tried = False
        self.expected_refusal = None
        self.led_suit = None
        self.refused = 0
        self.hand = None
        self.played_at = None
        self.position = 1
        self.exchanged = False
        self.status_text_read = False
        # What the player tries on the turn boxes, one a box: a held Space,
        # then a second Space 100 to 250 ms after the one that closed the box.
        self.turn_box_trials = ["hold", 0.10, 0.15, 0.20, 0.25]
        self.held_on_trick_box = False
        # The views asked for from the card list, right after a box and long after.
        self.view_trials = [("ctrl+r", 0.3), ("ctrl+v", 0.3), ("ctrl+r", 2.0), ("ctrl+v", 2.0)]
        self.hint_checked = False
        self.review_keys_heard = False

    # The menus.

    def check_menus(self, checked, score_table_enabled):
        reader = self.reader
        bar = reader.find(pyatspi.ROLE_MENU_BAR)
        expect(bar is not None, "the window has no menu bar on the accessibility bus")
        titles = [c for c in bar if c is not None]
        expect([t.name for t in titles] == [m for m, _ in MENUS],
               f"the menus are {[t.name for t in titles]}")
        for title, (menu_name, items) in zip(titles, MENUS):
            popup = title.getChildAtIndex(0)
            found = [popup.getChildAtIndex(i) for i in range(popup.childCount)]
            expect([i.name for i in found] == [c for c, _, _ in items],
                   f"{menu_name} holds {[i.name for i in found]}")
            for item, (caption, shortcut, checkable) in zip(found, items):
                binding = key_binding(item)
                expect(len(binding) == 3 and binding[2] == shortcut,
                       f"{caption}: its key binding is {binding}, the shortcut should be {shortcut!r}")
                expect(binding[0] == caption[-2].lower(),
                       f"{caption}: its access key is {binding[0]!r}")
                role = pyatspi.ROLE_CHECK_BOX if checkable else pyatspi.ROLE_MENU_ITEM
                expect(item.getRole() == role, f"{caption} is a {item.getRoleName()}")
                enabled = score_table_enabled if caption.startswith("查看分数表") else True
                expect(has_state(item, pyatspi.STATE_ENABLED) == enabled,
                       f"{caption} should be {'enabled' if enabled else 'disabled'}")
                if checkable:
                    expect(has_state(item, pyatspi.STATE_CHECKED) == checked[caption],
                           f"{caption} should be {'checked' if checked[caption] else 'not checked'}")

    def toggle_by_shortcut(self, key, notice, caption, now_checked):
        reader = self.reader
        before = len(reader.notices)
        reader.press(key)
        reader.wait(f"the notice {notice!r} after {key}",
                    lambda: len(reader.notices) > before and reader.notices[-1] == notice)
        item = reader.find(pyatspi.ROLE_CHECK_BOX, caption)
        expect(has_state(item, pyatspi.STATE_CHECKED) == now_checked,
               f"{caption} should now be {'checked' if now_checked else 'not checked'}")

    def menu_paths_give_the_list_back(self):
        """Every way out of a menu brings the keyboard back to the card list,
        on the card under the cursor, and the screen reader says so."""
        reader = self.reader
        card = reader.focused_card()
        paths = [
            ("Alt+O, Escape, Escape", ["alt+o", "Escape", "Escape"]),
            ("Alt+O, Escape, Alt+O, Escape, Escape", ["alt+o", "Escape", "alt+o", "Escape", "Escape"]),
            ("Alt+O, Escape, Alt+O, Down, Return", ["alt+o", "Escape", "alt+o", "Down", "Return"]),
            ("Alt+O, Down, Return", ["alt+o", "Down", "Return"]),
            ("Alt+F, Escape, Escape", ["alt+f", "Escape", "Escape"]),
        ]
        for name, keys in paths:
            before = reader.focus_count
            for key in keys:
                press_in_menus(reader, key)
            back = reader.wait_for_card(f"the card list after {name}", since=before)
            expect(back == card, f"after {name} the list names {back!r}, not {card!r}")
            step(f"menu path {name}: back on {back}")
        # The two toggles of 显示牌家姓名 above cancel out.
        self.check_menus({"游戏音乐(M)": True, "显示牌家姓名(N)": True, "快速出牌(K)": False}, True)

        before = reader.focus_count
        for key in ("alt+o", "Escape", "alt+h", "a"):
            press_in_menus(reader, key)
        box, text, seen = reader.read_box()
        expect(text.startswith("游戏名称：vozi\n游戏版本：(1.11)\n"), f"the about box reads {text!r}")
        reader.answer_box("Return", seen)
        back = reader.wait_for_card("the card list after the about box", since=before)
        expect(back == card, f"after the about box the list names {back!r}, not {card!r}")

        step("the restart question defaults to Cancel")
        reader.press("ctrl+b")
        box, text, seen = reader.read_box()
        expect(text == "您确定要重新开始牌局吗？", f"the restart question reads {text!r}")
        expect(reader.focus.name.endswith("\n取消"), "the restart question's focus is not on 取消")
        before = reader.focus_count
        reader.answer_box("Return", seen)
        back = reader.wait_for_card("the card list after the restart question", since=before)
        expect(back == card, f"after keeping the match the list names {back!r}, not {card!r}")

    # The card list.

    def walk_hand(self):
        """PageUp, then Right to the end: the cards of the hand in order, as
        the screen reader names them. PageDown and Left agree."""
        reader = self.reader
        hand = [reader.press_on_card("Page_Up", "PageUp")]
        while len(hand) < self.cards_left():
            hand.append(reader.press_on_card("Right", "Right"))
        expect(reader.press_on_card("Page_Down", "PageDown") == hand[-1],
               "PageDown does not name the last card")
        self.position = len(hand)
        if len(hand) > 1:
            expect(reader.press_on_card("Left", "Left") == hand[-2],
                   "Left from the last card does not name the one before it")
            self.position -= 1
        self.hand = hand
        return hand

    def cards_left(self):
        return int(re.search(r"还剩(\d+)圈牌", self.reader.status_text()).group(1))

    def known_hand(self):
        """The hand as last walked, less the card played since; walked again
        when the list shows anything else."""
        if self.played_at is not None and self.hand is not None:
            self.hand.pop(self.played_at - 1)
            self.position = min(self.played_at, len(self.hand))
        self.played_at = None
        shown = self.reader.focused_card()
        if self.hand is None or len(self.hand) != self.cards_left() or \
                shown != self.hand[self.position - 1]:
            hand = self.walk_hand()
            if self.exchanged and len(hand) == 13:
                received = [card for card in hand if card.endswith("，换入牌")]
                expect(len(received) == 3, f"after the exchange the hand reads {hand}")
                self.exchanged = False
            return hand
        return self.hand

    def move_to(self, position):
        """Left or Right to the card at `position`, each card named on the way."""
        reader = self.reader
        name = reader.focused_card()
        while self.position != position:
            key = "Right" if position > self.position else "Left"
            name = reader.press_on_card(key, key)
            self.position += 1 if key == "Right" else -1
        expect(name == self.hand[position - 1],
               f"card {position} is named {name!r}; the walk found {self.hand[position - 1]!r}")

    def play(self, position, keys=("space",)):
        self.move_to(position)
        self.played_at = position
        self.reader.press(*keys)

    # The boxes of a match, answered one after another.

    def play_match(self):
        reader = self.reader
        reader.press("ctrl+b")
        deadline = time.monotonic() + MATCH_TIME_LIMIT
        while time.monotonic() < deadline:
            box, text, seen = reader.read_box(timeout=30)
            if text is None:
                self.answer_name_box(box)
                continue
            kind = self.kind_of(text)
            self.boxes_seen.add(kind)
            if kind == "champion":
                self.champion = re.search(r"最终(.+?)以\d+的得分夺冠", text).group(1)
            if kind == "turn" and self.turn_box_trials:
                self.try_keys_on_turn_box(self.turn_box_trials.pop(0), seen)
            elif kind == "trick" and not self.held_on_trick_box:
                self.held_on_trick_box = True
                self.hold_space_on_trick_box(text, seen)
                continue
            else:
                reader.answer_box("Return", seen)
            if kind == "ranked":
                return
            after = getattr(self, f"after_{kind}", None)
            if after is not None:
                after(text)
        raise Failure(f"the match did not end within {MATCH_TIME_LIMIT} s")

    def try_keys_on_turn_box(self, trial, seen):
        """A held Space, or a quick second Space, closes the turn box and
        nothing more: the hand stays unplayed and the card list names its card."""
        reader = self.reader
        time.sleep(max(0.0, seen + BOX_READ_TIME - time.monotonic()))
        if trial == "hold":
            what = "a Space held 1.5 s on the turn box"
            reader.xdotool("keydown", "space", "sleep", "1.5", "keyup", "space")
        else:
            what = f"a second Space {trial * 1000:.0f} ms after the one that closed the turn box"
            reader.xdotool("key", "space", "sleep", f"{trial}", "key", "space")
        reader.wait(f"the turn box to close after {what}", lambda: reader.open_box() is None, 5)
        reader.box_closed_at = time.monotonic()
        card = reader.wait_for_card(f"the card list after {what}")
        left = self.cards_left()
        time.sleep(1.0)
        reader.pump()
        expect(reader.open_box() is None,
               f"after {what} a box opened: {reader.open_box_text()!r} (a card was played)")
        expect(self.cards_left() == left and reader.focused_card() == card,
               f"after {what} the hand changed: {self.cards_left()} cards, "
               f"the list names {reader.focused_card()!r}")
        step(f"{what}: the hand is unplayed, the list names {card}")

    def hold_space_on_trick_box(self, text, seen):
        """A Space held on a trick box closes it and no more: the box that
        follows stays open to be read."""
        reader = self.reader
        time.sleep(max(0.0, seen + BOX_READ_TIME - time.monotonic()))
        reader.xdotool("keydown", "space", "sleep", "1.5", "keyup", "space")
        time.sleep(0.5)

        def next_box():
            shown = reader.open_box_text()
            return shown is not None and shown.strip() != text.strip()
        reader.wait("the box after the trick box to stay open after a held Space", next_box, 5)
        step(f"a Space held 1.5 s on the trick box: the next box stays open: "
             f"{reader.open_box_text().splitlines()[0]!r}")

    def try_a_view(self, key, delay):
        """A view asked for from the card list moves the focus to the status
        text, with no caret event before it that would make a screen reader
        take the move for nothing new and keep silent."""
        reader = self.reader
        hand = self.hand_number()
        if key == "ctrl+r":
            first_line = "目前暂无排行榜！" if not os.path.exists(self.reader.program.ranking_file) \
                else "以下为vozi排行榜："
        elif hand < 2:
            first_line = "本次红心大战刚刚开始，还没有分数记录。"
        else:
            first_line = f"以下是前{hand - 1}局牌的分数情况："
        time.sleep(max(0.0, reader.box_closed_at + delay - time.monotonic()))
        since = len(reader.events)
        reader.press(key)
        box = reader.text_box()
        reader.wait(f"the focus on the status text after {key}",
                    lambda: ("focus", "牌局状态") in reader.events[since:])
        events = reader.events[since:]
        arrived = events.index(("focus", "牌局状态"))
        expect(("caret", "牌局状态") not in events[:arrived],
               f"{key}: the status text's caret moved before it got the focus: {events}")
        expect(has_state(box, pyatspi.STATE_FOCUSED), f"{key}: the status text lost the focus again")
        expect_lines_read(box, first_line, f"{key} from the card list {delay:g} s after a box")
        step(f"{key} from the card list {delay:g} s after a box: the focus reads {first_line!r}")
        before = reader.focus_count
        reader.press("shift+Tab")
        reader.wait_for_card(f"the card list after {key} and Shift+Tab", since=before)

    @staticmethod
    def kind_of(text):
        if text.startswith("请选出三张牌与") and text.endswith("交换。"):
            return "exchange_opening"
        if text == "本轮红心大战开始！":
            return "play_opening"
        if text == "请先用上光标键选择三张牌，然后再确定换牌！":
            return "exchange_refusal"
        if "交换了三张牌。\n本局红心大战开始！" in text:
            return "exchange_done"
        if text.endswith("准备出牌！"):
            return "turn"
        if text.startswith("本轮出牌：\n"):
            return "trick"
        if re.match(r"第\d+局红心大战结束，得分如下：\n", text):
            return "hand_result"
        if text.startswith("本次红心大战结束，共历时"):
            return "champion"
        if "跻身vozi排行榜，恭喜贺喜！" in text:
            return "ranked"
        lines = [line for line in text.split("\n") if line]
        if lines and all(line in REFUSAL_LINES or
                         re.fullmatch(r"本轮须出(梅花|方块|黑桃|红心)！", line) for line in lines):
            return "refusal"
        raise Failure(f"a box the test does not know: {text!r}")

    def answer_name_box(self, box):
        reader = self.reader
        expect(box.name == "姓名", f"a dialog named {box.name!r} opened")
        expect("请输入您的大名：" in (reader.open_box_text() or ""),
               "the name box has no prompt 请输入您的大名：")
        time.sleep(BOX_READ_TIME)
        reader.type(PLAYER)
        reader.press("Return")
        reader.wait("the name box to close", lambda: reader.open_box() is None
                    or reader.open_box().getRole() == pyatspi.ROLE_ALERT)
        step("name box answered")

    def after_exchange_opening(self, text):
        reader = self.reader
        card = reader.wait_for_card("the card list after the exchange's opening box")
        step(f"exchange: the list names {card}")
        if "exchange_refusal" not in self.boxes_seen:
            reader.press("space")  # nothing chosen yet: refused
            return
        self.choose_three()

    def after_exchange_refusal(self, text):
        self.reader.wait_for_card("the card list after the exchange refusal")
        self.choose_three()

    def choose_three(self):
        reader = self.reader
        if not self.menu_paths_tried:
            self.menu_paths_tried = True
            self.menu_paths_give_the_list_back()
        hand = self.walk_hand()
        self.move_to(1)
        chosen = reader.press_on_card("Up", "Up in the exchange")
        expect(chosen == hand[0] + "，已选中", f"Up in the exchange names {chosen!r}")
        unchosen = reader.press_on_card("Down", "Down in the exchange")
        expect(unchosen == hand[0], f"Down in the exchange names {unchosen!r}")
        for position in (1, 2, 3):
            self.move_to(position)
            chosen = reader.press_on_card("Up", "Up in the exchange")
            expect(chosen == hand[position - 1] + "，已选中", f"Up names {chosen!r}")
        reader.press("space")
        self.hand = None  # three cards go, three others come
        self.exchanged = True

    def after_turn(self, text):
        reader = self.reader
        reader.wait_for_card("the card list after the turn announcement")
        if not self.hint_checked:
            self.hint_checked = True
            description = reader.text_box().description
            expect(description == "",
                   f"during a match the status text is still described as {description!r}")
        if self.view_trials and not self.turn_box_trials:
            self.try_a_view(*self.view_trials.pop(0))
        if not self.score_table_read and self.hand_number() >= 2:
            self.hand_number_before_table = self.hand_number() - 1
            self.read_score_table()
        if not self.review_keys_heard and self.hand_number() >= 2:
            self.review_keys_heard = True
            self.hear_review_keys()
        if not self.status_text_read:
            self.status_text_read = True
            lines = lines_of(reader.text_box())
            expect(lines and lines[0].startswith("当前牌局：") and lines[0].endswith("准备出牌！"),
                   f"the status text starts {lines[:1]!r}")
            expect("\n".join(lines) == reader.status_text().rstrip("\n"),
                   "the status text read line by line is not the whole status text")
            step(f"status text read line by line: {len(lines)} lines")
        hand = self.known_hand()
        led = re.match(r"(?:[^，]*-)?(梅花|方块|黑桃|红心)", text) if "，" in text else None
        self.led_suit = led.group(1) if led else None
        self.refused = 0
        if self.led_suit and not self.refused_on_purpose:
            others = [i for i, c in enumerate(hand) if suit_of(strip_mark(c)) != self.led_suit]
            if others and len(others) < len(hand):
                # A card of another suit while the led suit is in hand.
                self.refused_on_purpose = True
                self.expected_refusal = f"本轮须出{self.led_suit}！"
                self.play(others[0] + 1)
                return
        position = self.choose(hand, self.led_suit) + 1
        if self.doubled_key_tried:
            self.play(position)
            return
        # A doubled Space plays the card and must not close the box it opens.
        self.doubled_key_tried = True
        self.play(position, ("space", "space"))
        box, box_text, _ = reader.read_box()
        time.sleep(BOX_READ_TIME + 0.2)
        reader.pump()
        expect(reader.open_box() is not None,
               f"the second of two quick Spaces closed the box {box_text!r} unread")
        step(f"doubled Space: the box {box_text.splitlines()[0]!r} stayed open")

    def hear_review_keys(self):
        """Each review key is spoken as a notice while the focus stays on the
        card list; a suit key moves the card cursor, and the card is named."""
        reader = self.reader
        for key, pattern in (("t", r"^本轮.*轮到.+出牌。$"), ("l", r"^(上一轮.+收牌|本局还没有出完一轮)"),
                             ("s", r"^第\d+局。本局得分："), ("c", r"^梅花\d+张"),
                             ("o", r"^外面还有：梅花\d+张"), ("p", r"^第\d+张，共\d+张："),
                             ("h", r"^提示：出")):
            before = len(reader.notices)
            reader.press(key)
            notice = reader.wait(f"the notice after {key}",
                                 lambda: len(reader.notices) > before and reader.notices[-1])
            expect(re.search(pattern, notice), f"{key} spoke {notice!r}")
            expect(reader.focused_card() is not None, f"after {key} the focus left the card list")
        step("review keys T L S C O P H heard as notices, the focus on the card list")

    @staticmethod
    def choose(hand, led_suit):
        """A card the rules will most likely take: 梅花2 first, then the led
        suit, then anything but a point card."""
        cards = [strip_mark(c) for c in hand]
        if "梅花2" in cards:
            return cards.index("梅花2")
        if led_suit:
            same = [i for i, c in enumerate(cards) if suit_of(c) == led_suit]
            if same:
                return same[0]
        harmless = [i for i, c in enumerate(cards) if suit_of(c) != "红心" and c != "黑桃Q"]
        if harmless:
            return harmless[0]
        hearts = [i for i, c in enumerate(cards) if suit_of(c) == "红心"]
        return hearts[0] if hearts else 0

    def after_refusal(self, text):
        reader = self.reader
        refused = self.played_at
        self.played_at = None  # the card stays in the hand
        card = reader.wait_for_card("the card list after a refusal")
        expect(card == self.hand[refused - 1],
               f"after the refusal the list names {card!r}, not the refused {self.hand[refused - 1]!r}")
        step(f"refusal read whole: {text!r}; back on {card}")
        if self.expected_refusal:
            expect(self.expected_refusal in text.split("\n"),
                   f"the refusal reads {text!r}, without {self.expected_refusal!r}")
            self.expected_refusal = None
            self.play(self.choose(self.hand, self.led_suit) + 1)
            return
        # The rules refused the card chosen: try the cards in order.
        self.refused += 1
        expect(self.refused <= len(self.hand), f"every card of {self.hand} was refused")
        self.play(self.refused)

    def after_hand_result(self, text):
        self.hand = None
        step(text.splitlines()[0])

    def hand_number(self):
        found = re.search(r"第(\d+)局牌", self.reader.status_text())
        return int(found.group(1)) if found else 0

    def read_score_table(self):
        """Ctrl+V in the middle of a hand: the score table in the text box,
        line by line; Shift+Tab goes back to the cards."""
        reader = self.reader
        self.score_table_read = True
        reader.press("ctrl+v")
        box = reader.text_box()
        reader.wait("the text box to take the focus for the score table",
                    lambda: has_state(box, pyatspi.STATE_FOCUSED))
        lines = expect_lines_read(box, f"以下是前{self.hand_number_before_table}局牌的分数情况：",
                                  "the score table")
        expect(any(PLAYER in line for line in lines), f"the score table does not name {PLAYER}: {lines}")
        step(f"score table read line by line: {lines[0]!r} and {len(lines) - 1} more lines")
        before = reader.focus_count
        reader.press("shift+Tab")
        reader.wait_for_card("the card list after Shift+Tab", since=before)


def press_in_menus(reader, key):
    """A key on the way through the menus; a menu opened by Alt is waited
    for until an item of it has the focus."""
    if key.startswith("alt+"):
        reader.open_menu(key)
    else:
        reader.press(key)
        time.sleep(0.25)


def check_first_start(reader):
    step("the window as a first-time player meets it")
    frame = reader.frame()
    expect(frame.name == "vozi(1.11)", f"the window is named {frame.name!r}")
    box = reader.text_box()
    expect(box is not None, "no text box 牌局状态")
    expect(reader.status_text() == "", "the text box is not empty at start")
    expect("Ctrl+B" in box.description and "Alt" in box.description,
           f"the text box's description {box.description!r} does not say how to begin")
    reader.wait("the focus on the text box", lambda: has_state(box, pyatspi.STATE_FOCUSED))
    expect(not has_state(reader.card_list(), pyatspi.STATE_ENABLED), "the card list is enabled")


def main():
    program = Program(sys.argv[1], os.path.join(os.environ["VOZI_A11Y_WORK"], "game"))
    reader = None
    try:
        program.start()
        reader = ScreenReader(program)
        reader.attach()
        player = Player(reader)
        check_first_start(reader)
        player.check_menus({"游戏音乐(M)": True, "显示牌家姓名(N)": True, "快速出牌(K)": False}, False)
        step("menus: captions, shortcuts, enabled and check states")

        step("a whole match, keys only")
        player.play_match()
        missing = {"exchange_opening", "exchange_refusal", "exchange_done", "turn", "refusal",
                   "trick", "hand_result", "champion", "ranked"} - player.boxes_seen
        expect(not missing, f"the match never showed these boxes: {sorted(missing)}")

        step("the match is over: the ranking in the text box, the list disabled")
        box = reader.text_box()
        reader.wait("the focus on the text box after the match",
                    lambda: has_state(box, pyatspi.STATE_FOCUSED), 10)
        lines = expect_lines_read(box, "以下为vozi排行榜：", "the ranking after the match")
        expect(any(player.champion in line for line in lines),
               f"the ranking does not name the champion {player.champion}: {lines}")
        expect(not has_state(reader.card_list(), pyatspi.STATE_ENABLED),
               "the card list is still enabled after the match")
        expect("Ctrl+B" in box.description,
               f"after the match the status text is described as {box.description!r}")
        expect(not player.turn_box_trials and not player.view_trials and player.held_on_trick_box,
               "the match ended before every key was tried on its boxes")
        delays = reader.acting_key_delays
        step(f"{len(delays)} keys acted in the card list, the earliest "
             f"{min(delays):.2f} s after a box closed")

        step("shortcuts after the match")
        text_before = reader.status_text()
        reader.press("ctrl+v")
        time.sleep(0.5)
        reader.pump()
        expect(reader.status_text() == text_before and reader.open_box() is None,
               "Ctrl+V did something with no match under way")
        reader.press("ctrl+r")
        expect_lines_read(box, "以下为vozi排行榜：", "the ranking by Ctrl+R")
        player.toggle_by_shortcut("ctrl+n", "显示牌家姓名已关闭", "显示牌家姓名(N)", False)
        player.toggle_by_shortcut("ctrl+m", "游戏音乐已关闭", "游戏音乐(M)", False)
        player.check_menus({"游戏音乐(M)": False, "显示牌家姓名(N)": False, "快速出牌(K)": False}, False)

        step("退出(X) ends the program and the ranking is kept")
        reader.open_menu("alt+f")
        reader.press("x")
        code = program.wait_for_exit(15)
        expect(code == 0, f"the program ended with {code}")
        expect(os.path.exists(program.ranking_file), "no ranking file after the match")

        step("the next start loads the ranking")
        reader.close()
        program.start()
        reader = ScreenReader(program)
        reader.attach()
        reader.press("ctrl+r")
        box = reader.text_box()
        lines = reader.wait("the ranking in the text box at the next start",
                            lambda: reader.status_text().startswith("以下为") and reader.status_text())
        expect(player.champion in lines, f"the ranking loaded at the next start: {lines!r}")
        reader.open_menu("alt+f")
        reader.press("x")
        program.wait_for_exit(15)
        step("passed")
        return 0
    except Failure as failure:
        print(f"a11y test FAILED: {failure}", file=sys.stderr, flush=True)
        return 1
    finally:
        program.stop()
        log = os.path.join(program.folder, "vozi.log")
        if os.path.exists(log):
            with open(log) as output:
                tail = output.read()[-2000:]
            if tail.strip():
                print(f"--- the program's output ---\n{tail}", file=sys.stderr)


if __name__ == "__main__":
    sys.exit(main())
