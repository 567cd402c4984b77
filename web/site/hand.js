// The card list: a listbox that holds the whole hand, one option per card in
// hand order, each named as the game names the card ("梅花5", "梅花5，已选中"),
// the card under the cursor the active one. An option lives as long as its
// card is in the hand: a move changes which option is active, a card chosen
// changes its option's text in place, a card played takes its option away
// only once another is active. So the screen reader's focus never goes with
// a removed element, and the reader stays in the hand.
'use strict';

// list: the listbox; say(text): speaks a text through the page's notice.
function makeHand(list, { say }) {
  let listing = [];  // the cards the game is listing now: { id, line }

  function optionOf(id) { return document.getElementById('card-' + id); }

  function activeOption() {
    const id = list.getAttribute('aria-activedescendant');
    return id ? document.getElementById(id) : null;
  }

  function newOption(id) {
    const option = document.createElement('div');
    option.id = 'card-' + id;
    option.setAttribute('role', 'option');
    option.setAttribute('aria-selected', 'false');
    return option;
  }

  function listCard(id, line) { listing.push({ id, line }); }

  // The cards listed since the last call, in hand order, the one at
  // `activeIndex` under the cursor.
  function showHand(activeIndex) {
    const cards = listing;
    listing = [];
    const before = activeOption();
    cards.forEach(({ id, line }, index) => {
      const option = optionOf(id) || newOption(id);
      if (option.textContent !== line) option.textContent = line;
      if (list.children[index] !== option) list.insertBefore(option, list.children[index] || null);
    });
    const active = optionOf(cards[activeIndex].id);
    for (const option of list.children) {
      option.setAttribute('aria-selected', option === active ? 'true' : 'false');
    }
    list.setAttribute('aria-activedescendant', active.id);
    // Only now, with another card active, the cards that left the hand go.
    while (list.children.length > cards.length) list.lastElementChild.remove();
    // The reader speaks a new active option by itself; the same one, its
    // text changed ("，已选中") or written again (PageUp on the first card),
    // it does not notice.
    if (document.activeElement === list && active === before) say(active.textContent);
  }

  function enable(enabled) {
    list.setAttribute('aria-disabled', enabled ? 'false' : 'true');
    list.tabIndex = enabled ? 0 : -1;
  }

  function isEnabled() { return list.getAttribute('aria-disabled') === 'false'; }

  return { listCard, showHand, enable, isEnabled };
}
