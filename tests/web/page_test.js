// The page in Debian's chromium: it draws the title; real keys start a game,
// fly, fire and open the quit question, and the page's own recording of that
// replays in mirvanto-sim to the same state and the same last frame; the
// golden recordings replay in the page to exactly their kept states and frame
// hashes; a dropped recording replays too; and it is fast enough.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const build = process.env.MIRVANTO_BUILD;
const golden = process.env.MIRVANTO_GOLDEN;
const sim = path.join(build, 'mirvanto-sim');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'mirvanto-web-'));

function findChromium() {
    if (process.env.CHROMIUM) {
        return process.env.CHROMIUM;
    }
    for (const dir of (process.env.PATH || '').split(':')) {
        for (const name of ['chromium', 'chromium-browser']) {
            const file = path.join(dir, name);
            if (fs.existsSync(file)) {
                return file;
            }
        }
    }
    throw new Error('no chromium on PATH: install Debian\'s chromium or set CHROMIUM');
}

// The page and the golden recordings, from one folder, on this machine only.
function serve() {
    const files = {};
    for (const name of fs.readdirSync(path.join(build, 'web'))) {
        files[name] = path.join(build, 'web', name);
    }
    for (const name of fs.readdirSync(golden).filter((n) => n.endsWith('.rec'))) {
        files[name] = path.join(golden, name);
    }
    const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
    const server = http.createServer((request, response) => {
        const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
        if (!files[name]) {
            response.writeHead(404);
            response.end();
            return;
        }
        response.writeHead(200, {'Content-Type': types[path.extname(name)] || 'text/plain'});
        fs.createReadStream(files[name]).pipe(response);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// FNV-1a over the size and the RGB bytes, as the golden runs hash frames.
function frameHash(width, height, rgba) {
    let hash = 0xcbf29ce484222325n;
    const mix = (byte) => {
        hash ^= BigInt(byte);
        hash = (hash * 0x100000001b3n) & 0xffffffffffffffffn;
    };
    for (const size of [width, height]) {
        for (let shift = 0; shift < 32; shift += 8) {
            mix((size >>> shift) & 0xff);
        }
    }
    for (let i = 0; i < rgba.length; i += 4) {
        mix(rgba[i]);
        mix(rgba[i + 1]);
        mix(rgba[i + 2]);
    }
    return hash.toString(16).padStart(16, '0');
}

async function canvasHash(page) {
    const {width, height, data} = await page.evaluate(() => {
        const c = document.getElementById('screen');
        const image = c.getContext('2d').getImageData(0, 0, c.width, c.height);
        return {width: c.width, height: c.height, data: Array.from(image.data)};
    });
    return {width, height, hash: frameHash(width, height, data)};
}

// A pixel of the canvas, as #RRGGBB.
async function canvasPixel(page, x, y) {
    return page.evaluate((x, y) => {
        const d = document.getElementById('screen').getContext('2d').getImageData(x, y, 1, 1).data;
        return '#' + [d[0], d[1], d[2]].map((v) => v.toString(16).padStart(2, '0')).join('')
            .toUpperCase();
    }, x, y);
}

// What mirvanto-sim gives for a script with more commands after it.
function simulate(script, more) {
    return execFileSync(sim, ['-'], {input: script + '\n' + more + '\n', encoding: 'utf8'});
}

// mirvanto-sim's last frame of a script, as a PNG file.
function simFramePng(script) {
    const png = path.join(scratch, 'frame-' + Date.now() + '.png');
    simulate(script, 'frame ' + png);
    return png;
}

let browser;
let server;
let origin;

test.before(async () => {
    server = await serve();
    origin = 'http://127.0.0.1:' + server.address().port;
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update',
                  '--disable-sync', '--user-data-dir=' + path.join(scratch, 'profile'),
                  '--autoplay-policy=no-user-gesture-required'];
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox');
    }
    browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args});
});

test.after(async () => {
    await browser?.close();
    server?.close();
    fs.rmSync(scratch, {recursive: true, force: true});
});

async function openPage(query, width = 1920, height = 1080) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport({width, height});
    await page.goto(origin + '/index.html' + query);
    // Playing, the page has painted; replaying, it says so.
    await page.waitForFunction(() => window.mirvantoStats && window.mirvantoStats.paints > 0 ||
                                     document.getElementById('status').textContent !== '');
    return {page, errors};
}

// The recording once the game has ended, and the canvas then.
async function endedSession(page) {
    await page.waitForSelector('#recording', {timeout: 10000});
    const recording = await page.evaluate(() => MirvantoPage.recording);
    return {recording, canvas: await canvasHash(page)};
}

// The canvas's hash against mirvanto-sim's last frame of the same recording:
// its PNG, drawn onto a canvas of the page's own, hashed the same way.
async function simFrame(page, recording) {
    const png = simFramePng(recording);
    const bytes = fs.readFileSync(png).toString('base64');
    const {width, height, data} = await page.evaluate(async (b64) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + b64;
        await image.decode();
        const c = document.createElement('canvas');
        c.width = image.width;
        c.height = image.height;
        const context = c.getContext('2d');
        context.drawImage(image, 0, 0);
        return {width: c.width, height: c.height,
                data: Array.from(context.getImageData(0, 0, c.width, c.height).data)};
    }, bytes);
    return {width, height, hash: frameHash(width, height, data)};
}

test('the page draws the title as mirvanto-sim does, at the size of its area', async () => {
    const {page, errors} = await openPage('?record', 1280, 720);
    await sleep(700);
    // ESC on the title screen quits at once: the last frame is a title frame.
    await page.keyboard.press('Escape');
    const {recording, canvas} = await endedSession(page);
    assert.match(recording, /^desktop 1280 720$/m);
    assert.equal(canvas.width, 1280);
    assert.equal(canvas.height, 720);
    // The title line's white box stands at the top, in the middle.
    assert.equal(await canvasPixel(page, 640, 5), '#FFFFFF');
    assert.deepEqual(canvas, await simFrame(page, recording));
    assert.deepEqual(errors, []);
    await page.close();
});

test('keys start a game, fly, fire and open the quit question', async () => {
    // Hungarian, whatever the browser's languages: its keys answer with I and N.
    const {page, errors} = await openPage('?record&lang=hu');
    await page.evaluate(() => {
        const play = MirvantoPage.play;
        window.played = [];
        MirvantoPage.play = (name) => {
            window.played.push(name + (MirvantoPage.audio.state === 'running' ? '' : ' (silent)'));
            play(name);
        };
    });
    const key = async (name, ms) => {
        await page.keyboard.down(name);
        await sleep(ms);
        await page.keyboard.up(name);
    };
    await sleep(300);
    await key('Space', 30);
    await sleep(300);
    await key('ArrowUp', 400);
    // The ship fires only while it is not turning.
    await key('Control', 30);
    await sleep(100);
    await key('ArrowLeft', 300);
    // A tap shorter than a tick still moves the ship.
    await key('ArrowDown', 0);
    await sleep(200);
    await key('Escape', 30);
    await sleep(300);
    // The question's caption bar, drawn over the middle of the field.
    const dialog = await canvasHash(page);
    await key('KeyN', 30);
    await sleep(300);
    await key('Escape', 30);
    await sleep(200);
    await key('KeyI', 30);
    const {recording, canvas} = await endedSession(page);
    fs.writeFileSync(path.join(scratch, 'keys.rec'), recording);
    // The shot sounded through Web Audio, the keys having been a gesture.
    const sounds = await page.evaluate(() => ({played: window.played,
                                               decoded: Object.keys(MirvantoPage.sounds).sort()}));
    assert.ok(sounds.played.includes('loveshang.wav'), JSON.stringify(sounds.played));
    assert.deepEqual(sounds.decoded, ['felveszhang.wav', 'loveshang.wav', 'placcshang.wav',
                                      'utkozeshang.wav']);

    for (const command of ['down SPACE', 'down UP', 'down LEFT', 'down CTRL', 'down DOWN',
                           'down ESC', 'down N', 'down I']) {
        assert.match(recording, new RegExp('^' + command + '$', 'm'), command);
    }
    assert.match(recording, /# .* s: a new game/);
    const trace = simulate(recording, 'events');
    for (const line of ['key 0x26', 'key 0x25', 'key 0x11', 'sound loveshang.wav',
                        'key 0x28', 'question Biztosan ki akarsz lepni?', 'quit 0']) {
        assert.ok(trace.split('\n').includes(line), line);
    }
    // Every expect line of the page's recording holds in mirvanto-sim, the
    // last one the state it ended in; and the last frames are one.
    execFileSync(sim, [path.join(scratch, 'keys.rec')]);
    const last = recording.trim().split('\n').filter((l) => l.startsWith('expect ')).pop();
    const state = JSON.parse(last.slice(7));
    assert.equal(state.jatekallapota, 1);
    assert.equal(state.running, false);
    assert.notEqual(state.jatekos.yhely, Math.trunc(1080 / 2));
    assert.deepEqual(canvas, await simFrame(page, recording));
    assert.notEqual(dialog.hash, canvas.hash);
    console.log(`# keys: ${recording.split('\n').length} lines recorded, replayed exactly; ` +
                `last frame ${canvas.hash}`);
    assert.deepEqual(errors, []);
    await page.close();
});

// The points of an expected file, or of the page's #points: each a frame's
// hash and the state line.
function pointsOf(text) {
    const points = [];
    for (const line of text.split('\n')) {
        if (line.startsWith('frame ')) {
            points.push({frame: line.slice(6)});
        } else if (line.startsWith('state ')) {
            points[points.length - 1].state = line.slice(6);
        }
    }
    return points;
}

function expectedPoints(name) {
    return pointsOf(fs.readFileSync(path.join(golden, name + '.expected'), 'utf8'));
}

async function replayed(page) {
    await page.waitForFunction(() => document.getElementById('state').textContent !== '',
                               {timeout: 120000});
    return page.evaluate(() => ({
        state: document.getElementById('state').textContent,
        points: document.getElementById('points').textContent,
        status: document.getElementById('status').textContent,
    }));
}

for (const file of fs.readdirSync(golden).filter((n) => n.endsWith('.rec')).sort()) {
    const name = file.slice(0, -4);
    test(`${file} replays in the page, fast, to its kept states and frames`, async () => {
        const {page, errors} = await openPage(`?replay=${file}&fast`);
        const shown = await replayed(page);
        const want = expectedPoints(name);
        const got = pointsOf(shown.points);
        assert.equal(got.length, want.length);
        for (let k = 0; k < want.length; ++k) {
            assert.equal(got[k].frame, want[k].frame, `point ${k + 1}: frame`);
            assert.equal(got[k].state, want[k].state, `point ${k + 1}: state`);
        }
        const final = want[want.length - 1].state;
        assert.equal(shown.state.trim(), final);
        const gameMs = JSON.parse(final).time;
        const realMs = Number(/exit 0, (\d+) ms/.exec(shown.status)[1]);
        const speed = gameMs / Math.max(1, realMs);
        console.log(`# ${file}: ${got.length} points, states and frames equal to mirvanto-sim's; ` +
                    `last frame ${got[got.length - 1].frame}, final state ` +
                    `${final.slice(0, 60)}... (${final.length} characters); ` +
                    `${gameMs} ms of play in ${realMs} ms, ${speed.toFixed(0)} times real time`);
        assert.ok(speed >= 50, `${speed.toFixed(1)} times real time`);
        assert.deepEqual(errors, []);
        await page.close();
    });
}

test('a differing expect is shown with the state', async () => {
    const {page} = await openPage('');
    const script = 'desktop 320 240\nstart\nadvance 100\nexpect {"time":99}\n';
    await dropText(page, 'differs.rec', script);
    const shown = await replayed(page);
    assert.match(shown.state, /^\{"time":100,/);
    assert.match(shown.state, /line 4: state differs at time: got 100, want 99/);
    assert.match(shown.status, /exit 1/);
    await page.close();
});

async function dropText(page, name, text) {
    await page.evaluate((name, text) => {
        const data = new DataTransfer();
        data.items.add(new File([text], name, {type: 'text/plain'}));
        window.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true,
                                                    cancelable: true}));
    }, name, text);
}

test('a recording dropped onto the playing page replays there', async () => {
    const {page, errors} = await openPage('?fast');
    await sleep(300);
    await page.keyboard.press('Space');
    await sleep(200);
    const file = 'title_again.rec';
    await dropText(page, file, fs.readFileSync(path.join(golden, file), 'utf8'));
    const shown = await replayed(page);
    const want = expectedPoints('title_again');
    assert.equal(shown.state.trim(), want[want.length - 1].state);
    assert.deepEqual(errors, []);
    await page.close();
});

test('a minute of play at 1920 x 1080 costs at most 2 ms of the main thread a frame', async () => {
    const {page, errors} = await openPage('');
    const session = await page.target().createCDPSession();
    await session.send('Performance.enable');
    await sleep(300);
    await page.keyboard.press('Space');
    const before = await page.evaluate(() => ({...window.mirvantoStats}));
    const tasksBefore = (await session.send('Performance.getMetrics')).metrics
        .find((m) => m.name === 'TaskDuration').value;
    // Ordinary play: the ship flies to and fro and fires.
    const moves = ['ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight'];
    const end = Date.now() + 60000;
    for (let i = 0; Date.now() < end; ++i) {
        await page.keyboard.down(moves[i % 4]);
        await page.keyboard.press('Control');
        await sleep(400);
        await page.keyboard.up(moves[i % 4]);
        await sleep(100);
    }
    const after = await page.evaluate(() => ({...window.mirvantoStats}));
    const tasksAfter = (await session.send('Performance.getMetrics')).metrics
        .find((m) => m.name === 'TaskDuration').value;
    const paints = after.paints - before.paints;
    const perFrame = (after.busyMs - before.busyMs) / paints;
    const tasksPerFrame = (tasksAfter - tasksBefore) * 1000 / paints;
    console.log(`# play: ${paints} frames in a minute; the program ${perFrame.toFixed(3)} ms ` +
                `a frame (performance.now), the whole main thread ${tasksPerFrame.toFixed(3)} ms ` +
                `a frame (its task time)`);
    assert.ok(paints > 2000, `${paints} frames`);
    assert.ok(perFrame <= 2, `the program: ${perFrame.toFixed(3)} ms a frame`);
    assert.ok(tasksPerFrame <= 2, `the main thread: ${tasksPerFrame.toFixed(3)} ms a frame`);
    assert.deepEqual(errors, []);
    await page.close();
});
