// The card list: a listbox that holds the whole hand, one option per card in
// hand order, each named as the game names the card ("梅花5", "梅花5，已选中"),
// the card under the cursor the active one. Each option is an element of its
// own, with its place in the hand, so that a phone's screen reader reaches
// every card with a swipe; a card tapped, clicked or activated by a reader
// calls `activate` with its 1-based place. An option lives as long as its
// card is in the hand: a move changes which option is active, a card chosen
// changes its option's text in place, a card played takes its option away
// only once another is active. So the screen reader's focus never goes with
// a removed element, and the reader stays in the hand.
'use strict';

// list: the listbox; say(text): speaks a text through the page's notice;
// activate(position): a card tapped or clicked while the list takes keys.
function makeHand(list, { say, activate }) {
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
      option.setAttribute('aria-posinset', String(index + 1));
      option.setAttribute('aria-setsize', String(cards.length));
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

  // A click has no key before it when it is a tap or a reader's activation
  // (its detail 0 or 1); the list's keys never click, so each is one action.
  list.addEventListener('click', (event) => {
    const option = event.target.closest('[role="option"]');
    if (!option || option.parentElement !== list || !isEnabled()) return;
    activate(Array.prototype.indexOf.call(list.children, option) + 1);
  });

  return { listCard, showHand, enable, isEnabled };
}
