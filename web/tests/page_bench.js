// Figures of the page, run by hand (no test asserts a timing):
//   node web/tests/page_bench.js SITE_DIR [SCREENSHOT_DIR]
// - the size of the code and of everything loaded before the page is
//   playable, raw and gzipped;
// - the time from navigation to a playable page (the game has run its
//   window-created handler), median of 5 loads from a local server;
// - key to accessibility event, 100 arrow keys in the hand: in the page, from
//   the key event to the end of the frame that shows the new active option
//   (when Chromium hands the change to screen readers), and from outside,
//   from the key sent to the accessibility tree naming the new card;
// - the memory of the page during a match (the renderer's resident memory
//   and its JavaScript heap);
// - screenshots at 200% zoom, of the table and of a box, for a look.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { launch, openSite } = require('./browser.js');

const [siteDir, screenshotDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node web/tests/page_bench.js SITE_DIR [SCREENSHOT_DIR]');
  process.exit(2);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function sizes() {
  const file = (name) => fs.readFileSync(path.join(siteDir, name));
  const gz = (bytes) => zlib.gzipSync(bytes, { level: 9 }).length;
  const kb = (n) => (n / 1024).toFixed(1) + ' KB';
  const code = ['vozi-core.wasm', 'vozi-core.js', 'page.js', 'boxes.js', 'hand.js', 'status.js',
    'menus.js', 'sound.js', 'storage.js', 'language.js', 'english.js', 'actions.js'];
  const page = ['index.html', 'page.css', 'sounds/index.json'];
  const sodium = ['lib/libsodium.js', 'lib/libsodium-wrappers.js'];
  const sounds = fs.readdirSync(path.join(siteDir, 'sounds')).filter((f) => f.endsWith('.webm'))
    .map((f) => 'sounds/' + f);
  const report = (label, names) => {
    const raw = names.reduce((sum, n) => sum + file(n).length, 0);
    const zipped = names.reduce((sum, n) => sum + gz(file(n)), 0);
    console.log(`${label}: ${kb(raw)} raw, ${kb(zipped)} gzipped`);
    return zipped;
  };
  report('wasm', ['vozi-core.wasm']);
  const ours = report('game code (wasm, its JavaScript and the page script)', code);
  const sodiumSize = report('libsodium.js + wrappers', sodium);
  const shell = report('HTML, CSS, cue list', page);
  console.log(`total before playable: ${kb(ours + sodiumSize + shell)} gzipped`);
  report('16 cues (Opus in WebM, fetched and decoded beside, not waited for)', sounds);
  console.log('music streams when it plays');
}

async function main() {
  sizes();
  const { server, url } = await openSite(siteDir);
  // 200% zoom: each CSS pixel drawn as two.
  const { context, profile } = await launch({ deviceScaleFactor: 2 });
  try {
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });

    const loads = [];
    for (let i = 0; i < 5; ++i) {
      await page.goto(url);
      await page.waitForSelector('body[data-ready]');
      loads.push(await page.evaluate(() => performance.getEntriesByName('vozi-playable')[0].startTime));
    }
    console.log(`navigation to playable: median ${median(loads).toFixed(0)} ms ` +
      `(${loads.map((t) => t.toFixed(0)).join(', ')})`);

    // Into a match, to its first hand.
    await page.keyboard.press('Control+b');
    await page.waitForFunction(() => document.body.dataset.state === 'box');
    await page.waitForTimeout(350);
    await page.keyboard.type('读屏测试');
    await page.keyboard.press('Enter');
    for (;;) {
      await page.waitForFunction(() => document.body.dataset.state !== 'running');
      if (await page.evaluate(() => document.body.dataset.state) !== 'box') break;
      if (screenshotDir) {
        fs.mkdirSync(screenshotDir, { recursive: true });
        await page.setViewportSize({ width: 640, height: 450 });
        await page.screenshot({ path: path.join(screenshotDir, 'box-200.png') });
      }
      await page.waitForTimeout(350);
      await page.keyboard.press('Enter');
    }

    // In the page: key event to the end of the frame showing the new option.
    await page.evaluate(() => {
      const hand = document.getElementById('hand');
      window.keyTimes = [];
      let keyAt = null;
      document.addEventListener('keydown', (event) => { keyAt = event.timeStamp; }, true);
      new MutationObserver(() => {
        if (keyAt === null) return;
        const start = keyAt;
        keyAt = null;
        requestAnimationFrame(() => setTimeout(() => window.keyTimes.push(performance.now() - start)));
      }).observe(hand, { attributes: true, attributeFilter: ['aria-activedescendant'] });
    });
    const handNode = (await cdp.send('DOM.getDocument')).root;
    const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: handNode.nodeId, selector: '#hand' });
    const { node } = await cdp.send('DOM.describeNode', { nodeId });
    const activeName = async () => {
      const { nodes } = await cdp.send('Accessibility.getPartialAXTree',
        { backendNodeId: node.backendNodeId, fetchRelatives: false });
      const active = (nodes[0].properties || []).find((p) => p.name === 'activedescendant');
      return active ? active.value.relatedNodes[0].backendDOMNodeId : null;
    };
    const outside = [];
    let direction = 'ArrowRight';
    let position = 0;
    for (let i = 0; i < 100; ++i) {
      if (position === 12) direction = 'ArrowLeft';
      if (position === 0) direction = 'ArrowRight';
      position += direction === 'ArrowRight' ? 1 : -1;
      const before = await activeName();
      const start = process.hrtime.bigint();
      await page.keyboard.press(direction);
      while ((await activeName()) === before) { /* until the tree has the new card */ }
      outside.push(Number(process.hrtime.bigint() - start) / 1e6);
    }
    await page.waitForTimeout(100);
    const inside = await page.evaluate(() => window.keyTimes);
    console.log(`key to accessibility event, in the page (${inside.length} keys): ` +
      `median ${median(inside).toFixed(1)} ms, worst ${Math.max(...inside).toFixed(1)} ms`);
    console.log(`key sent to the tree naming the new card, from outside (${outside.length} keys): ` +
      `median ${median(outside).toFixed(1)} ms, worst ${Math.max(...outside).toFixed(1)} ms`);

    // Memory during the match.
    await cdp.send('Performance.enable');
    const metrics = Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
      .map((m) => [m.name, m.value]));
    const renderers = execFileSync('ps', ['-eo', 'rss=,args=']).toString().split('\n')
      .filter((line) => line.includes('--type=renderer') && line.includes(profile))
      .map((line) => Number(line.trim().split(/\s+/)[0]));
    console.log(`memory during a match: renderer ${(Math.max(...renderers) / 1024).toFixed(0)} MB ` +
      `resident, JS heap ${(metrics.JSHeapUsedSize / 1048576).toFixed(1)} MB used`);

    if (screenshotDir) {
      await page.setViewportSize({ width: 640, height: 450 });
      await page.screenshot({ path: path.join(screenshotDir, 'table-200.png'), fullPage: true });
      console.log(`screenshots at 200% zoom in ${screenshotDir}`);
    }
  } catch (error) {
    console.error(error);
    process.exitCode = 1;
  } finally {
    await context.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
