// The page's own texts in the language the game speaks. They are written in
// Chinese, the game's first language, and go through the game's English
// catalogue (po/en.po, which the build checks against them and writes as
// english.js): in the scripts as tr('…'), in index.html as the elements
// marked data-tr (their text, when they hold nothing but text, and their
// aria-label).
//
// Loaded at the end of the page's body, before the game: the page opens in
// its language, so that a screen reader's first words are in it too.
'use strict';

const voziLanguage = {
  english: false,
  catalogue: voziEnglish,  // Chinese text -> English text
};

// The text in the language on; {1}, {2}... replaced by the pieces, as the
// game's own templates are.
function tr(chinese, ...pieces) {
  const form = voziLanguage.english ? (voziLanguage.catalogue[chinese] ?? chinese) : chinese;
  return form.replace(/\{([1-9])\}/g, (whole, n) => (n <= pieces.length ? String(pieces[n - 1]) : whole));
}

// The marked elements' texts as written, taken once, before any is changed.
const pageTexts = new Map();  // element -> { text, label }

// A text of the page as written, its line breaks and indents as one space
// (as the build reads it).
function writtenText(text) {
  return text.replace(/[ \t\r\n]+/g, ' ').trim();
}

function takePageTexts() {
  for (const element of document.querySelectorAll('[data-tr]')) {
    if (pageTexts.has(element)) continue;
    const text = element.children.length === 0 ? writtenText(element.textContent) : '';
    pageTexts.set(element, { text, label: element.getAttribute('aria-label') });
  }
}

// English or Chinese from now on: the page's marked texts, its lang, its
// manifest.
function setPageLanguage(english) {
  takePageTexts();
  voziLanguage.english = english;
  document.documentElement.lang = english ? 'en' : 'zh-CN';
  // The name a phone gives the page put on its home screen.
  document.querySelector('link[rel=manifest]').href =
    english ? 'manifest-en.webmanifest' : 'manifest.webmanifest';
  for (const [element, { text, label }] of pageTexts) {
    if (text !== '') element.textContent = tr(text);
    if (label !== null) element.setAttribute('aria-label', tr(label));
  }
}

// The language chosen in the game's menu, as the game keeps it in its
// settings ("en" or "zh"), or null when none was.
function keptLanguage() {
  const settings = makeStorage().read('settings.ini');
  if (settings === null) return null;
  const text = new TextDecoder('latin1').decode(settings);
  const kept = /^[ \t]*language[ \t]*=[ \t]*(en|zh)[ \t]*\r?$/m.exec(text);
  return kept === null ? null : kept[1];
}

// The browser's languages, first choice first, joined by commas.
function browserLanguages() {
  return (navigator.languages || [navigator.language || '']).join(',');
}

// The page opens in the language the game will speak (the one chosen in the
// menu, else English when the browser's first choice is) and focuses the
// status text: a screen reader starts there, on its label and hint, in that
// language, rather than reading the whole page aloud. The game, once loaded,
// makes the same choice and the page follows it.
function openPage() {
  const kept = keptLanguage();
  setPageLanguage(kept !== null ? kept === 'en' : browserLanguages().startsWith('en'));
  document.getElementById('status').focus();
}

openPage();
