# SPDX-License-Identifier: GPL-3.0-or-later
# What the desktop session tests share: a private home, X servers with a window manager,
# waits with generous limits, window look-ups and small PDF files. Sourced with the
# program's path as $1.
set -euo pipefail
exe=$(realpath "$1")
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/.config" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp"
mkdir -p "$XDG_RUNTIME_DIR" "$TMPDIR" "$work/Documents" "$work/docs" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
title='Vorlix PDF to Text'
recent="$XDG_CONFIG_HOME/VorlixPDF/$title.conf"
settings="$XDG_CONFIG_HOME/VorlixPDF/$title/Settings.ini"

fail() {
    echo "FAIL: $*"
    # What was on the screen, for the log.
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        echo "  window $w: $(xdotool getwindowname "$w" 2>/dev/null)"
    done
    exit 1
}
# Retries a check for up to 60 seconds.
wait_for() {
    local what="$1"; shift
    for _ in $(seq 600); do "$@" && return 0; sleep 0.1; done
    fail "$what"
}
# Starts an X server on a free display (the server picks it) and sets $display.
start_x() {
    local number="$work/display-$1"
    Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
    pids+=($!)
    wait_for "X server $1 did not start" test -s "$number"
    display=":$(head -n 1 "$number")"
}
# A window manager on $DISPLAY that maximises the active window on Super+M.
start_wm() {
    cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard><keybind key="W-m"><action name="ToggleMaximize"/></keybind></keyboard>
</openbox_config>
XML
    openbox --config-file "$work/rc.xml" >/dev/null 2>&1 &
    pids+=($!)
    wait_for "no window manager" wm_running
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
windows() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true; }
window_count() { windows | wc -l; }
one_window() { [ "$(window_count)" -eq 1 ]; }
in_recent() { grep -qF "$1" "$recent" 2>/dev/null; }
ended() { ! kill -0 "$1" 2>/dev/null; }
# Types key tips on the window: Alt, then the letters.
key_tips() {
    xdotool windowactivate --sync "$1"
    xdotool key alt
    sleep 0.5
    xdotool type "$2"
}
# A document of $2 pages, each with its number as text.
make_long_pdf() {
    local i kids="" body
    {
        printf '%%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n'
        printf '3 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj\n'
        for ((i = 0; i < $2; i++)); do
            body="BT /F1 12 Tf 20 100 Td (Page $((i + 1)) of the long document) Tj ET"
            printf '%d 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 200]/Resources<</Font<</F1 3 0 R>>>>/Contents %d 0 R>>endobj\n' $((10 + 2 * i)) $((11 + 2 * i))
            printf '%d 0 obj<</Length %d>>stream\n%s\nendstream endobj\n' $((11 + 2 * i)) ${#body} "$body"
            kids+="$((10 + 2 * i)) 0 R "
        done
        printf '2 0 obj<</Type/Pages/Kids[%s]/Count %d>>endobj\ntrailer<</Root 1 0 R>>\n%%%%EOF\n' "$kids" "$2"
    } >"$1"
}
# A one-page document with the text $2 (letters, digits and blanks).
make_text_pdf() {
    local body="BT /F1 12 Tf 20 100 Td ($2) Tj ET"
    {
        printf '%%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[4 0 R]/Count 1>>endobj\n'
        printf '3 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj\n'
        printf '4 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 300 200]/Resources<</Font<</F1 3 0 R>>>>/Contents 5 0 R>>endobj\n'
        printf '5 0 obj<</Length %d>>stream\n%s\nendstream endobj\ntrailer<</Root 1 0 R>>\n%%%%EOF\n' ${#body} "$body"
    } >"$1"
}
make_pdf() {
    printf '%%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]>>endobj\ntrailer<</Root 1 0 R>>\n%%%%EOF\n' >"$1"
}
# A document whose page tree holds no page.
make_empty_pdf() {
    printf '%%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\ntrailer<</Root 1 0 R>>\n%%%%EOF\n' >"$1"
}
