# Shell pieces shared by the benchmark scripts that time Panecraft on a private X server
# (bench/peers.sh, bench/accessibility.sh). Source it; it defines functions only.
# The Python half (capturing the screen, "painted") is bench/screen_timing.py.

# install_for WHO PACKAGE...: installs the Debian packages given, for this benchmark alone (as
# root, through apt-get; none of them belongs to Panecraft's own set-up, and scripts/setup never
# installs them). Does nothing when the list is empty.
install_for() {
    local who="$1"
    shift
    [ "$#" -gt 0 ] || return 0
    echo "$who: installing $* for this measurement" >&2
    if [ "$(id -u)" -ne 0 ]; then
        echo "$who: needs root to install $*" >&2
        exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@" >/dev/null ||
        { apt-get update >/dev/null &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@" >/dev/null; }
}

# need_screen_packages: prints the packages that Xvfb and the screen captures need and that are
# missing (Xvfb itself, libX11 for the captures).
need_screen_packages() {
    command -v Xvfb >/dev/null || echo xvfb
    python3 -c "import ctypes; ctypes.CDLL('libX11.so.6')" 2>/dev/null || echo libx11-6
}

# open_screen WHO: makes a scratch folder (`scratch`; KEEP=1 keeps it) and starts a private Xvfb
# (1600 x 1000 x 24, no TCP) on a display number nobody uses: Xvfb tells on the descriptor given
# to -displayfd which it took. Sets `display` (":N"); both go when the script exits.
open_screen() {
    screen_user="$1"
    scratch="$(mktemp -d "/tmp/${screen_user%.sh}.XXXXXX")"
    xvfb_pid=""
    trap close_screen EXIT
    exec 3<>"$scratch/displayfd"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -s "$scratch/displayfd" ] && break
        sleep 0.1
    done
    exec 3>&-
    if [ ! -s "$scratch/displayfd" ]; then
        echo "$screen_user: Xvfb did not start:" >&2
        cat "$scratch/xvfb.log" >&2
        exit 1
    fi
    display=":$(head -n1 "$scratch/displayfd")"
}

close_screen() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    if [ "${KEEP:-0}" = 1 ]; then
        echo "$screen_user: kept $scratch" >&2
    else
        rm -rf "$scratch"
    fi
}
