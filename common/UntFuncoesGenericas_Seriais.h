#pragma once
// A sold serial's way back to the stock: shared by the stock's undoing of a
// line and by the discard of an expired reservation.
#include <QString>

class TZConnection;

// Puts a sold serial of the product Codigo back in Empresa's stock, with its
// latest purchase of that product, unless the stock holds it already (read
// under lock: another workstation may give it back now) or no purchase of that
// product knows it; the same barcode of another product is not this one.
void DevolveSerialAoEstoque(TZConnection* Conexao, const QString& Empresa, const QString& Codigo,
                            const QString& Serial);
// Whether a sale written after the sale row RecnoVenda holds the serial of the
// product Codigo of Empresa now (sold again after a return), read under a
// shared lock; with RecnoVenda empty (that document's row already gone), any
// sale row of the serial holds it.
bool SerialVendidoDepois(TZConnection* Conexao, const QString& Empresa, const QString& Codigo, const QString& Serial,
                         const QString& RecnoVenda);
// Whether a sale later than the document Numero's holds the serial a line of
// Numero sold: the document's own last sale row of it (read under lock) says
// what is later.
bool SerialDaLinhaVendidoDepois(TZConnection* Conexao, const QString& Empresa, const QString& Codigo,
                                const QString& Serial, const QString& Numero);
// That serial back on hand, as DevolveSerialAoEstoque puts it, unless a later
// sale holds it.
void DevolveSerialDaLinha(TZConnection* Conexao, const QString& Empresa, const QString& Codigo, const QString& Serial,
                          const QString& Numero);
