# Timing a desktop program to its final picture on a private X server, seen from outside: the
# pieces that bench/peers.sh and bench/accessibility.sh share (each imports this file with
# bench/ on PYTHONPATH; DISPLAY names the server).
#
# "Painted": the X screen is captured (XGetImage of the root window, one X connection) every few
# milliseconds while the program's CPU time is followed in /proc. A run has settled once the
# program has used (almost) no CPU for SETTLE seconds and the screen of those seconds shows only
# pictures it already showed in the SETTLE seconds before (a blinking text cursor gives two
# pictures). Its time is the moment of the first capture from which on the screen only ever
# showed those final pictures. Intermediate screens (a banner, the empty main window while a file
# loads) are not counted, however long they stay. The figure is late by at most one capture
# interval.
import ctypes, os, signal, statistics, subprocess, sys, time, zlib

TICK = os.sysconf("SC_CLK_TCK")

# The lattice of absolutely placed buttons both scripts open: 25 columns of 22 x 12 dialog
# units on a 24 x 14 step in a 600 x 300 window; from 1,000 buttons on, the lower rows lie past
# the window's lower edge.
WIN_W, WIN_H, COLS, STEP_X, STEP_Y, BTN_W, BTN_H = 600, 300, 25, 24, 14, 22, 12


def place(i):
    return 2 + (i % COLS) * STEP_X, 2 + (i // COLS) * STEP_Y


def write_panecraft(path, n, name='Peers'):
    lines = ['<?xml version="1.0" encoding="UTF-16"?>',
             '<Interfaces xmlns="urn:tattlewick:interface" '
             'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
             f'xsi:schemaLocation="urn:tattlewick:interface TattlewickInterface.xsd" Name="{name}">',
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


def cpu_model():
    with open('/proc/cpuinfo') as f:
        return next((l.split(':', 1)[1].strip() for l in f if l.startswith('model name')), '?')


def load_average():
    return ' '.join(open('/proc/loadavg').read().split()[:3])


def header_line():
    return (f'{time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())}, {cpu_model()}, '
            f'{os.cpu_count()} cores, load average at the start {load_average()}')


class XImage(ctypes.Structure):
    _fields_ = [('width', ctypes.c_int), ('height', ctypes.c_int), ('xoffset', ctypes.c_int),
                ('format', ctypes.c_int), ('data', ctypes.c_void_p), ('byte_order', ctypes.c_int),
                ('bitmap_unit', ctypes.c_int), ('bitmap_bit_order', ctypes.c_int),
                ('bitmap_pad', ctypes.c_int), ('depth', ctypes.c_int),
                ('bytes_per_line', ctypes.c_int), ('bits_per_pixel', ctypes.c_int)]


class Screen:
    """One connection to the X server for all captures (a new client per capture would cost
    more than the capture itself on a loaded machine): XGetImage of the whole screen."""

    def __init__(self, who):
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
        self.xlib = xlib
        self.display = xlib.XOpenDisplay(None)
        if not self.display:
            sys.exit(f'{who}: cannot open the Xvfb display')
        self.root = xlib.XDefaultRootWindow(self.display)
        self.width = xlib.XDisplayWidth(self.display, 0)
        self.height = xlib.XDisplayHeight(self.display, 0)
        self.blank = self.capture()[1]

    def bands(self):
        # In bands of 125 rows: one image of the whole screen (6 MB) costs tens of times more,
        # each time in fresh memory, than the bands together.
        for top in range(0, self.height, 125):
            image = self.xlib.XGetImage(self.display, self.root, 0, top, self.width,
                                        min(125, self.height - top), 0xFFFFFFFF, 2)  # ZPixmap
            yield ctypes.string_at(image.contents.data,
                                   image.contents.bytes_per_line * image.contents.height)
            self.xlib.XDestroyImage(image)

    def capture(self):
        before = time.monotonic()
        picture = 0
        for band in self.bands():
            picture = zlib.crc32(band, picture)
        after = time.monotonic()
        return (before + after) / 2, picture

    def save(self, path):
        # The screen as a PPM picture (TRACE=1 keeps each run's final screen beside its log).
        bgrx = b''.join(self.bands())
        rgb = bytearray(self.width * self.height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = bgrx[2::4], bgrx[1::4], bgrx[0::4]
        with open(path, 'wb') as f:
            f.write(b'P6 %d %d 255\n' % (self.width, self.height) + rgb)


def fresh_home(home):
    """A new HOME with empty XDG folders, so the program starts as at a first start; returns
    the environment to run it in (the caller's, without its XDG_ and QT_ settings)."""
    env = {k: v for k, v in os.environ.items() if not k.startswith(('XDG_', 'QT_'))}
    env.update(HOME=home, XDG_CONFIG_HOME=home + '/.config', XDG_CACHE_HOME=home + '/.cache',
               XDG_DATA_HOME=home + '/.local/share', XDG_STATE_HOME=home + '/.local/state',
               XDG_RUNTIME_DIR=home + '/runtime', QT_QPA_PLATFORM='xcb')
    for sub in ('.config', '.cache', '.local/share', '.local/state', 'runtime'):
        os.makedirs(os.path.join(home, sub), mode=0o700)
    return env


def time_to_painted(screen, argv, env, home, settle, timeout=120, name=None, settled=None):
    """Runs argv in home until it has settled; returns (painted s, CPU s to painted, RSS MiB,
    median capture interval s, number of final pictures). The program is ended afterwards;
    `settled`, when given, is called just before."""
    name = name or os.path.basename(argv[0])
    log = open(os.path.join(home, 'output.log'), 'w')
    shots = []
    started = time.monotonic()
    proc = subprocess.Popen(argv, env=env, cwd=home, stdout=log, stderr=subprocess.STDOUT)
    cpu_marks = []   # (time, cpu seconds)
    try:
        while True:
            moment, picture = screen.capture()
            shots.append((moment, picture))
            now = time.monotonic()
            cpu = cpu_seconds(proc.pid)
            if cpu is None or proc.poll() is not None:
                raise RuntimeError(f'{name} ended early (see {log.name})')
            cpu_marks.append((now, cpu))
            if now - started > timeout:
                raise RuntimeError(f'{name} did not settle within {timeout} s')
            if now - started >= 2 * settle and cpu_marks[0][0] <= now - settle:
                older = [m for m in cpu_marks if m[0] <= now - settle][-1]
                recent = {p for t, p in shots if t >= now - settle}
                before = {p for t, p in shots if now - 2 * settle <= t < now - settle}
                if (cpu - older[1] <= 0.03 * (now - older[0]) + 1.0 / TICK and recent <= before
                        and recent != {screen.blank}):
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
                label = names.setdefault(p, len(names))
                if row and row[-1][1] == label:
                    row[-1][2] += 1
                else:
                    row.append([t - started, label, 1])
            print('    ' + ' '.join(f'{t * 1000:.0f}:#{n}x{c}' for t, n, c in row))
            screen.save(os.path.join(home, 'final.ppm'))
            print(f'    cpu {" ".join(f"{t - started:.2f}:{c:.2f}" for t, c in cpu_marks[::10])}')
        rss = rss_mib(proc.pid)
        if settled:
            settled()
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
