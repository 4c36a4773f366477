#pragma once
// The payment-terms window, the receipt and the product list opened from the
// movement documents screen: installed at start-up as that screen's openers
// (the screen sits below the payment's, the receipts' and the till's screens).
void InstalaPagarMovimento();
