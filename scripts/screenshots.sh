#!/usr/bin/env bash
# Makes the README's pictures afresh with the built game, each on a throw-away data folder: every
# screen in Korean and in English (NAME-ko.png, NAME-en.png): title, options (by keyboard), stage-select,
# prologue (by touch), prologue-keys, run, run-hint (the key hint before the first jump), pause,
# result, quit-question, practice, ghost, settings, stats (stage 5's, from the stage select's Stats
# button), editor (the stage editor), my-stages (the editor's list of stages, the focus moved by a key)
# and share (the share screen of a stage made and cleared in the editor, by touch and a key); and
# pc-contact-sheet.png.
# Usage: scripts/screenshots.sh [build-dir [out-dir]]   (defaults: build, docs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs}
game="$build/src/parcel-rush"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# A key pressed on one frame and let go on the next, as script lines.
key() {
  printf '%s key down %s\n%s key up %s\n' "$1" "$2" "$(($1 + 1))" "$2"
}

# Stage 1's solution as a run's script, whole and up to its first 300 frames.
"$build/tools/stage-checker/stage-checker" --as-script 1 assets/txt/stg1.sol > "$work/run.script"
awk '$1 < 300' "$work/run.script" > "$work/run-start.script"
# Tap start on the title, then stage 1 on stage select: the prologue, by touch.
printf '30 began 480 60 1\n32 ended 480 60 1\n70 began 184 517 1\n72 ended 184 517 1\n' > "$work/prologue.script"
# The same by keys: Return on the focused start button, Return on the focused stage 1.
{ key 30 Return; key 70 Return; } > "$work/prologue-keys.script"
# The options popup by keyboard: Up to the options button, Return, Right twice (past the settings
# button) to the sound button.
{ key 20 Up; key 30 Return; key 50 Right; key 55 Right; } > "$work/options.script"
# The settings screen: the options button on the title, then the options' settings button.
printf '30 began 60 590 1\n32 ended 60 590 1\n60 began 479 222 1\n62 ended 479 222 1\n' > "$work/settings.script"
# A key before the run's first jump shows the key hint.
key 10 Left > "$work/hint.script"
{ cat "$work/run-start.script"; key 300 P; } > "$work/pause.script"
key 20 Escape > "$work/quit.script"
# Stage 1's solution with its second jump 9 frames later, for the picture with the ghost.
awk 'NR == 6 || NR == 7 { $1 += 9 } { print }' "$work/run.script" > "$work/ghost.script"
# Stage select after stages 1 to 5 and 9 were cleared, the marker on stage 5: the start button is
# tapped on the title.
printf '30 began 480 60 1\n32 ended 480 60 1\n' > "$work/select.script"
# ... and then its Stats button: the stats of stage 5, most deaths just before its high walls.
# `places "I:N ..."` writes the deaths per place (N deaths in place I, 10 world units each).
printf '30 began 480 60 1\n32 ended 480 60 1\n100 began 180 36 1\n102 ended 180 36 1\n' > "$work/stats.script"
places() {
  awk -v counts="$1" 'BEGIN { n = split(counts, a, " "); last = 0
    for (i = 1; i <= n; i++) { split(a[i], p, ":"); count[p[1]] = p[2]; if (p[1] > last) last = p[1] }
    for (i = 0; i <= last; i++) printf "%s%d", (i ? "," : ""), count[i] }'
}
cat > "$work/stage-stats.json" <<JSON
{"version": 1, "stages": {"5": {
  "plain": {"attempts": 81, "deaths": 79, "clears": 2, "bestDistance": 2335, "framesPlayed": 171480,
    "deathPlaces": [$(places "18:1 19:2 20:1 70:2 71:6 72:9 73:4 141:3 142:11 143:17 144:8 145:2 201:1 202:4 203:6 204:2")]},
  "practice": {"attempts": 20, "deaths": 19, "clears": 1, "bestDistance": 2335, "framesPlayed": 30360,
    "deathPlaces": [$(places "141:1 142:4 143:6 144:2 202:2 203:3 204:1")]}}}}
JSON
# The stage editor: the title's editor button, Open, stage 13, two drags of the view, and the second
# record from the view's left edge selected by the tools row.
printf '%s\n' '5 began 694 58 1' '6 ended 694 58 1' '20 began 188 611 1' '21 ended 188 611 1' \
  '30 began 262 183 1' '31 ended 262 183 1' '40 began 900 300 1' '41 moved 500 300 1' \
  '42 ended 100 300 1' '44 began 900 300 1' '45 moved 500 300 1' '46 ended 100 300 1' \
  '50 began 916 121 1' '51 ended 916 121 1' '54 began 916 121 1' '55 ended 916 121 1' > "$work/editor.script"
# My stages: the title's editor button, Open, and Down to the shared stage opened before.
{ printf '5 began 694 58 1\n6 ended 694 58 1\n20 began 188 611 1\n21 ended 188 611 1\n'; key 30 Down; } \
  > "$work/my-stages.script"
# The share screen: the editor's new stage played from the title's editor button, cleared by the start
# touch alone, then Share, and Down to "copy link".
{ printf '5 began 694 58 1\n6 ended 694 58 1\n20 began 776 611 1\n21 ended 776 611 1\n'
  printf '40 began 700 300 2\n41 ended 700 300 2\n1000 began 923 611 1\n1001 ended 923 611 1\n'
  key 1010 Down; } > "$work/share.script"
"$game" --make-shared assets/txt/stg3.txt assets/txt/stg3.sol --out "$work/three.prstage" --title "Three" \
  --author "Kim" --data-dir "$work/make-shared" > /dev/null

for language in ko en; do
  shoot() {  # NAME FRAME [options...]: the game from a fresh data folder, its picture at FRAME
    local name=$1 frame=$2
    shift 2
    "$game" --headless --language "$language" --data-dir "$work/$name-$language" --frames "$((frame + 1))" \
      --screenshot "$out/$name-$language.png@$frame" "$@"
  }
  # The title with its demo run behind it.
  shoot title 500
  shoot options 70 --script "$work/options.script"
  mkdir -p "$work/stage-select-$language"
  cat > "$work/stage-select-$language/UserDefault.json" <<'JSON'
{
  "CATO": 7,
  "CLSTG": "1,1,1,1,1,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0",
  "INI": true,
  "STAGE": 4
}
JSON
  shoot stage-select 100 --script "$work/select.script"
  mkdir -p "$work/stats-$language"
  cp "$work/stage-select-$language/UserDefault.json" "$work/stage-stats.json" "$work/stats-$language/"
  shoot stats 120 --script "$work/stats.script"
  # The mission panel, faded in whole.
  shoot prologue 330 --script "$work/prologue.script"
  shoot prologue-keys 330 --script "$work/prologue-keys.script"
  # Stage 1 played by its solution, about eight seconds in.
  shoot run 500 --stage 1 --script "$work/run.script"
  shoot run-hint 60 --stage 1 --script "$work/hint.script"
  shoot pause 330 --stage 1 --script "$work/pause.script"
  # Stage 1 cleared: the result with its buttons.
  shoot result 2300 --stage 1 --script "$work/run.script"
  # The quit question: Escape on the title.
  shoot quit-question 60 --script "$work/quit.script"
  # Stage 1 in practice by its solution, just past its first checkpoint's flag.
  shoot practice 186 --stage 1 --practice --script "$work/run.script"
  # The ghost of stage 1's clear in the air, ahead of an attempt whose second jump comes later: the
  # solution first clears the stage on the picture's data folder, which keeps the clear's ghost.
  "$game" --headless --language "$language" --data-dir "$work/ghost-$language" --stage 1 \
    --script "$work/run.script" --frames 2100
  shoot ghost 412 --ghost --stage 1 --script "$work/ghost.script"
  shoot settings 90 --script "$work/settings.script"
  shoot editor 60 --script "$work/editor.script"
  # Two stages of the player's, and one shared stage opened (and so proven) before.
  mkdir -p "$work/my-stages-$language/stages"
  cp assets/txt/stg2.txt "$work/my-stages-$language/stages/stage-1.txt"
  cp assets/txt/stg5.txt "$work/my-stages-$language/stages/stage-2.txt"
  "$game" --headless --data-dir "$work/my-stages-$language" --open-shared "$work/three.prstage" --frames 1 \
    > /dev/null 2>&1
  shoot my-stages 40 --script "$work/my-stages.script"
  shoot share 1020 --script "$work/share.script"
done

# The courier's sheet.
"$build/tools/contact-sheet/contact-sheet" "$build/assets/anim/pc.plist" "$out/pc-contact-sheet.png"
