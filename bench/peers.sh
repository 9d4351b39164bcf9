#!/usr/bin/env bash
# Times Panecraft beside Qt Designer, as a new user meets them, in one run with the cases
# interleaved, under a private Xvfb server:
#   start   - the program started without a file, until its first screen is painted
#   1000    - the program started with a window of 1,000 absolutely placed buttons
#   5000    - the same with 5,000 buttons
# and the resident set size (RSS) once each has settled. Every run gets a fresh HOME and fresh
# XDG folders, so both programs start with no settings, as at a first start.
#
# "Painted" is seen from outside, the same way for both programs: the X screen is captured
# (XGetImage of the root window, one X connection) every few milliseconds while the program's
# CPU time is followed in /proc. A run has settled once the program has used (almost) no CPU
# for SETTLE seconds and the screen of those seconds shows only pictures it already showed in
# the SETTLE seconds before (a blinking text cursor gives two pictures). Its time is the moment
# of the first capture from which on the screen only ever showed those final pictures.
# Intermediate screens (a banner, the empty main window while a file loads) are not counted,
# however long they stay. The figure is late by at most one capture interval (printed).
#
# Usage: bench/peers.sh [RUNS]   (RUNS per case, default 7)
# Environment: BUILD_DIR (default build, built Release by scripts/build), SETTLE (seconds,
# default 1.0), KEEP=1 keeps the scratch folder (inputs, each run's HOME with its output),
# TRACE=1 prints each run's screen history and CPU time and keeps its final screen as
# final.ppm in the run's HOME.
#
# The shell and Python pieces it shares with bench/accessibility.sh are bench/screen.sh and
# bench/screen_timing.py.
#
# It installs what it needs for itself, when missing (as root, through apt-get): Qt Designer
# (designer-qt6), Xvfb (xvfb) and libX11 (libx11-6). None of this belongs to Panecraft's own
# set-up; scripts/setup never installs it.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-7}"
build_dir="${BUILD_DIR:-$here/build}"
panecraft="$build_dir/src/app/panecraft"
designer=/usr/lib/qt6/bin/designer

. "$here/bench/screen.sh"
need_install=($(need_screen_packages))
[ -x "$designer" ] || need_install+=(designer-qt6)
install_for peers.sh "${need_install[@]}"
if [ ! -x "$panecraft" ]; then
    echo "peers.sh: $panecraft not found; build it first: BUILD_DIR=$build_dir scripts/build" >&2
    exit 1
fi

open_screen peers.sh

DISPLAY="$display" PYTHONPATH="$here/bench" python3 - "$panecraft" "$designer" "$scratch" "$runs" "${SETTLE:-1.0}" <<'PY'
import os, statistics, sys, time
from screen_timing import (BTN_H, BTN_W, WIN_H, WIN_W, Screen, fresh_home, header_line,
                           load_average, place, time_to_painted, write_panecraft)

panecraft, designer, scratch, runs, settle = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), float(sys.argv[5])

# Inputs: the same lattice of buttons for both. Panecraft's file is in dialog units; the .ui in
# pixels, converted with the dialog font's usual 1.5 px per horizontal and 1.625 px per vertical
# unit, so both windows hold buttons of about the same size in the same places. At 1,000 buttons
# the lower rows and at 5,000 most rows lie past the window's lower edge, in both.
px = lambda x: round(x * 1.5)
py = lambda y: round(y * 1.625)

def write_ui(path, n):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<ui version="4.0">', ' <class>Buttons</class>',
           ' <widget class="QDialog" name="Buttons">',
           f'  <property name="geometry"><rect><x>0</x><y>0</y><width>{px(WIN_W)}</width>'
           f'<height>{py(WIN_H)}</height></rect></property>',
           '  <property name="windowTitle"><string>Buttons</string></property>']
    for i in range(n):
        x, y = place(i)
        out += [f'  <widget class="QPushButton" name="cmd{i + 1}">',
                f'   <property name="geometry"><rect><x>{px(x)}</x><y>{py(y)}</y>'
                f'<width>{px(BTN_W)}</width><height>{py(BTN_H)}</height></rect></property>',
                f'   <property name="text"><string>B{i + 1}</string></property>',
                '  </widget>']
    out += [' </widget>', ' <resources/>', ' <connections/>', '</ui>', '']
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(out))

inputs = {}
for n in (1000, 5000):
    inputs[('panecraft', n)] = os.path.join(scratch, f'buttons{n}.xml')
    inputs[('designer', n)] = os.path.join(scratch, f'buttons{n}.ui')
    write_panecraft(inputs[('panecraft', n)], n)
    write_ui(inputs[('designer', n)], n)

screen = Screen('peers.sh')

def measure(program, case, run):
    home = os.path.join(scratch, f'home-{program}-{case}-{run}')
    env = fresh_home(home)
    argv = [panecraft if program == 'panecraft' else designer]
    if case != 'start':
        argv.append(inputs[(program, case)])
    return time_to_painted(screen, argv, env, home, settle, name=program)

print(header_line(), flush=True)
programs = ('panecraft', 'designer')
cases = ('start', 1000, 5000)
order = [(p, c) for c in cases for p in programs]
results = {key: [] for key in order}
intervals = []
for run in range(runs):
    # Each round runs every case once; the order turns by one case a round, so no case always
    # follows the same one.
    k = run % len(order)
    for program, case in order[k:] + order[:k]:
        painted, cpu, rss, interval, pictures = measure(program, case, run)
        results[(program, case)].append((painted, cpu, rss))
        intervals.append(interval)
        print(f'  run {run + 1} {program:9} {str(case):5} painted {painted * 1000:7.0f} ms'
              f'  CPU {cpu * 1000:6.0f} ms'
              f'  RSS {rss:6.1f} MiB  ({pictures} final picture{"s" if pictures > 1 else ""})',
              flush=True)

def med(program, case, i):
    return statistics.median(r[i] for r in results[(program, case)])

goals = {'start': 0.4, 1000: 0.3, 5000: 0.2}
print()
print(f'Medians of {runs} runs; capture interval median {statistics.median(intervals) * 1000:.0f} ms '
      f'(each time is late by at most one interval); load average at the end {load_average()}')
print('wall: start of the process to painted; CPU: the program\'s CPU time to painted')
print(f'{"case":6} {"wall P":>8} {"wall QD":>8} {"ratio":>5}  {"CPU P":>8} {"CPU QD":>8} {"ratio":>5}  '
      f'{"goal":>6}  {"RSS P":>8} {"RSS QD":>8} {"ratio":>5}  goal')
met = lambda ratio, goal: 'met' if ratio <= goal else 'NOT met'
for case in cases:
    (wp, wq), (cp, cq), (rp, rq) = [(med('panecraft', case, i), med('designer', case, i))
                                    for i in range(3)]
    label = 'start' if case == 'start' else f'{case:,}'
    print(f'{label:6} {wp * 1000:5.0f} ms {wq * 1000:5.0f} ms {wp / wq:5.2f}  '
          f'{cp * 1000:5.0f} ms {cq * 1000:5.0f} ms {cp / cq:5.2f}  {"<= " + str(goals[case]):>6}  '
          f'{rp:4.0f} MiB {rq:4.0f} MiB {rp / rq:5.2f}  <= 0.4   '
          f'wall {met(wp / wq, goals[case])}, CPU {met(cp / cq, goals[case])}, '
          f'RSS {met(rp / rq, 0.4)}')
for i, what in ((0, 'wall'), (1, 'CPU')):
    added = {(p, n): med(p, n, i) - med(p, 'start', i) for p in programs for n in (1000, 5000)}
    print(f'added to the start by the file ({what}): 1,000 buttons Panecraft '
          f'{added[("panecraft", 1000)] * 1000:.0f} ms, Qt Designer {added[("designer", 1000)] * 1000:.0f} ms; '
          f'5,000 buttons Panecraft {added[("panecraft", 5000)] * 1000:.0f} ms, Qt Designer '
          f'{added[("designer", 5000)] * 1000:.0f} ms')
PY
