// What the browser tests share: Debian's chromium, started headless for a
// page that plays sound without a gesture, and a file dropped onto a page.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

function findChromium() {
    if (process.env.CHROMIUM) {
        return process.env.CHROMIUM;
    }
    for (const dir of (process.env.PATH || '').split(':')) {
        for (const name of ['chromium', 'chromium-browser']) {
            if (fs.existsSync(path.join(dir, name))) {
                return path.join(dir, name);
            }
        }
    }
    throw new Error('no chromium on PATH: install Debian\'s chromium or set CHROMIUM');
}

// Chromium with its profile in `profile`, quiet on the network.
function launch(profile) {
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update',
                  '--disable-sync', '--user-data-dir=' + profile,
                  '--autoplay-policy=no-user-gesture-required'];
    if (process.getuid?.() === 0) {
        args.push('--no-sandbox');
    }
    return puppeteer.launch({executablePath: findChromium(), headless: true, args});
}

// A file dropped onto the page, as a browser drops it.
async function dropText(page, name, text) {
    await page.evaluate((name, text) => {
        const data = new DataTransfer();
        data.items.add(new File([text], name, {type: 'text/plain'}));
        window.dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true,
                                                    cancelable: true}));
    }, name, text);
}

module.exports = {dropText, findChromium, launch};
