// Recordings coming into the page, from a file dropped or picked, a kept
// game, a link or beside the page: read as bytes (every byte as it was, so
// that the program judges them as mirvanto-sim does), never more than the
// program allows, and handed to the program in memory of their own. Also
// what ends the program early: an abort or a lack of memory is said in the
// page, which keeps its list and a way to play again; and a page opened as a
// file, which cannot load its program, says how to serve it.
var MirvantoRecordings = {
    maxBytes: 1073741824,  // the program's own limit, given at its start
    activity: 'idle',      // playing, replaying or idle: the program says

    tooLarge: function (size) {
        return size + ' bytes, more than the ' + MirvantoRecordings.maxBytes +
            ' a recording may have: not read';
    },

    // A stream read to its end, or stopped as soon as it passes the limit.
    readStream: async function (stream) {
        var reader = stream.getReader();
        var chunks = [];
        var total = 0;
        for (;;) {
            var next = await reader.read();
            if (next.done) {
                break;
            }
            total += next.value.length;
            if (total > MirvantoRecordings.maxBytes) {
                reader.cancel();
                throw new Error('more than ' + MirvantoRecordings.maxBytes +
                                ' bytes, the most a recording may have: not read');
            }
            chunks.push(next.value);
        }
        var bytes = new Uint8Array(total);
        var at = 0;
        for (var i = 0; i < chunks.length; ++i) {
            bytes.set(chunks[i], at);
            at += chunks[i].length;
        }
        return bytes;
    },

    // Each gives {name, bytes} or {name, error}.
    readFile: async function (file) {
        if (file.size > MirvantoRecordings.maxBytes) {
            return {name: file.name, error: MirvantoRecordings.tooLarge(file.size)};
        }
        try {
            return {name: file.name, bytes: new Uint8Array(await file.arrayBuffer())};
        } catch (e) {
            return {name: file.name, error: 'could not be read (' + (e.name || 'Error') +
                    (e.message ? ': ' + e.message : '') + ')'};
        }
    },

    fetchBeside: async function (name) {
        try {
            var response = await fetch(name);
            if (!response.ok) {
                return {name: name, error: response.status + ' ' + response.statusText};
            }
            var length = Number(response.headers.get('Content-Length'));
            if (length > MirvantoRecordings.maxBytes) {
                response.body.cancel();
                return {name: name, error: MirvantoRecordings.tooLarge(length)};
            }
            return {name: name, bytes: await MirvantoRecordings.readStream(response.body)};
        } catch (e) {
            return {name: name, error: String(e.message || e)};
        }
    },

    // The recording of the address's fragment, if it carries one.
    shared: async function () {
        var text = MirvantoShare.fromAddress(window.location.hash);
        if (text === null) {
            return null;
        }
        try {
            return {name: 'the link', bytes: await MirvantoShare.decode(text)};
        } catch (e) {
            return {name: 'the link', error: e.message};
        }
    },

    // Into the program's memory: the bytes' address, their size at `size`
    // (a double), the name at `name` (when asked); or 0 with why at `error`.
    toProgram: function (had, size, name, error) {
        if (name) {
            HEAP32[name >> 2] = allocateUTF8(had.name);
        }
        if (had.error) {
            HEAP32[error >> 2] = allocateUTF8(had.error);
            return 0;
        }
        var bytes = _malloc(Math.max(1, had.bytes.length));
        if (!bytes) {
            HEAP32[error >> 2] = allocateUTF8('the page has no memory left for its ' +
                                              had.bytes.length + ' bytes');
            return 0;
        }
        HEAPU8.set(had.bytes, bytes);
        HEAPF64[size >> 3] = had.bytes.length;
        return bytes;
    },

    // A recording to watch next; a game being played is asked about first,
    // as watching ends it.
    replay: function (had) {
        if (MirvantoRecordings.activity === 'playing' &&
            !window.confirm('Watch ' + had.name + '? This ends the game being played.\n' +
                            'Megnézed? A folyó játék véget ér.')) {
            return false;
        }
        MirvantoPage.dropped = had;
        MirvantoPage.post({kind: 6});
        return true;
    },

    offerFile: function (file) {
        MirvantoRecordings.readFile(file).then(MirvantoRecordings.replay);
    },

    stopped: false,

    // The program cannot go on: said where the page's messages are, with a
    // way back to a fresh page (this address would only do it again).
    ended: function (what) {
        if (MirvantoRecordings.stopped || MirvantoRecordings.unserved) {
            return;
        }
        MirvantoRecordings.stopped = true;
        var memory = /memory|OOM|alloc|enlarge/i.test(String(what));
        var status = document.getElementById('status');
        status.textContent =
            MirvantoWords.say(memory ? 'pageMemory' : 'stopped', String(what).slice(0, 200)) + ' ';
        var again = document.createElement('a');
        again.id = 'stopped-again';
        again.href = window.location.pathname;
        again.textContent = MirvantoWords.say('playAgain');
        status.appendChild(again);
        MirvantoRecordings.activity = 'idle';
        // The game so far stays among the kept ones.
        MirvantoKept.end();
    },

    // Opened as a file, the page cannot fetch its program: it says how to
    // serve it instead of failing in the console.
    unserved: window.location.protocol === 'file:',
};

if (MirvantoRecordings.unserved) {
    Module['instantiateWasm'] = function () { return {}; };
    (function tell() {
        var status = document.getElementById('status');
        if (!status) {
            window.addEventListener('DOMContentLoaded', tell);
            return;
        }
        status.textContent = 'Ezt a lapot egy webkiszolgálónak kell adnia, fájlként nem indul. ' +
            'This page must be served, not opened as a file: in its folder run ' +
            '"python3 -m http.server 8000" and open http://localhost:8000/';
    })();
}
