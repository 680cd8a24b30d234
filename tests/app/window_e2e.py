#!/usr/bin/env python3
"""Plays the real window under Xvfb as a person would, with the keyboard and the mouse, turns it on
its side, leaves the match through the window's close button and Escape, and checks that the score
was submitted and that the game it recorded replays headless to the very same board.

Usage: window_e2e.py BRINDLE BRINDLE_SIM
"""
import ctypes
import ctypes.util
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import time

from xdisplay import start_display, xdotool

START = time.monotonic()

SEED = 3
SIZE = (540, 960)  # the window's size when it opens


def sim(brindle_sim, script):
    """The JSON lines a brindle-sim script dumps."""
    out = subprocess.run([brindle_sim], input=script, capture_output=True, text=True, check=True)
    return [json.loads(line) for line in out.stdout.splitlines()]


def card_point(board, name):
    for cards in board["piles"].values():
        for card in cards:
            if card["name"] == name:
                return card["x"], card["y"]
    raise AssertionError(f"{name} is in no pile")


def pile_of(board, name):
    return next(pile for pile, cards in board["piles"].items()
                if any(card["name"] == name for card in cards))


def played(record):
    """Frames and game seconds the window has run so far, from its recording."""
    try:
        with open(record) as f:
            steps = [float(line.split()[1]) for line in f if line.startswith("step ")]
    except FileNotFoundError:
        return 0, 0.0
    # A stalled frame counts at most a third of a second, as the game's clock does.
    return len(steps), sum(min(step, 1 / 3) for step in steps)


def wait_for_play(game, record, frames, seconds, timeout=120):
    """Waits until the window has run `frames` more frames and `seconds` more game time, however
    slow the machine is."""
    start_frames, start_seconds = played(record)
    step(f"waiting for {frames} frames and {seconds:.2f} s of play from frame {start_frames}")
    deadline = time.monotonic() + timeout
    while True:
        now_frames, now_seconds = played(record)
        if now_frames >= start_frames + frames and now_seconds >= start_seconds + seconds:
            return
        if game.poll() is not None:
            raise AssertionError(f"brindle ended early, with status {game.returncode}")
        if time.monotonic() > deadline:
            raise AssertionError(f"the window ran only {now_frames} frames in {timeout} s")
        time.sleep(0.1)


def step(what):
    """Says where the test has got to, so a run stopped by a timeout shows where it stood."""
    print(f"{time.monotonic() - START:6.1f} s  {what}", flush=True)


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def close_button(env, window):
    """What a window manager sends when its close button is pressed: WM_DELETE_WINDOW. Xvfb has no
    window manager, and xdotool's windowclose destroys the window instead of asking it to close."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(env["DISPLAY"].encode())
    if not display:
        raise AssertionError("cannot open the display to press the close button")
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(window)
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def main(brindle, brindle_sim):
    deal = f"seed {SEED}\nsize {SIZE[0]}x{SIZE[1]}\nsettle\n"
    draw = "key space\nsettle\n"
    # What the player will see after the deal and one draw, and a move to make there by hand.
    [dealt, board] = sim(brindle_sim, deal + "dump\n" + draw + "dump\n")
    [moves] = sim(brindle_sim, deal + draw + "moves\n")
    move = next(m for m in moves if m["card"] and not m["element"])
    source = card_point(board, move["card"])
    if move["dest"].startswith("Foundation"):
        x, y, w, h = board["zones"][move["dest"]]
        target = (x + w / 2, y + h / 2)
    else:
        target = card_point(board, move["dest"])

    env = dict(os.environ, SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
    with tempfile.TemporaryDirectory() as work:
        record = os.path.join(work, "game.script")
        dump = os.path.join(work, "dump.json")
        xvfb = start_display(env)
        game = None
        try:
            game = subprocess.Popen([brindle, "--seed", str(SEED), "--data-dir", work,
                                     "--record", record, "--dump-on-exit", dump], env=env)
            window = xdotool(env, "search", "--sync", "--onlyvisible", "--name", "Brindle")
            window = window.split()[0]
            step("the window is on screen")
            # Focus follows the pointer without a window manager.
            xdotool(env, "mousemove", "--window", window, SIZE[0] // 2, SIZE[1] // 2)
            # The deal, and a little more: a press during it would be refused.
            wait_for_play(game, record, dealt["frame"] + 10, dealt["time"] + 0.5)
            # A new data folder makes this the player's first board: a tap closes its tutorial.
            xdotool(env, "click", "1")
            wait_for_play(game, record, 10, 0.2)
            xdotool(env, "key", "space")
            wait_for_play(game, record, 60, 1)
            xdotool(env, "mousemove", "--window", window, *map(round, source))
            xdotool(env, "mousedown", "1")
            for k in range(1, 9):
                point = [s + (t - s) * k / 8 for s, t in zip(source, target)]
                xdotool(env, "mousemove", "--window", window, *map(round, point))
                time.sleep(0.03)
            xdotool(env, "mouseup", "1")
            wait_for_play(game, record, 60, 1)
            # Turned on its side: the board lays itself out for landscape and plays on.
            xdotool(env, "windowsize", window, SIZE[1], SIZE[0])
            wait_for_play(game, record, 30, 0.5)
            # The close button during the match asks first; Escape backs out of the question.
            close_button(env, window)
            wait_for_play(game, record, 30, 0.6)
            xdotool(env, "key", "Escape")
            wait_for_play(game, record, 30, 0.6)
            # Escape asks too; confirmed, the match ends, its score is submitted and the window
            # closes by itself.
            xdotool(env, "key", "Escape")
            wait_for_play(game, record, 30, 0.6)
            xdotool(env, "key", "Return")
            step("leaving")
            if game.wait(timeout=30) != 0:
                raise AssertionError(f"brindle exited with {game.returncode}")
        finally:
            if game and game.poll() is None:
                game.kill()
            xvfb.terminate()
            xvfb.wait()

        with open(dump) as f:
            played = json.load(f)
        with open(record) as f:
            script = f.read()
        # On record with the platform, to be answered at the next start.
        db = sqlite3.connect(os.path.join(work, "platform.db"))
        kept = db.execute("SELECT score, state FROM submissions").fetchall()
        db.close()
    lines = script.splitlines()
    assert lines[:3] == [f"seed {SEED}", f"size {SIZE[0]}x{SIZE[1]}", "boards 0"], lines[:3]
    assert "key space" in lines, "the draw was not recorded"
    assert any(line.startswith("down ") for line in lines), "the press was not recorded"
    assert f"size {SIZE[1]}x{SIZE[0]}" in lines[2:], "the turn to landscape was not recorded"
    asked = [line for line in lines if line in ("close", "key escape", "key return")]
    assert asked == ["close", "key escape", "key escape", "key return"], asked
    assert lines[-1].startswith("step "), "the recording does not end with the frame that quit"

    # The player's draw and drag both counted, the card went where it was dragged, and the board
    # is laid out for the wide window: the stock over the first column, the last foundation over
    # the last column, the top row above the columns.
    zones = played["zones"]
    assert abs(zones["Stock"][0] - zones["Tableau0"][0]) <= 1, zones
    assert abs(zones["Foundation3"][0] - zones["Tableau6"][0]) <= 1, zones
    assert zones["Tableau0"][0] < zones["Tableau6"][0], zones
    assert zones["Stock"][1] + zones["Stock"][3] < zones["Tableau0"][1], zones
    assert played["moves"] == 2, f"moves: {played['moves']}"
    assert played["quit"], "the game did not quit"
    assert played["endgame"]["confirmed"], "the leave was not confirmed"
    summary = played["summary"]
    assert summary["shown"], "the match did not end in its summary"
    assert summary["lastscore"] == played["score"], f"submitted {summary['lastscore']}"
    # The window closed right after the submission, before the platform's answer.
    assert [s["score"] for s in summary["submissions"]] == [str(summary["lastscore"])], summary
    assert kept == [(str(summary["lastscore"]), "pending")], kept
    dest = move["dest"] if move["dest"].startswith("Foundation") else pile_of(board, move["dest"])
    assert pile_of(played, move["card"]) == dest, f"{move['card']} is not on {dest}"

    [replayed] = sim(brindle_sim, script + "dump\n")
    # The shell's reminders are timed by each run's own clock and its music is picked at random.
    for key in played:
        if key not in ("log", "shell") and played[key] != replayed[key]:
            raise AssertionError(f"the replay differs in {key}: {played[key]} != {replayed[key]}")
    print(f"played and replayed alike: {move['card']} onto {move['dest']}, score {played['score']}, "
          f"{len(lines)} lines")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
