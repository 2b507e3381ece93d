// What the browser walks share: a static server for the built folder, the reading of screenshots,
// and where the program's windows are on the page.
// The program draws everything on one canvas, so what is seen is read from screenshots: a window is
// found by its colours or by the pixels that changed when it opened, and points in it are taken from
// the desktop layout (the same widgets at the same design sizes), times the scale at which the page
// shows the program.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { PNG } from 'pngjs';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// waitFor(test, ms): screenshots taken by `grab` every `every` ms until `test` holds for one (that
// one is returned) or `ms` have passed (null).
export function poller(grab, every = 100) {
  return async (test, ms) => {
    const end = Date.now() + ms;
    do {
      const png = await grab();
      if (test(png)) return png;
      await sleep(every);
    } while (Date.now() < end);
    return null;
  };
}

export function parseArgs(argv) {
  return Object.fromEntries(argv.reduce((pairs, arg, i, all) => {
    if (arg.startsWith('--')) pairs.push([arg.slice(2), all[i + 1]]);
    return pairs;
  }, []));
}

// A static server on the loopback address, as a school's web server serves the folder: gzip when the
// browser asks for it (as every school server is set up to), and a count of the bytes it sent.
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8', '.csv': 'text/csv', '.jpg': 'image/jpeg', '.wav': 'audio/wav',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.ttf': 'font/ttf' };
export async function serve(site, port = 0) {
  site = path.resolve(site);
  const state = { hidden: new Set(), sent: 0, requests: 0, asked: [] };
  const handler = (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(site, name.endsWith('/') ? name + 'index.html' : name);
    state.requests++;
    state.asked.push(name.slice(1));
    if (!file.startsWith(site + path.sep) || state.hidden.has(name.slice(1)) || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    let body = fs.readFileSync(file);
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache', 'Last-Modified': fs.statSync(file).mtime.toUTCString() };
    if (request.headers['if-modified-since'] === headers['Last-Modified']) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && !/\.(jpg|png)$/.test(file)) {
      body = zlib.gzipSync(body, { level: 6 });
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    state.sent += body.length;
    response.writeHead(200, headers);
    response.end(body);
  };
  let server = http.createServer(handler);
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  const bound = server.address().port;
  const sockets = new Set();
  const track = (s) => s.on('connection', (socket) => { sockets.add(socket); socket.on('close', () => sockets.delete(socket)); });
  track(server);
  return Object.assign(state, {
    url: `http://127.0.0.1:${bound}/`,
    // The server gone, as when the school's Wi-Fi drops: connections refused.
    async stop() {
      for (const socket of sockets) socket.destroy();
      await new Promise((resolve) => server.close(resolve));
    },
    async start() {
      server = http.createServer(handler);
      track(server);
      await new Promise((resolve) => server.listen(bound, '127.0.0.1', resolve));
    },
  });
}

export function checker() {
  const result = { passed: 0, failed: 0 };
  result.check = (ok, what, detail = '') => {
    if (ok) result.passed++; else result.failed++;
    console.log(`${ok ? 'ok' : 'not ok'} - ${what}${detail ? ` (${detail})` : ''}`);
    return ok;
  };
  return result;
}

export const readPng = (bytes) => PNG.sync.read(Buffer.from(bytes));
export function pixel(png, x, y) {
  const i = (png.width * Math.round(y) + Math.round(x)) * 4;
  return [png.data[i], png.data[i + 1], png.data[i + 2]];
}
export const lightBlue = ([r, g, b]) => r === 192 && g === 192 && b === 255;
export const near = ([r, g, b], [R, G, B]) => Math.abs(r - R) + Math.abs(g - G) + Math.abs(b - B) < 40;
export const dark = ([r, g, b]) => r + g + b < 250;
export const titleBar = [48, 140, 198];
// The bounding box of the pixels that pass `test`, among those that differ from `before` if given,
// within `area` if given.
export function box(png, test, before, area) {
  const x0 = area ? Math.max(0, Math.round(area.x)) : 0, y0 = area ? Math.max(0, Math.round(area.y)) : 0;
  const x1 = area ? Math.min(png.width, Math.round(area.x + area.width)) : png.width;
  const y1 = area ? Math.min(png.height, Math.round(area.y + area.height)) : png.height;
  let left = png.width, top = png.height, right = -1, bottom = -1, count = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = (png.width * y + x) * 4;
      if (before && before.data[i] === png.data[i] && before.data[i + 1] === png.data[i + 1] &&
          before.data[i + 2] === png.data[i + 2]) continue;
      if (!test([png.data[i], png.data[i + 1], png.data[i + 2]])) continue;
      count++;
      left = Math.min(left, x); right = Math.max(right, x);
      top = Math.min(top, y); bottom = Math.max(bottom, y);
    }
  }
  return count ? { x: left, y: top, width: right - left + 1, height: bottom - top + 1, count } : null;
}
// How many different colours a region holds: a photograph has many, an empty box one or two.
export function colours(png, area) {
  const seen = new Set();
  for (let y = Math.round(area.y); y < area.y + area.height; y += 2)
    for (let x = Math.round(area.x); x < area.x + area.width; x += 2)
      seen.add(pixel(png, x, y).join(','));
  return seen.size;
}

// The main window's client area in the design's pixels; its light blue starts under the menu bar.
export const kClientWidth = 751;
export const kMenuBar = 18;
// Where the main window is and at what scale the page shows it: its light blue client area, found
// in a screenshot taken at `ratio` device pixels to a CSS pixel. Points are then given in the
// design's pixels and turned into CSS pixels by `at`.
export function mainWindow(png, ratio = 1) {
  const blue = box(png, lightBlue);
  if (!blue || blue.count < 100000 * ratio * ratio) return null;
  const scale = blue.width / ratio / kClientWidth;
  const origin = { x: blue.x / ratio, y: blue.y / ratio - kMenuBar * scale, scale, blue };
  return origin;
}
// A screenshot once the page has stopped changing (two grabs in a row alike, or the last after `ms`):
// a page still finishing its paint would otherwise count as changed by whatever comes next.
export async function stillScreen(grab, ms = 3000) {
  const end = Date.now() + ms;
  let last = await grab();
  while (Date.now() < end) {
    await sleep(100);
    const now = await grab();
    if (box(now, () => true, last) === null) return now;
    last = now;
  }
  return last;
}
// The main window once it has settled: found in two screenshots in a row at the same place and
// scale (the page fits it to the page just after it first shows). Null when `ms` pass first, or
// when `stop()` says the program will not start.
export async function settledMainWindow(grab, ratio = 1, ms = 120000, stop = async () => false) {
  const end = Date.now() + ms;
  let last = null;
  while (Date.now() < end && !(await stop())) {
    const found = mainWindow(await grab(), ratio);
    if (found && last && Math.abs(found.x - last.x) < 1 && Math.abs(found.y - last.y) < 1 &&
        Math.abs(found.scale - last.scale) < 0.005)
      return found;
    last = found;
    await sleep(found ? 400 : 200);
  }
  return null;
}
// The frame the page draws around a window with a title bar, in CSS pixels at any scale: a 4-pixel
// border, the title bar, and the client area 26 pixels down; the close box 14 in from the right
// and 13 down. `win` is a window's outline as a screenshot at `ratio` shows it (see box).
export const clientOf = (win, ratio, scale) => ({ x: win.x / ratio + 4, y: win.y / ratio + 26, scale });
export const closeBoxOf = (win, ratio) => ({ x: (win.x + win.width) / ratio - 14, y: win.y / ratio + 13 });
// A point of a window (design pixels from its client area's corner) in CSS pixels.
export const at = (win, x, y) => ({ x: win.x + x * win.scale, y: win.y + y * win.scale });
// The tab strip of the desktop layout: five tabs' centres on one line; a rock button of tab 1;
// the launchers of tab 5.
export const tabs = [75, 195, 315, 436, 555].map((x) => ({ x, y: 37 }));
export const tableCell = { x: 252, y: 86 };
export const launchers = [['memorization', 140], ['hint quiz', 372], ['image quiz', 604]];

// Answers one question of the image quiz in the page's program: its launcher, Start, then the answer
// buttons in turn until the right one's popup shows (a wrong answer leaves the question open, and
// the record has its line only once the question ends). Returns the quiz window, still open, or
// null.
export async function answerOnce(p, main) {
  const { page, ratio, grab, waitFor } = p;
  const seen = (png, ratio, point) => pixel(png, point.x * ratio, point.y * ratio);
  await page.mouse.click(...Object.values(at(main, tabs[4].x, tabs[4].y)));
  await waitFor((png) => lightBlue(seen(png, ratio, at(main, tableCell.x, tableCell.y))), 5000);
  const before = await grab();
  let changed = null;
  await page.mouse.click(...Object.values(at(main, launchers[2][1], 222)));
  await waitFor((png) => { changed = box(png, () => true, before); return changed && changed.width > 700 * main.scale; }, 15000);
  if (!changed) return null;
  const quiz = clientOf(changed, ratio, main.scale);
  await page.mouse.click(...Object.values(at(quiz, 388, 204)));
  await sleep(800);
  const right = [255, 128, 128], wrong = [128, 128, 255];
  for (const y of [404, 436]) for (const x of [88, 208, 328, 448, 568, 688]) {
    await page.mouse.click(...Object.values(at(quiz, x, y)));
    let kind = null;
    await waitFor((png) => {
      const c = seen(png, ratio, at(quiz, 390, 255));
      kind = near(c, right) ? 'right' : near(c, wrong) ? 'wrong' : null;
      return kind !== null;
    }, 1500);
    if (kind === 'right') {
      await sleep(1500);
      return quiz;
    }
    if (kind === 'wrong')
      await sleep(2500);  // the popup closes by itself
  }
  return null;
}
