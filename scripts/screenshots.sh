#!/usr/bin/env bash
# Makes the README's pictures afresh with the built game, each on a throw-away data folder:
# title.png, stage-select.png, run.png, practice.png, keyboard-focus.png, quit-question-ko.png,
# quit-question-en.png, editor.png, editor-en.png and pc-contact-sheet.png (the game's screens in Korean,
# the quit question and the stage editor in both languages).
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

# The stage editor in each language: the title's editor button, Open, stage 13, two drags of the view,
# and the second record from the view's left edge selected by the tools row.
printf '%s\n' '5 began 694 58 1' '6 ended 694 58 1' '20 began 188 611 1' '21 ended 188 611 1' \
  '30 began 262 231 1' '31 ended 262 231 1' '40 began 900 300 1' '41 moved 500 300 1' \
  '42 ended 100 300 1' '44 began 900 300 1' '45 moved 500 300 1' '46 ended 100 300 1' \
  '50 began 916 121 1' '51 ended 916 121 1' '54 began 916 121 1' '55 ended 916 121 1' > "$work/editor.script"
for language in ko en; do
  picture=editor-$language.png
  [ "$language" = ko ] && picture=editor.png
  "$game" --headless --language "$language" --data-dir "$work/editor-$language" --script "$work/editor.script" \
    --frames 61 --screenshot "$out/$picture@60"
done

# The courier's sheet.
"$build/tools/contact-sheet/contact-sheet" "$build/assets/anim/pc.plist" "$out/pc-contact-sheet.png"
