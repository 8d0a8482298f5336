#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A batch nobody watches, on a real X server: a folder with same-named documents in two
# subfolders, a document without pages, a damaged one and a protected one, converted twice
# into one chosen folder:
# - adding the folder lists the files with problems in one box;
# - the first run goes on past the document without pages ("Don't stop"), leaves the
#   protected one without asking, and writes every other text file, each row its own;
# - the second run asks for the password and converts the protected document too, and
#   rewrites each row's own text file, never another row's;
# - files handed over by a later start (damaged, protected, good and new together) reach the
#   window, which lives on.
# Every wait has a generous limit: slow machines take longer, never fail.
source "$(dirname "$0")/session_common.sh" "$1"
two_windows() { [ "$(window_count)" -eq 2 ]; }
three_windows() { [ "$(window_count)" -eq 3 ]; }
summary_shown() { xdotool search --onlyvisible --name "^Summary - $title\$" >/dev/null 2>&1; }
summary_gone() { ! summary_shown; }
# Answers the newest box (the one over the others) with the keys given, and waits for it
# to close.
answer_box() {
    box=$(windows | sort -n | tail -n 1)
    xdotool windowactivate --sync "$box"
    local key
    for key in "$@"; do
        sleep 0.3
        xdotool key "$key"
    done
}
box_closed() { ! windows | grep -qx "$box"; }
has_text() { grep -qa "$2" "$1" 2>/dev/null; }

start_x batch
export DISPLAY=$display
start_wm

batch="$work/batch" out="$work/out"
mkdir -p "$batch/dupA" "$batch/dupB" "$out"
make_text_pdf "$batch/dupA/report.pdf" "Alpha report text"
make_text_pdf "$batch/dupB/report.pdf" "Beta report text"
make_text_pdf "$batch/good.pdf" "Good document text"
make_empty_pdf "$batch/no-pages.pdf"
printf '%%PDF-1.4\nthis file is damaged beyond repair\n' >"$batch/damaged.pdf"
make_text_pdf "$work/plain.pdf" "Protected document text"
# qpdf mends the missing cross-reference table and says so with status 3.
qpdf --encrypt user-secret owner-secret 256 -- "$work/plain.pdf" "$batch/protected.pdf" 2>/dev/null || [ $? -eq 3 ]
mkdir -p "$(dirname "$settings")"
printf '[General]\nConvertJobs=1\nOpenResult=0\nOutputPath=1\nSavePath=%s\n' "$out" >"$settings"

"$exe" &
app=$!
pids+=("$app")
wait_for "no main window" one_window
wid=$(windows)

key_tips "$wid" hd
wait_for "Add Folder showed no folder picker" bash -c "xdotool search --onlyvisible --name '^Add Folder\$' >/dev/null"
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^Add Folder$' | head -n 1)"
xdotool type "$batch"
xdotool key Return
wait_for "adding the folder showed no box about its problem files" two_windows
answer_box Return
wait_for "the box about the added files stayed" one_window
in_recent "$batch/dupB/report.pdf" || fail "the folder's files were not added"
echo "ok: Add Folder named the files with problems in one box"

check_texts() {
    has_text "$out/report.txt" "Alpha report text" || fail "$1: report.txt does not hold dupA's text"
    has_text "$out/report (2).txt" "Beta report text" || fail "$1: report (2).txt does not hold dupB's text"
    has_text "$out/good.txt" "Good document text" || fail "$1: good.txt is wrong"
    [ ! -e "$out/no-pages.txt" ] && [ ! -e "$out/damaged.txt" ] || fail "$1: a file without text got a text file"
}

# First run: the document without pages is named once, "Don't stop" is ticked, and the
# protected document is then left for later without a question.
key_tips "$wid" hs
wait_for "no message about the document without pages" three_windows
answer_box alt+d Return
wait_for "no summary after the first run" summary_shown
one_window || fail "the first run stopped again after Don't stop"
check_texts "first run"
[ ! -e "$out/protected.txt" ] || fail "the protected document was converted without its password"
echo "ok: the first run went past every problem and wrote each row's own text file"

# Second run: the message is answered alone, so the password is asked for.
key_tips "$wid" hs
wait_for "no message about the document without pages in the second run" three_windows
answer_box Return
wait_for "the message box stayed" box_closed
wait_for "no password question" three_windows
answer_box ctrl+a
xdotool type user-secret
xdotool key Return
wait_for "the protected document was not converted with its password" has_text "$out/protected.txt" "Protected document text"
wait_for "no summary after the second run" bash -c "xdotool search --onlyvisible --name '^Summary - $title\$' >/dev/null"
check_texts "second run"
[ "$(find "$out" -type f | wc -l)" -eq 4 ] || fail "the out folder holds other files: $(ls -A "$out")"
echo "ok: the second run asked for the password and rewrote each row's own text file"

# A later start hands over a damaged, a protected, a known and a new file at once.
make_text_pdf "$work/docs/new.pdf" "New document text"
timeout 60 "$exe" "$batch/damaged.pdf" "$batch/protected.pdf" "$batch/good.pdf" "$work/docs/new.pdf" ||
    fail "the handing start did not end by itself"
wait_for "the handed files did not reach the window" in_recent "$work/docs/new.pdf"
wait_for "no box about the handed files" two_windows
answer_box Return
wait_for "the box about the handed files stayed" one_window
kill -0 "$app" || fail "the window ended after files were handed over"
echo "ok: handed-over files with problems reached the window, which lives on"
echo "1 passed, 0 failed"
