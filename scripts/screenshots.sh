#!/usr/bin/env bash
# Makes the README's pictures afresh with the built game, each on a throw-away data folder:
# title.png, stage-select.png, stats.png, run.png, practice.png, keyboard-focus.png, quit-question-ko.png,
# quit-question-en.png and pc-contact-sheet.png (the game's screens in Korean, the quit question in both
# languages).
# Usage: scripts/screenshots.sh [build-dir [out-dir]]   (defaults: build, docs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs}
game="$build/src/parcel-rush"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# The title with its demo run behind it.
"$game" --headless --language ko --data-dir "$work/title" --frames 501 --screenshot "$out/title.png@500"

# Stage select after stages 1 to 5 and 9 were cleared, the marker on stage 5: the start button is
# tapped on the title.
mkdir -p "$work/select"
cat > "$work/select/UserDefault.json" <<'JSON'
{
  "CATO": 7,
  "CLSTG": "1,1,1,1,1,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0",
  "INI": true,
  "STAGE": 4
}
JSON
printf '30 began 480 60 1\n32 ended 480 60 1\n' > "$work/select.script"
"$game" --headless --language ko --data-dir "$work/select" --script "$work/select.script" --frames 101 \
  --screenshot "$out/stage-select.png@100"

# The stats of stage 5 (the marked stage) from the stage select's Stats button: most deaths just before
# its high walls. `places "I:N ..."` writes the deaths per place (N deaths in place I, 10 world units each).
places() {
  awk -v spec="$1" 'BEGIN { n = split(spec, a, " "); last = 0
    for (i = 1; i <= n; i++) { split(a[i], p, ":"); count[p[1]] = p[2]; if (p[1] > last) last = p[1] }
    for (i = 0; i <= last; i++) printf "%s%d", (i ? "," : ""), count[i] }'
}
mkdir -p "$work/stats"
cp "$work/select/UserDefault.json" "$work/stats/"
cat > "$work/stats/stage-stats.json" <<JSON
{"version": 1, "stages": {"5": {
  "plain": {"attempts": 81, "deaths": 79, "clears": 2, "bestDistance": 2335, "framesPlayed": 171480,
    "deathPlaces": [$(places "18:1 19:2 20:1 70:2 71:6 72:9 73:4 141:3 142:11 143:17 144:8 145:2 201:1 202:4 203:6 204:2")]},
  "practice": {"attempts": 20, "deaths": 19, "clears": 1, "bestDistance": 2335, "framesPlayed": 30360,
    "deathPlaces": [$(places "141:1 142:4 143:6 144:2 202:2 203:3 204:1")]}}}}
JSON
printf '30 began 480 60 1\n32 ended 480 60 1\n100 began 180 36 1\n102 ended 180 36 1\n' > "$work/stats.script"
"$game" --headless --language en --data-dir "$work/stats" --script "$work/stats.script" --frames 121 \
  --screenshot "$out/stats.png@120"

# Stage 1 played by its solution, about eight seconds in.
"$build/tools/stage-checker/stage-checker" --as-script 1 assets/txt/stg1.sol > "$work/run.script"
"$game" --headless --language ko --data-dir "$work/run" --stage 1 --script "$work/run.script" --frames 501 \
  --screenshot "$out/run.png@500"

# Stage 1 in practice by its solution, just past its first checkpoint's flag.
"$game" --headless --language ko --data-dir "$work/practice" --stage 1 --practice --script "$work/run.script" --frames 187 \
  --screenshot "$out/practice.png@186"

# The options popup by keyboard: Up to the options button, Return, Right to the sound button.
printf '%s\n' '20 key down Up' '21 key up Up' '30 key down Return' '31 key up Return' \
  '50 key down Right' '51 key up Right' > "$work/focus.script"
"$game" --headless --language ko --data-dir "$work/focus" --script "$work/focus.script" --frames 71 \
  --screenshot "$out/keyboard-focus.png@70"

# The quit question (Escape on the title) in each language.
printf '%s\n' '20 key down Escape' '21 key up Escape' > "$work/quit.script"
for language in ko en; do
  "$game" --headless --language "$language" --data-dir "$work/quit-$language" --script "$work/quit.script" \
    --frames 61 --screenshot "$out/quit-question-$language.png@60"
done

# The courier's sheet.
"$build/tools/contact-sheet/contact-sheet" "$build/assets/anim/pc.plist" "$out/pc-contact-sheet.png"
