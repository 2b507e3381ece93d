// The page's own script, without the program: packaging/web's index.html, sw.js and manifest served
// beside a stand-in for tessimora.js that records what the page does with the program's folder. It
// needs no browser toolchain, so the page's rules are checked wherever Chromium is: one copy per
// site (a second tab gets 'busy', is told where the program is, and never sends the record), the
// record sent on request and when the page is hidden, the further pictures left for later, and the
// service worker (every file kept, a start with the server stopped, a teacher's new data file seen
// at the next visit online).
//   node tests/web/page.mjs --chromium PATH
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve, checker, sleep, parseArgs } from './kit.mjs';

const args = parseArgs(process.argv.slice(2));
const web = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../packaging/web');
const site = fs.mkdtempSync(path.join(os.tmpdir(), 'tessimora-page-'));
const put = (name, text) => {
  fs.mkdirSync(path.dirname(path.join(site, name)), { recursive: true });
  fs.writeFileSync(path.join(site, name), text);
};
for (const name of ['index.html', 'compile-worker.js', 'manifest.webmanifest']) fs.copyFileSync(path.join(web, name), path.join(site, name));
put('sw.js', fs.readFileSync(path.join(web, 'sw.js.in'), 'utf8').replace('@TESSIMORA_WEB_BUILD@', 'page-check'));
put('icons/tessimora-256.png', 'png');
put('tessimora.wasm', 'wasm');
put('files.txt', 'pelvarodata.csv\ngazou/ryuumon.jpg\ngazou/ryuumon-2.jpg\n');
put('pelvarodata.csv', 'first\n');
put('gazou/ryuumon.jpg', 'one');
put('gazou/ryuumon-2.jpg', 'two');
put('tessimora.js', `window.createQtAppInstance = async function (config) {
  const files = {}, log = [];
  const FS = { mkdir() {}, mkdirTree() {}, chdir() {}, mount() {}, filesystems: { IDBFS: {} },
    writeFile: (p, b) => { files[p] = b; }, readFile: (p) => files[p],
    syncfs: (populate, done) => { log.push(populate ? 'read' : 'sent'); setTimeout(() => done(null), 10); } };
  const module = { FS, files, log, addRunDependency() {}, removeRunDependency() {} };
  for (const step of config.preRun) step(module);
  if (globalThis.tessimoraCopyLock === 'busy') setTimeout(() => config.onExit(0), 50);
  return module;
};`);

const server = await serve(site);
const result = checker();
const { check } = result;
const browser = await puppeteer.launch({ executablePath: args.chromium, headless: true,
  args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update', '--no-first-run'] });
const text = (page, file) => page.evaluate((f) => new TextDecoder().decode(window.tessimora.files[f]), file);
try {
  const first = await browser.newPage();
  await first.goto(server.url, { waitUntil: 'load' });
  await sleep(1500);
  check(await first.evaluate(() => window.tessimoraCopyLock) === 'held', 'the first tab holds the site\'s lock');
  const fetched = await first.evaluate(() => Object.keys(window.tessimora.files));
  check(fetched.includes('/tessimora/gazou/ryuumon.jpg') && !fetched.includes('/tessimora/gazou/ryuumon-2.jpg') &&
        (await first.evaluate(() => window.tessimora.tessimoraLater)).join() === 'gazou/ryuumon-2.jpg',
        'a rock\'s further pictures are left for later', fetched.join(' '));

  const second = await browser.newPage();
  await second.goto(server.url, { waitUntil: 'load' });
  await sleep(3500);
  check(await second.evaluate(() => window.tessimoraCopyLock) === 'busy', 'a second tab finds the lock taken');
  check(/ほかのタブ/.test(await second.evaluate(() => document.getElementById('status').textContent)),
        'the second tab says the program is open in another tab');
  await second.evaluate(() => window.tessimora.tessimoraKeep());
  await sleep(100);
  check(!(await second.evaluate(() => window.tessimora.log)).includes('sent'), 'the second tab never sends the record');
  const sentBefore = (await first.evaluate(() => window.tessimora.log)).filter((l) => l === 'sent').length;
  await first.evaluate(() => window.tessimora.tessimoraKeep());
  await sleep(100);
  const sent = (await first.evaluate(() => window.tessimora.log)).filter((l) => l === 'sent').length;
  check(sent === sentBefore + 1, 'the first tab sends the record when the program asks');
  check(sentBefore >= 1, 'the first tab sent the record when it was hidden behind the second', `${sentBefore} sent`);
  await second.close();

  await first.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await sleep(1000);
  await first.reload({ waitUntil: 'load' });
  await sleep(1500);
  check(await first.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker serves the page');
  await server.stop();
  await first.reload({ waitUntil: 'load' });
  await sleep(2500);
  check(await first.evaluate(() => window.tessimoraCopyLock) === 'held' && await text(first, '/tessimora/pelvarodata.csv') === 'first\n',
        'with the server stopped the page starts from the device with the data file');
  await server.start();
  put('pelvarodata.csv', 'second\n');
  await first.reload({ waitUntil: 'load' });
  await sleep(1500);
  check(await text(first, '/tessimora/pelvarodata.csv') === 'second\n', 'online again, a teacher\'s new data file is used');
  const problems = await first.evaluate(() => window.tessimoraProblems);
  check(problems.length === 0, 'the page reports no error', problems.join(' | '));
} catch (error) {
  check(false, 'the page check ran to its end', error.message);
} finally {
  await browser.close();
  await server.stop().catch(() => {});
  fs.rmSync(site, { recursive: true, force: true });
}
console.log(`${result.passed} passed, ${result.failed} failed`);
process.exit(result.failed ? 1 : 0);
