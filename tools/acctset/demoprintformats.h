#pragma once

class DemoWriter;

// Print formats of the receipt and the payment bill (stored in PRINTS, as the bill's 打印 panel
// stores them), so that the demo company prints its bills from the start: the header, the
// settled documents and their total in figures and in capital characters.
void WriteDemoPrintFormats(DemoWriter &w);
