// The teacher's side in the browser, in headless Chromium: a pupil answers, opens 学習の記録 from the
// menu and saves the record for handing in, which arrives as a download; the teacher then opens
// クラスの記録 and picks that file with two more pupils' records at once in the browser's picker,
// and the class view reads all three.
//   node tests/web/teacher.mjs --site DIR --chromium PATH [--screenshots DIR]
import path from 'node:path';
import fs from 'node:fs';
import os from 'node:os';
import puppeteer from 'puppeteer-core';
import { serve, checker, sleep, poller, parseArgs, readPng, box, mainWindow, settledMainWindow, at, answerOnce } from './kit.mjs';

const args = parseArgs(process.argv.slice(2));
const server = await serve(args.site);
const result = checker();
const { check } = result;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tessimora-teacher-'));
const downloads = path.join(work, 'downloads');
fs.mkdirSync(downloads);

// Two more pupils' records as the program keeps them (a school may copy those files): each named
// 安山岩 as 玄武岩 before getting it right, so the class's grid has that cell from three pupils.
const recordOf = (minute) => 'tessimora-record,1\n' + [0, 1, 2, 3, 4].map((i) =>
  `2026-12-14T10:${String(minute + i).padStart(2, '0')}:00+09:00,` +
  (i === minute % 5 ? 'image,安山岩,right,,玄武岩' : `image,${i % 2 ? '砂岩' : '泥岩'},right,,`)).join('\n') + '\n';
const others = [['2 佐藤.csv', recordOf(1)], ['3 鈴木.csv', recordOf(12)]].map(([name, text]) => {
  const file = path.join(work, name);
  fs.writeFileSync(file, text);
  return file;
});

const browser = await puppeteer.launch({
  executablePath: args.chromium,
  headless: true,
  userDataDir: path.join(work, 'profile'),
  protocolTimeout: 60000,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run'],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const logs = [];
  page.on('console', (message) => logs.push(message.text()));
  page.on('pageerror', (error) => logs.push(`page error: ${error.message}`));
  const client = await page.target().createCDPSession();
  await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const grab = async () => readPng(await page.screenshot({ type: 'png' }));
  const waitFor = poller(grab);
  const shoot = async (name) => {
    if (args.screenshots) await page.screenshot({ path: path.join(args.screenshots, `web-${name}.png`) });
  };
  const click = (point) => page.mouse.click(point.x, point.y);

  await page.goto(server.url, { waitUntil: 'load' });
  const main = await settledMainWindow(grab);
  if (!check(main !== null, 'the main window appears')) throw new Error('no main window');

  // The pupil answers once, then opens the record from the menu ﾌｧｲﾙ → 学習の記録.
  const quiz = await answerOnce({ page, ratio: 1, grab, waitFor }, main);
  check(quiz, 'the pupil answers in the image quiz');
  if (quiz) await click(at(quiz, 40 + 1455 / 15 / 2, 7080 / 15 + 12));  // 戻る
  await sleep(1500);
  let before = await grab();
  await click(at(main, 24, 9));
  await sleep(600);
  await click(at(main, 40, 18 + 12));
  let window = null;
  await waitFor((png) => { window = box(png, () => true, before); return window && window.width > 600 * main.scale && window.height > 450 * main.scale; }, 10000);
  if (!check(window !== null, 'the record window opens from the menu')) throw new Error('no record window');
  await sleep(500);
  await shoot('record');
  // Its buttons along the bottom: 「記録をファイルに保存」 155 px from the left edge of the client
  // area, 「クラスの記録を見る」 151 px from the right, 21 px up from the bottom.
  const client0 = { x: window.x + 4, y: window.y + 26 };
  const bottom = window.y + window.height - 4 - 21 * main.scale;
  await click({ x: client0.x + 155 * main.scale, y: bottom });
  await sleep(1500);
  // The label in letters: Qt 6.4's page takes only text that comes with keys, and Japanese comes
  // through an input method, without them (tried here: 「山田」 typed so never arrived).
  await page.keyboard.type('1 yamada');
  await page.keyboard.press('Enter');
  let saved = [];
  for (const end = Date.now() + 15000; Date.now() < end && !saved.length; await sleep(200))
    saved = fs.readdirSync(downloads).filter((name) => name.endsWith('.csv'));
  check(saved.length === 1 && /^学習の記録_1 yamada_\d{4}-\d\d-\d\d\.csv$/.test(saved[0]),
        'the record is saved for handing in as a download named from the label and the day', saved.join(', '));
  const text = saved.length ? fs.readFileSync(path.join(downloads, saved[0]), 'utf8') : '';
  check(/^\uFEFFtessimora-handin,1\nlabel,"?1 yamada"?\n/.test(text) && /\ntessimora-record,1\n/.test(text) && /,image,/.test(text),
        'the download holds the label and the pupil\'s answer', text.split('\n').slice(0, 3).join(' | '));

  // The teacher: 「クラスの記録を見る」, then three files at once in the browser's picker.
  before = await grab();
  const chooser = page.waitForFileChooser({ timeout: 15000 });
  await click({ x: window.x + window.width - 4 - 151 * main.scale, y: bottom });
  const picker = await chooser.catch(() => null);
  if (check(picker !== null && picker.isMultiple(), 'the class view opens the browser\'s picker for several files')) {
    await picker.accept([...saved.map((name) => path.join(downloads, name)), ...others]);
    const picked = await page.waitForFunction(() => {
      try {
        return window.tessimora.FS.readdir('/選んだファイル').filter((n) => !n.startsWith('.')).length === 3;
      } catch {
        return false;
      }
    }, { timeout: 15000 }).then(() => true, () => false);
    check(picked, 'the three files picked reach the program');
    await sleep(2000);
    const png = await grab();
    const shown = box(png, () => true, before);
    check(shown && shown.count > 50000, 'the class view shows what it read');
    await shoot('class');
  }
  const problems = logs.filter((line) => /error|abort|exception|unhandled/i.test(line));
  check(problems.length === 0, 'nothing went wrong in the console', problems.slice(0, 3).join(' | '));
} catch (error) {
  check(false, 'the teacher\'s walk ran to its end', error.message);
} finally {
  await browser.close();
  await server.stop();
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(`${result.passed} passed, ${result.failed} failed`);
process.exit(result.failed ? 1 : 0);
