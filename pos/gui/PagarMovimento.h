#pragma once
// The payment-terms window, the receipt and the product list opened from the
// movement documents screen, and the product list of the supplier code
// association: installed at start-up as those screens' openers (they sit below
// the payment's, the receipts' and the till's screens).
void InstalaPagarMovimento();
