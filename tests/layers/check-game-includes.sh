#!/bin/sh
# Fails when a file under game/ includes a file of a higher layer than its own and the pair is not in
# the allow-list, or when the allow-list names a pair that is gone (the list may only shrink).
# Layers, bottom first:
#   0  Scripts/Data, PluginInterface, Scripts/Helpers, Scripts/Utility
#   1  Scripts/Cars, Scripts/Races, Scripts/Addressables, Scripts/Rendering, Scripts/SceneReferenceHolders
#   2  Scripts/Gameplay
#   3  Scripts/NMenu
# Usage: check-game-includes.sh SOURCE_ROOT [ALLOW_LIST]
set -eu
root=${1:?source root}
allow=${2:-$root/tests/layers/upward-includes.txt}
cd "$root"

found=$(mktemp)
listed=$(mktemp)
trap 'rm -f "$found" "$listed"' EXIT

# "file:line:#include "game/..."" -> "from -> to" for every include that points up.
grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/' game |
    awk '
    function layer(p) {
        if (p ~ /^game\/Scripts\/NMenu\//) return 3
        if (p ~ /^game\/Scripts\/Gameplay\//) return 2
        if (p ~ /^game\/Scripts\/(Cars|Races|Addressables|Rendering|SceneReferenceHolders)\//) return 1
        if (p ~ /^game\/(Scripts\/(Data|Helpers|Utility)|PluginInterface)\//) return 0
        return -1
    }
    {
        split($0, parts, ":")
        from = parts[1]
        if (match($0, /"game\/[^"]+"/) == 0) next
        to = substr($0, RSTART + 1, RLENGTH - 2)
        lf = layer(from); lt = layer(to)
        if (lf < 0) { print "unplaced file: " from > "/dev/stderr"; bad = 1; next }
        if (lt < 0) { print "include of an unplaced file: " from " -> " to > "/dev/stderr"; bad = 1; next }
        if (lt > lf) print from " -> " to
    }
    END { exit bad }' | sort -u >"$found"

grep -v '^[[:space:]]*\(#\|$\)' "$allow" | sort -u >"$listed" || true

status=0
new=$(comm -23 "$found" "$listed")
if [ -n "$new" ]; then
    echo "Includes that point up the layer order (send an event or move the code down instead):"
    echo "$new" | sed 's/^/  /'
    status=1
fi
gone=$(comm -13 "$found" "$listed")
if [ -n "$gone" ]; then
    echo "No longer upward, so take them off $allow:"
    echo "$gone" | sed 's/^/  /'
    status=1
fi
[ "$status" -eq 0 ] && echo "game/ includes follow the layer order ($(wc -l <"$listed") listed exceptions)"
exit "$status"
