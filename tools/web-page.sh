#!/usr/bin/env bash
# Makes the page's folder from the page's own files (packaging/web/), a program built for the browser
# (komponenty.js, komponenty.wasm and Qt's qtloader.js in PROGRAM_FOLDER) and the text files of
# data/; further files (the notices) are put in beside them. The offline keeper (sw.js) is given the
# version and the list of the folder's files; the program's large files get precompressed copies
# (.br, .gz) for a server that sends them so. tools/web.sh makes the page with it, and the tests of
# the page's own scripts with a stand-in program.
#
# Usage: tools/web-page.sh PAGE_FOLDER PROGRAM_FOLDER VERSION [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 3 ] || { echo "usage: $0 PAGE_FOLDER PROGRAM_FOLDER VERSION [FILE...]" >&2; exit 2; }
page=$1 program=$2 version=$3
shift 3

rm -rf "$page"
mkdir -p "$page"
cp "$program/komponenty.js" "$program/komponenty.wasm" "$program/qtloader.js" packaging/web/komponenty.css \
    packaging/web/fit.js packaging/web/web-page.js packaging/web/start.js packaging/web/accessibility.js packaging/web/komponenty.webmanifest \
    resources/icons/komponenty.svg data/*.txt "$@" "$page/"
sed "s/@VERSION@/$version/g" packaging/web/index.html >"$page/index.html"
cp packaging/web/htaccess "$page/.htaccess" # Apache's settings for the folder (docs/browser.md)
# The icons a home screen or an installed app shows, drawn from the program's own.
bash tools/setup.sh librsvg2-bin brotli >/dev/null
for size in 180 192 512; do
    rsvg-convert -w "$size" -h "$size" resources/icons/komponenty.svg -o "$page/komponenty-$size.png"
done

# The text files the page fetches into the program's working directory: those of the data folder.
json_list() { python3 -c 'import json, sys; print(", ".join(json.dumps(line.strip()) for line in sys.stdin))'; }
text_names=$(cd data && ls *.txt)
echo "[$(json_list <<<"$text_names")]" >"$page/soubory.json"
# What keeps the page offline: its version, and the files that make it up (all but the text files, the
# keeper itself, and the compressed copies, which a server sends in the files' place).
program_files=$(ls "$page" | grep -vxF -e soubory.json -e sw.js -e "$text_names" | grep -vE '\.(br|gz)$' | json_list)
sed -e "s/@VERSION@/$version/" -e "s/@PROGRAM_FILES@/$program_files/" -e "s/@TEXT_FILES@/$(json_list <<<"$text_names")/" \
    packaging/web/sw.js >"$page/sw.js"
for file in komponenty.wasm komponenty.js qtloader.js; do
    gzip -9 -n -k "$page/$file"
    brotli -q 11 -k "$page/$file"
done
