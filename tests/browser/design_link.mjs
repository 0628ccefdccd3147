// A design as a person types it, and the link the page's address then
// holds, for every engine's test: what the fields show, the fragment the
// page writes (locale-free), and the typing itself over a case runner's
// driver (case_runner.mjs).

import { clickInto } from './case_runner.mjs';

// Each input as typed with German number conventions, in the Tab order.
export const typedDesign = [['DJ', '150'], ['RJG', '0,7'], ['PV', '37,5'], ['DU', '25'], ['RGK', '1,2']];
// The address's fragment for it, the same in every locale.
export const designFragment = '#tj=150&rjg=0.7&pv=37.5&tu=25&rgk=1.2';

// Types each value into its field over what it held, and leaves the field
// with Enter, as a person goes from input to input.
export async function typeDesign(driver) {
  for (const [name, text] of typedDesign) {
    await clickInto(driver, name);
    await driver.press('Control+A');
    for (const ch of text) await driver.type(ch);
    await driver.press('Enter');
  }
}

// Run in the page: its address's fragment.
export const addressFragment = () => location.hash;
