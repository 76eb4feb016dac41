#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on the desktop's accessibility bus, end to end: starts what a
# desktop would (an X server, a D-Bus session, the AT-SPI bus, a window
# manager), a simulated radio on a pseudo-terminal and the program on it, and
# hands over to screen_reader.py, which reads the program as a screen reader
# does and performs the whole task by keyboard. Afterwards the radio is read
# back with rk40cli: it must hold what was typed.
#   screen-reader-test.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

if [[ "${RK40_ON_BUS:-}" != 1 ]]; then
    for tool in xvfb-run dbus-run-session xdotool openbox /usr/libexec/at-spi-bus-launcher; do
        command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps --tests" >&2; exit 1; }
    done
    /usr/bin/python3 -c 'import pyatspi' || { echo "missing python3-pyatspi: run scripts/install-deps --tests" >&2; exit 1; }
    export RK40_ON_BUS=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export LANG=C.UTF-8 LC_ALL=C.UTF-8 HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0

/usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
pids+=($!)
openbox >/dev/null 2>&1 &
pids+=($!)
# The bus is up once its address can be asked for (bounded).
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done

# A radio that answers each block a little late, so a read lasts long enough
# to be queried during it.
coproc radio { exec "$bin/rk40sim" --instant --slow 8 --memory "$work/radio.bin"; }
pids+=($radio_PID)
read -r -t 10 line <&"${radio[0]}"
port=${line##* }
[[ -e "$port" ]] || { echo "the simulator named no port: $line" >&2; exit 1; }

"$bin/RK40Cps" --port "$port" >"$work/program.log" 2>&1 &
program=$!
pids+=($program)

status=0
/usr/bin/python3 "$here/screen_reader.py" "$program" "$work/task.dat" || status=$?
if ! kill -0 "$program" 2>/dev/null; then
    echo "FAIL: the program ended during the test" >&2
    cat "$work/program.log" >&2
    status=1
fi

# The radio holds what was typed, read back as another program would.
if ((status == 0)); then
    "$bin/rk40cli" -q read --port "$port" -o "$work/back.dat"
    dump=$("$bin/rk40cli" dump "$work/back.dat")
    grep -Eq '^5 +145\.50000 .* 88\.5 ' <<<"$dump" || { echo "FAIL: channel 5 in the radio: $(grep '^5 ' <<<"$dump")" >&2; status=1; }
    grep -Eq '^ *Squelch level +3$' <<<"$dump" || { echo "FAIL: the radio's $(grep 'Squelch level' <<<"$dump")" >&2; status=1; }
fi
exit "$status"
