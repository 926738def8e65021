#pragma once

class QTextDocument;

namespace vrtf {

// Makes every bare web or mail address in the document's text ("http://...",
// "https://...", "mailto:...") a link to itself, as a rich editor that detects addresses
// shows them; text that is a link already (a hyperlink field's result) stays as it is.
// Punctuation that ends a sentence after an address is not part of it, nor is text of a
// script written without spaces that follows it ("…/poを参照").
void linkAddresses(QTextDocument *document);

} // namespace vrtf
