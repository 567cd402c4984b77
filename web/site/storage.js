// The page's sealed files in the browser's storage: each under "vozi/" + its
// name, as base64 of the very bytes the desktop keeps on disk.
'use strict';

function makeStorage() {
  const key = (name) => 'vozi/' + name;

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  function fromBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function read(name) {
    let stored = null;
    try {
      stored = localStorage.getItem(key(name));
      return stored === null ? null : fromBase64(stored);
    } catch (e) {
      // Unreadable storage, or text that is not base64: a file that does not open.
      return stored === null ? null : new Uint8Array(0);
    }
  }

  // Why the last write failed: a full or refused storage (QuotaExceededError,
  // SecurityError), for the page to tell the player.
  let refusal = null;

  function write(name, bytes) {
    try {
      localStorage.setItem(key(name), toBase64(bytes));
      return true;
    } catch (e) {
      refusal = e && e.name ? e.name : 'Error';
      return false;
    }
  }

  // A stored file as kept, base64 or null, and such a text read back.
  function keptText(name) {
    try {
      return localStorage.getItem(key(name));
    } catch (e) {
      return null;
    }
  }

  function fromKeptText(text) {
    if (text === null || text === undefined) return null;
    try {
      return fromBase64(text);
    } catch (e) {
      return new Uint8Array(0);
    }
  }

  // "ranking.scfg.unreadable-20261212-153000", as the desktop names it.
  function stamp() {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return '' + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' +
      two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds());
  }

  function moveAside(name, why) {
    try {
      const value = localStorage.getItem(key(name));
      if (value === null) return true;
      let aside = key(name) + '.' + why + '-' + stamp();
      for (let n = 2; localStorage.getItem(aside) !== null; ++n) {
        aside = key(name) + '.' + why + '-' + stamp() + '-' + n;
      }
      localStorage.setItem(aside, value);
      localStorage.removeItem(key(name));
      return true;
    } catch (e) {
      return false;
    }
  }

  return {
    read, write, setAside: (name) => moveAside(name, 'unreadable'), moveAside, keptText, fromKeptText,
    get refusal() { return refusal; },
  };
}
