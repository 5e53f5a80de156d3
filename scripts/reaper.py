#!/usr/bin/env python3
"""Runs a command and stops everything it started, with a bounded wait.

    reaper.py [--deadline SECONDS] [--grace SECONDS] [--settle SECONDS]
              [--strict] [--name NAME] -- COMMAND [ARGUMENT...]

The reaper is a child subreaper (prctl PR_SET_CHILD_SUBREAPER): whatever the
command starts stays below it even when its parent goes (a daemon that forks
away, a server a test started and lost), so it can all be found by walking
/proc. When the command ends (on its own, at the deadline, or because the
reaper itself was told to stop with SIGTERM, SIGINT or SIGHUP) every process
still below the reaper is stopped: SIGTERM (with SIGCONT, for one a test
stopped with SIGSTOP), then SIGKILL for those still there after the grace
period. Nothing it started outlives the reaper, and the reaper never waits
without a bound.

  --deadline  at this many seconds the command gets SIGTERM (a script's
              exit trap says what it saw), then after the grace SIGKILL with
              everything else; the status is then 124
  --grace     seconds between SIGTERM and SIGKILL (5)
  --settle    seconds the processes left after the command may take to end
              on their own before they count as left (0)
  --strict    processes left after the command are an error: they are named
              and the status is 1 when the command itself succeeded
  --name      how the messages name the command (its program's name)

Otherwise the status is the command's (128 + the signal's number when a
signal ended it). Processes left are named on standard error either way.
Used by the tests (tests/CMakeLists.txt runs each test that starts
processes under it) and by scripts/test.sh around the whole test command.
"""

import argparse
import ctypes
import os
import signal
import sys
import time

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
STOP_SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
POLL_SECONDS = 0.05
KILL_ROUNDS = 20  # SIGKILL rounds for processes forking while they are killed

libc = ctypes.CDLL(None, use_errno=True)


def processes_below(root):
    """{pid: parent pid} of the living processes below `root`."""
    parent_of = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, "rb") as f:
                stat = f.read()
        except OSError:
            continue  # gone meanwhile
        # "pid (comm) state ppid ...": comm may hold blanks and parentheses.
        fields = stat[stat.rfind(b")") + 2:].split()
        if fields[0] != b"Z":
            parent_of[int(entry)] = int(fields[1])
    below, frontier = {}, [root]
    while frontier:
        parent = frontier.pop()
        for pid, ppid in parent_of.items():
            if ppid == parent and pid not in below:
                below[pid] = ppid
                frontier.append(pid)
    return below


def described(pid):
    """'pid name: command line' of a process, for the messages."""
    try:
        with open("/proc/%d/comm" % pid) as f:
            name = f.read().strip()
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "%d (gone)" % pid
    return "%d %s: %s" % (pid, name, command[:200])


def reap_zombies(child, status):
    """Collects every ended child (orphans end up here too); returns the
    command's wait status once it has ended, else `status`."""
    while True:
        try:
            pid, wait_status = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:  # no child at all: its status is lost
            return status if status is not None else 1 << 8  # exit status 1
        if pid == 0:
            return status
        if pid == child:
            status = wait_status


def signal_all(pids, number):
    for pid in pids:
        try:
            os.kill(pid, number)
        except ProcessLookupError:
            pass


def stop_below(child, status, grace):
    """Stops every process below the reaper: SIGTERM, the grace, SIGKILL."""
    me = os.getpid()
    left = processes_below(me)
    if left:
        signal_all(left, signal.SIGTERM)
        signal_all(left, signal.SIGCONT)
        deadline = time.monotonic() + grace
        while left and time.monotonic() < deadline:
            time.sleep(POLL_SECONDS)
            status = reap_zombies(child, status)
            left = processes_below(me)
    for _ in range(KILL_ROUNDS):
        if not left:
            break
        signal_all(left, signal.SIGKILL)
        time.sleep(POLL_SECONDS)
        status = reap_zombies(child, status)
        left = processes_below(me)
    return status


def wait_for(child, until):
    """Waits until the command has ended, `until` (monotonic) has passed or
    the reaper is told to stop. Returns (wait status or None, what ended
    the wait: "ended", "deadline" or a signal's name)."""
    status = None
    while True:
        status = reap_zombies(child, status)
        if status is not None:
            return status, "ended"
        timeout = None if until is None else until - time.monotonic()
        if timeout is not None and timeout <= 0:
            return None, "deadline"
        got = signal.sigtimedwait(STOP_SIGNALS + (signal.SIGCHLD,),
                                  1.0 if timeout is None else min(timeout, 1.0))
        if got is not None and got.si_signo in STOP_SIGNALS:
            return None, signal.Signals(got.si_signo).name


def exit_code(wait_status):
    if wait_status is None:
        return 1
    if os.WIFSIGNALED(wait_status):
        return 128 + os.WTERMSIG(wait_status)
    return os.WEXITSTATUS(wait_status)


def in_child():
    """The command's own signal state: nothing blocked, and killed when the
    reaper is (ctest's last resort kills only the process it started)."""
    signal.pthread_sigmask(signal.SIG_SETMASK, [])
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--deadline", type=float)
    parser.add_argument("--grace", type=float, default=5.0)
    parser.add_argument("--settle", type=float, default=0.0)
    parser.add_argument("--strict", action="store_true")
    parser.add_argument("--name")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    command = options.command[1:] if options.command[:1] == ["--"] else options.command
    if not command:
        parser.error("no command")
    name = options.name or os.path.basename(command[0])
    say = lambda text: print("reaper: %s" % text, file=sys.stderr, flush=True)

    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        say("cannot become a subreaper: %s" % os.strerror(ctypes.get_errno()))
        return 1
    signal.pthread_sigmask(signal.SIG_BLOCK, STOP_SIGNALS + (signal.SIGCHLD,))
    started = time.monotonic()
    child = os.fork()
    if child == 0:
        try:
            in_child()
            os.execvp(command[0], command)
        except OSError as error:
            say("cannot start %s: %s" % (name, error))
        os._exit(127)

    until = None if options.deadline is None else started + options.deadline
    status, why = wait_for(child, until)
    timed_out = why == "deadline"
    if why != "ended":
        if timed_out:
            say("%s did not end within %g s: stopping it and all it started"
                % (name, options.deadline))
        else:
            say("%s: stopping %s and all it started" % (why, name))
        signal_all([child], signal.SIGTERM)
        status, _ = wait_for(child, time.monotonic() + options.grace)

    if options.settle > 0:
        deadline = time.monotonic() + options.settle
        while processes_below(os.getpid()) and time.monotonic() < deadline:
            time.sleep(POLL_SECONDS * 4)
            status = reap_zombies(child, status)
    left = sorted(set(processes_below(os.getpid())) - {child})
    if left:
        say("%s left %d process(es) running; stopping them:" % (name, len(left)))
        for pid in left:
            say("  " + described(pid))
    status = stop_below(child, status, options.grace)
    if status is None:  # the command outlived SIGKILL's rounds
        say("%s could not be stopped" % name)
        return 1
    code = exit_code(status)
    if timed_out:
        return 124
    if why != "ended":
        return code or 1
    if options.strict and left and code == 0:
        say("%s failed: it left processes running (above)" % name)
        return 1
    return code


if __name__ == "__main__":
    sys.exit(main())
