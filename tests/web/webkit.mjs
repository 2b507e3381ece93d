// The browser build in Safari's engine: Debian's WebKitGTK, driven through its WebDriver
// (WebKitWebDriver, with WebKitGTK's MiniBrowser) on a virtual display. The same pupil's steps as in
// Chromium, as far as WebDriver reaches: the page starts the program, the program fills the page,
// clicks and taps open a tab, a card and a study window, an answer shows its popup, a second window
// of the site gets the second-copy message, and the page reports no error.
//   node tests/web/webkit.mjs --site DIR --driver PATH --browser PATH [--screenshots DIR]
import { spawn } from 'node:child_process';
import path from 'node:path';
import fs from 'node:fs';
import { serve, checker, sleep, poller, parseArgs, readPng, pixel, lightBlue, near, box, titleBar, mainWindow, settledMainWindow, at, closeBoxOf, clientOf,
         tabs, tableCell, launchers } from './kit.mjs';

const args = parseArgs(process.argv.slice(2));
const shotsDir = args.screenshots;
const server = await serve(args.site);
const result = checker();
const { check } = result;

// A WebDriver client of the few commands the walk needs (W3C WebDriver over HTTP).
const port = 4400 + Math.floor(Math.random() * 500);
const driver = spawn(args.driver, [`--port=${port}`], { stdio: 'ignore' });
const base = `http://127.0.0.1:${port}`;
async function call(method, route, body) {
  // No command of the walk takes a minute: one that does has hung, and says which it was.
  const response = await fetch(base + route, { method, headers: { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body), signal: AbortSignal.timeout(60000) })
    .catch((error) => { throw new Error(`${method} ${route.replace(/^\/session\/[^/]+/, '')}: ${error.cause?.message ?? error.message}`); });
  const answer = await response.json();
  if (answer.value && answer.value.error) throw new Error(`${route}: ${answer.value.error}: ${answer.value.message}`);
  return answer.value;
}
for (let i = 0; i < 50; i++) {
  try { await call('GET', '/status'); break; } catch { await sleep(200); }
}
const session = await call('POST', '/session', { capabilities: { alwaysMatch: {
  'webkitgtk:browserOptions': { binary: args.browser, args: ['--automation'] } } } });
const id = session.sessionId;
const s = (route) => `/session/${id}${route}`;
const goto = (url) => call('POST', s('/url'), { url });
const script = (body, ...scriptArgs) => call('POST', s('/execute/sync'), { script: body, args: scriptArgs });
const grab = async () => readPng(Buffer.from(await call('GET', s('/screenshot')), 'base64'));
const shoot = async (name) => {
  if (shotsDir) fs.writeFileSync(path.join(shotsDir, `tablet-webkit-${name}.png`), Buffer.from(await call('GET', s('/screenshot')), 'base64'));
};
// A click of the mouse, or a tap of a finger, at a CSS point of the page.
const press = (kind, point) => call('POST', s('/actions'), { actions: [{ type: 'pointer', id: kind,
  parameters: { pointerType: kind }, actions: [
    { type: 'pointerMove', duration: 0, x: Math.round(point.x), y: Math.round(point.y), origin: 'viewport' },
    { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 60 }, { type: 'pointerUp', button: 0 }] }] });
const click = (point) => press('mouse', point);
const tap = (point) => press('touch', point);
const waitFor = poller(grab, 150);
// The page's own record of what went wrong (errors and unhandled rejections), kept by index.html.
const problems = () => script('return (window.tessimoraProblems || []).slice(0, 5);');

try {
  await call('POST', s('/window/rect'), { width: 1024, height: 768 });
  const ratio = 1;
  await goto(server.url);
  let main = null;
  const first = await waitFor((png) => (main = mainWindow(png, ratio)) !== null, 180000);
  if (!check(first !== null, 'WebKit: the main window appears')) {
    await shoot('failed-start');
    throw new Error('no main window');
  }
  main = await settledMainWindow(grab, ratio, 10000);
  await shoot('main');
  check(main.scale > 1.05, 'WebKit: the program is scaled to fill the page', `scale ${main.scale.toFixed(2)}`);
  const seen = (png, win, x, y) => { const p = at(win, x, y); return pixel(png, p.x * ratio, p.y * ratio); };

  await click(at(main, tabs[4].x, tabs[4].y));
  check(await waitFor((p) => lightBlue(seen(p, main, tableCell.x, tableCell.y)), 5000) !== null, 'WebKit: a click on the fifth tab shows its page');
  await tap(at(main, tabs[0].x, tabs[0].y));
  check(await waitFor((p) => !lightBlue(seen(p, main, tableCell.x, tableCell.y)), 5000) !== null, 'WebKit: a tap on the first tab shows its page');
  let before = await grab();
  await click(at(main, tableCell.x, tableCell.y));
  let changed = null;
  const card = await waitFor((p) => { changed = box(p, () => true, before); return changed && changed.count > 150000 * main.scale * main.scale; }, 10000);
  check(card !== null, 'WebKit: a rock button opens its card');
  await shoot('card');
  if (changed) {
    await click(closeBoxOf(changed, 1));
    check(await waitFor((p) => box(p, () => true, before) === null, 5000) !== null, 'WebKit: the card\'s close box closes it');
  }

  await click(at(main, tabs[4].x, tabs[4].y));
  await waitFor((p) => lightBlue(seen(p, main, tableCell.x, tableCell.y)), 5000);
  before = await grab();
  await click(at(main, launchers[2][1], 222));
  const opened = await waitFor((p) => { changed = box(p, () => true, before); return changed && changed.width > 700 * main.scale; }, 15000);
  if (check(opened !== null, 'WebKit: the image quiz opens')) {
    const quiz = clientOf(changed, 1, main.scale);
    await click(at(quiz, 388, 204));
    await sleep(1000);
    let popup = false;
    for (const x of [88, 208, 328, 448, 568, 688]) {
      await click(at(quiz, x, 404));
      if (await waitFor((p) => { const c = seen(p, quiz, 390, 255); return near(c, [255, 128, 128]) || near(c, [128, 128, 255]); }, 1500)) {
        popup = true;
        await shoot('popup');
        break;
      }
    }
    check(popup, 'WebKit: an answer shows its popup');
    await sleep(2000);
  }

  // A second window of the site: the second-copy message, then the page says where the program is.
  // A window, not a tab: WebKitGTK's driver never returns a screenshot of a tab in the background.
  const firstHandle = await call('GET', s('/window'));
  const second = await call('POST', s('/window/new'), { type: 'window' });
  await call('POST', s('/window'), { handle: second.handle });
  await goto(server.url);
  const message = await waitFor((png) => { const b = box(png, (c) => near(c, titleBar)); return b && !mainWindow(png, ratio); }, 120000);
  await shoot('second-window');
  check(message !== null, 'WebKit: a second window of the site gets the second-copy message');
  // Left open (closing it ends the MiniBrowser's session): the first window is asked from here on.
  await call('POST', s('/window'), { handle: firstHandle });

  // The click on the card's close box (drawn by Qt's window decoration) closes the window while its
  // release is being handled, and its platform window with it: the toolchain's patch to Qt's
  // compositor delivers nothing more to it. Before, Safari's engine showed a RuntimeError out of the
  // pointer handler (`call_indirect to a null table entry`) right there. No error of any kind passes.
  const seenProblems = await problems();
  check(seenProblems.length === 0, 'WebKit: the page reports no error or unhandled rejection', seenProblems.join(' | '));
} catch (error) {
  check(false, 'the WebKit walk ran to its end', error.message);
} finally {
  await call('DELETE', s('')).catch(() => {});
  driver.kill();
  await server.stop();
}
console.log(`${result.passed} passed, ${result.failed} failed`);
process.exit(result.failed ? 1 : 0);
