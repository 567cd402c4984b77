// Orca, the screen reader, started for a test on the desktop that
// tests/a11y/run_a11y_test.sh sets up (a virtual display, a session bus and
// its accessibility bus): what it spoke and which keys it kept for itself,
// read from its debug log as it writes it.
'use strict';

const fs = require('fs');
const path = require('path');
const { spawn, spawnSync } = require('child_process');

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// Orca writes its debug log block by block; line by line, every utterance
// can be read as soon as it is spoken.
const kLineBufferedLog = `import builtins
_open = builtins.open
def _line_buffered(f, mode="r", buffering=-1, *a, **k):
    if isinstance(f, str) and f.endswith("orca-debug.out") and "w" in mode:
        buffering = 1
    return _open(f, mode, buffering, *a, **k)
builtins.open = _line_buffered
`;

class Orca {
  constructor(work) {
    this.work = work;
    this.log = path.join(work, 'orca-debug.out');
    this.children = [];
    this.read = 0;            // bytes of the log parsed so far
    this.pending = '';        // an entry not yet written whole
    this.utterances = [];     // what was spoken, key echo left out
    this.keys = [];           // { key, taken }: each key press Orca saw
    this.lastSpeech = Date.now();
  }

  // Speech goes to a sink that plays nowhere; Orca is the desktop's own
  // screen reader, with its default settings.
  static async start(work) {
    for (const program of ['/usr/bin/orca', '/usr/bin/pulseaudio']) {
      if (!fs.existsSync(program)) throw new Error(`${program} is missing; tools/vozi.sh test installs it`);
    }
    fs.mkdirSync(path.join(work, 'py'), { recursive: true });
    fs.writeFileSync(path.join(work, 'py', 'sitecustomize.py'), kLineBufferedLog);
    const orca = new Orca(work);
    for (const status of ['IsEnabled', 'ScreenReaderEnabled']) {
      spawnSync('dbus-send', ['--session', '--dest=org.a11y.Bus', '/org/a11y/bus',
        'org.freedesktop.DBus.Properties.Set', 'string:org.a11y.Status', `string:${status}`,
        'variant:boolean:true']);
    }
    orca.run('/usr/bin/pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1',
      '-L', 'module-null-sink sink_name=nowhere', '-L', 'module-native-protocol-unix']);
    await sleep(500);
    orca.run('/usr/bin/orca', ['--replace', '-u', path.join(work, 'orca-prefs'),
      `--debug-file=${orca.log}`], { PYTHONPATH: path.join(work, 'py') });
    await orca.waitFor(() => orca.poll().utterances.length > 0, 30000, 'Orca to speak');
    return orca;
  }

  run(program, args, env = {}) {
    const out = fs.openSync(path.join(this.work, path.basename(program) + '.log'), 'a');
    const child = spawn(program, args, { env: { ...process.env, ...env }, stdio: ['ignore', out, out] });
    child.on('error', () => {});
    this.children.push(child);
    return child;
  }

  // Orca can hang on its way out, its browser gone from under it: whatever
  // has not ended a moment after being asked to is killed, so that the test
  // ends instead of waiting on it.
  stop() {
    for (const child of this.children.reverse()) {
      child.kill();
      setTimeout(() => child.kill('SIGKILL'), 3000).unref();
    }
  }

  // Reads what Orca has written since the last call.
  poll() {
    let size = 0;
    try { size = fs.statSync(this.log).size; } catch { return this; }
    if (size <= this.read) return this;
    const fd = fs.openSync(this.log, 'r');
    const chunk = Buffer.alloc(size - this.read);
    fs.readSync(fd, chunk, 0, chunk.length, this.read);
    fs.closeSync(fd);
    this.read = size;
    this.pending += chunk.toString('utf8');
    this.parse();
    return this;
  }

  // Entries: "SPEECH OUTPUT: 'text' {voice}" (a text may span lines; key
  // echo is the key's name and a space), and each key press with whether
  // Orca consumed it ("CONSUME:  True") rather than passing it on.
  parse() {
    const entry = /SPEECH OUTPUT: '([\s\S]*?)' ?\{'established|vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: '([^']*)'[\s\S]*?CONSUME: +(True|False)/g;
    let consumed = 0;
    for (let m = entry.exec(this.pending); m; m = entry.exec(this.pending)) {
      consumed = entry.lastIndex;
      if (m[1] !== undefined) {
        if (!m[1].endsWith(' ')) this.utterances.push(m[1].replace(/\s*\n\s*/g, ' / '));
        this.lastSpeech = Date.now();
      } else {
        this.keys.push({ key: m[2], taken: m[3] === 'True' });
      }
    }
    // What is left may be an entry written in part.
    const cut = Math.max(consumed, this.pending.lastIndexOf('\n', this.pending.length - 20000));
    this.pending = this.pending.slice(Math.max(consumed, cut));
  }

  // Where the record stands now, to read what came after.
  mark() { this.poll(); return { said: this.utterances.length, keys: this.keys.length }; }
  saidSince(mark) { this.poll(); return this.utterances.slice(mark.said); }
  keysSince(mark) { this.poll(); return this.keys.slice(mark.keys); }

  // Until Orca has said nothing for `stillMs`, counted from `since` at the
  // earliest (a key just pressed: what it makes Orca say may be on its way).
  async quiet(stillMs = 800, since = 0, boundMs = 15000) {
    await this.waitFor(() => this.poll() && Date.now() - Math.max(this.lastSpeech, since) >= stillMs,
      boundMs, 'Orca to fall quiet');
  }

  async waitFor(condition, boundMs, what) {
    const end = Date.now() + boundMs;
    while (!(await condition())) {
      if (Date.now() > end) throw new Error(`waited ${boundMs / 1000} s for ${what}`);
      await sleep(100);
    }
  }
}

module.exports = { Orca, sleep };
