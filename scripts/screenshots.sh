#!/usr/bin/env bash
# Makes the README's pictures afresh with the built game, each on a throw-away data folder:
# title.png, stage-select.png, run.png, practice.png, ghost.png, keyboard-focus.png, quit-question-ko.png,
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

# Stage 1 played by its solution, about eight seconds in.
"$build/tools/stage-checker/stage-checker" --as-script 1 assets/txt/stg1.sol > "$work/run.script"
"$game" --headless --language ko --data-dir "$work/run" --stage 1 --script "$work/run.script" --frames 501 \
  --screenshot "$out/run.png@500"

# Stage 1 in practice by its solution, just past its first checkpoint's flag.
"$game" --headless --language ko --data-dir "$work/practice" --stage 1 --practice --script "$work/run.script" --frames 187 \
  --screenshot "$out/practice.png@186"

# The ghost of stage 1's clear, in the air, beside an attempt whose second jump comes 9 frames later:
# the solution clears it (the clear's ghost is kept), then the late attempt on the same data folder.
"$game" --headless --language ko --data-dir "$work/ghost" --stage 1 --script "$work/run.script" --frames 2100
awk 'NR == 6 || NR == 7 { $1 += 9 } { print }' "$work/run.script" > "$work/ghost.script"
"$game" --headless --language ko --ghost --data-dir "$work/ghost" --stage 1 --script "$work/ghost.script" \
  --frames 413 --screenshot "$out/ghost.png@412"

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
