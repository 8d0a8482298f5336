#!/usr/bin/env bash
# Runs the desktop program on a real X server (Xvfb with a window manager) the way a user
# starts it: the window appears with its title and at least 800x600; a second start
# while the first is minimised brings the first back and ends; after the first copy is
# killed outright, the next start works.
set -euo pipefail
exe="$1"
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp"
mkdir -p "$XDG_RUNTIME_DIR" "$TMPDIR" "$work/Documents" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

for n in $(seq 50); do
    display=":$((100 + RANDOM % 800))"
    [ -e "/tmp/.X11-unix/X${display#:}" ] && continue
    Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY="$display"
    for i in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    xdpyinfo >/dev/null 2>&1 && break
done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

fail() { echo "FAIL: $*"; exit 1; }
find_window() { xdotool search --sync --onlyvisible --name '^Vorlix PDF to Text$' 2>/dev/null | head -n 1; }
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }

"$exe" &
first=$!
pids+=($first)
wid=$(timeout 20 bash -c "$(declare -f find_window); find_window") || fail "no main window"
read -r width height < <(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[ "$width" -ge 800 ] && [ "$height" -ge 600 ] || fail "window is ${width}x${height}"
echo "ok: window $wid ${width}x${height}"

xdotool windowminimize "$wid"
for i in $(seq 50); do [ "$(wm_state "$wid")" = "Iconic" ] && break; sleep 0.1; done
[ "$(wm_state "$wid")" = "Iconic" ] || fail "window did not minimise"
timeout 20 "$exe" || fail "second start did not end by itself"
for i in $(seq 50); do [ "$(wm_state "$wid")" = "Normal" ] && break; sleep 0.1; done
[ "$(wm_state "$wid")" = "Normal" ] || fail "first window was not restored"
kill -0 "$first" || fail "first copy ended"
echo "ok: second start restored the first and ended"

kill -9 "$first"
wait "$first" 2>/dev/null || true
"$exe" &
pids+=($!)
wid=$(timeout 20 bash -c "$(declare -f find_window); find_window") || fail "no window after the first copy was killed"
echo "ok: started again after a crash"
echo "1 passed, 0 failed"
