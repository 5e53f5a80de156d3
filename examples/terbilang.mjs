// Writes each amount given on the command line in Indonesian words, read as
// rupiah, through the npm package `sebutangka`:
//     $ node terbilang.mjs "Rp 1.500.000,50"
//     Rp1.500.000,50: Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen
// Install: npm install sebutangka (or the .tgz scripts/build-npm.sh packs)
import { nominal, words } from 'sebutangka';

for (const amount of process.argv.slice(2)) {
  try {
    console.log(`${nominal(amount, { rupiah: true })}: ${words(amount, { rupiah: true })}`);
  } catch (error) {
    console.error(`${amount}: ${error.message}`); // the problem, in Indonesian
    process.exitCode = 1;
  }
}
