#!/usr/bin/env bash
# The headless level-0 frame with the machine driving, against the Godot peer's headless
# frame, measured side by side: ROUNDS rounds, each a 3,000-frame and a 1-frame run of the
# game and of the peer (measure.sh server and start), one after the other. A frame's CPU time
# is the 3,000-frame run's user + system time minus the 1-frame run's, over 2,999 frames.
#   bench/headless_vs_peer.sh [ROUNDS] [GAME...]  (default 15, build/release/src/app/groundwork)
# Several GAMEs (say a build before a change and one after) take turns in every round.
# PEER names the peer's folder (default /work/shared/peers/godot-parking).
set -euo pipefail
cd "$(dirname "$0")/.."
DEFAULT_ROUNDS=15
source bench/support/games_and_peer.sh

sh bench/support/drive_script.sh > "$work/drive.json"

# CPU seconds (user + system) of one run of game $1 for $2 frames, on a fresh data folder.
game_cpu() {
    rm -rf "$work/data"
    local TIMEFORMAT='%3U %3S'
    { time "$1" --headless --scene insaat --level 0 --frames "$2" --script "$work/drive.json" \
        --data-dir "$work/data" > /dev/null 2>&1; } 2>&1 | awk '{ print $1 + $2 }'
}
# CPU seconds of one peer run through its own script (server: 3,000 frames; start: 1), the
# script's own small share included: it is the same in both and drops out of the difference.
peer_cpu() {
    local TIMEFORMAT='%3U %3S'
    { time OUT="$work/peer" sh "$peer/measure.sh" "$1" 1 > /dev/null 2>&1; } 2>&1 |
        awk '{ print $1 + $2 }'
}

: > "$work/frames"
for ((r = 1; r <= rounds; r++)); do
    line=""
    for game in "${games[@]}"; do line+="$(game_cpu "$game" 3000) $(game_cpu "$game" 1) "; done
    line+="$(peer_cpu server) $(peer_cpu start)"
    # Per round: each game's frame, the peer's frame, then each game's share of the peer's.
    echo "$line" | awk '{
        n = (NF - 2) / 2; p = ($(NF - 1) - $NF) / 2999 * 1e6
        for (i = 0; i < n; i++) g[i] = ($(2 * i + 1) - $(2 * i + 2)) / 2999 * 1e6
        for (i = 0; i < n; i++) printf "%.2f ", g[i]
        printf "%.2f", p
        for (i = 0; i < n; i++) printf " %.3f", g[i] / p
        print "" }' | tee -a "$work/frames"
done
n=${#games[@]}
for ((c = 1; c <= 2 * n + 1; c++)); do
    if ((c <= n)); then what="game ${games[c - 1]}: us a frame"
    elif ((c == n + 1)); then what="peer: us a frame"
    else what="game ${games[c - n - 2]} / peer"; fi
    sort -g -k$c "$work/frames" | awk -v c=$c -v what="$what" '{ v[NR] = $c }
        END { printf "median %s  %s\n", v[int((NR + 1) / 2)], what }'
done
