#!/bin/sh
# Runs a program with an unlocked login keyring in the current D-Bus session.
set -e
export HOME="$(mktemp -d)"
export XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$XDG_DATA_HOME/keyrings"
eval "$(printf 'test-password' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
# The daemon takes the secret service's bus name a moment after it returns;
# on a busy machine the program would otherwise ask before anyone answers.
i=0
while [ $i -lt 100 ]; do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; then
        break
    fi
    sleep 0.1
    i=$((i + 1))
done
status=0
"$@" || status=$?
kill "$GNOME_KEYRING_PID" 2>/dev/null || true
exit $status
