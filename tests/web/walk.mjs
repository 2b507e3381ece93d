// Walks through the browser build as a pupil would, in headless Chromium: the page loads, the main
// window appears in its light blue with its five tabs, a tab switch, a rock's card, each study
// window, a right and a wrong answer in the image quiz (the popups appear and close on their own,
// and the right one's sound plays), the study record is there again after a reload, and with the
// data file gone from the server the program says so when a rock's card is asked for.
// The program draws everything on one canvas, so what is seen is read from screenshots: a window
// is found by the pixels that changed when it opened, and points in it are taken from the
// desktop layout (the same widgets at the same sizes).
//   node tests/web/walk.mjs --site DIR --chromium PATH [--screenshots DIR]
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve, checker, sleep, poller, parseArgs, readPng, pixel, lightBlue, near, dark, box, titleBar, mainWindow,
         settledMainWindow, stillScreen,
         at, clientOf, tabs, tableCell, launchers } from './kit.mjs';

const args = parseArgs(process.argv.slice(2));
const shotsDir = args.screenshots;
const server = await serve(args.site);
const url = server.url;
const hidden = server.hidden;  // files the server answers as missing, as if a teacher had removed them
const result = checker();
const { check } = result;

const browser = await puppeteer.launch({
  executablePath: args.chromium,
  headless: true,
  // WebGL through SwiftShader: the program's windows are composed with it. No sandbox: CI runs as root.
  protocolTimeout: 60000,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--window-size=1024,700'],
});
const page = await browser.newPage();
await page.setViewport({ width: 1024, height: 700 });
const logs = [];
page.on('console', (message) => {
  logs.push(message.text());
  if (process.env.WALK_VERBOSE) console.log(`  console: ${message.text()}`);
});
page.on('pageerror', (error) => logs.push(`page error: ${error.message}`));

async function grab() {
  return readPng(await page.screenshot({ type: 'png' }));
}
async function shoot(name) {
  if (shotsDir) await page.screenshot({ path: path.join(shotsDir, `web-${name}.png`) });
}
// The colour at a point of a window, in its design's pixels.
const seen = (png, win, x, y) => { const point = at(win, x, y); return pixel(png, point.x, point.y); };
// A point of a window, in its design's pixels, clicked where the page shows it.
async function clickAt(win, x, y) {
  const point = at(win, x, y);
  await page.mouse.click(point.x, point.y);
}
// Waits until `test` holds for a screenshot; returns it, or null after `ms`.
const waitFor = poller(grab);

try {
  // 1. The page loads and the main window appears (after the program's own splash).
  const loadStart = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  let main = null;
  // The page says so when the program could not start; no need to wait then.
  const stopped = () => page.evaluate(() => /できません|られません/.test(document.getElementById('status')?.textContent ?? ''));
  let first = null;
  for (const end = Date.now() + 120000; !first && Date.now() < end && !(await stopped());)
    first = await waitFor((png) => (main = mainWindow(png)) !== null, 1000);
  const loadMs = Date.now() - loadStart;
  if (!check(first !== null, 'the main window appears in its light blue', `${loadMs} ms from opening the page`)) {
    await shoot('failed-start');
    throw new Error('no main window');
  }
  console.log(`web: page opened to main window shown: ${loadMs} ms`);
  // A rock's further pictures (gazou/<name>-N.jpg) wait for the image quiz.
  const specimens = () => server.asked.filter((name) => /^gazou\/.+-\d+\.jpe?g$/.test(name));
  check(specimens().length === 0, 'the start fetches no further specimen', specimens().join(' '));
  main = await settledMainWindow(grab, 1, 10000);
  let png = await grab();
  await shoot('main');
  // Five tabs: each tab's centre is on the strip, not on the light blue around it.
  // Five tabs, each with its label's dark strokes inside it.
  const dark = ([r, g, b]) => r + g + b < 250;
  const labelled = tabs.map((t) => box({ width: 80, height: 16, data: (() => {
    const d = Buffer.alloc(80 * 16 * 4);
    for (let y = 0; y < 16; y++) for (let x = 0; x < 80; x++) {
      const { x: px, y: py } = at(main, t.x, t.y);
      const [r, g, b] = pixel(png, px - 40 + x, py - 8 + y);
      d.set([r, g, b, 255], (80 * y + x) * 4);
    }
    return d;
  })() }, dark) !== null);
  check(labelled.filter(Boolean).length === 5, 'five tabs with their labels on the strip', labelled.join(' '));

  // 2. A tab switch: the memorization tab's launchers stand where the first tab's table was.
  await clickAt(main, tabs[4].x, tabs[4].y);
  png = await waitFor((p) => lightBlue(seen(p, main, tableCell.x, tableCell.y)), 5000);
  check(png !== null, 'a click on the fifth tab shows its page');
  await shoot('tab4');

  // 3. A card: the first tab's first rock button opens the rock's card; Esc goes back.
  await clickAt(main, tabs[0].x, tabs[0].y);
  await waitFor((p) => !lightBlue(seen(p, main, tableCell.x, tableCell.y)), 5000);
  let before = await stillScreen(grab);
  await clickAt(main, tableCell.x, tableCell.y);
  png = await waitFor((p) => { const b = box(p, () => true, before); return b && b.count > 150000 * main.scale * main.scale; }, 10000);
  check(png !== null, 'a rock button opens its card');
  await shoot('card');
  await sleep(300);  // the card shown and taking the keyboard, as a pupil sees it before pressing a key
  await page.keyboard.press('Escape');
  png = await waitFor((p) => mainWindow(p) && box(p, () => true, before) === null, 5000);
  check(png !== null, 'Esc closes the card back to the main window');

  // 4. Each study window from the memorization tab's launchers; Esc goes back from each.
  await clickAt(main, tabs[4].x, tabs[4].y);
  await waitFor((p) => lightBlue(seen(p, main, tableCell.x, tableCell.y)), 5000);
  let quiz = null;
  let specimensBeforeQuiz = 0;
  for (const [name, x] of launchers) {
    before = await stillScreen(grab);
    specimensBeforeQuiz = specimens().length;
    await clickAt(main, x, 222);
    // The window, its frame and title bar drawn by the page, covers the main window: the changed
    // pixels give its outline, and its client area starts 4 pixels in and 26 down.
    let changed = null;
    png = await waitFor((p) => { changed = box(p, () => true, before); return changed && changed.width > 700 * main.scale && changed.height > 450 * main.scale; }, 15000);
    const study = changed && clientOf(changed, 1, main.scale);
    check(png !== null && lightBlue(seen(png, study, 2, 2)), `the ${name} window opens`,
          changed ? `${changed.width}×${changed.height} at ${changed.x},${changed.y}` : '');
    await shoot(name.replace(' ', '-'));
    if (name === 'image quiz') {
      quiz = study;
      await sleep(2000);  // the page fetches them as the quiz opens; each arrives for the Starts after it
      const arrived = await page.evaluate(() =>
        window.tessimora.FS.readdir('/tessimora/gazou').filter((name) => /-\d+\.jpe?g$/.test(name)).length).catch(() => 0);
      check(specimensBeforeQuiz === 0 && specimens().length >= 24 && arrived === specimens().length,
            'the rocks\' further specimens are fetched when the image quiz opens, not before',
            `${specimensBeforeQuiz} before it, ${specimens().length} after, ${arrived} in the program's folder`);
      break;
    }
    // Closed: its title bar is gone.
    await page.keyboard.press('Escape');
    png = await waitFor((p) => !near(seen(p, study, 300, -13 / study.scale), titleBar), 5000);
    check(png !== null, `Esc closes the ${name} window`);
  }

  // 5. A right and a wrong answer in the image quiz: its start button, then the answer buttons
  //    in turn until both popups were seen; each closes by itself. An answer's click reaches the
  //    program while the quiz's exec() holds it suspended, and opens a second modal window: this
  //    stands on src/platform/modalinput_web.cpp reading emscripten's Asyncify.currData, so an
  //    emscripten that changes it fails here (no popup).
  if (quiz) {
    const answers = [];
    for (const y of [404, 436]) for (const x of [88, 208, 328, 448, 568, 688]) answers.push({ x, y });
    const popupCentre = { x: 390, y: 255 };
    const right = [255, 128, 128];
    const wrong = [128, 128, 255];
    // The wrong popup stays 700 ms: on a loaded machine a whole page's screenshot can take most of
    // that, so the popup is watched through one pixel at its centre.
    const centre = at(quiz, popupCentre.x, popupCentre.y);
    const grabCentre = async () => readPng(await page.screenshot({
      type: 'png', captureBeyondViewport: false,
      clip: { x: Math.round(centre.x), y: Math.round(centre.y), width: 1, height: 1 } }));
    const popupSeen = (p) => { const c = pixel(p, 0, 0); return near(c, right) ? 'right' : near(c, wrong) ? 'wrong' : null; };
    const watch = poller(grabCentre, 20);
    const shownKinds = { right: false, wrong: false };
    let closedByItself = true;
    // A right answer returns the quiz to its start screen: Start again for the next question.
    for (let round = 0; round < 3 && !(shownKinds.right && shownKinds.wrong); round++) {
      await clickAt(quiz, 388, 204);  // スタート
      await sleep(1000);
      if (round === 0) await shoot('image-quiz-question');
      for (const answer of answers) {
        await clickAt(quiz, answer.x, answer.y);
        const shown = await watch(popupSeen, 1500);
        if (!shown) continue;
        const kind = popupSeen(shown);
        if (!shownKinds[kind]) await shoot(`popup-${kind}`);
        shownKinds[kind] = true;
        const gone = await watch((p) => popupSeen(p) === null, 5000);
        closedByItself &&= gone !== null;
        await sleep(300);
        if (kind === 'right') break;
      }
    }
    check(shownKinds.wrong, 'a wrong answer shows its popup');
    check(shownKinds.right, 'a right answer shows its popup');
    check(closedByItself, 'each popup closes on its own');
    const played = await page.evaluate(() => (window.tessimora?.tessimoraAudio?.played ?? 0));
    check(played > 0, 'the answers\' sounds play through the page\'s audio', `${played} played`);
    await page.keyboard.press('Escape');
    await sleep(1000);
  }

  // 6. The study record is kept in the browser: the answers are there again after a reload.
  const recordFile = '/state/tessimora/study-record.csv';
  const readRecord = () => page.evaluate((file) => {
    try {
      return new TextDecoder().decode(window.tessimora.FS.readFile(file));
    } catch (error) {
      return '';
    }
  }, recordFile);
  await sleep(1500);  // the browser's storage takes the last write a moment after it is made
  const kept = await readRecord();
  const lines = (text) => text.split('\n').filter((line) => line.trim()).length;
  check(lines(kept) > 1, 'the answers are in the study record', `${lines(kept)} lines`);
  await page.reload({ waitUntil: 'load' });
  await waitFor((p) => mainWindow(p) !== null, 120000);
  const again = await readRecord();
  check(again === kept && lines(again) > 1, 'the study record is there after a reload', `${lines(again)} lines`);

  // 7. The data file missing on the server: the page still starts, and a rock button says the file
  //    cannot be read, in a message box as on the desktop.
  hidden.add('pelvarodata.csv');
  await page.reload({ waitUntil: 'load' });
  main = await settledMainWindow(grab);
  before = await grab();
  await clickAt(main, tableCell.x, tableCell.y);
  let message = null;
  png = await waitFor((p) => { message = box(p, (c) => near(c, [48, 140, 198]), before); return message !== null; }, 10000);
  check(png !== null && message.width < 500 * main.scale, 'without the data file a rock button gets a message',
        message ? `${message.width}×${message.height}` : '');
  await shoot('missing-data');
  await page.keyboard.press('Enter');
} catch (error) {
  check(false, 'the walk ran to its end', error.message);
} finally {
  const problems = logs.filter((line) => /error|abort|exception/i.test(line));
  if (problems.length) console.log(`browser console:\n  ${problems.slice(0, 20).join('\n  ')}`);
  await browser.close();
  await server.stop();
}
console.log(`${result.passed} passed, ${result.failed} failed`);
process.exit(result.failed ? 1 : 0);
