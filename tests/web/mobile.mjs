// The phone profile that phone-page audits use, set on a page through the DevTools protocol:
// a slow mobile network (1.6 Mbit/s down, 675 kbit/s up, 150 ms round trip) and a CPU
// slowed four times.
export const mobileProfile = {
    downloadBitsPerSecond: 1.6e6,
    uploadBitsPerSecond: 0.675e6,
    roundTripMs: 150,
    cpuSlowdown: 4,
};

export async function applyMobileProfile(cdp) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
        offline: false,
        latency: mobileProfile.roundTripMs,
        downloadThroughput: mobileProfile.downloadBitsPerSecond / 8,
        uploadThroughput: mobileProfile.uploadBitsPerSecond / 8,
    });
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: mobileProfile.cpuSlowdown});
}

// What the server sent, from its "sent BYTES STATUS PATH" lines: totals and files since the
// last mark.
export class ServedBytes {
    constructor() {
        this.answers = [];
        this.pending = '';
    }
    listen(stream) {
        stream.on('data', (d) => {
            this.pending += String(d);
            const lines = this.pending.split('\n');
            this.pending = lines.pop();
            for (const line of lines) {
                const m = /^sent (\d+) (\d+) (\S+)/.exec(line);
                if (m) this.answers.push({bytes: Number(m[1]), status: Number(m[2]), path: m[3]});
            }
        });
    }
    mark() { return this.answers.length; }
    since(mark) {
        const answers = this.answers.slice(mark);
        return {bytes: answers.reduce((sum, a) => sum + a.bytes, 0), answers};
    }
}

export const megabytes = (bytes) => (bytes / 1048576).toFixed(2) + ' MB';
export const kilobytes = (bytes) => (bytes / 1024).toFixed(1) + ' KB';
