// A browser as a player runs it, a window on the desktop's display with the
// screen reader listening and keys coming from the keyboard (xdotool), which
// the test still reads through the browser's remote protocol: Chromium's
// DevTools protocol, Firefox's WebDriver BiDi. Nothing is typed or clicked
// through the protocol: the screen reader would not see it.
'use strict';

const fs = require('fs');
const path = require('path');
const { spawn, execFileSync } = require('child_process');
const WebSocket = require('ws');
const { sleep } = require('./orca.js');

// Messages with an id, answered by the one with the same id.
class Connection {
  static open(url) {
    return new Promise((resolve, reject) => {
      const socket = new WebSocket(url, { perMessageDeflate: false });
      socket.once('open', () => resolve(new Connection(socket)));
      socket.once('error', reject);
    });
  }

  constructor(socket) {
    this.socket = socket;
    this.lastId = 0;
    this.waiting = new Map();
    socket.on('message', (data) => {
      const message = JSON.parse(data.toString());
      const call = this.waiting.get(message.id);
      if (!call) return;
      this.waiting.delete(message.id);
      if (message.error) call.reject(new Error(`${call.method}: ${JSON.stringify(message.error)} ${message.message || ''}`));
      else call.resolve(message.result);
    });
  }

  send(method, params = {}, extra = {}) {
    const id = ++this.lastId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { method, resolve, reject });
      this.socket.send(JSON.stringify({ id, method, params, ...extra }));
    });
  }

  close() { this.socket.close(); }
}

// Starts the browser and waits for the line that gives its protocol's address.
function startBrowser(program, args, env, listening, logFile) {
  const log = fs.openSync(logFile, 'a');
  const child = spawn(program, args, { env: { ...process.env, ...env }, stdio: ['ignore', log, 'pipe'] });
  return new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`${program} gave no remote address: ${seen}`)), 60000);
    child.stderr.on('data', (data) => {
      fs.writeSync(log, data);
      seen += data.toString();
      const match = seen.match(listening);
      if (match) {
        clearTimeout(timer);
        resolve({ child, address: match[1] });
      }
    });
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`${program} ended (${code}): ${seen}`)));
  });
}

// The expression that runs `fn(...args)` in the page and hands back its
// result as JSON.
function expressionOf(fn, args) {
  return `(async () => JSON.stringify(await (${fn})(...${JSON.stringify(args)})))()`;
}

// A browser started here: its process, its protocol, and the name of its
// window.
class RemoteBrowser {
  constructor(child, connection, windowName) {
    this.child = child;
    this.connection = connection;
    this.windowName = windowName;
  }

  // Ends the browser, and waits for it to have gone.
  close() {
    this.connection.close();
    const gone = new Promise((resolve) => this.child.once('exit', resolve));
    this.child.kill();
    return gone;
  }
}

class Chromium extends RemoteBrowser {
  static async launch(work) {
    const profile = path.join(work, 'chromium-profile');
    // The page speaks the browser's language: Chinese, as the test hears it
    // (the languages a page is told come from the profile, not the locale).
    fs.mkdirSync(path.join(profile, 'Default'), { recursive: true });
    fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
      JSON.stringify({ intl: { accept_languages: 'zh-CN,zh' } }));
    const { child, address } = await startBrowser('/usr/bin/chromium', [
      '--force-renderer-accessibility', '--no-sandbox', '--no-first-run', '--no-default-browser-check',
      '--disable-features=Translate', '--disable-background-networking', '--disable-component-update',
      `--user-data-dir=${profile}`, '--remote-debugging-port=0', 'about:blank',
    ], {}, /DevTools listening on (ws:\/\/\S+)/, path.join(work, 'chromium.log'));
    const browser = new Chromium(child, await Connection.open(address));
    const { targetInfos } = await browser.connection.send('Target.getTargets');
    const tab = targetInfos.find((t) => t.type === 'page');
    browser.session = (await browser.connection.send('Target.attachToTarget',
      { targetId: tab.targetId, flatten: true })).sessionId;
    return browser;
  }

  constructor(child, connection) { super(child, connection, /Chromium/); }

  async evaluate(fn, ...args) {
    const { result, exceptionDetails } = await this.connection.send('Runtime.evaluate',
      { expression: expressionOf(fn, args), awaitPromise: true, returnByValue: true },
      { sessionId: this.session });
    if (exceptionDetails) throw new Error(`in the page: ${JSON.stringify(exceptionDetails)}`);
    return result.value === undefined ? undefined : JSON.parse(result.value);
  }
}

// The first run of a fresh profile asks nothing and opens nothing beside
// the page.
const kQuietFirefox = {
  'browser.shell.checkDefaultBrowser': false,
  'browser.startup.homepage_override.mstone': 'ignore',
  'browser.startup.page': 0,
  'browser.aboutwelcome.enabled': false,
  'datareporting.policy.dataSubmissionPolicyBypassNotification': true,
  'toolkit.telemetry.reportingpolicy.firstRun': false,
  'browser.translations.enable': false,
  'app.update.enabled': false,
  // The page speaks the browser's language: Chinese, as the test hears it.
  'intl.accept_languages': 'zh-CN',
};

class Firefox extends RemoteBrowser {
  static async launch(work) {
    const profile = path.join(work, 'firefox-profile');
    fs.mkdirSync(profile, { recursive: true });
    fs.writeFileSync(path.join(profile, 'user.js'), Object.entries(kQuietFirefox)
      .map(([key, value]) => `user_pref(${JSON.stringify(key)}, ${JSON.stringify(value)});`).join('\n'));
    const { child, address } = await startBrowser('/usr/bin/firefox-esr', [
      '--profile', profile, '--no-remote', '--remote-debugging-port=0', 'about:blank',
    ], { GNOME_ACCESSIBILITY: '1' }, /WebDriver BiDi listening on (ws:\/\/\S+)/,
    path.join(work, 'firefox.log'));
    const browser = new Firefox(child, await Connection.open(address + '/session'));
    await browser.connection.send('session.new', { capabilities: {} });
    const { contexts } = await browser.connection.send('browsingContext.getTree', {});
    browser.context = contexts[0].context;
    return browser;
  }

  constructor(child, connection) { super(child, connection, /Firefox/); }

  async evaluate(fn, ...args) {
    const answer = await this.connection.send('script.evaluate', {
      expression: expressionOf(fn, args), target: { context: this.context }, awaitPromise: true,
    });
    if (answer.type !== 'success') throw new Error(`in the page: ${JSON.stringify(answer.exceptionDetails)}`);
    return answer.result.value === undefined ? undefined : JSON.parse(answer.result.value);
  }
}

// The keyboard: keys and text go to the window that has the focus, through
// the X server, as a player's would.
const keyboard = {
  press(keys) { execFileSync('xdotool', ['key', '--delay', '60', ...keys.split(' ')]); },
  type(text) { execFileSync('xdotool', ['type', '--delay', '80', text]); },
};

// Gives the browser's window the keyboard focus, as a player's click on it
// would, before the page is opened.
async function focusWindow(browser) {
  for (let tries = 0; tries < 120; ++tries) {
    let windows = [];
    try {
      windows = execFileSync('xdotool', ['search', '--onlyvisible', '--name', browser.windowName.source])
        .toString().split('\n').filter(Boolean);
    } catch { /* none yet */ }
    if (windows.length > 0) {
      await sleep(1000);
      execFileSync('xdotool', ['windowfocus', '--sync', windows[windows.length - 1]]);
      return;
    }
    await sleep(250);
  }
  throw new Error('the browser\'s window did not show');
}

module.exports = { Chromium, Firefox, keyboard, focusWindow };
