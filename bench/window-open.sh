#!/usr/bin/env bash
# The main window's open of a model named on the command line, under Xvfb: the seconds from
# start until the window is on screen and the program idle (the model open) and the peak
# resident memory of the process.
#   bench/window-open.sh VELMORA_BINARY MODEL.vmd
# Build the release configuration first (cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release).
# tools/manyinputs-model.py writes models of many inputs.
set -euo pipefail
if [[ $# -ne 2 ]]; then
    sed -n '2,7p' "$0"
    exit 2
fi
binary="$(realpath "$1")"
model="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/inner.sh" <<INNER
#!/usr/bin/env bash
set -u
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_CACHE_HOME="$work/cache" QT_QPA_PLATFORM=xcb
mkdir -p "\$HOME"
start=\$(date +%s.%N)
/usr/bin/time -v -o "$work/time.txt" "$binary" "$model" &
timer=\$!
# The main window (not the splash): its designed width.
until for w in \$(xdotool search --onlyvisible --classname velmora 2>/dev/null); do
        xdotool getwindowgeometry "\$w"; done | grep -q "Geometry: 1096x"; do
    sleep 0.05
done
program=\$(pgrep -P \$timer)
# Open once the program has used no processor time for half a second (the window may be shown
# before the model is opened).
ticks() { awk '{ print \$14 + \$15 }' /proc/\$program/stat; }
last=\$(ticks); shown=\$(date +%s.%N); still=0
while (( still < 5 )); do
    sleep 0.1
    now=\$(ticks)
    if [[ \$now != \$last ]]; then last=\$now; shown=\$(date +%s.%N); still=0; else still=\$((still + 1)); fi
done
kill \$program
wait \$timer
echo "open: \$(echo "\$shown - \$start" | bc) s"
INNER
chmod +x "$work/inner.sh"
xvfb-run -a -s "-screen 0 1400x900x24" "$work/inner.sh"
grep -E "Maximum resident|Elapsed" "$work/time.txt"
