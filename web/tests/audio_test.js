// The page's sound in Chromium as a player's browser has it: no flag that
// allows autoplay, and nothing that counts as a user gesture but real key
// presses (Chromium is started here, not by Playwright, and the page is read
// through raw CDP calls, never through Playwright's evaluate). The cues and
// the music decode; the music starts at the first key, not before, and
// stops and starts again with 游戏音乐.
//
//   node web/tests/audio_test.js SITE_DIR
'use strict';

const fs = require('fs');
const { spawn } = require('child_process');
const { chromium } = require('playwright-core');
const { Failures, freshProfile, openSite, kChromium, kFlags } = require('./browser.js');

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node web/tests/audio_test.js SITE_DIR');
  process.exit(2);
}

const failures = new Failures();

function startChromium(profile) {
  const browser = spawn(kChromium, [...kFlags, '--remote-debugging-port=0',
    `--user-data-dir=${profile}`, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error('Chromium did not start: ' + seen)), 20000);
    browser.stderr.on('data', (chunk) => {
      seen += chunk;
      const found = seen.match(/DevTools listening on (ws:\/\/\S+)/);
      if (found) {
        clearTimeout(timer);
        resolve({ browser, endpoint: found[1] });
      }
    });
    browser.once('exit', () => reject(new Error('Chromium ended: ' + seen)));
  });
}

async function main() {
  const profile = freshProfile();
  const { server, url } = await openSite(siteDir);
  const { browser, endpoint } = await startChromium(profile);
  const connection = await chromium.connectOverCDP(endpoint);
  try {
    const context = connection.contexts()[0];
    const page = context.pages()[0] || await context.newPage();
    const cdp = await context.newCDPSession(page);
    // Raw evaluation: not a user gesture.
    const read = async (expression) => {
      const { result, exceptionDetails } = await cdp.send('Runtime.evaluate',
        { expression, returnByValue: true, awaitPromise: true, userGesture: false });
      if (exceptionDetails) throw new Error(exceptionDetails.text + ' in ' + expression);
      return result.value;
    };
    const until = async (expression, what, timeoutMs = 10000) => {
      for (const end = Date.now() + timeoutMs; Date.now() < end;) {
        if (await read(expression)) return true;
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      return failures.check(false, 'timed out waiting until ' + what);
    };
    const music = `document.getElementById('music')`;

    await cdp.send('Page.navigate', { url });
    await until(`document.body && document.body.dataset.ready === 'true'`, 'the page is ready');
    await until(`voziPage.audio.decodedCues === 16`, 'all 16 cues are decoded');
    failures.equal(await read(`navigator.userActivation.hasBeenActive`), false, 'no gesture yet');
    await new Promise((resolve) => setTimeout(resolve, 800));
    failures.equal(await read(`${music}.paused`), true, 'no music before the first key');
    failures.equal(await read(`voziPage.audio.contextState`), 'suspended', 'cues wait for the first key');

    // The site's sounds in the form this browser plays: Opus in WebM here.
    const form = await read(`voziPage.audio.form`);
    failures.equal(form, 'webm', 'Chromium plays the Opus sounds');
    // Every piece of music decodes, in both forms (decoding needs no gesture).
    const durations = await read(`Promise.all(['begin', 'game', 'congratulations'].flatMap((name) =>
      ['webm', 'mp3'].map(async (form) => {
        const context = new OfflineAudioContext(1, 1, 44100);
        const data = await (await fetch('music/' + name + '.' + form)).arrayBuffer();
        return (await context.decodeAudioData(data)).duration;
      })))`);
    failures.check(durations.length === 6 && durations.every((d) => d > 5),
      `the three pieces of music decode in both forms (${durations})`);

    // The first key: the music asked for at start begins.
    await page.keyboard.press('Tab');
    await until(`!${music}.paused && ${music}.currentTime > 0.2`, 'the music plays after the first key');
    failures.check((await read(`${music}.src`)).endsWith('/music/begin.' + form), 'the music is "begin"');
    failures.equal(await read(`voziPage.audio.contextState`), 'running', 'cues play after the first key');

    // 游戏音乐 off and on again, by its shortcut.
    await page.keyboard.press('Control+m');
    await until(`${music}.paused`, 'Ctrl+M stops the music');
    failures.equal(await read(`document.querySelector('[role=menuitemcheckbox]').getAttribute('aria-checked')`),
      'false', '游戏音乐 loses its check mark');
    await new Promise((resolve) => setTimeout(resolve, 300));
    failures.equal(await read(`${music}.paused`), true, 'the music stays off');
    await page.keyboard.press('Control+m');
    await until(`!${music}.paused`, 'Ctrl+M starts the music again');
    failures.check(await read(`${music}.currentTime < 2`), 'the music starts again from its beginning');
  } finally {
    // Closed as a player closes it, so that nothing writes to the profile
    // any more; cleaning up never fails a run that passed.
    const ended = new Promise((resolve) => browser.once('exit', resolve));
    await (await connection.newBrowserCDPSession()).send('Browser.close').catch(() => browser.kill());
    await ended;
    await connection.close().catch(() => {});
    server.close();
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
    } catch (error) {
      console.error(`audio_test: ${profile} left behind: ${error.message}`);
    }
  }
  failures.report('audio_test');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
