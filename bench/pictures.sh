#!/usr/bin/env bash
# The views the look of the game is judged by, as --screenshot pictures at 1280 x 720 (no
# display needed): the main menu under each of its three skies, the garage, the coin shop,
# and level 0 from the follow, cab and orbit cameras, at Low and at High; level 0 also under
# the evening and the cloudy sky.
#   bench/pictures.sh BINARY OUT_DIR [ASSETS]
# ASSETS (default: the repository's) is copied so that the level's sky can be swapped.
set -euo pipefail
binary=$(realpath "$1"); out=$(realpath -m "$2"); assets=$(realpath "${3:-$(dirname "$0")/../assets}")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

# One picture: NAME QUALITY ASSETS_DIR SCENE ARGS... ; the script file is $work/script.json.
shot() {
    local name=$1 quality=$2 dir=$3; shift 3
    local data="$work/data-$name"
    rm -rf "$data"; mkdir -p "$data"
    sqlite3 "$data/prefs.db" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,
      kind INTEGER NOT NULL CHECK (kind IN (0, 1)), value INTEGER NOT NULL) WITHOUT ROWID;
      INSERT INTO prefs VALUES ('TruckLevelID', 0, 0), ('Quality', 0, $quality),
      ('Shaft', 0, 3), ('amplifyColor', 0, 3), ('ilkoyun', 0, 1), ('HelpSeen', 0, 3);"
    GROUNDWORK_ASSETS="$dir" "$binary" --data-dir "$data" --size 1280x720 --no-focus-pause \
        --screenshot "$out/$name.png" "$@" > "$work/$name.log" 2>&1 ||
        { echo "$name failed:"; tail -5 "$work/$name.log"; }
}
steps() { echo "{\"steps\": [$1]}" > "$work/$2.json"; echo "$work/$2.json"; }
camera_presses() {  # N presses of the camera button, half a second apart
    local s="" i
    for ((i = 1; i <= $1; i++)); do
        s+="${s:+, }{\"at\": $((i / 2)).$((i % 2 * 5)), \"key_down\": \"C\"}, {\"at\": $((i / 2)).$((i % 2 * 5 + 1)), \"key_up\": \"C\"}"
    done
    echo "$s"
}
sky_call() { echo "{\"at\": 0.2, \"call\": \"Options\", \"component\": \"kontrol\", \"op\": \"$1\"}"; }

cp -r "$assets" "$work/assets"
for sky in evening overcast; do
    cp -r "$assets" "$work/assets-$sky"
    sed -i "s/\"material:sky\"/\"material:sky_$sky\"/" "$work/assets-$sky/scenes/insaat.json"
done
a="$work/assets"
for q in 0 2; do
    level=(--scene insaat --level 0 --frames 150)
    shot "menu-q$q" $q "$a" --scene giris --frames 30
    shot "garage-q$q" $q "$a" --scene Garage --frames 30
    shot "shop-q$q" $q "$a" --scene Shop --frames 30
    shot "level0-follow-q$q" $q "$a" "${level[@]}"
    shot "level0-cab-q$q" $q "$a" "${level[@]}" --script "$(steps "$(camera_presses 2)" cab)"
    shot "level0-orbit-q$q" $q "$a" "${level[@]}" --script "$(steps "$(camera_presses 3)" orbit)"
    shot "level0-evening-q$q" $q "$work/assets-evening" "${level[@]}"
    shot "level0-cloudy-q$q" $q "$work/assets-overcast" "${level[@]}"
done
shot "menu-evening-q2" 2 "$a" --scene giris --frames 30 --script "$(steps "$(sky_call skydegis2)" ev)"
shot "menu-cloudy-q2" 2 "$a" --scene giris --frames 30 --script "$(steps "$(sky_call skydegis3)" cl)"
ls "$out"
