#pragma once
// The payment-terms window and the receipt opened from the movement documents
// screen: installed at start-up as that screen's openers (the screen sits below
// the payment's and the receipts' screens).
void InstalaPagarMovimento();
