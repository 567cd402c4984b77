"""Benchmark, not a test: from a key press sent as an X event to the AT-SPI
event a screen reader speaks from, at the client, over 100 presses each: the
focus event that names the new card after Right or Left, and the notice that
speaks the trick after T.

usage: run_a11y_test.sh key_latency.py PROGRAM
"""

import os
import statistics
import subprocess
import sys
import time

from screen_reader import Program, ScreenReader

PRESSES = 100


def main():
    program = Program(sys.argv[1], os.path.join(os.environ["VOZI_A11Y_WORK"], "game"))
    program.start()
    try:
        reader = ScreenReader(program)
        reader.attach()
        reader.press("ctrl+b")
        box, _, seen = reader.read_box()
        time.sleep(0.4)
        reader.type("Bench")
        reader.press("Return")
        box, _, seen = reader.read_box()
        reader.answer_box("Return", seen)
        reader.wait_for_card("the card list")
        reader.press_on_card("Page_Up", "PageUp")
        # The key reaches the X server somewhere while xdotool runs: the
        # latency lies between the time from its end and from its start.
        def measure(what, keys, count, time_of):
            from_start, from_end = [], []
            for press in range(PRESSES):
                key = keys[press % len(keys)]
                before = count()
                started = time.monotonic()
                subprocess.run(["xdotool", "key", key], check=True, timeout=10)
                ended = time.monotonic()
                reader.wait(f"the {what} after {key}", lambda: count() > before)
                from_start.append((time_of() - started) * 1000)
                from_end.append(max(0.0, time_of() - ended) * 1000)
            for since, delays in (("from starting xdotool", from_start),
                                  ("from xdotool's end", from_end)):
                print(f"{'/'.join(keys)} to the AT-SPI {what} {since}, {PRESSES} presses: "
                      f"median {statistics.median(delays):.1f} ms, worst {max(delays):.1f} ms")

        measure("focus event", ("Right", "Left"), lambda: reader.focus_count,
                lambda: reader.focus_time)
        measure("notice", ("t",), lambda: len(reader.notices), lambda: reader.notice_time)
        return 0
    finally:
        program.stop()


if __name__ == "__main__":
    sys.exit(main())
