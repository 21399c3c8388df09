#!/usr/bin/env bash
# first_start.sh QXV KRIOSTOR_DEV, under xvfb-run: starts the real program on an empty folder, creates the
# installation, logs in and leaves, all by the keyboard.
set -euo pipefail
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
KRIOSTOR_DRIVES=$(mktemp -d)
export KRIOSTOR_DRIVES
unset KRIOSTOR_ROOT

timeout 100 "$1" &
program=$!
trap 'kill $program 2>/dev/null || true; rm -rf "$KRIOSTOR_DRIVES"' EXIT

# Waits for the window whose title matches, and gives it the keyboard: there is no window manager to do that.
enter() {
    local window
    for _ in $(seq 300); do
        for window in $(xdotool search --onlyvisible --class qxv || true); do
            if [[ $(xdotool getwindowname "$window" 2>/dev/null) =~ $1 ]]; then
                xdotool windowfocus --sync "$window"
                return
            fi
        done
        sleep 0.1
    done
    echo "No window: $1" >&2
    return 1
}

enter 'перший запуск'
xdotool type $'Farm\rsecret\rsecret\r\r'
enter 'Реєстрація в програмі'
xdotool type $'secret\r'
enter 'Farm - [0-9]+ +Адміністратор'
# Alt+V opens the first pad, and the last one lies to its left.
xdotool key alt+v Left Return
enter '^Devaza RI [0-9.]+ від [0-9/]+$'
xdotool key Tab Return
wait $program

"$2" dump "$KRIOSTOR_DRIVES/D/QX/DATA/WK.DBF" | grep -P '\tАдміністратор\t.*\tF$'
ls "$KRIOSTOR_DRIVES"/D/Archive/*01.ZIP
