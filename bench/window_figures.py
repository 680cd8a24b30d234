#!/usr/bin/env python3
"""The game window's figures under a virtual display, measured from outside the process:

  startup  time from starting brindle to its window being on screen, which is when its first frame
           is presented (the window is shown by its first present); the median of several runs
  memory   private memory of a running match after the deal and one draw (RssAnon and the
           Private_* lines of smaps_rollup), with the largest private mappings
  cpu      CPU used over 10 s while a match waits for input: before the first move, while the
           "draw here" glow pulses, and after a draw, with only the clock running

Usage: window_figures.py BRINDLE[,OTHER...] [startup|memory|cpu ...]   (all three when none is named)
With several builds named (an older one to compare with, say), each figure is taken of each, and
start-up runs take turns among them, so a machine that gets busier mid-run weighs on all alike.
brindle runs with the machine's own sound setup and environment, as a player runs it; SDL's own
variables still reach it, e.g. SDL_RENDER_DRIVER=opengl to compare renderers, SDL_AUDIODRIVER=dummy
to leave the sound system out.
"""
import ctypes
import os
import select
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "app"))
from xdisplay import start_display  # noqa: E402

SIZE = (540, 960)  # the window's size when it opens
STOCK = (40, 104)  # the stock's centre in that window: a tap on it draws and starts the clock
SEED = 7  # the match the running figures are taken in, started at once on its board
STARTUP_RUNS = 7
CPU_SECONDS = 10


class MapWatch:
    """Hears windows being mapped on the display as it happens: one look with xdotool takes tens
    of milliseconds, too coarse for a start-up of a hundred. With no window manager, a top-level
    window is mapped as a child of the root, so the root's substructure events show it."""

    MAP_NOTIFY = 19
    SUBSTRUCTURE_NOTIFY_MASK = 1 << 19

    def __init__(self, display):
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XDefaultRootWindow", "XConnectionNumber", "XPending", "XFlush",
                     "XCloseDisplay"):
            getattr(x, name).argtypes = [ctypes.c_void_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x = x
        self.display = x.XOpenDisplay(display.encode())
        if not self.display:
            raise SystemExit("cannot watch the display")
        x.XSelectInput(self.display, x.XDefaultRootWindow(self.display),
                       self.SUBSTRUCTURE_NOTIFY_MASK)
        x.XFlush(self.display)
        self.event = ctypes.create_string_buffer(192)  # sizeof(XEvent)

    def wait_for_map(self, process, timeout):
        """The time a window was mapped, or None if the process ended or time ran out first."""
        end = time.monotonic() + timeout
        while time.monotonic() < end and process.poll() is None:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, self.event)
                if int.from_bytes(self.event.raw[:4], "little") == self.MAP_NOTIFY:
                    return time.monotonic()
            select.select([self.x.XConnectionNumber(self.display)], [], [], 0.05)
        return None

    def close(self):
        self.x.XCloseDisplay(self.display)


def visible_window(env):
    """The id of brindle's window once it is mapped, else None."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Brindle$"], env=env,
                           capture_output=True, text=True)
    return found.stdout.split()[0] if found.returncode == 0 and found.stdout.strip() else None


class Game:
    def __init__(self, brindle, env, *args):
        self.work = tempfile.TemporaryDirectory()
        self.env = env
        watch = MapWatch(env["DISPLAY"])
        started = time.monotonic()
        self.process = subprocess.Popen([brindle, "--data-dir", self.work.name, *args], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        mapped = watch.wait_for_map(self.process, 30)
        watch.close()
        if mapped is None:
            raise SystemExit(f"no window (brindle's exit status: {self.process.poll()})")
        self.shown = mapped - started
        self.window = None
        while self.window is None and time.monotonic() - started < 30:
            self.window = visible_window(env)

    def tap_stock(self):
        subprocess.run(["xdotool", "mousemove", "--window", self.window, *map(str, STOCK),
                        "click", "1"], env=self.env, check=True)

    def proc(self, name):
        with open(f"/proc/{self.process.pid}/{name}") as f:
            return f.read()

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.work.cleanup()


def kib(text, key):
    for line in text.splitlines():
        if line.startswith(key + ":"):
            return int(line.split()[1])
    return 0


def startup(programs, env):
    times = {brindle: [] for brindle in programs}
    for _ in range(STARTUP_RUNS):
        for brindle in programs:
            game = Game(brindle, env)
            times[brindle].append(game.shown * 1000)
            game.close()
    for brindle in programs:
        runs = sorted(times[brindle])
        listed = " ".join(f"{t:.0f}" for t in runs)
        print(f"startup: {runs[len(runs) // 2]:.0f} ms median to the first frame on screen "
              f"(runs: {listed} ms){named(brindle, programs)}")


def named(brindle, programs):
    return f"  [{brindle}]" if len(programs) > 1 else ""


def largest_private(smaps, count=8):
    """The mappings that hold the most private memory, by what they map."""
    sizes = {}
    name = None
    for line in smaps.splitlines():
        fields = line.split()
        if fields and "-" in fields[0] and not fields[0].endswith(":"):
            name = fields[5] if len(fields) > 5 else "[anonymous]"
        elif fields and fields[0] in ("Private_Clean:", "Private_Dirty:"):
            sizes[name] = sizes.get(name, 0) + int(fields[1])
    return sorted(sizes.items(), key=lambda item: -item[1])[:count]


def dealt_game(brindle, env):
    game = Game(brindle, env, "--seed", str(SEED))
    time.sleep(4)  # the deal
    # A fresh data folder is a first launch: the first board's tutorial is up, and a tap closes
    # it without reaching the board. The figures are of the board waiting for the player.
    game.tap_stock()
    time.sleep(1)
    return game


def settled_game(brindle, env):
    game = dealt_game(brindle, env)
    game.tap_stock()
    time.sleep(2)
    return game


def memory(brindle, env):
    game = settled_game(brindle, env)
    status = game.proc("status")
    rollup = game.proc("smaps_rollup")
    private = kib(rollup, "Private_Clean") + kib(rollup, "Private_Dirty")
    print(f"memory: RssAnon {kib(status, 'RssAnon') / 1024:.1f} MB, private "
          f"{private / 1024:.1f} MB (Private_Clean + Private_Dirty), RSS "
          f"{kib(status, 'VmRSS') / 1024:.1f} MB of which file-backed "
          f"{kib(status, 'RssFile') / 1024:.1f} MB, shared memory {kib(status, 'RssShmem') / 1024:.1f}"
          f" MB")
    for name, size in largest_private(game.proc("smaps")):
        print(f"  {size / 1024:6.1f} MB  {name}")
    game.close()


def cpu_seconds(game):
    """CPU time of all the game's threads, to the nanosecond: the scheduler's own count. The
    clock ticks of /proc/PID/stat come 100 a second, too coarse for a fraction of a percent."""
    total = 0
    for task in os.listdir(f"/proc/{game.process.pid}/task"):
        try:
            with open(f"/proc/{game.process.pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:  # a thread that has just ended
            pass
    return total / 1e9


def cpu_over(game, state):
    before = cpu_seconds(game)
    time.sleep(CPU_SECONDS)
    used = cpu_seconds(game) - before
    print(f"cpu: {100 * used / CPU_SECONDS:.2f} % of one core over {CPU_SECONDS} s waiting for "
          f"input {state} ({used * 1000:.0f} ms used)")


def cpu(brindle, env):
    game = dealt_game(brindle, env)
    cpu_over(game, "before the first move, the \"draw here\" glow pulsing")
    game.tap_stock()
    time.sleep(5)  # the draw, and the pictures of the cards it shows
    cpu_over(game, "after a draw, with only the clock running")
    game.close()


def main(programs, figures):
    env = dict(os.environ)
    xvfb = start_display(env)
    try:
        for figure in figures or ["startup", "memory", "cpu"]:
            if figure == "startup":
                startup(programs, env)
                continue
            for brindle in programs:
                if len(programs) > 1:
                    print(f"[{brindle}]")
                {"memory": memory, "cpu": cpu}[figure](brindle, env)
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    if len(sys.argv) < 2 or any(a not in ("startup", "memory", "cpu") for a in sys.argv[2:]):
        sys.exit(__doc__)
    main(sys.argv[1].split(","), sys.argv[2:])
