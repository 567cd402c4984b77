// What the keys do, as buttons, for a player with no keyboard: a phone's
// screen reader goes from element to element with a swipe and activates one
// with a double tap. "开始牌局" while no match is on, "交换" in the exchange,
// and the toolbar "牌桌" of the card list's review keys. Each button does
// exactly what its key does, through the same call of the game, and shows
// only while it applies. A button acts on its click alone, so a key press on
// it (Enter, or Space, which click it once) acts once, and a tap or a
// reader's activation (a click of detail 0 or 1) acts too.
'use strict';

// start: the 开始牌局 button, give: the 交换 button, toolbar: the 牌桌
// toolbar, its buttons carrying their key's code in data-key.
// onStart(): as Ctrl+B; onKey(code): as that key on the card list.
function makeActions({ start, give, toolbar, onStart, onKey }) {
  const tools = Array.from(toolbar.querySelectorAll('button'));

  start.addEventListener('click', () => onStart());
  // Space on the card list gives the three chosen cards.
  give.addEventListener('click', () => onKey(32));
  tools.forEach((button) => button.addEventListener('click', () => onKey(Number(button.dataset.key))));

  // One Tab stop for the whole toolbar, the arrows going from button to
  // button, round at the ends; Home and End to the first and the last.
  function focusTool(index) {
    const next = tools[(index + tools.length) % tools.length];
    tools.forEach((button) => { button.tabIndex = button === next ? 0 : -1; });
    next.focus();
  }
  toolbar.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
    const at = tools.indexOf(event.target);
    const to = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: tools.length - 1 }[event.key];
    if (at < 0 || to === undefined) return;
    event.preventDefault();
    focusTool(to);
  });
  toolbar.addEventListener('focusin', (event) => {
    if (tools.includes(event.target)) tools.forEach((b) => { b.tabIndex = b === event.target ? 0 : -1; });
  });

  // phase: 0 no match, 1 the exchange, 2 play.
  function show(phase) {
    start.hidden = phase !== 0;
    give.hidden = phase !== 1;
    toolbar.hidden = phase === 0;
  }

  return { show };
}
