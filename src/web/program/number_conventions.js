// The number conventions of a language, on a thread of their own: the first
// use of the browser's locale data takes tens of milliseconds, which the
// page's thread would spend in one piece while the program starts. The page
// (start.js) sends the language and is answered with its decimal and group
// separators.
self.onmessage = function (event) {
  var parts = new Intl.NumberFormat(event.data).formatToParts(1234567.5);
  var decimal = '.', group = '';
  parts.forEach(function (part) {
    if (part.type === 'decimal') decimal = part.value;
    if (part.type === 'group') group = part.value;
  });
  if (!group) group = decimal === ',' ? '.' : ',';
  self.postMessage({ decimal: decimal, group: group });
  self.close();
};
