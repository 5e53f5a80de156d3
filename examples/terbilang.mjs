// Writes each amount given on the command line in Indonesian words, read as
// rupiah, through the npm package `sebutangka`; words given instead of an
// amount are read back to their number (a bigint, or a DecimalNumber for
// decimals, exact either way):
//     $ node terbilang.mjs "Rp 1.500.000,50" "seribu rupiah lima sen"
//     Rp1.500.000,50: Satu Juta Lima Ratus Ribu Rupiah Lima Puluh Sen
//     seribu rupiah lima sen = 1000.05
// Install: npm install sebutangka (or the .tgz scripts/build-npm.sh packs)
import { nominal, number, problem, words } from 'sebutangka';

const Letters = /^[\p{L}\s-]+$/u; // words, not an amount

for (const text of process.argv.slice(2)) {
  try {
    if (problem(text, { rupiah: true }) !== '' && Letters.test(text)) {
      console.log(`${text} = ${number(text)}`);
    } else {
      console.log(`${nominal(text, { rupiah: true })}: ${words(text, { rupiah: true })}`);
    }
  } catch (error) {
    console.error(`${text}: ${error.message}`); // the problem, in Indonesian
    process.exitCode = 1;
  }
}
