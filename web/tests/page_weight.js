// The bytes a first visit transfers before the first card can be played,
// run by hand (no test asserts it):
//   node web/tests/page_weight.js SITE_DIR
// A fresh browser profile loads the page from the project's own server
// (compressed as it serves it) over a phone's line, starts a match with
// Ctrl+B and answers the opening boxes (the name box with a name); every
// response's bytes on the wire are summed until the card list takes keys.
// Printed per file, largest first, and in total.
'use strict';

const fs = require('fs');
const { launch, openSite } = require('./browser.js');
const { answerBoxes } = require('./offline_test.js');

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node web/tests/page_weight.js SITE_DIR');
  process.exit(2);
}

async function main() {
  const { server, url } = await openSite(siteDir);
  const { context, profile } = await launch();
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    const urls = new Map();
    const bytes = new Map();
    let counting = true;
    cdp.on('Network.responseReceived', ({ requestId, response }) => urls.set(requestId, response.url));
    // A phone's line, as Lighthouse's phone preset has it: 1.6 Mbit/s down,
    // 750 kbit/s up, 150 ms there and back.
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150,
      downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
    // What came so far of a response still coming counts too.
    cdp.on('Network.dataReceived', ({ requestId, encodedDataLength }) => {
      if (counting) bytes.set(requestId, (bytes.get(requestId) || 0) + encodedDataLength);
    });
    cdp.on('Network.loadingFinished', ({ requestId, encodedDataLength }) => {
      if (counting) bytes.set(requestId, Math.max(encodedDataLength, bytes.get(requestId) || 0));
    });
    const started = Date.now();
    await page.goto(url);
    await page.waitForSelector('body[data-ready]');
    await page.keyboard.press('Control+b');
    await answerBoxes(page);
    await page.waitForSelector('#hand[aria-disabled="false"]');
    counting = false;
    const playableMs = Date.now() - started;
    const rows = [...bytes].map(([id, size]) => [urls.get(id) || id, size]).sort((a, b) => b[1] - a[1]);
    const kb = (n) => (n / 1024).toFixed(1).padStart(7) + ' KB';
    for (const [where, size] of rows) console.log(`${kb(size)}  ${where.replace(url, '')}`);
    const total = rows.reduce((sum, [, size]) => sum + size, 0);
    console.log(`${kb(total)}  in ${rows.length} responses before the first card can be played` +
      ` (${playableMs} ms from navigation, boxes answered at their guard)`);
    // The music starts at the player's first key and streams as it plays.
    const music = rows.filter(([where]) => /\/music\//.test(where)).reduce((sum, [, size]) => sum + size, 0);
    console.log(`${kb(total - music)}  of it before the music, which streams from the first key (${kb(music).trim()})`);
  } finally {
    await context.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
