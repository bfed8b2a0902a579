# Sourced by the benchmarks that set builds of the game beside the Godot peer, from the
# repository's root, with DEFAULT_ROUNDS set and the script's arguments: [ROUNDS] [GAME...].
# Sets rounds, games (absolute paths; the release build when none is named), peer (PEER or
# the shared peer's folder) and work (a folder removed on exit).
rounds=${1:-$DEFAULT_ROUNDS}
games=("${@:2}")
[ ${#games[@]} -gt 0 ] || games=(build/release/src/app/groundwork)
for i in "${!games[@]}"; do games[i]=$(realpath "${games[i]}"); done
peer=${PEER:-/work/shared/peers/godot-parking}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
