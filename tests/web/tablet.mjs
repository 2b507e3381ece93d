// The browser build as a pupil with a tablet meets it, in headless Chromium with touch emulation:
// taps only on an iPad-sized page in both orientations and on a Chromebook-sized one (the program
// fills the page, each control answers a tap, a touch the system takes over leaves nothing pressed);
// one copy per site (a second tab gets the program's second-copy message and writes nothing); the
// record kept through a reload right after an answer; a start without the network; and what a first
// and a second visit cost.
//   node tests/web/tablet.mjs --site DIR --chromium PATH [--screenshots DIR]
import path from 'node:path';
import fs from 'node:fs';
import os from 'node:os';
import puppeteer from 'puppeteer-core';
import { serve, checker, sleep, poller, parseArgs, readPng, pixel, lightBlue, near, box, colours, titleBar,
         mainWindow, settledMainWindow, at, closeBoxOf, clientOf, tabs, tableCell, launchers, answerOnce } from './kit.mjs';

const args = parseArgs(process.argv.slice(2));
const shotsDir = args.screenshots;
const server = await serve(args.site);
const result = checker();
const { check } = result;

const profiles = [
  { name: 'ipad-landscape', width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { name: 'ipad-portrait', width: 810, height: 1080, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { name: 'chromebook', width: 1366, height: 768, deviceScaleFactor: 1, isMobile: false, hasTouch: true },
];
// Design sizes of a rock button (tab 1) and an answer button (the image quiz), in the design's pixels.
const rockButton = { width: 95, height: 22 };
const answerButton = { width: 97, height: 25 };

async function launch() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tessimora-tablet-'));
  const browser = await puppeteer.launch({
    executablePath: args.chromium,
    headless: true,
    userDataDir,
    protocolTimeout: 60000,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--no-first-run'],
  });
  return { browser, done: async () => { await browser.close(); fs.rmSync(userDataDir, { recursive: true, force: true }); } };
}

async function openPage(browser, viewport) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  const logs = [];
  page.on('console', (message) => logs.push(message.text()));
  page.on('pageerror', (error) => logs.push(`page error: ${error.message}`));
  const ratio = viewport?.deviceScaleFactor ?? 1;
  const grab = async () => readPng(await page.screenshot({ type: 'png' }));
  const waitFor = poller(grab);
  const waitForMain = async (ms = 120000) => {
    return settledMainWindow(grab, ratio, ms);
  };
  const shoot = async (name) => {
    if (shotsDir) await page.screenshot({ path: path.join(shotsDir, `tablet-${name}.png`) });
  };
  return { page, logs, ratio, grab, waitFor, waitForMain, shoot };
}

// A tap: a touch that starts and ends at one point, as a finger gives it (no mouse event of ours).
const tap = (page, point) => page.touchscreen.tap(point.x, point.y);
// The pixel at a CSS point of a screenshot taken at `ratio`.
const seen = (png, ratio, point) => pixel(png, point.x * ratio, point.y * ratio);

// 1. Each tablet: the program fills the page; a walk by taps only.
for (const profile of profiles) {
  const { browser, done } = await launch();
  try {
    const { page, logs, ratio, grab, waitFor, waitForMain, shoot } = await openPage(browser, profile);
    await page.goto(server.url, { waitUntil: 'load' });
    let main = await waitForMain();
    if (!check(main !== null, `${profile.name}: the main window appears`)) {
      await shoot(`${profile.name}-failed-start`);
      continue;
    }
    await sleep(500);
    let png = await grab();
    main = mainWindow(png, ratio);
    await shoot(`${profile.name}-main`);
    // One factor for every window: the one that fits the largest (the study windows, 782×514 and
    // the page's frame of 8×30 CSS px) in the page; the main window in the middle at that factor.
    const factor = Math.floor(Math.min((profile.width - 8) / 782, (profile.height - 30) / 514) * 100) / 100;
    const width = main.blue.width / ratio;
    const centred = Math.abs(main.x * 2 + width - profile.width) < 3;
    check(Math.abs(main.scale - factor) < 0.02 && centred, `${profile.name}: the program is scaled to fill the page`,
          `scale ${main.scale.toFixed(2)} (${factor} expected), main window ${width.toFixed(0)} CSS px wide at ${main.x.toFixed(0)},${main.y.toFixed(0)}`);
    console.log(`web: ${profile.name} (${profile.width}×${profile.height}): rock button ` +
                `${(rockButton.width * main.scale).toFixed(0)}×${(rockButton.height * main.scale).toFixed(0)} CSS px, answer button ` +
                `${(answerButton.width * main.scale).toFixed(0)}×${(answerButton.height * main.scale).toFixed(0)} CSS px (before: 95×22 and 97×25)`);
    const style = await page.evaluate(() => {
      const s = getComputedStyle(document.getElementById('screen'));
      const b = getComputedStyle(document.body);
      return { touch: s.touchAction, select: b.userSelect || b.webkitUserSelect, overscroll: b.overscrollBehaviorY };
    });
    check(style.touch === 'none' && style.select === 'none' && style.overscroll === 'none',
          `${profile.name}: the browser's own gestures are kept off the program's area`, JSON.stringify(style));

    // A tab by tap; then back to tab 1 and a rock's card by tap, closed by its own button.
    await tap(page, at(main, tabs[4].x, tabs[4].y));
    png = await waitFor((p) => lightBlue(seen(p, ratio, at(main, tableCell.x, tableCell.y))), 5000);
    check(png !== null, `${profile.name}: a tap on the fifth tab shows its page`);
    await tap(page, at(main, tabs[0].x, tabs[0].y));
    await waitFor((p) => !lightBlue(seen(p, ratio, at(main, tableCell.x, tableCell.y))), 5000);
    let before = await grab();
    await tap(page, at(main, tableCell.x, tableCell.y));
    let changed = null;
    png = await waitFor((p) => { changed = box(p, () => true, before); return changed && changed.count > 150000 * main.scale * main.scale * ratio * ratio; }, 10000);
    check(png !== null, `${profile.name}: a tap on a rock button opens its card`);
    await shoot(`${profile.name}-card`);
    if (changed) {
      // The card's close box: the top right corner of its title bar.
      await tap(page, closeBoxOf(changed, ratio));
      png = await waitFor((p) => box(p, () => true, before) === null, 5000);
      check(png !== null, `${profile.name}: a tap on the card's close box closes it`);
    }

    // The image quiz by taps: its launcher, Start, answers until a popup shows, then 戻る.
    await tap(page, at(main, tabs[4].x, tabs[4].y));
    await waitFor((p) => lightBlue(seen(p, ratio, at(main, tableCell.x, tableCell.y))), 5000);
    before = await grab();
    await tap(page, at(main, launchers[2][1], 222));
    png = await waitFor((p) => { changed = box(p, () => true, before); return changed && changed.width > 700 * main.scale * ratio; }, 15000);
    if (check(png !== null, `${profile.name}: a tap on a launcher opens the image quiz`)) {
      const quiz = clientOf(changed, ratio, main.scale);
      await tap(page, at(quiz, 388, 204));  // スタート
      await sleep(1000);
      await shoot(`${profile.name}-image-quiz`);
      let popup = false;
      for (const x of [88, 208, 328, 448, 568, 688]) {
        await tap(page, at(quiz, x, 404));
        const shown = await waitFor((p) => {
          const c = seen(p, ratio, at(quiz, 390, 255));
          return near(c, [255, 128, 128]) || near(c, [128, 128, 255]);
        }, 1500);
        if (shown) {
          popup = true;
          await shoot(`${profile.name}-popup`);
          break;
        }
      }
      check(popup, `${profile.name}: a tap on an answer shows its popup`);
      await sleep(2000);
      // A touch the system takes over (a swipe from the screen's edge) ends in a cancel: the next
      // tap still works.
      const client = await page.target().createCDPSession();
      const edge = at(quiz, 40, 300);
      await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: edge.x, y: edge.y }] });
      await client.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: edge.x + 60, y: edge.y }] });
      await client.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
      before = await grab();
      await tap(page, at(quiz, 40 + 1455 / 15 / 2, 7080 / 15 + 12));  // 戻る
      png = await waitFor((p) => !near(seen(p, ratio, { x: quiz.x + 300 * quiz.scale, y: quiz.y - 13 }), titleBar), 5000);
      check(png !== null, `${profile.name}: after a cancelled touch, a tap on 戻る closes the quiz`);
    }
    await shoot(`${profile.name}-back`);
    const problems = logs.filter((line) => /error|abort|exception|unhandled/i.test(line));
    check(problems.length === 0, `${profile.name}: nothing went wrong in the console`, problems.slice(0, 3).join(' | '));
  } catch (error) {
    check(false, `${profile.name}: the walk ran to its end`, error.message);
  } finally {
    await done();
  }
}

// What one answer leaves in the record: the lines of the kept file, read through the program's FS.
const recordFile = '/state/tessimora/study-record.csv';
const readRecord = (page) => page.evaluate((file) => {
  try {
    return new TextDecoder().decode(window.tessimora.FS.readFile(file)).split('\n').filter((l) => l.trim()).length;
  } catch (error) {
    return 0;
  }
}, recordFile);

// 2. One copy per site: a second tab gets the second-copy message and never writes the record;
//    the first tab's answers are all kept.
{
  const { browser, done } = await launch();
  try {
    const first = await openPage(browser, { width: 1024, height: 700 });
    await first.page.goto(server.url, { waitUntil: 'load' });
    const main = await first.waitForMain();
    const second = await openPage(browser, { width: 1024, height: 700, hasTouch: true });
    await second.page.goto(server.url, { waitUntil: 'load' });
    let bar = null;
    const message = await second.waitFor((png) => {
      bar = box(png, (c) => near(c, titleBar));
      return bar && bar.width < 500 && !mainWindow(png);
    }, 60000);
    await second.shoot('second-tab');
    check(message !== null, 'a second tab of the site gets the second-copy message');
    // A tap on its OK: 51 by 53 of the design's pixels in from the top right of its client area,
    // at the page's one factor.
    const factor = Math.floor(Math.min((1024 - 8) / 782, (700 - 30) / 514) * 100) / 100;
    if (bar) await tap(second.page, { x: bar.x + bar.width - 51 * factor, y: bar.y + bar.height + 4 + 53 * factor });
    await sleep(1000);
    const said = await second.page.evaluate(() => document.getElementById('status').textContent);
    check(/ほかのタブ/.test(said), 'the second tab then says the program is open in another tab', said);
    await first.page.bringToFront();
    await sleep(1000);
    const quiz = main && await answerOnce(first, main);
    const lines = await readRecord(first.page);
    check(quiz && lines > 1, 'the first tab answers and keeps its record', `${lines} lines`);
    await second.page.reload({ waitUntil: 'load' });
    await sleep(3000);
    await first.page.close();
    // With the first tab closed, its lock is free: the second tab starts on a reload and reads every line.
    await second.page.reload({ waitUntil: 'load' });
    const again = await second.waitForMain();
    const kept = again ? await readRecord(second.page) : 0;
    check(again !== null && kept === lines, 'after the first tab closes, a reload starts the program with every line kept',
          `${kept} of ${lines} lines`);

    // 3. A reload within a second of an answer keeps it: every line the program had written when the
    //    page went away (one per question answered right; a slow machine may answer two) is read back.
    const answered = await answerOnce(second, again);
    const written = await readRecord(second.page);
    await second.page.reload({ waitUntil: 'load' });
    const third = await second.waitForMain();
    const after = third ? await readRecord(second.page) : 0;
    check(answered && written > kept && after === written, 'a reload right after an answer keeps it',
          `${kept} lines, ${written} after the answer, ${after} after the reload`);
  } catch (error) {
    check(false, 'the two-tab and reload walks ran to their end', error.message);
  } finally {
    await done();
  }
}

// 4. Offline, and what a visit costs: a first visit (bytes on the wire, gzip as the server gives it),
//    the server stopped, a reload: the main window and a card with its picture, from the device.
//    Then, with the server back, a second visit's time to the main window.
{
  const { browser, done } = await launch();
  try {
    const p = await openPage(browser, { width: 1024, height: 700 });
    server.sent = 0;
    server.requests = 0;
    await p.page.goto(server.url, { waitUntil: 'load' });
    let main = await p.waitForMain();
    await p.page.evaluate(() => navigator.serviceWorker.ready);
    await sleep(3000);
    const firstMs = await p.page.evaluate(() => performance.getEntriesByName('tessimora-main-window')[0]?.startTime);
    console.log(`web: first visit: ${(server.sent / 1e6).toFixed(2)} MB on the wire (gzip), ${server.requests} requests; ` +
                `page opened to main window drawn: ${firstMs === undefined ? 'no mark' : `${Math.round(firstMs)} ms`}`);
    await server.stop();
    await p.page.reload({ waitUntil: 'load' });
    main = await p.waitForMain(60000);
    if (check(main !== null, 'with the server stopped, a reload starts the program from the device')) {
      const before = await p.grab();
      await p.page.mouse.click(...Object.values(at(main, tableCell.x, tableCell.y)));
      let changed = null;
      const png = await p.waitFor((q) => { changed = box(q, () => true, before); return changed && changed.count > 150000; }, 10000);
      // The card's picture: 424, 208 to 723, 432 of its client area.
      const card = changed && clientOf(changed, 1, main.scale);
      const picture = card && { ...at(card, 440, 230), width: 250 * main.scale, height: 180 * main.scale };
      check(png !== null && colours(png, picture) > 50, 'offline, a card shows its rock\'s picture',
            png ? `${colours(png, picture)} colours in the picture box` : '');
      await p.shoot('offline-card');
    }
    await server.start();
    await p.page.close();
    const q = await openPage(browser, { width: 1024, height: 700 });
    server.sent = 0;
    await q.page.goto(server.url, { waitUntil: 'load' });
    const shown = await q.waitForMain();
    check(shown !== null, 'a second visit starts');
    // The program marks the page's timeline once its main window is drawn: from the navigation's start.
    const ms = await q.page.evaluate(() => performance.getEntriesByName('tessimora-main-window')[0]?.startTime);
    console.log(`web: second visit: page opened to main window drawn: ${ms === undefined ? 'no mark' : `${Math.round(ms)} ms`}, ` +
                `${(server.sent / 1e6).toFixed(2)} MB on the wire`);
  } catch (error) {
    check(false, 'the offline walk ran to its end', error.message);
  } finally {
    await done();
  }
}

await server.stop();
console.log(`${result.passed} passed, ${result.failed} failed`);
process.exit(result.failed ? 1 : 0);
