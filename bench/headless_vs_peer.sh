#!/usr/bin/env bash
# The headless level-0 frame with the machine driving, against the Godot peer's headless
# frame, measured side by side: ROUNDS rounds, each a 3,000-frame and a 1-frame run of the
# game and of the peer (measure.sh server and start), one after the other. A frame's CPU time
# is the 3,000-frame run's user + system time minus the 1-frame run's, over 2,999 frames.
#   bench/headless_vs_peer.sh [ROUNDS] [GAME]     (default 15, build/release/src/app/groundwork)
# PEER names the peer's folder (default /work/shared/peers/godot-parking).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-15}
game=$(realpath "${2:-build/release/src/app/groundwork}")
peer=${PEER:-/work/shared/peers/godot-parking}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Throttle for 3 s, then reverse, steering a little each way: the machine shuttles round the
# yard for the whole run instead of resting against a wall.
awk 'BEGIN {
    printf "{\"steps\": ["
    for (i = 0; i < 220; i++) {
        t = 2 + 3.2 * i; steer = int(i / 2) % 2 ? "RightArrow" : "LeftArrow"
        printf "%s{\"at\": %.2f, \"key_down\": \"UpArrow\"},", i ? "," : "", t
        printf "{\"at\": %.2f, \"key_down\": \"%s\"},{\"at\": %.2f, \"key_up\": \"%s\"},", t + 0.5, steer, t + 1.5, steer
        printf "{\"at\": %.2f, \"key_up\": \"UpArrow\"},", t + 3
        printf "{\"at\": %.2f, \"key_down\": \"R\"},{\"at\": %.2f, \"key_up\": \"R\"}", t + 3.02, t + 3.1
    }
    print "]}" }' > "$work/drive.json"

# CPU seconds (user + system) of one game run of N frames, on a fresh data folder.
game_cpu() {
    rm -rf "$work/data"
    local TIMEFORMAT='%3U %3S'
    { time "$game" --headless --scene insaat --level 0 --frames "$1" --script "$work/drive.json" \
        --data-dir "$work/data" > /dev/null 2>&1; } 2>&1 | awk '{ print $1 + $2 }'
}
# CPU seconds of one peer run through its own script (server: 3,000 frames; start: 1).
peer_cpu() {
    OUT="$work/peer" sh "$peer/measure.sh" "$1" 1 > /dev/null 2>&1
    awk '/User time/ { u = $NF } /System time/ { s = $NF } END { print u + s }' \
        "$work/peer/$1-1.log"
}

: > "$work/frames"
for ((r = 1; r <= rounds; r++)); do
    g3000=$(game_cpu 3000); g1=$(game_cpu 1)
    p3000=$(peer_cpu server); p1=$(peer_cpu start)
    echo "$g3000 $g1 $p3000 $p1" | awk '{
        g = ($1 - $2) / 2999 * 1e6; p = ($3 - $4) / 2999 * 1e6
        printf "%.2f %.2f %.3f\n", g, p, g / p }' | tee -a "$work/frames"
done
sort -n -k1 "$work/frames" | awk '{ g[NR] = $1 } END { printf "game  median %.2f us a frame\n", g[int((NR + 1) / 2)] }'
sort -n -k2 "$work/frames" | awk '{ p[NR] = $2 } END { printf "peer  median %.2f us a frame\n", p[int((NR + 1) / 2)] }'
sort -n -k3 "$work/frames" | awk '{ q[NR] = $3 } END { printf "ratio median %.3f (game / peer, per round)\n", q[int((NR + 1) / 2)] }'
