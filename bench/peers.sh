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
# It installs what it needs for itself, when missing (as root, through apt-get): Qt Designer
# (designer-qt6), Xvfb (xvfb) and libX11 (libx11-6). None of this belongs to Panecraft's own
# set-up; scripts/setup never installs it.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-7}"
build_dir="${BUILD_DIR:-$here/build}"
panecraft="$build_dir/src/app/panecraft"
designer=/usr/lib/qt6/bin/designer

need_install=()
[ -x "$designer" ] || need_install+=(designer-qt6)
command -v Xvfb >/dev/null || need_install+=(xvfb)
python3 -c "import ctypes; ctypes.CDLL('libX11.so.6')" 2>/dev/null || need_install+=(libx11-6)
if [ "${#need_install[@]}" -gt 0 ]; then
    echo "peers.sh: installing ${need_install[*]} for this comparison" >&2
    if [ "$(id -u)" -ne 0 ]; then
        echo "peers.sh: needs root to install ${need_install[*]}" >&2
        exit 1
    fi
    install() {
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
            "${need_install[@]}" >/dev/null
    }
    install || { apt-get update >/dev/null && install; }
fi
if [ ! -x "$panecraft" ]; then
    echo "peers.sh: $panecraft not found; build it first: BUILD_DIR=$build_dir scripts/build" >&2
    exit 1
fi

scratch="$(mktemp -d /tmp/peers.XXXXXX)"
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    if [ "${KEEP:-0}" = 1 ]; then echo "peers.sh: kept $scratch" >&2; else rm -rf "$scratch"; fi
}
trap cleanup EXIT

# A display number nobody uses; Xvfb tells on the descriptor given to -displayfd which it took.
exec 3<>"$scratch/displayfd"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -s "$scratch/displayfd" ] && break
    sleep 0.1
done
exec 3>&-
if [ ! -s "$scratch/displayfd" ]; then
    echo "peers.sh: Xvfb did not start:" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
fi
display=":$(head -n1 "$scratch/displayfd")"

DISPLAY="$display" python3 - "$panecraft" "$designer" "$scratch" "$runs" "${SETTLE:-1.0}" <<'PY'
import ctypes, os, signal, statistics, subprocess, sys, time, zlib

panecraft, designer, scratch, runs, settle = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), float(sys.argv[5])
TICK = os.sysconf("SC_CLK_TCK")

# Inputs: the same lattice of buttons for both. Panecraft's file is in dialog units; the .ui in
# pixels, converted with the dialog font's usual 1.5 px per horizontal and 1.625 px per vertical
# unit, so both windows hold buttons of about the same size in the same places. 25 columns; at
# 1,000 buttons the lower rows and at 5,000 most rows lie past the window's lower edge, in both.
WIN_W, WIN_H, COLS, STEP_X, STEP_Y, BTN_W, BTN_H = 600, 300, 25, 24, 14, 22, 12
px = lambda x: round(x * 1.5)
py = lambda y: round(y * 1.625)

def place(i):
    return 2 + (i % COLS) * STEP_X, 2 + (i // COLS) * STEP_Y

def write_panecraft(path, n):
    lines = ['<?xml version="1.0" encoding="UTF-16"?>',
             '<Interfaces xmlns="urn:tattlewick:interface" '
             'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
             'xsi:schemaLocation="urn:tattlewick:interface TattlewickInterface.xsd" Name="Peers">',
             '\t<Window Id="Buttons" Version="1">',
             f'\t\t<Position Width="{WIN_W}" Height="{WIN_H}" />',
             '\t\t<Caption>Buttons</Caption>',
             '\t\t<Controls>']
    for i in range(n):
        x, y = place(i)
        lines += [f'\t\t\t<Control xsi:type="ButtonControl" Id="cmd{i + 1}">',
                  f'\t\t\t\t<Position Top="{y}" Width="{BTN_W}" Left="{x}" Height="{BTN_H}" />',
                  f'\t\t\t\t<Caption>B{i + 1}</Caption>',
                  '\t\t\t</Control>']
    lines += ['\t\t</Controls>', '\t</Window>', '</Interfaces>', '']
    with open(path, 'wb') as f:
        f.write('\r\n'.join(lines).encode('utf-16'))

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

def cpu_seconds(pid):
    try:
        with open(f'/proc/{pid}/stat') as f:
            fields = f.read().rsplit(')', 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICK
    except (OSError, IndexError):
        return None

def rss_mib(pid):
    with open(f'/proc/{pid}/status') as f:
        for line in f:
            if line.startswith('VmRSS:'):
                return int(line.split()[1]) / 1024
    return float('nan')

# One connection to the X server for all captures (a new client per capture would cost more
# than the capture itself on a loaded machine): XGetImage of the whole screen through libX11.
class XImage(ctypes.Structure):
    _fields_ = [('width', ctypes.c_int), ('height', ctypes.c_int), ('xoffset', ctypes.c_int),
                ('format', ctypes.c_int), ('data', ctypes.c_void_p), ('byte_order', ctypes.c_int),
                ('bitmap_unit', ctypes.c_int), ('bitmap_bit_order', ctypes.c_int),
                ('bitmap_pad', ctypes.c_int), ('depth', ctypes.c_int),
                ('bytes_per_line', ctypes.c_int), ('bits_per_pixel', ctypes.c_int)]

xlib = ctypes.CDLL('libX11.so.6')
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XDisplayWidth.argtypes = xlib.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XGetImage.restype = ctypes.POINTER(XImage)
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
x_display = xlib.XOpenDisplay(None)
if not x_display:
    sys.exit('peers.sh: cannot open the Xvfb display')
x_root = xlib.XDefaultRootWindow(x_display)
x_width, x_height = xlib.XDisplayWidth(x_display, 0), xlib.XDisplayHeight(x_display, 0)

def capture():
    # In bands of 125 rows: one image of the whole screen (6 MB) costs tens of times more, each
    # time in fresh memory, than the bands together.
    before = time.monotonic()
    picture = 0
    for top in range(0, x_height, 125):
        image = xlib.XGetImage(x_display, x_root, 0, top, x_width, min(125, x_height - top),
                               0xFFFFFFFF, 2)  # ZPixmap
        picture = zlib.crc32(ctypes.string_at(image.contents.data, image.contents.bytes_per_line *
                                              image.contents.height), picture)
        xlib.XDestroyImage(image)
    after = time.monotonic()
    return (before + after) / 2, picture

def save_screen(path):
    # The screen as a PPM picture (TRACE=1 keeps each run's final screen beside its log).
    rows = []
    for top in range(0, x_height, 125):
        image = xlib.XGetImage(x_display, x_root, 0, top, x_width, min(125, x_height - top),
                               0xFFFFFFFF, 2)
        rows.append(ctypes.string_at(image.contents.data, image.contents.bytes_per_line *
                                     image.contents.height))
        xlib.XDestroyImage(image)
    bgrx = b''.join(rows)
    rgb = bytearray(x_width * x_height * 3)
    rgb[0::3], rgb[1::3], rgb[2::3] = bgrx[2::4], bgrx[1::4], bgrx[0::4]
    with open(path, 'wb') as f:
        f.write(b'P6 %d %d 255\n' % (x_width, x_height) + rgb)

blank = capture()[1]

def measure(program, case, run):
    home = os.path.join(scratch, f'home-{program}-{case}-{run}')
    env = {k: v for k, v in os.environ.items() if not k.startswith(('XDG_', 'QT_'))}
    env.update(HOME=home, XDG_CONFIG_HOME=home + '/.config', XDG_CACHE_HOME=home + '/.cache',
               XDG_DATA_HOME=home + '/.local/share', XDG_STATE_HOME=home + '/.local/state',
               XDG_RUNTIME_DIR=home + '/runtime', QT_QPA_PLATFORM='xcb')
    for sub in ('.config', '.cache', '.local/share', '.local/state', 'runtime'):
        os.makedirs(os.path.join(home, sub), mode=0o700)
    argv = [panecraft if program == 'panecraft' else designer]
    if case != 'start':
        argv.append(inputs[(program, case)])
    log = open(os.path.join(home, 'output.log'), 'w')
    shots = []
    started = time.monotonic()
    proc = subprocess.Popen(argv, env=env, cwd=home, stdout=log, stderr=subprocess.STDOUT)
    cpu_marks = []   # (time, cpu seconds)
    try:
        while True:
            moment, picture = capture()
            shots.append((moment, picture))
            now = time.monotonic()
            cpu = cpu_seconds(proc.pid)
            if cpu is None or proc.poll() is not None:
                raise RuntimeError(f'{program} ended early (see {log.name})')
            cpu_marks.append((now, cpu))
            if now - started > 120:
                raise RuntimeError(f'{program} did not settle within 120 s')
            if now - started >= 2 * settle and cpu_marks[0][0] <= now - settle:
                older = [m for m in cpu_marks if m[0] <= now - settle][-1]
                recent = {p for t, p in shots if t >= now - settle}
                before = {p for t, p in shots if now - 2 * settle <= t < now - settle}
                if (cpu - older[1] <= 0.03 * (now - older[0]) + 1.0 / TICK and recent <= before
                        and recent != {blank}):
                    break
            time.sleep(0.005)
        final = {p for t, p in shots if t >= now - settle}
        first = len(shots)
        while first > 0 and shots[first - 1][1] in final:
            first -= 1
        painted = shots[first][0] - started
        # The program's own CPU time (user and system, all threads) up to that moment: the
        # steadier figure on a shared machine. The X server's share of painting is not in it.
        cpu_painted = next(c for t, c in cpu_marks if t >= shots[first][0])
        if os.environ.get('TRACE') == '1':
            # The screen's history: when each picture first showed and for how many captures.
            names, row = {}, []
            for t, p in shots:
                name = names.setdefault(p, len(names))
                if row and row[-1][1] == name:
                    row[-1][2] += 1
                else:
                    row.append([t - started, name, 1])
            print('    ' + ' '.join(f'{t * 1000:.0f}:#{n}x{c}' for t, n, c in row))
            save_screen(os.path.join(home, 'final.ppm'))
            print(f'    cpu {" ".join(f"{t - started:.2f}:{c:.2f}" for t, c in cpu_marks[::10])}')
        rss = rss_mib(proc.pid)
        intervals = [b[0] - a[0] for a, b in zip(shots, shots[1:])]
        return painted, cpu_painted, rss, statistics.median(intervals), len(final)
    finally:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        log.close()

def cpu_model():
    with open('/proc/cpuinfo') as f:
        return next((l.split(':', 1)[1].strip() for l in f if l.startswith('model name')), '?')

print(f'{time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())}, {cpu_model()}, {os.cpu_count()} '
      f'cores, load average at the start {" ".join(open("/proc/loadavg").read().split()[:3])}',
      flush=True)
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
load = open('/proc/loadavg').read().split()[:3]
print()
print(f'Medians of {runs} runs; capture interval median {statistics.median(intervals) * 1000:.0f} ms '
      f'(each time is late by at most one interval); load average at the end {" ".join(load)}')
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
