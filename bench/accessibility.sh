#!/usr/bin/env bash
# Times opening a large window with Qt's accessibility bridge on, as when a screen reader runs,
# against the same with the bridge off, in one run with the cases interleaved:
#   `panecraft FILE` with a window of 1,000 and of 10,000 absolutely placed buttons (the lattice
#   of bench/peers.sh), from the start of the process until the design window is painted.
# Modes:
#   off       - no bridge: the AT-SPI bus is there, but nothing asks for accessibility
#   on        - the bridge forced on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1) with no one listening:
#               what every application pays once accessibility is switched on in the desktop
#   listener  - (LISTENER=1) the bridge on, and bench/atspi_listener.py registered for the events
#               a screen reader follows (focus, windows, children, states, names, text,
#               selection), looking at each event's source (role and name) as a reader does
# Everything runs on a private Xvfb server and a private D-Bus session (dbus-run-session) with
# its own AT-SPI bus (at-spi-bus-launcher, started through the session bus) and registry
# (at-spi2-registryd); every run gets a fresh HOME and XDG folders. "Painted" is seen from
# outside, as in bench/peers.sh (bench/screen_timing.py): the time of the first screen capture
# from which on the screen showed only its final picture(s).
#
# Usage: bench/accessibility.sh [RUNS]   (RUNS per case, default 5)
# Environment: BUILD_DIR (default build, built Release by scripts/build), PROGRAMS (several
# builds compared in the same interleaved run: "name=path name=path", default the build's
# panecraft), SETTLE (seconds,
# default 1.0), SIZES (default "1000 10000"), LISTENER=1 adds the listener mode, MONITOR=1 counts
# the messages on the accessibility bus during each run (dbus-monitor; it slows the bus, so its
# runs' times are not comparable with the others), KEEP=1 keeps the scratch folder, TRACE=1
# prints each run's screen history (see bench/peers.sh).
#
# It installs what it needs for itself, when missing (as root, through apt-get): Xvfb, libX11,
# dbus-daemon, at-spi2-core and, for LISTENER=1, python3-gi and gir1.2-atspi-2.0. None of this
# belongs to Panecraft's own set-up; scripts/setup never installs it.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-5}"
build_dir="${BUILD_DIR:-$here/build}"
programs="${PROGRAMS:-panecraft=$build_dir/src/app/panecraft}"
# The listener needs the system's Python, which has the GObject bindings.
system_python=/usr/bin/python3

. "$here/bench/screen.sh"
need_install=($(need_screen_packages))
command -v dbus-run-session >/dev/null || need_install+=(dbus-daemon dbus-bin)
[ -x /usr/libexec/at-spi2-registryd ] || need_install+=(at-spi2-core)
if [ "${LISTENER:-0}" = 1 ] && ! "$system_python" -c \
    "import gi; gi.require_version('Atspi', '2.0')" 2>/dev/null; then
    need_install+=(python3-gi gir1.2-atspi-2.0)
fi
install_for accessibility.sh "${need_install[@]}"
for program in $programs; do
    if [ ! -x "${program#*=}" ]; then
        echo "accessibility.sh: ${program#*=} not found; build it first: BUILD_DIR=$build_dir scripts/build" >&2
        exit 1
    fi
done

open_screen accessibility.sh

# The session's own folders, so that the AT-SPI bus's socket lives in the scratch folder.
mkdir -m 700 "$scratch/session" "$scratch/session/runtime"
HOME="$scratch/session" XDG_RUNTIME_DIR="$scratch/session/runtime" DISPLAY="$display" \
    PYTHONPATH="$here/bench" dbus-run-session -- python3 - "$programs" "$scratch" "$runs" \
    "${SETTLE:-1.0}" "${SIZES:-1000 10000}" "${LISTENER:-0}" "${MONITOR:-0}" "$system_python" \
    "$here/bench/atspi_listener.py" 2> >(grep -v 'Failed to set fd limit' >&2) <<'PY'
import collections, os, statistics, subprocess, sys, time
from screen_timing import Screen, fresh_home, header_line, load_average, time_to_painted, write_panecraft

(programs, scratch, runs, settle, sizes, listener, monitor, system_python,
 listener_script) = sys.argv[1:]
programs = dict(p.split('=', 1) for p in programs.split())
runs, settle, sizes = int(runs), float(settle), [int(n) for n in sizes.split()]
listener, monitor = listener == '1', monitor == '1'

def dbus_send(*args):
    return subprocess.run(['dbus-send', '--print-reply=literal', *args], check=True,
                          capture_output=True, text=True, timeout=30).stdout.strip()

# The AT-SPI bus: asking the session bus for its address starts at-spi-bus-launcher (D-Bus
# activation), which starts the bus. The registry is started here rather than by activation on
# first use, so that the first run does not pay for it.
a11y_bus = dbus_send('--session', '--dest=org.a11y.Bus', '/org/a11y/bus',
                     'org.a11y.Bus.GetAddress')
registry = subprocess.Popen(['/usr/libexec/at-spi2-registryd'], stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
for _ in range(100):
    owned = dbus_send(f'--bus={a11y_bus}', '--dest=org.freedesktop.DBus', '/org/freedesktop/DBus',
                      'org.freedesktop.DBus.NameHasOwner', 'string:org.a11y.atspi.Registry')
    if owned.endswith('true'):
        break
    time.sleep(0.1)
else:
    sys.exit('accessibility.sh: the AT-SPI registry did not start')

inputs = {}
for n in sizes:
    inputs[n] = os.path.join(scratch, f'buttons{n}.xml')
    write_panecraft(inputs[n], n, name='Accessibility')

screen = Screen('accessibility.sh')

def start_listener(home):
    proc = subprocess.Popen([system_python, listener_script], stdout=subprocess.PIPE,
                            stderr=open(os.path.join(home, 'listener.log'), 'w'), text=True)
    if proc.stdout.readline().strip() != 'ready':
        proc.kill()
        sys.exit(f'accessibility.sh: the listener did not start (see {home}/listener.log)')
    return proc

def stop_listener(proc):
    proc.terminate()
    try:
        out, _ = proc.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        proc.kill()
        out, _ = proc.communicate()
    lines = out.splitlines()
    return int(lines[0].split()[1]) if lines else 0, lines[1:]

def start_monitor(home):
    path = os.path.join(home, 'monitor.log')
    proc = subprocess.Popen(['dbus-monitor', '--address', a11y_bus, '--profile'],
                            stdout=open(path, 'w'), stderr=subprocess.DEVNULL)
    time.sleep(0.3)
    return proc, path

def stop_monitor(monitor_proc):
    proc, path = monitor_proc
    time.sleep(0.3)
    proc.terminate()
    proc.wait()
    kinds = collections.Counter()
    with open(path) as f:
        for line in f:
            # type, time, serial, sender, destination, [path, interface, member]
            fields = line.split('\t')
            if len(fields) >= 8 and fields[0] in ('sig', 'mc'):
                kinds[f'{fields[0]} {fields[6]}.{fields[7].strip()}'] += 1
            elif fields[0] in ('mr', 'err'):
                kinds[fields[0]] += 1
    return kinds

def measure(program, mode, n, run):
    home = os.path.join(scratch, f'home-{program}-{mode}-{n}-{run}')
    env = fresh_home(home)
    if mode != 'off':
        env['QT_LINUX_ACCESSIBILITY_ALWAYS_ON'] = '1'
    listening = start_listener(home) if mode == 'listener' else None
    monitoring = start_monitor(home) if monitor else None
    # What the listener heard and the bus carried up to the settled window, not its closing.
    heard = {}
    def settled():
        if listening:
            heard['events'] = stop_listener(listening)
        if monitoring:
            heard['messages'] = stop_monitor(monitoring)
    try:
        result = time_to_painted(screen, [programs[program], inputs[n]], env, home, settle,
                                 timeout=600, name='panecraft', settled=settled)
    finally:
        if listening and listening.poll() is None:
            listening.kill()
        if monitoring and monitoring[0].poll() is None:
            monitoring[0].kill()
    events, messages = heard.get('events'), heard.get('messages')
    return result, events, messages

print(header_line(), flush=True)
modes = ('off', 'on', 'listener') if listener else ('off', 'on')
order = [(program, mode, n) for n in sizes for mode in modes for program in programs]
results = {key: [] for key in order}
intervals = []
for run in range(runs):
    # Each round runs every case once; the order turns by one case a round.
    k = run % len(order)
    for program, mode, n in order[k:] + order[:k]:
        (painted, cpu, rss, interval, pictures), events, messages = measure(program, mode, n, run)
        results[(program, mode, n)].append((painted, cpu, rss))
        intervals.append(interval)
        extra = f'  {events[0]} events heard' if events else ''
        if messages is not None:
            extra += f'  {sum(messages.values())} bus messages'
        print(f'  run {run + 1} {program:9} {mode:8} {n:6,} painted {painted * 1000:7.0f} ms'
              f'  CPU {cpu * 1000:6.0f} ms  RSS {rss:6.1f} MiB{extra}', flush=True)
        if events and run == 0:
            for line in events[1][:12]:
                print(f'      {line.strip()}')
        if messages and run == 0:
            for kind, count in messages.most_common(12):
                print(f'      {count:8} {kind}')

registry.terminate()
registry.wait()

def med(program, mode, n, i):
    return statistics.median(r[i] for r in results[(program, mode, n)])

print()
print(f'Medians of {runs} runs; capture interval median {statistics.median(intervals) * 1000:.0f} ms; '
      f'load average at the end {load_average()}')
print('wall: start of the process to the design window painted; CPU: the program\'s CPU time to then')
print(f'{"program":9} {"controls":>8} {"mode":8} {"wall":>9} {"CPU":>9} {"RSS":>8}  {"wall - off":>10}  goal (wall)')
for program, mode, n in sorted(order, key=lambda key: (key[2], list(programs).index(key[0]))):
    wall, cpu, rss = (med(program, mode, n, i) for i in range(3))
    added = wall - med(program, 'off', n, 0)
    goal = '' if mode == 'off' or n != 10000 else ('<= 5 s: met' if wall <= 5 else '<= 5 s: NOT met')
    print(f'{program:9} {n:8,} {mode:8} {wall * 1000:6.0f} ms {cpu * 1000:6.0f} ms {rss:4.0f} MiB'
          f'  {added * 1000:7.0f} ms  {goal}')
PY
