#!/usr/bin/env python3
"""Two players on two machines meet on the tournament server: two real windows under Xvfb, each on
a data folder of its own, play the same server match (the first starts it from its lobby, the
second types its code) and submit; the server verifies both recordings and ranks them in one
ranking, which the second window's results screen shows. Screenshots go to SHOTS.

Usage: arena_e2e.py BRINDLE BRINDLE_SIM BRINDLE_ARENA BRINDLE_VERIFY SHOTS
"""
import json
import os
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

from flow_e2e import Game, sim, step
from xdisplay import start_display, xdotool


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def start_server(arena, verify, work):
    port = free_port()
    server = subprocess.Popen([arena, "--sqlite", os.path.join(work, "arena.db"), "--port",
                               str(port), "--workers", "2", "--verifier", verify])
    url = f"http://127.0.0.1:{port}"
    deadline = time.monotonic() + 30
    while True:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return server, url
        except OSError:
            if server.poll() is not None or time.monotonic() > deadline:
                raise AssertionError("brindle-arena did not start listening")
            time.sleep(0.1)


def results(url, code):
    with urllib.request.urlopen(f"{url}/v1/matches/{code}/results", timeout=5) as answer:
        return json.load(answer)


def play_and_submit(game, shots, name, ending):
    """Ends the match at once, confirms, submits from the summary, waits for the results."""
    time.sleep(3)  # the deal, under the first board's tutorial
    game.key("Return")
    time.sleep(0.5)
    game.shot(shots, f"{name}-board")
    game.key("e")
    time.sleep(1)
    game.key("Return")
    game.wait_for(r"NetTournament: score \"(-?\d+)\" for \S+ is sent")
    game.shot(shots, f"{name}-summary", settle=10)
    game.click(ending["controls"]["submit"])
    game.wait_for(r"NetTournament: shows its Results")


def main(brindle, brindle_sim, arena, verify, shots):
    os.makedirs(shots, exist_ok=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", ASAN_OPTIONS="detect_leaks=0")
    with tempfile.TemporaryDirectory() as work:
        [welcome] = sim(brindle_sim, ["--boot"], "frames 1\nwait 4\ndump\n")
        [menu] = sim(brindle_sim, ["--boot", "--launches", "2"], "frames 1\nwait 4\ndump\n")
        [lobby] = sim(brindle_sim, ["--boot", "--launches", "2"],
                      "frames 1\nwait 4\nbutton play\nwait 1\ndump\n")
        [ending] = sim(brindle_sim, [], "seed 1\nsettle\nbutton endgame\nwait 1\n"
                                        "button endgame-confirm\nwait 10\ndump\n")
        server, url = start_server(arena, verify, work)
        xvfb = start_display(env)
        try:
            first = Game(brindle, env, os.path.join(work, "first"), "--server", url)
            second = None
            try:
                time.sleep(4)
                first.click(welcome["controls"]["welcome-close"])
                time.sleep(1)
                first.click(menu["controls"]["play"])
                first.wait_for(r"NetTournament: shows its Lobby")
                first.shot(shots, "1-first-lobby")
                first.click(lobby["controls"]["practice"])
                code = first.wait_for(r"NetTournament: match (\S+) begins").group(1)
                step(f"the server dealt the match {code}")
                play_and_submit(first, shots, "2-first", ending)
                first.shot(shots, "3-first-results")

                second = Game(brindle, env, os.path.join(work, "second"), "--server", url)
                time.sleep(4)
                second.click(welcome["controls"]["welcome-close"])
                time.sleep(1)
                second.click(menu["controls"]["play"])
                second.wait_for(r"NetTournament: shows its Lobby")
                time.sleep(0.5)
                second.click(lobby["controls"]["code"])
                xdotool(env, "type", "--delay", "60", code.lower())
                second.click(lobby["controls"]["join"])
                joined = second.wait_for(r"NetTournament: match (\S+) begins").group(1)
                assert joined == code, f"joined {joined}, typed {code}"
                play_and_submit(second, shots, "4-second", ending)

                deadline = time.monotonic() + 60
                while True:
                    rows = results(url, code)["rows"]
                    if len(rows) == 2 and all(r["status"] == "verified" for r in rows):
                        break
                    assert time.monotonic() < deadline, f"not both verified: {rows}"
                    time.sleep(0.5)
                assert sorted(r["rank"] for r in rows) == [1, 2], rows
                assert len({r["player_id"] for r in rows}) == 2, rows
                time.sleep(2)  # the results screen reads the server again
                second.shot(shots, "5-second-results")
                step(f"one ranking of {code}: {[(r['name'], r['score']) for r in rows]}")
                for game in (first, second):
                    game.key("Escape")
                    time.sleep(1)
            finally:
                first.kill()
                if second:
                    second.kill()
        finally:
            xvfb.terminate()
            xvfb.wait()
            server.terminate()
            server.wait()
    print(f"two windows played {code} on one server and see one ranking; screenshots in {shots}")


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
