#!/bin/sh
# Lighthouse's default phone preset (a mid-range phone, a slow 4G line) on
# the page served by the project's own server, in Debian's Chromium:
#   tools/lighthouse.sh [SITE_DIR]   (build/web/site by default)
# Installs Lighthouse into build/lighthouse/ once, writes its reports there
# (report.report.html, report.report.json) and prints the figures: the
# categories' scores, the paints, and the bytes transferred in all and
# before the page was playable (the page's own "vozi-playable" mark).
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
site=${1:-build/web/site}
out=build/lighthouse
port=${VOZI_LIGHTHOUSE_PORT:-8097}

if [ ! -x "$out/node_modules/.bin/lighthouse" ]; then
  mkdir -p "$out"
  npm i --prefix "$out" -E lighthouse@12.2.3 --no-audit --no-fund
fi

node web/serve.js "$port" "$site" &
server=$!
trap 'kill "$server"' EXIT INT TERM
sleep 1

CHROME_PATH=${CHROME_PATH:-/usr/bin/chromium} "$out/node_modules/.bin/lighthouse" \
  "http://127.0.0.1:$port/" --chrome-flags="--headless=new --no-sandbox" \
  --output=json --output=html --output-path="$out/report" --quiet

node -e '
const report = require(process.argv[1]);
const audit = (id) => report.audits[id] || {};
for (const [id, category] of Object.entries(report.categories)) {
  console.log(`${category.title}: ${category.score === null ? "n/a" : Math.round(category.score * 100)}`);
}
for (const id of ["first-contentful-paint", "largest-contentful-paint", "interactive", "total-blocking-time"]) {
  console.log(`${audit(id).title}: ${audit(id).displayValue}`);
}
const requests = (audit("network-requests").details || {}).items || [];
const marks = (audit("user-timings").details || {}).items || [];
const playable = marks.find((mark) => mark.name === "vozi-playable");
const kb = (n) => (n / 1024).toFixed(1) + " KB";
const total = requests.reduce((sum, r) => sum + (r.transferSize || 0), 0);
console.log(`transferred: ${kb(total)} in ${requests.length} requests`);
if (playable) {
  const before = requests.filter((r) => r.networkEndTime <= playable.startTime + (playable.duration || 0));
  const bytes = before.reduce((sum, r) => sum + (r.transferSize || 0), 0);
  console.log(`playable (the vozi-playable mark) at ${Math.round(playable.startTime)} ms of the unthrottled trace, ${kb(bytes)} transferred before it`);
}
' "$here/$out/report.report.json"
