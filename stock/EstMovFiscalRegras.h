#pragma once
// The checks the movement screen makes before it hands a movement to the NF-e
// or NFC-e screen, without a database or a window.
#include <QString>

namespace movfiscal {

// A supplier-side document (return to supplier, purchase, freight/shipment,
// internal entry, consigned purchase): its recipient is a supplier.
bool DocumentoDeFornecedor(const QString& Numero);
// The question of an NF-e without financial entries (none for a customer return).
bool PerguntaSemEntradas(bool SemEntradas, const QString& TextoTipo);
// The refusal of the recipient's address number ("" when it passes): a
// customer's may not be empty; a supplier's passes when it begins with "S" and
// is refused when it reads as 0.
QString RecusaNumeroEndereco(const QString& Apelido, const QString& Numero, bool Fornecedor);
// The refusal of the customer's address number before an NFS-e ("" when it
// passes): types S, F and 2 are not checked; otherwise a number that does not
// begin with "S" and reads as 0 is refused.
QString RecusaNumeroEnderecoNFSe(const QString& Apelido, const QString& CodigoTipo, const QString& Numero);
// The refusal of an NFC-e for a movement without financial entries ("" when it
// has entries): a consumer note is never issued without them.
QString RecusaNFCeSemEntradas(const QString& Apelido, bool SemEntradas);
// The fiscal number handed to the NF-e and NFC-e screens: the digits of the
// movement's nf padded to 8, then the rest without digits, "\\" and "/"; an
// empty nf stays empty.
QString NumeroFiscal(const QString& Nf);
// The refusal of an nf that holds no digit ("" when it passes or is empty): no
// fiscal number can be made of it.
QString RecusaNumeroFiscal(const QString& Apelido, const QString& Nf);

}  // namespace movfiscal
