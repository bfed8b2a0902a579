#!/usr/bin/env bash
# Windowed level 0 (1280 x 720 under a virtual display, software GL) against the Godot peer's
# windowed run, side by side: ROUNDS rounds, each a FRAMES-frame and a 1-frame run of the peer
# and of each GAME at each quality, one after the other. A frame's wall and CPU time are the
# long run's elapsed and user + system time minus the 1-frame run's, over FRAMES - 1, so
# start-up drops out of both. Launch to first frame and peak memory come from the long runs.
#   [DRIVE=1] bench/window_vs_peer.sh [ROUNDS] [GAME...]
# Several GAMEs (a build before a change and one after) take turns in every round.
# QUALITIES (default "2 1 0"), FRAMES (default 600); PEER names the peer's folder, and
# PEER=none leaves the peer out (builds against each other only, no shares).
set -euo pipefail
cd "$(dirname "$0")/.."
DEFAULT_ROUNDS=3
source bench/support/games_and_peer.sh
qualities=${QUALITIES:-2 1 0}
frames=${FRAMES:-600}

# "wall cpu first_frame_ms rss_MiB" of one run, read from the window_frames.sh summary line.
game_run() {
    bench/window_frames.sh "$1" "$2" "$3" "$work/game" | head -1 |
        awk '{ print $2, $4, $8, $6 }'
}
# The same for one peer run (its first frame is the launch to its first _process).
peer_run() {
    OUT="$work/peer" sh "$peer/measure.sh" runner 1 "$1" > "$work/peer.txt" 2>&1
    awk -F'\t' 'NR == 2 { first = $2; elapsed = $4; rss = $5 }
        END { printf "%s ", elapsed }' "$work/peer.txt"
    awk '/User time/ { u = $NF } /System time/ { s = $NF } END { printf "%.2f ", u + s }' \
        "$work/peer/runner-1.log"
    awk -F'\t' 'NR == 2 { printf "%s %s\n", $2, $5 }' "$work/peer.txt"
}
# Per-frame wall and CPU in ms from a long and a 1-frame run, then first frame and memory.
per_frame() {
    echo "$1 $2" | awk -v n="$frames" '{
        printf "%.2f %.2f %s %s", ($1 - $5) / (n - 1) * 1000, ($2 - $6) / (n - 1) * 1000, $3, $4 }'
}

: > "$work/rows"
for ((r = 1; r <= rounds; r++)); do
    if [ "$peer" != none ]; then
        row="peer $(per_frame "$(peer_run "$frames")" "$(peer_run 1)")"
        echo "$row" | tee -a "$work/rows"
    fi
    for game in "${games[@]}"; do
        for q in $qualities; do
            row="$game q$q $(per_frame "$(game_run "$game" "$q" "$frames")" "$(game_run "$game" "$q" 1)")"
            echo "$row" | tee -a "$work/rows"
        done
    done
done
echo "medians over $rounds rounds: wall_ms cpu_ms a frame, launch to first frame ms, peak MiB;"
[ "$peer" != none ] && echo "then the shares of the peer's frame (wall, CPU)"
awk '{ key = $1 == "peer" ? "peer" : $1 " " $2; print key }' "$work/rows" | sort -u | while read -r key; do
    awk -v key="$key" '{ k = $1 == "peer" ? "peer" : $1 " " $2 } k == key {
        off = $1 == "peer" ? 1 : 2; n++
        for (c = 1; c <= 4; c++) v[c, n] = $(off + c) }
        END {
            for (c = 1; c <= 4; c++) {
                for (i = 1; i <= n; i++) s[i] = v[c, i] + 0
                for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (s[j] < s[i]) { t = s[i]; s[i] = s[j]; s[j] = t }
                m[c] = s[int((n + 1) / 2)]
            }
            printf "%s: %.2f %.2f %g %.1f\n", key, m[1], m[2], m[3], m[4]
        }' "$work/rows"
done > "$work/medians"
# The shares are of the peer's median frame, read from its own line.
if [ "$peer" = none ]; then
    cat "$work/medians"
    exit 0
fi
awk 'NR == FNR { if ($1 == "peer:") { pw = $2; pc = $3 } next }
    { printf "%s  share %.3f wall, %.3f cpu\n", $0, $(NF - 3) / pw, $(NF - 2) / pc }' \
    "$work/medians" "$work/medians"
