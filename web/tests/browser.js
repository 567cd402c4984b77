// What the page tests share: the site served on a free port, Debian's
// Chromium started headless with a fresh profile, and the page read as a
// screen reader reads it, through Chromium's accessibility tree. The browser
// asks for Chinese, whatever the machine's locale, so that the page speaks
// the Chinese the tests read; a test of the English page asks for English.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('../serve.js');

const kChromium = process.env.VOZI_CHROMIUM || '/usr/bin/chromium';
const kFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

function freshProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'vozi-chromium-'));
}

// Playwright's own launch: its pages are driven with real key presses.
async function launch(options = {}, profile = freshProfile()) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: kChromium,
    headless: true,
    args: kFlags,
    locale: 'zh-CN',
    ...options,
  });
  return { context, profile };
}

class Failures {
  constructor() { this.list = []; }
  check(ok, what) {
    if (!ok) {
      this.list.push(what);
      console.error('FAIL: ' + what);
    }
    return ok;
  }
  equal(actual, expected, what) {
    return this.check(actual === expected,
      `${what}: ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
  }
  // The test's last word: how many failures, its exit status with them.
  report(test) {
    if (this.list.length > 0) {
      console.error(`${test}: ${this.list.length} failures`);
      process.exit(1);
    }
    console.log(`${test}: passed`);
  }
}

// Console errors, uncaught exceptions and failed requests of a page. A piece
// of music whose loading is cut short because the game asked for another,
// or the tab's icon when the test leaves the page at once, is not a failure.
function watchPage(page, failures) {
  page.on('console', (message) => {
    if (message.type() === 'error') failures.check(false, 'console error: ' + message.text());
  });
  page.on('pageerror', (error) => failures.check(false, 'page error: ' + error.message));
  page.on('requestfailed', (request) => {
    const aborted = (request.failure() || {}).errorText === 'net::ERR_ABORTED';
    if (aborted && /\/(music\/[^/]+\.(mp3|webm)|favicon\.svg)$/.test(request.url())) return;
    failures.check(false, `request failed: ${request.url()} ${(request.failure() || {}).errorText}`);
  });
  page.on('response', (response) => {
    failures.check(response.status() < 400, `HTTP ${response.status()} for ${response.url()}`);
  });
}

// The accessibility tree as Chromium hands it to screen readers.
class AxTree {
  constructor(cdp) { this.cdp = cdp; }

  async nodes() {
    const { nodes } = await this.cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const byDom = new Map(nodes.filter((n) => n.backendDOMNodeId).map((n) => [n.backendDOMNodeId, n]));
    return { nodes, byId, byDom };
  }

  static role(node) { return node && node.role ? node.role.value : ''; }
  static name(node) { return node && node.name ? node.name.value : ''; }
  static description(node) { return node && node.description ? node.description.value : ''; }
  static value(node) { return node && node.value ? node.value.value : ''; }
  static property(node, name) {
    const found = (node.properties || []).find((p) => p.name === name);
    return found ? found.value : undefined;
  }

  // The focused node, the option it points at (a listbox's active
  // descendant) and the box around it.
  async focus() {
    const tree = await this.nodes();
    const focused = tree.nodes.find((n) => !n.ignored && AxTree.property(n, 'focused') &&
      AxTree.property(n, 'focused').value === true && AxTree.role(n) !== 'RootWebArea');
    if (!focused) return { role: '', name: '' };
    const result = { node: focused, role: AxTree.role(focused), name: AxTree.name(focused),
      description: AxTree.description(focused), value: AxTree.value(focused) };
    const active = AxTree.property(focused, 'activedescendant');
    if (active && active.relatedNodes && active.relatedNodes.length > 0) {
      const option = tree.byDom.get(active.relatedNodes[0].backendDOMNodeId);
      result.option = { role: AxTree.role(option), name: AxTree.name(option) };
    }
    for (let n = tree.byId.get(focused.parentId); n; n = tree.byId.get(n.parentId)) {
      const role = AxTree.role(n);
      if (role === 'alertdialog' || role === 'dialog') {
        result.box = { role, name: AxTree.name(n) };
        break;
      }
    }
    return result;
  }

  // Every node of the given roles, in the tree's order.
  async all(roles) {
    const tree = await this.nodes();
    return tree.nodes.filter((n) => !n.ignored && roles.includes(AxTree.role(n))).map((n) => ({
      role: AxTree.role(n), name: AxTree.name(n),
      checked: AxTree.property(n, 'checked') ? AxTree.property(n, 'checked').value : undefined,
      disabled: AxTree.property(n, 'disabled') ? AxTree.property(n, 'disabled').value : false,
    }));
  }
}

// Waits until the page's chain of the game's calls has ended, or waits in a
// box; gives what the page is doing then ("idle" or "box").
async function settled(page) {
  await page.waitForFunction(() => document.body.dataset.state !== 'running', null,
    { polling: 'raf', timeout: 10000 });
  return page.evaluate(() => document.body.dataset.state);
}

async function openSite(siteDir) {
  const server = await serve(path.resolve(siteDir), 0);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

module.exports = {
  launch, freshProfile, Failures, watchPage, AxTree, openSite, settled, kChromium, kFlags,
};
