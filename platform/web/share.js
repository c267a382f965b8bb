// A replay by link: the recording itself, deflated and in base64url, in the
// address's fragment (#rec=...), which the browser never sends to a server.
// Opening the link replays it as ?replay=NAME would (&fast too, before the #).
var MirvantoShare = {
    // Longer links break in mail and chat programs, and some browsers refuse
    // them; a game of a quarter of an hour or so fits.
    maxLink: 100000,

    fromAddress: function (hash) {
        return hash.startsWith('#rec=') ? hash.slice(5) : null;
    },

    toBase64Url: function (bytes) {
        var text = '';
        for (var i = 0; i < bytes.length; i += 0x8000) {
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        }
        return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
    },

    fromBase64Url: function (text) {
        if (!/^[A-Za-z0-9_-]*$/.test(text)) {
            throw new Error('the link is broken: its #rec= holds more than base64url');
        }
        var binary;
        try {
            binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
        } catch (e) {
            throw new Error('the link is broken: its #rec= is cut short');
        }
        var bytes = new Uint8Array(binary.length);
        for (var i = 0; i < binary.length; ++i) {
            bytes[i] = binary.charCodeAt(i);
        }
        return bytes;
    },

    // The address of a page like this one that replays `text`; or an Error
    // saying why no link can carry it.
    link: async function (text, base) {
        var bytes = new TextEncoder().encode(text);
        var stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate'));
        var packed = new Uint8Array(await new Response(stream).arrayBuffer());
        var address = base + '#rec=' + MirvantoShare.toBase64Url(packed);
        if (address.length > MirvantoShare.maxLink) {
            return new Error('this game needs a link of ' + address.length +
                             ' characters, more than the ' + MirvantoShare.maxLink +
                             ' a link may have: download its .rec file instead');
        }
        return address;
    },

    // The recording's bytes; inflated no further than a recording may be, so
    // that a small link cannot unpack into more than the page can hold.
    decode: async function (text) {
        if (text.length > MirvantoShare.maxLink) {
            throw new Error('the link is longer than the ' + MirvantoShare.maxLink +
                            ' characters a link may have');
        }
        var packed = MirvantoShare.fromBase64Url(text);
        var stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate'));
        try {
            return await MirvantoRecordings.readStream(stream);
        } catch (e) {
            throw new Error(/most a recording/.test(e.message) ? 'the link unpacks into ' + e.message
                                                               : 'the link is broken: ' +
                                                                 'its recording does not unpack');
        }
    },
};
