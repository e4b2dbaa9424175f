#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a window test under a window manager that frames its windows (the display
# is xvfb-run's): the frame comes after the window shows, as on a desktop.
command -v openbox >/dev/null 2>&1 || { echo "openbox absent"; exit 77; }
openbox >/dev/null 2>&1 &
gestionnaire=$!
sleep 1
QT_QPA_PLATFORM=xcb "$@"
resultat=$?
kill "$gestionnaire" 2>/dev/null
wait "$gestionnaire" 2>/dev/null
exit "$resultat"
