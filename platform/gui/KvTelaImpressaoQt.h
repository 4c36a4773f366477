#pragma once
// The real print canvas: Qt's print support on a CUPS destination, a PDF (a new
// numbered file) on a file target. Installed by the screen layer with
// InstalaTelaImpressao.
namespace kv::impressao {
void InstalaTelaImpressao();
}
