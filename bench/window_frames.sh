#!/bin/sh
# One windowed run of level 0 under a virtual display (1280 x 720, software GL), measured
# as a whole process: wall and CPU seconds, peak memory, launch to first frame shown, and the
# frame statistics the run logs at its end.
#   [DRIVE=1] bench/window_frames.sh BINARY QUALITY [FRAMES] [OUT_DIR]
# QUALITY 0 (low), 1 (medium) or 2 (high); sun shafts and bloom are on, as the settings
# screen leaves them, and the help a first play opens is marked seen. The saved state of the
# run is made fresh in OUT_DIR/data-QUALITY.
# DRIVE=1 drives the machine round the yard for the whole run, as the Godot peer's run does;
# without it the machine stands at the start.
set -e
binary=$1; quality=$2; frames=${3:-600}; out=${4:-./runs}
data="$out/data-$quality"; log="$out/window-$quality.log"
rm -rf "$data" "$log"; mkdir -p "$data"
script=""
if [ -n "$DRIVE" ]; then
  sh "$(dirname "$0")/support/drive_script.sh" > "$out/drive.json"
  script="--script $out/drive.json"
fi
sqlite3 "$data/prefs.db" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,
  kind INTEGER NOT NULL CHECK (kind IN (0, 1)), value INTEGER NOT NULL) WITHOUT ROWID;
  INSERT INTO prefs VALUES ('TruckLevelID', 0, 0), ('Quality', 0, $quality),
  ('Shaft', 0, 3), ('amplifyColor', 0, 3), ('HelpSeen', 0, 3);"
launch=$(date +%s%3N)
xvfb-run -a -s '-screen 0 1280x720x24' /usr/bin/time -v "$binary" --scene insaat --level 0 \
  --frames "$frames" $script --data-dir "$data" --log "$log" > "$out/window-$quality.out" 2>&1
awk -v launch="$launch" '
  /First frame shown at unix ms/ { first = $NF - launch }
  /User time/ { user = $NF } /System time/ { sys = $NF }
  /Maximum resident set size/ { rss = $NF / 1024 }
  /Elapsed \(wall clock\)/ { n = split($NF, t, ":"); wall = t[n] + (n > 1 ? t[n-1] * 60 : 0) }
  END { printf "wall_s %.2f cpu_s %.2f maxrss_MiB %.1f first_frame_ms %s\n", wall, user + sys, rss,
        first == "" ? "?" : first }' "$log" "$out/window-$quality.out"
grep -A12 "Frame statistics" "$log" | sed 's/^\[info\] *//' || true
