#pragma once
// The fiscal buttons of the movement documents screen: the NF-e of the focused
// movement (BtNfe), its NFC-e (BtNfc) and the accountant's XML export
// (BtGerarXml), installed by their names on the screen.
void InstalaFiscalMovimento();
