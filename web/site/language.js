// The page's own texts in the language the game speaks. They are written in
// Chinese, the game's first language, and go through the game's English
// catalogue (po/en.po, which the build checks against them): in the scripts
// as tr('…'), in index.html as the elements marked data-tr (their text, when
// they hold nothing but text, and their aria-label).
'use strict';

const voziLanguage = {
  english: false,
  catalogue: {},  // Chinese text -> English text, from the game's core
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

// English or Chinese from now on: the page's marked texts, its lang.
function setPageLanguage(english) {
  takePageTexts();
  voziLanguage.english = english;
  document.documentElement.lang = english ? 'en' : 'zh-CN';
  for (const [element, { text, label }] of pageTexts) {
    if (text !== '') element.textContent = tr(text);
    if (label !== null) element.setAttribute('aria-label', tr(label));
  }
}
