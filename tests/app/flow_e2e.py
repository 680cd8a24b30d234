#!/usr/bin/env python3
"""A new player's first run of the real window under Xvfb, screen by screen, with the real mouse
and keyboard: the title menu, the platform's lobby, a practice match with one move dragged by hand,
the end of the match, its summary, the submission and the results, and back to the menu. Then a
second run, on a fresh data folder, types the first run's match code into its lobby and must get
the very same deal. Each screen is saved with F12 and copied into SHOTS.

Usage: flow_e2e.py BRINDLE BRINDLE_SIM SHOTS
"""
import json
import os
import queue
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

from xdisplay import start_display, xdotool

START = time.monotonic()
SIZE = (540, 960)  # the window's size when it opens
TIMEOUT = 120


def step(what):
    print(f"{time.monotonic() - START:6.1f} s  {what}", flush=True)


def sim(brindle_sim, args, script):
    """The JSON lines a brindle-sim script dumps."""
    out = subprocess.run([brindle_sim, "--size", f"{SIZE[0]}x{SIZE[1]}", *args], input=script,
                         capture_output=True, text=True, check=True)
    return [json.loads(line) for line in out.stdout.splitlines()]


class Game:
    """The window, with what it logs read as it comes, so the test waits for the game's own word
    that a screen is up rather than for a guessed time."""

    def __init__(self, brindle, env, data, *args):
        self.env = env
        self.data = data
        # Verbose: the test waits for the game's info lines, which the terminal is otherwise
        # spared.
        self.process = subprocess.Popen([brindle, "--data-dir", data, "--verbose", *args],
                                        env=env, stderr=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.window = xdotool(env, "search", "--sync", "--onlyvisible", "--name", "Brindle").split()[0]
        # Focus follows the pointer without a window manager.
        xdotool(env, "mousemove", "--window", self.window, SIZE[0] // 2, SIZE[1] // 2)

    def _read(self):
        for line in self.process.stderr:
            sys.stderr.write("    brindle: " + line)
            self.lines.put(line.rstrip("\n"))

    def wait_for(self, pattern):
        """The first line logged from now on that matches `pattern`, as a match object."""
        step(f"waiting for /{pattern}/")
        deadline = time.monotonic() + TIMEOUT
        while True:
            try:
                line = self.lines.get(timeout=max(0.1, deadline - time.monotonic()))
            except queue.Empty:
                line = None
            if line is not None:
                found = re.search(pattern, line)
                if found:
                    return found
            if self.process.poll() is not None and self.lines.empty():
                raise AssertionError(f"brindle ended (status {self.process.returncode}) before "
                                     f"/{pattern}/")
            if time.monotonic() > deadline:
                raise AssertionError(f"brindle never logged /{pattern}/")

    def click(self, point):
        xdotool(self.env, "mousemove", "--window", self.window, *map(round, point))
        xdotool(self.env, "click", "1")

    def drag(self, source, target):
        xdotool(self.env, "mousemove", "--window", self.window, *map(round, source))
        xdotool(self.env, "mousedown", "1")
        for k in range(1, 9):
            point = [s + (t - s) * k / 8 for s, t in zip(source, target)]
            xdotool(self.env, "mousemove", "--window", self.window, *map(round, point))
            time.sleep(0.03)
        xdotool(self.env, "mouseup", "1")

    def key(self, name):
        xdotool(self.env, "key", name)

    def shot(self, shots, name, settle=0.8):
        """Lets the screen settle, saves it with F12 and copies it to SHOTS/name.png."""
        time.sleep(settle)
        self.key("F12")
        saved = self.wait_for(r"Saved the screenshot (\S+)").group(1)
        shutil.copy(saved, os.path.join(shots, name + ".png"))
        step(f"screenshot {name}")

    def ended(self):
        if self.process.wait(timeout=TIMEOUT) != 0:
            raise AssertionError(f"brindle exited with {self.process.returncode}")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()


def card_point(board, name):
    for cards in board["piles"].values():
        for card in cards:
            if card["name"] == name:
                return card["x"], card["y"]
    raise AssertionError(f"{name} is in no pile")


def tableau(board):
    """What the deal laid out: each column's cards, face up or down."""
    return {pile: [(card["name"], card["faceUp"]) for card in cards]
            for pile, cards in board["piles"].items() if pile.startswith("Tableau")}


def first_run(brindle, brindle_sim, env, shots, work, menu, lobby):
    data = os.path.join(work, "first")
    game = Game(brindle, env, data)
    try:
        game.shot(shots, "1-menu", settle=4)  # the boot, then the title's intro and the welcome
        game.click(menu["controls"]["welcome-close"])
        time.sleep(1)
        game.click(menu["controls"]["play"])
        game.wait_for(r"LocalTournament: shows its Lobby")
        game.shot(shots, "2-lobby")
        game.click(lobby["controls"]["practice"])
        code = game.wait_for(r"LocalTournament: match (\S+) begins").group(1)
        step(f"the lobby dealt the match {code}")

        # The same match headless: where its cards lie and a move to make by hand.
        deal = f"match {code}\nsettle\n"
        [board] = sim(brindle_sim, [], deal + "dump\n")
        [moves] = sim(brindle_sim, [], deal + "moves\n")
        move = next((m for m in moves if m["card"] and not m["element"]), None)
        draws = 0
        while move is None and draws < 8:
            draws += 1
            script = deal + "key space\nsettle\n" * draws
            [board] = sim(brindle_sim, [], script + "dump\n")
            [moves] = sim(brindle_sim, [], script + "moves\n")
            move = next((m for m in moves if m["card"] and not m["element"]), None)
        assert move is not None, f"no move in {code} within {draws} draws"
        source = card_point(board, move["card"])
        if move["dest"].startswith("Foundation"):
            x, y, w, h = board["zones"][move["dest"]]
            target = (x + w / 2, y + h / 2)
        else:
            target = card_point(board, move["dest"])
        [ending] = sim(brindle_sim, [], deal + "button endgame\nwait 1\nbutton endgame-confirm\n"
                                             "wait 10\ndump\n")

        time.sleep(3)  # the deal
        game.shot(shots, "3-tutorial")  # a new data folder: the player's first board
        game.key("Return")
        time.sleep(0.5)
        game.shot(shots, "3-board")
        for _ in range(draws):
            game.key("space")
            time.sleep(1)
        game.drag(source, target)
        time.sleep(1)
        game.shot(shots, "4-moved")
        game.key("e")
        game.shot(shots, "5-end-game")
        game.key("Return")
        game.wait_for(r"LocalTournament: score \"(-?\d+)\" submitted")
        game.shot(shots, "6-summary", settle=10)
        game.click(ending["controls"]["submit"])
        game.wait_for(r"LocalTournament: shows its Results")
        game.shot(shots, "7-results")
        [results] = sim(brindle_sim, ["--boot", "--launches", "2"],
                        "frames 1\nwait 4\nbutton play\nwait 1\nbutton practice\nsettle\n"
                        "button endgame\nwait 1\nbutton endgame-confirm\nwait 10\nbutton submit\n"
                        "wait 1\ndump\n")
        assert results["scene"] == "Results", results["scene"]
        game.click(results["controls"]["menu"])
        game.wait_for(r"LocalTournament: the player leaves the platform")
        game.shot(shots, "8-menu-again", settle=3)
        game.key("Escape")  # outside a match the window closes at once
        game.ended()
    finally:
        game.kill()

    with sqlite3.connect(os.path.join(data, "platform.db")) as db:
        rows = db.execute("SELECT matches.code, submissions.score, submissions.state, "
                          "submissions.verification, submissions.verification_reason FROM "
                          "submissions JOIN matches ON matches.id = submissions.match_id").fetchall()
    assert len(rows) == 1 and rows[0][0] == code and rows[0][2] == "counted", rows
    assert rows[0][3] == "verified", f"the score's replay said {rows[0][3]}: {rows[0][4]}"
    step(f"the match {code} counts its score {rows[0][1]}, verified by its replay")
    return code, tableau(sim(brindle_sim, [], f"match {code}\nsettle\ndump\n")[0])


def second_run(brindle, env, shots, work, menu, lobby, code, dealt):
    data = os.path.join(work, "second")
    dump = os.path.join(work, "second.json")
    game = Game(brindle, env, data, "--dump-on-exit", dump)
    try:
        time.sleep(4)
        game.click(menu["controls"]["welcome-close"])  # a new data folder: a first launch
        time.sleep(1)
        game.click(menu["controls"]["play"])
        game.wait_for(r"LocalTournament: shows its Lobby")
        time.sleep(0.5)
        game.click(lobby["controls"]["code"])
        xdotool(env, "type", "--delay", "60", code.lower())
        game.shot(shots, "9-lobby-code")
        game.click(lobby["controls"]["join"])
        joined = game.wait_for(r"LocalTournament: match (\S+) begins").group(1)
        assert joined == code, f"joined {joined}, typed {code}"
        time.sleep(3)
        game.shot(shots, "10-board-joined")  # under the first board's tutorial
        game.click((SIZE[0] // 2, SIZE[1] // 2))
        time.sleep(0.5)
        # Closing during a match asks first; confirmed, the score is kept and the window closes.
        game.key("Escape")
        time.sleep(1)
        game.key("Return")
        game.ended()
    finally:
        game.kill()
    with open(dump) as f:
        played = json.load(f)
    assert played["match"]["code"] == code, played["match"]
    assert tableau(played) == dealt, "the code gave another deal"
    step(f"the code {code} typed into a second lobby gave the same deal")


def main(brindle, brindle_sim, shots):
    os.makedirs(shots, exist_ok=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
    with tempfile.TemporaryDirectory() as work:
        # A new player is welcomed first; the menu's controls are those under the welcome.
        [welcome] = sim(brindle_sim, ["--boot"], "frames 1\nwait 4\ndump\n")
        [menu] = sim(brindle_sim, ["--boot", "--launches", "2"], "frames 1\nwait 4\ndump\n")
        menu["controls"]["welcome-close"] = welcome["controls"]["welcome-close"]
        [lobby] = sim(brindle_sim, ["--boot", "--launches", "2"],
                      "frames 1\nwait 4\nbutton play\nwait 1\ndump\n")
        assert menu["scene"] == "Menu" and lobby["scene"] == "Lobby", (menu["scene"], lobby["scene"])
        xvfb = start_display(env)
        try:
            code, dealt = first_run(brindle, brindle_sim, env, shots, work, menu, lobby)
            second_run(brindle, env, shots, work, menu, lobby, code, dealt)
        finally:
            xvfb.terminate()
            xvfb.wait()
    print(f"a first run and a second on its code {code} played alike; screenshots in {shots}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
