#!/usr/bin/env python3
"""Drives the running program with random input on an X display, as a restless learner would.

Clicks with every button, drags, the wheel, the editing keys and shortcuts, typed text, the clipboard
filled or emptied now and then by another program; in a working directory where some of the text
files are missing. Fails on a sanitizer report, a program that died, one whose windows are all gone
while it runs, or one that does not close, and then prints the seed and the last events. Run by
tools/random-input.sh, inside xvfb-run.
"""
import argparse
import collections
import glob
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

KEYS = [
    "BackSpace", "Delete", "Home", "End", "Prior", "Next", "Left", "Right", "Up", "Down",
    "shift+Left", "shift+Right", "shift+End", "shift+Home", "Tab", "shift+Tab", "Return", "Escape",
    "space", "Insert", "Menu", "ctrl+a", "ctrl+c", "ctrl+x", "ctrl+v", "ctrl+z", "ctrl+y",
    "ctrl+shift+z", "shift+Insert", "ctrl+shift+Insert", "ctrl+Insert", "shift+Delete",
]
TEXTS = ["a", "7", "-", "+", "0", "123", "ahoj", "Žluťoučký kůň", "ěščřžýáíé", " ", "-2147483649",
         "99999999999", "1.5", "x\ty", "ÿ", "ß", "€"]
CLIPBOARD_TEXTS = ["42", "text ze schránky", "Příliš žluťoučký kůň\núpěl ďábelské ódy", "-7", " ", "\n"]


class Failure(Exception):
    pass


def run(*command, check=True):
    return subprocess.run(command, check=check, capture_output=True, text=True, timeout=30).stdout


def largest_window(pid):
    """The program's largest visible window (the form; an error box is smaller), where it is on the
    screen: xwininfo's absolute position (xdotool's counts a window manager's frame twice)."""
    best = None
    for window in run("xdotool", "search", "--onlyvisible", "--pid", str(pid), check=False).split():
        info = run("xwininfo", "-id", window, check=False)
        fields = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        try:
            x, y = int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"])
            width, height = int(fields["Width"]), int(fields["Height"])
        except (KeyError, ValueError):
            continue
        if best is None or width * height > best[2] * best[3]:
            best = (x, y, width, height)
    return best


class Driver:
    def __init__(self, rng, window):
        self.rng = rng
        self.window = window
        self.events = collections.deque(maxlen=40)

    def point(self):
        x, y, width, height = self.window
        return x + self.rng.randrange(width), y + self.rng.randrange(height)

    def xdotool(self, description, *arguments):
        self.events.append(description)
        run("xdotool", *arguments, check=False)

    def clipboard(self, description, *arguments, text=None):
        self.events.append(description)
        subprocess.run(["xsel", *arguments], input=text, text=True, capture_output=True, timeout=30)

    def step(self):
        kind = self.rng.choices(["click", "drag", "wheel", "key", "type", "clipboard"], [35, 8, 4, 35, 12, 6])[0]
        if kind == "click":
            x, y = self.point()
            button = self.rng.choices(["1", "3", "2"], [70, 15, 15])[0]
            repeat = self.rng.choice(["1", "1", "1", "2"])
            self.xdotool(f"click {button} x{repeat} at {x},{y}", "mousemove", str(x), str(y),
                         "click", "--repeat", repeat, button)
        elif kind == "drag":
            (x1, y1), (x2, y2) = self.point(), self.point()
            button = self.rng.choice(["1", "1", "2", "3"])
            self.xdotool(f"drag {button} from {x1},{y1} to {x2},{y2}", "mousemove", str(x1), str(y1),
                         "mousedown", button, "mousemove", str((x1 + x2) // 2), str((y1 + y2) // 2),
                         "mousemove", str(x2), str(y2), "mouseup", button)
        elif kind == "wheel":
            x, y = self.point()
            button = self.rng.choice(["4", "5"])
            self.xdotool(f"wheel {button} at {x},{y}", "mousemove", str(x), str(y), "click", button)
        elif kind == "key":
            key = self.rng.choice(KEYS)
            self.xdotool(f"key {key}", "key", key)
        elif kind == "type":
            text = self.rng.choice(TEXTS)
            self.xdotool(f"type {text!r}", "type", "--delay", "2", text)
        else:
            choice = self.rng.choice(["empty clipboard", "empty selection", "fill clipboard", "fill selection"])
            which = "--clipboard" if "clipboard" in choice else "--primary"
            if choice.startswith("empty"):
                self.clipboard(choice, which, "--clear")
            else:
                text = self.rng.choice(CLIPBOARD_TEXTS)
                self.clipboard(f"{choice} with {text!r}", which, "--input", text=text)


def bring_back_what_the_window_manager_hid(driver, pid):
    """Clicks over an error box can reach its frame, whose buttons and wheel let the window manager
    iconify the box with its window or switch to another desktop: the learner's own doing, undone as
    a learner would, and noted among the events. A window the program itself hides stays hidden."""
    hidden = False
    for window in run("xdotool", "search", "--pid", str(pid), check=False).split():
        properties = run("xprop", "-id", window, "WM_STATE", "_NET_WM_DESKTOP", check=False)
        if "window state: Iconic" in properties:
            hidden = True
            run("xdotool", "windowmap", window, check=False)
    if hidden:
        run("xdotool", "set_desktop", "0", check=False)
        driver.events.append("(the window manager had hidden the windows: brought back)")
        time.sleep(1)


def record_state(pid, log_dir):
    """Where a program that should have shown or closed its window stands: its threads' stacks, its
    windows as the window manager sees them, and the screen."""
    with open(os.path.join(log_dir, "state.txt"), "w") as state:
        subprocess.run(["xprop", "-root", "_NET_CURRENT_DESKTOP", "_NET_ACTIVE_WINDOW"], stdout=state,
                       stderr=subprocess.STDOUT, timeout=30)
        for window in run("xdotool", "search", "--pid", str(pid), check=False).split():
            state.write(f"window {window}:\n")
            state.flush()
            subprocess.run(["xprop", "-id", window, "WM_NAME", "WM_STATE", "_NET_WM_STATE", "_NET_WM_DESKTOP"],
                           stdout=state, stderr=subprocess.STDOUT, timeout=30)
        state.flush()
        subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt 30"],
                       stdout=state, stderr=subprocess.STDOUT, timeout=120)
    subprocess.run(["import", "-window", "root", os.path.join(log_dir, "screen.png")], timeout=60)


def sanitizer_reports(log_dir):
    """The sanitizers' log files that report an error (a file may only list the leaks suppressed)."""
    reports = []
    for path in sorted(glob.glob(os.path.join(log_dir, "sanitizer.*"))):
        with open(path, errors="replace") as log:
            text = log.read()
        if "ERROR: " in text or "runtime error:" in text:
            reports.append(path)
    return reports


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--seed", type=int, required=True)
    arguments = parser.parse_args()
    rng = random.Random(arguments.seed)

    scratch = tempfile.mkdtemp(prefix="komponenty-random-")
    workdir, log_dir = os.path.join(scratch, "data"), os.path.join(scratch, "logs")
    shutil.copytree(arguments.data, workdir)
    os.mkdir(log_dir)
    files = sorted(os.listdir(workdir))
    missing = rng.sample(files, rng.randint(1, 4))
    for name in missing:
        os.remove(os.path.join(workdir, name))
    print(f"seed {arguments.seed}: {arguments.seconds:g} s, missing {', '.join(missing)}", flush=True)

    subprocess.run(["xsel", "--clipboard", "--clear"], capture_output=True)
    subprocess.run(["xsel", "--primary", "--clear"], capture_output=True)
    window_manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "sanitizers")
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb",
                       ASAN_OPTIONS=f"detect_leaks=1:abort_on_error=1:strict_string_checks=1:log_path={log_dir}/sanitizer"
                                    f":suppressions={suppressions}/system-libraries.asan.supp",
                       LSAN_OPTIONS=f"suppressions={suppressions}/system-libraries.lsan.supp:print_suppressions=0",
                       UBSAN_OPTIONS=f"halt_on_error=1:print_stacktrace=1:log_path={log_dir}/sanitizer")
    stderr = open(os.path.join(log_dir, "stderr.txt"), "w")
    program = subprocess.Popen([os.path.abspath(arguments.program)], cwd=workdir, env=environment,
                               stdout=stderr, stderr=stderr)
    driver = None
    events = 0
    try:
        deadline = time.monotonic() + 60
        window = None
        while window is None or window[2] < 400:
            if program.poll() is not None or time.monotonic() > deadline:
                raise Failure("the window did not show")
            time.sleep(0.5)
            window = largest_window(program.pid)
        driver = Driver(rng, window)
        end = time.monotonic() + arguments.seconds
        while time.monotonic() < end:
            driver.step()
            events += 1
            time.sleep(rng.random() * 0.03)
            if program.poll() is not None:
                raise Failure(f"the program died (exit status {program.returncode})")
            if sanitizer_reports(log_dir):
                raise Failure("a sanitizer report")
            if events % 25 == 0 and largest_window(program.pid) is None:
                time.sleep(1)
                bring_back_what_the_window_manager_hid(driver, program.pid)
                if largest_window(program.pid) is None:
                    record_state(program.pid, log_dir)
                    raise Failure(f"the program runs on, but none of its windows is shown (its state in {log_dir})")
        # The learner closes the window, and whatever box or menu is open first: each of the program's
        # windows is brought to the front and closed, a few times over.
        for _ in range(5):
            if program.poll() is not None:
                break
            driver.xdotool("key Escape", "key", "Escape")
            for window in run("xdotool", "search", "--onlyvisible", "--pid", str(program.pid), check=False).split():
                driver.xdotool(f"close window {window}", "windowactivate", "--sync", window, "key", "alt+F4")
                time.sleep(1)
        try:
            program.wait(timeout=30)
        except subprocess.TimeoutExpired:
            record_state(program.pid, log_dir)
            raise Failure(f"the program did not close (its state in {log_dir})")
        if sanitizer_reports(log_dir):
            raise Failure("a sanitizer report at exit")
        if program.returncode != 0:
            raise Failure(f"the program ended with exit status {program.returncode}")
        print(f"seed {arguments.seed}: {events} events, no report", flush=True)
        shutil.rmtree(scratch)
        return 0
    except Failure as failure:
        print(f"FAILED, seed {arguments.seed}, after {events} events: {failure}", file=sys.stderr)
        if driver:
            print("the last events:", *driver.events, sep="\n    ", file=sys.stderr)
        for report in sanitizer_reports(log_dir) + [os.path.join(log_dir, "stderr.txt")]:
            with open(report, errors="replace") as text:
                print(f"--- {report}", text.read()[-6000:], sep="\n", file=sys.stderr)
        print(f"(kept in {scratch})", file=sys.stderr)
        return 1
    finally:
        if program.poll() is None:
            program.kill()
        window_manager.terminate()


if __name__ == "__main__":
    sys.exit(main())
