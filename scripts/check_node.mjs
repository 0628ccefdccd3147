// Whether a Node.js fits the range that package.json states (engines.node,
// ">=MAJOR.MINOR"); scripts/dev.sh asks it of the Node.js found before it
// builds anything. Fails with a message naming both when it does not.
//   node scripts/check_node.mjs PACKAGE_JSON [VERSION]
// VERSION is the version to judge ("18.19.1"); without it, the Node.js that
// runs this script.
import { readFileSync } from 'node:fs';

const [packageJson, version = process.versions.node] = process.argv.slice(2);
if (!packageJson) {
  console.error('usage: node scripts/check_node.mjs PACKAGE_JSON [VERSION]');
  process.exit(2);
}
const wanted = JSON.parse(readFileSync(packageJson, 'utf8')).engines.node;
const match = /^>=(\d+)\.(\d+)$/.exec(wanted);
if (!match) {
  console.error(`dev.sh: package.json: engines.node "${wanted}" is not of the form >=MAJOR.MINOR`);
  process.exit(1);
}
const [major, minor] = version.split('.').map(Number);
const [wantMajor, wantMinor] = [Number(match[1]), Number(match[2])];
if (major < wantMajor || (major === wantMajor && minor < wantMinor)) {
  console.error(`dev.sh: Node.js ${version} at ${process.execPath} is too old: ` +
                `the browser tests need ${wanted} (package.json). Debian 12 and 13 ship one that fits.`);
  process.exit(1);
}
