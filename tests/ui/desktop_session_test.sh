#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the desktop program on real X servers with a window manager, the way users start it:
# - of two copies started at the same moment one shows its window and the other ends;
# - the window has its title and at least 800x600;
# - a start with a file while the window is minimised and maximised brings it back
#   maximised, hands the file over (relative to the folder it was started in) and ends;
# - a start on another display tells its user where the program runs, hands its file over
#   and ends;
# - after the running copy is killed outright, the next start works;
# - a user adds a folder by its key tips, converts it with one file that fails and one that is
#   refused, checks "Don't stop" in the first message so the second does not stop the run,
#   copies the summary and retries the failed file; a document in the folder crashes the
#   engine as soon as it is opened (the program runs from then on with the test worker, which
#   serves like the real one but dies opening a file named crash-open), which fails its row
#   alone while the window and the rest of the batch go on;
# - F3 shows the preview pane under the list, which is kept for the next start, and the pane
#   draws the page of each row the user clicks.
# $2 is the test worker program.
# Every wait has a generous limit: slow machines take longer, never fail.
source "$(dirname "$0")/session_common.sh" "$1"
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
is_state() { [ "$(wm_state "$1")" = "$2" ]; }
is_maximised() {
    local s
    s=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null)
    [[ $s == *_NET_WM_STATE_MAXIMIZED_VERT* && $s == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

start_x first
first_display=$display
export DISPLAY=$first_display
start_wm

"$exe" &
a=$!
"$exe" &
b=$!
pids+=("$a" "$b")
wait_for "neither of two copies started together ended" bash -c "! kill -0 $a 2>/dev/null || ! kill -0 $b 2>/dev/null"
if ended "$a"; then loser=$a first=$b; else loser=$b first=$a; fi
status=0
wait "$loser" || status=$?
[ "$status" -eq 0 ] || fail "the copy that found another one ended with status $status"
wait_for "no main window" one_window
kill -0 "$first" || fail "the copy that won ended"
echo "ok: of two copies started together one runs"

wid=$(windows)
read -r width height < <(xwininfo -id "$wid" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
[ "$width" -ge 800 ] && [ "$height" -ge 600 ] || fail "window is ${width}x${height}"
echo "ok: window $wid ${width}x${height}"

xdotool windowactivate --sync "$wid"
xdotool key super+m
wait_for "window did not maximise" is_maximised "$wid"
xdotool windowminimize "$wid"
wait_for "window did not minimise" is_state "$wid" Iconic
make_pdf "$work/docs/x.pdf"
(cd "$work/docs" && timeout 60 "$exe" x.pdf) || fail "second start did not end by itself"
wait_for "first window was not restored" is_state "$wid" Normal
is_maximised "$wid" || fail "first window came back no longer maximised"
wait_for "the file did not reach the first copy" in_recent "$work/docs/x.pdf"
kill -0 "$first" || fail "first copy ended"
echo "ok: second start restored the first, maximised, handed its file over and ended"

start_x second
make_pdf "$work/docs/y.pdf"
DISPLAY=$display "$exe" "$work/docs/y.pdf" &
other=$!
pids+=($other)
wait_for "a start on another display showed no message" env DISPLAY="$display" bash -c "$(declare -f windows window_count one_window); title='$title'; one_window"
box=$(DISPLAY=$display windows)
DISPLAY=$display xdotool windowfocus --sync "$box"
DISPLAY=$display xdotool key Return
wait_for "the start on another display did not end after its message" ended "$other"
status=0
wait "$other" || status=$?
[ "$status" -eq 0 ] || fail "the start on another display ended with status $status"
wait_for "the file from another display did not reach the first copy" in_recent "$work/docs/y.pdf"
echo "ok: a start on another display told its user, handed its file over and ended"

kill -9 "$first"
wait "$first" 2>/dev/null || true
wait_for "the killed copy's window stayed" bash -c "! xwininfo -id $wid >/dev/null 2>&1"
# One file at a time, so the run's first worker converts the long document; no result opened.
mkdir -p "$(dirname "$settings")"
printf '[General]\nConvertJobs=1\nOpenResult=0\nOutputPath=0\n' >"$settings"
# The program in a folder of its own, with the test worker beside it as its worker.
prog="$work/prog"
mkdir -p "$prog"
cp "$exe" "$prog/"
for data in Unicode help; do ln -s "$(dirname "$exe")/$data" "$prog/$data"; done
cp "$(realpath "$2")" "$prog/vorlix-convert-worker"
exe="$prog/$(basename "$exe")"
"$exe" &
app=$!
pids+=("$app")
wait_for "no window after the first copy was killed" one_window
echo "ok: started again after a crash"

# A user's batch: Add Folder, a run with a file that fails and one that is refused, told once
# and then not again, the summary read from the clipboard, and Retry Failed.
mkdir -p "$work/batch/sub"
make_long_pdf "$work/batch/a-long.pdf" 20000
make_pdf "$work/batch/b.pdf"
make_pdf "$work/batch/sub/c.pdf"
make_pdf "$work/batch/crash-open.pdf"
wid=$(windows)
xdotool windowactivate --sync "$wid"
xdotool key alt
sleep 0.5
xdotool type hd
wait_for "Add Folder showed no folder picker" bash -c "xdotool search --onlyvisible --name '^Add Folder\$' >/dev/null"
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Add Folder$' | head -n 1)"
xdotool type "$work/batch"
xdotool key Return
wait_for "the folder's files were not added" in_recent "$work/batch/sub/c.pdf"
in_recent "$work/batch/a-long.pdf" || fail "the long document was not added"
in_recent "$work/batch/crash-open.pdf" || fail "the crashing document was not added"
echo "ok: Add Folder added the PDF files of a folder and its subfolder, the crashing one among them"

# b.pdf is spoilt after it was added and checked; the first worker is killed as soon as it
# starts, so the long document fails. The workers that checked the added files (which end a
# second after their last file) have ended first.
sleep 0.5
wait_for "the workers that checked the added files did not end" bash -c "! pgrep -P $app -f vorlix-convert-worker >/dev/null"
echo "not a PDF any more" >"$work/batch/b.pdf"
(for _ in $(seq 6000); do
    w=$(pgrep -P "$app" -f vorlix-convert-worker) && { kill -9 $w; exit 0; }
    sleep 0.01
done) &
killer=$!
xdotool windowactivate --sync "$wid"
xdotool key alt
sleep 0.5
xdotool type hs
# The main window, the progress window and the box about the failed file.
wait_for "no message about the failed file" bash -c "[ \"\$(xdotool search --onlyvisible --name '^$title\$' | wc -l)\" -eq 3 ]"
wait "$killer" || fail "no worker was started"
# The box is the newest of them.
box=$(windows | sort -n | tail -n 1)
xdotool windowactivate --sync "$box"
xdotool key alt+d
sleep 0.3
xdotool key Return
summary() { xdotool search --onlyvisible --name "^Summary - $title\$" 2>/dev/null | head -n 1; }
wait_for "no summary after the run" bash -c "[ -n \"\$(xdotool search --onlyvisible --name '^Summary - $title\$')\" ]"
[ "$(windows | wc -l)" -eq 1 ] || fail "a second problem stopped the run after Don't stop"
[ -s "$work/batch/sub/c.txt" ] || fail "c.txt was not written"
[ ! -e "$work/batch/b.txt" ] && [ ! -e "$work/batch/a-long.txt" ] || fail "a text file was written for a file that was not converted"
xdotool windowactivate --sync "$(summary)"
xdotool key ctrl+c
copied() { xclip -o -selection clipboard 2>/dev/null; }
wait_for "the summary was not copied" bash -c "xclip -o -selection clipboard 2>/dev/null | grep -q '^4 files'"
text=$(copied)
for line in "4 files: 1 converted, 1 refused, 2 failed" "Failed (2):" "  a-long.pdf: " "  crash-open.pdf: " "Refused (1):" \
            "  b.pdf: Not a valid pdf file!" "Converted (1):" "  c.pdf: written to $work/batch/sub/c.txt"; do
    grep -qF -- "$line" <<<"$text" || fail "the summary lacks '$line': $text"
done
echo "ok: the run went on after one message, the crashing document failed its row alone, and the summary lists each file with its reason"

xdotool key alt+r
# A retry is a batch run too: the long document's first 1,000 pages.
wait_for "Retry Failed did not convert the long document" bash -c "grep -qa 'Page 1000 of the long document' '$work/batch/a-long.txt' 2>/dev/null"
[ ! -e "$work/batch/b.txt" ] || fail "Retry Failed converted the refused file"
echo "ok: Retry Failed converted the failed file again"

# The preview pane: F3 shows it; clicking the first row (the long document, a page of text)
# and then the fourth (c.pdf, a blank square page) changes what the pane shows.
# The retry ends with a message about the pages it left out (a batch takes 1,000 at most).
close_message() {
    one_window && return 0
    xdotool windowactivate --sync "$(windows | sort -n | tail -n 1)" && xdotool key Return
    sleep 0.5
    one_window
}
wait_for "the retry's run did not end" close_message
xdotool windowactivate --sync "$wid"
xdotool key F3
wait_for "F3 did not show the preview pane" grep -q "^PreviewPane=true" "$recent"
pane_shot() {
    xdotool mousemove --window "$wid" 100 "$1" click 1
    sleep 3
    xwd -id "$wid" -silent >"$2"
}
pane_shot 160 "$work/preview-1.xwd"
pane_shot 217 "$work/preview-4.xwd"
# The window's lower third, which the pane fills, as raw bytes of the two pictures.
lower_third_differs() {
    python3 - "$1" "$2" <<'PY'
import struct, sys
a, b = (open(f, "rb").read() for f in sys.argv[1:3])
header, height, line = struct.unpack(">I", a[:4])[0], struct.unpack(">I", a[20:24])[0], struct.unpack(">I", a[48:52])[0]
colours = struct.unpack(">I", a[76:80])[0]
start = header + colours * 12 + line * (height * 2 // 3)
sys.exit(0 if len(a) == len(b) and a[start:] != b[start:] else 1)
PY
}
lower_third_differs "$work/preview-1.xwd" "$work/preview-4.xwd" || fail "the preview pane showed the same for two rows"
echo "ok: F3 showed the preview pane, which drew the page of each row clicked"
echo "1 passed, 0 failed"
