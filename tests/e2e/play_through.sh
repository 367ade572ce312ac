#!/usr/bin/env bash
# Plays Pimsy & Narla as a player would: the real executable, on a virtual X
# display, from a fresh copy of the game folder, driven by mouse clicks and key
# presses through xdotool; checks the files it writes and takes screenshots.
#
# Usage: play_through.sh GAME_DIR SOLUTIONS_FILE SHOT_DIR [--final]
#   --final also plays the last level from a prepared profile to show the final
#   screen (slow; for the README pictures, not for CI). The README pictures are
#   made with SHOT_DIR docs/screenshots and --final.
set -euo pipefail

game_src=$(realpath "$1")
solutions=$(realpath "$2")
shots=$(realpath -m "$3")
final=${4:-}

# Game geometry at 800 x 600: menu button rows, the heads-up and pause buttons.
readonly W=800 H=600
readonly MENU_X=400
menu_row_y() { echo $((225 + 50 * $1 + 20)); }
readonly MENU_BUTTON_X=60 TOP_BUTTON_Y=20
readonly PAUSE_X=400 RESUME_Y=296 EXIT_TO_MENU_Y=336
readonly CONTINUE_Y=$((H - 65 + 20))
# The check text of a slot: level * 7331 + 4217, then the name's character codes.
hash_for() {
    local name=$1 level=$2 h i
    h=$((level * 7331 + 4217))
    for ((i = 0; i < ${#name}; i++)); do h+=$(printf '%d' "'${name:i:1}"); done
    echo "$h"
}

work=$(mktemp -d /tmp/pn_e2e.XXXXXX)
xvfb_pid=""
game_pid=""
win=""
cleanup() {
    local status=$?
    if [ "$status" -ne 0 ]; then
        [ -f "$work/xvfb.log" ] && tail -5 "$work/xvfb.log" >&2
        [ -n "$xvfb_pid" ] && ! kill -0 "$xvfb_pid" 2>/dev/null && echo "Xvfb is gone" >&2
    fi
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

step() { echo "-- $*"; }
shot() {
    mkdir -p "$shots"
    import -window "$win" "$shots/$1.png" 2>/dev/null ||
        import -window root "$shots/$1.png" || fail "no picture of $1"
}
fail() {
    echo "FAIL: $*" >&2
    [ -n "$win" ] && import -window "$win" "$shots/failure.png" 2>/dev/null || true
    [ -f "$work/game.log" ] && tail -20 "$work/game.log" >&2
    exit 1
}

# ---------------------------------------------------------------- a fresh game folder
[ -x "$game_src/pimsy-narla" ] || fail "no game in $game_src"
[ -f "$solutions" ] || fail "no solutions in $solutions"
cp -r "$game_src" "$work/game"
cd "$work/game"
printf 'Graphics Width=800\r\nGraphics Height=600\r\nFullscreen=0\r\nRefresh Rate=60\r\nMusic=1\r\nSounds=1\r\n' \
    >'Pimsy&Narla.ini'
for n in 0 1 2; do
    printf 'OnUse=0\r\nName=New Player\r\nOnLevel=0\r\nLevelHash=0\r\n' >"Media/Players/Slot$n.dat"
done

# ---------------------------------------------------------------- the X display
# A display number of our own, away from the low numbers that desktops and other
# test runs take; another one is tried when the server cannot have it.
for n in $(shuf -i 200-899 -n 20); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        xdpyinfo -display ":$n" >/dev/null 2>&1 && break
        sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null && xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        break
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
done
[ -n "$xvfb_pid" ] || fail "Xvfb did not start"

# ---------------------------------------------------------------- driving the game
# Every window titled like the game, as "id WIDTHxHEIGHT" lines. (xwininfo
# rather than xdotool search: the message boxes set only the UTF-8 title.)
game_windows() {
    xwininfo -root -tree 2>/dev/null |
        awk '/"Pimsy & Narla"/ { split($(NF - 1), g, "+"); print $1, g[1] }'
}
window_size() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Message boxes (the audio fall-back, a missing level, a refused slot) carry the
# game's title too and block the game until closed; they are told from the game
# window by their size. (Under Xvfb they need the X core fonts of xfonts-base to
# show at all.)
boxes_seen=0
dismiss_boxes() {
    local w size
    while read -r w size; do
        [ -z "$w" ] && continue
        case $size in 800x600 | 1024x768) continue ;; esac
        viewable "$w" || continue
        echo "   message box $w ($size) closed with Return"
        boxes_seen=$((boxes_seen + 1))
        xdotool windowfocus "$w" key Return 2>/dev/null || true
        sleep 0.5
        if [ -n "$win" ]; then xdotool windowfocus "$win" 2>/dev/null || true; fi
    done < <(game_windows)
}

find_game_window() {
    local size=$1 w wsize
    win=""
    for _ in $(seq 600); do
        dismiss_boxes
        while read -r w wsize; do
            if [ "$wsize" = "$size" ] && viewable "$w"; then win=$w; fi
        done < <(game_windows)
        [ -n "$win" ] && break
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
        sleep 0.1
    done
    if [ -z "$win" ]; then
        xwininfo -root -tree 2>&1 | grep -v "has no name" | head -20 >&2
        fail "no $size game window"
    fi
    xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
}

# The menu is up once the clouds drift: two pictures a moment apart differ.
wait_animated() {
    for _ in $(seq 60); do
        dismiss_boxes
        import -window "$win" "$work/a.png" 2>/dev/null || true
        sleep 0.25
        import -window "$win" "$work/b.png" 2>/dev/null || true
        local diff
        diff=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
        [ "${diff%% *}" != "0" ] && [ -n "$diff" ] && return 0
    done
    fail "the game never animated"
}

start_game() {
    step "start the game"
    # OpenAL's null device, and SDL's silent one should the game fall back to it,
    # so no sound card or sound server can hold the start up.
    ALSOFT_DRIVERS=null SDL_AUDIODRIVER=dummy ./pimsy-narla >"$work/game.log" 2>&1 &
    game_pid=$!
    find_game_window 800x600
    wait_animated
}

# Timing follows the game's measured frame time (a loaded machine draws fewer
# frames a second); until it is measured, assume a slow 10 frames a second.
frame=0.1
frames() { awk -v f="$frame" -v n="$1" 'BEGIN { t = f * n; if (t < 0.03) t = 0.03; printf "%.3f", t }'; }

# Each gesture is one xdotool call, so that process start-up does not stretch a
# hold. A click counts only while the button is still down when the frame's input
# is gathered; holding longer is harmless.
click() {
    xdotool mousemove --window "$win" "$1" "$2" sleep "$(frames 2)" mousedown 1 \
        sleep "$(frames 3)" mouseup 1
    sleep "$(frames 4)"
    dismiss_boxes
}
click_row() { click "$MENU_X" "$(menu_row_y "$1")"; }
# The name entry takes one key a frame and drops the rest, so keys come apart.
press() {
    xdotool key "$1"
    sleep "$(frames 3)"
}
# Held for a few frames, well under the 16 frames of a move, so that exactly one
# move starts; then the move plays out.
move() {
    xdotool keydown "$1" sleep "$(frames 2.5)" keyup "$1"
    sleep "$(frames 26)"
}

wait_exit() {
    for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game_pid" 2>/dev/null && fail "the game did not end"
    wait "$game_pid" || fail "the game ended with an error"
    game_pid=""
    win=""
}

pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
# The game screen's status bar: an opaque white line across the whole width, 70
# pixels above the bottom edge. While a fade runs, the black overlay of alpha a
# leaves it grey at 255 * (1 - a): the overlay changes by 0.01 a frame, so two
# readings of the line time the frames.
line_grey() { # prints the grey level of the line, or -1 where it is not grey
    import -window "$win" -crop 1x1+3+$((H - 70)) -depth 8 txt:- 2>/dev/null |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk '{ if ($1 == $2 && $2 == $3) print $1; else print -1; exit }'
}
now() { date +%s.%N; }
measured=""
measure_frame_time() {
    local t1="" v1="" t2="" v2="" t v end=$((SECONDS + 60))
    while [ $SECONDS -lt $end ]; do
        t=$(now)
        v=$(line_grey)
        v=${v:--1}
        if [ "$v" -ge 15 ] && [ "$v" -le 240 ]; then
            if [ -z "$t1" ]; then
                t1=$t v1=$v
            else
                t2=$t v2=$v
            fi
        fi
        [ "$v" -ge 250 ] && break
        dismiss_boxes
    done
    if [ -n "$t2" ] && [ $((v2 - v1)) -ge 40 ]; then
        frame=$(awk -v a="$t1" -v b="$t2" -v d=$((v2 - v1)) 'BEGIN { printf "%.4f", (b - a) / (d / 2.55) }')
    else
        frame=0.0167 # the fade went by between two readings: a fast machine
    fi
    measured=1
    echo "   about $frame s a frame"
}
# Waits for the end of a level's fade-in, then takes its picture.
wait_level_shown() {
    [ -z "$measured" ] && measure_frame_time
    local end=$((SECONDS + 60))
    while [ $SECONDS -lt $end ]; do
        [ "$(line_grey)" = 255 ] && break
        dismiss_boxes
    done
    shot "$1"
    [ "$(pixel "$shots/$1.png" 3 $((H - 70)))" = "255,255,255" ] &&
        [ "$(pixel "$shots/$1.png" $((W - 3)) $((H - 70)))" = "255,255,255" ] ||
        fail "no game screen in $1"
}

# The completion banner shows while the black overlay grows over the finished
# level; the picture is kept once the overlay has darkened the status line.
wait_banner() {
    local v previous=256 end=$((SECONDS + 60))
    while [ $SECONDS -lt $end ]; do
        v=$(line_grey)
        v=${v:--1}
        # Darkening, not lightening: that would be the next level's fade-in.
        if [ "$v" -ge 0 ] && [ "$v" -lt 150 ] && [ "$v" -lt "$previous" ]; then
            shot completion-banner
            return 0
        fi
        [ "$v" -ge 0 ] && previous=$v
    done
    fail "no completion fade-out"
}

setting() { grep -a "^$2=" "$1" | head -n1 | cut -d= -f2- | tr -d '\r'; }
expect_setting() {
    local got
    got=$(setting "$1" "$2")
    [ "$got" = "$3" ] || fail "$1: $2 is '$got', expected '$3'"
}
expect_crlf() {
    if grep -aqv $'\r$' "$1"; then fail "$1 has a line without CR LF"; fi
    [ "$(tail -c 2 "$1" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$1 does not end with CR LF"
}

# Plays the known solution of a level: U R D L move, S switches the ladybird.
play_solution() {
    local moves=$1 i
    for ((i = 0; i < ${#moves}; i++)); do
        case ${moves:i:1} in
            U) move Up ;;
            R) move Right ;;
            D) move Down ;;
            L) move Left ;;
            S) press Return ;;
        esac
    done
}
solution_of() { # level index: the last field of the line that starts with it
    local line
    line=$(grep -E "^[[:space:]]*0*$1([^0-9]|$)" "$solutions" | head -n1)
    [ -n "$line" ] || fail "no solution for level index $1"
    echo "$line" | awk '{ print $NF }' | tr -cd 'URDLS'
}
wait_for_key() { # file key: waits until the key is written
    for _ in $(seq 200); do grep -aq "^$2=" "$1" && return 0; sleep 0.05; done
    fail "$1 never got $2"
}

slot0=Media/Players/Slot0.dat
name=LADY

# ---------------------------------------------------------------- a new player
start_game
shot main-menu
step "Play, a free slot, a name, Enter"
click_row 0
click_row 0
for ((i = 0; i < ${#name}; i++)); do press "${name:i:1}"; done
press Return
wait_level_shown level-in-play
expect_setting $slot0 OnUse 1
expect_setting $slot0 Name "$name"
expect_setting $slot0 OnLevel 0
expect_setting $slot0 LevelHash "$(hash_for $name 0)"

step "pause and resume"
click $MENU_BUTTON_X $TOP_BUTTON_Y
shot pause-overlay
click $PAUSE_X $RESUME_Y
xdotool mousemove --window "$win" $((W - 40)) $((H / 2))

step "play level 1 to completion"
moves=$(solution_of 0)
play_solution "$moves"
wait_for_key $slot0 LevHiscore0
wait_banner
expect_setting $slot0 OnLevel 1
expect_setting $slot0 LevelHash "$(hash_for $name 1)"
score=$(setting $slot0 LevHiscore0)
[[ $score =~ ^-?[0-9]+$ ]] && [ "$score" -gt 0 ] || fail "best score '$score'"
expect_crlf $slot0
wait_level_shown level-2-built

press Escape
wait_exit

# ---------------------------------------------------------------- the stored profile
printf 'OnUse=1\r\nName=SAM\r\nOnLevel=3\r\nLevelHash=0\r\n' >Media/Players/Slot2.dat
start_game
step "a tampered slot is refused with a message box"
click_row 0
shot select-player
boxes_before=$boxes_seen
click_row 2
for _ in $(seq 50); do
    [ "$boxes_seen" -gt "$boxes_before" ] && break
    sleep 0.2
    dismiss_boxes
done
[ "$boxes_seen" -gt "$boxes_before" ] || fail "no message box for the tampered slot"
expect_setting Media/Players/Slot2.dat OnLevel 3

step "load the profile: level 2"
click_row 0
wait_level_shown level-2
expect_setting $slot0 OnLevel 1

step "back to the menu, then the options"
click $MENU_BUTTON_X $TOP_BUTTON_Y
click $PAUSE_X $EXIT_TO_MENU_Y
click_row 1
shot options
click_row 0 # Music
click_row 1 # Off
expect_setting 'Pimsy&Narla.ini' Music 0
click_row 3 # Resolution
click_row 1 # 1024 x 768
expect_setting 'Pimsy&Narla.ini' 'Graphics Width' 1024
expect_setting 'Pimsy&Narla.ini' 'Graphics Height' 768
expect_crlf 'Pimsy&Narla.ini'
old_win=$win
find_game_window 1024x768
[ "$(window_size "$win")" = "1024x768" ] || fail "window is $(window_size "$win")"
sleep "$(frames 5)"
shot options-1024x768
press Escape
wait_exit
[ "$(setting $slot0 OnLevel)" = 1 ] || fail "the profile changed at exit"
: "$old_win"

# ---------------------------------------------------------------- the final screen
if [ "$final" = "--final" ]; then
    step "the last level from a prepared profile"
    printf 'Graphics Width=800\r\nGraphics Height=600\r\nFullscreen=0\r\nRefresh Rate=60\r\nMusic=0\r\nSounds=0\r\n' \
        >'Pimsy&Narla.ini'
    printf 'OnUse=1\r\nName=FINAL\r\nOnLevel=24\r\nLevelHash=%s\r\n' "$(hash_for FINAL 24)" \
        >Media/Players/Slot1.dat
    start_game
    click_row 0
    click_row 1
    wait_level_shown level-25
    moves=$(solution_of 24)
    play_solution "$moves"
    sleep "$(frames 100)"
    shot final-screen
    [ "$(pixel "$shots/final-screen.png" 2 2)" = "130,176,228" ] || fail "no final screen"
    expect_setting Media/Players/Slot1.dat OnLevel 24
    click $MENU_X $CONTINUE_Y
    expect_setting Media/Players/Slot1.dat OnLevel 24
    expect_setting Media/Players/Slot1.dat LevelHash "$(hash_for FINAL 24)"
    press Escape
    wait_exit
fi

echo "e2e: all steps passed ($boxes_seen message boxes closed)"
