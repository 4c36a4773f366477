#pragma once
// Validation of a transport document (the MDF-e, the CT-e) against its layout:
// the document element (taken out of its processed form when need be) against
// its schema, and its road modal group against the modal's schema.
#include <QString>

class TDFeSSL;

namespace mdfe {

// A key or CNPJ as the layouts write them: its digits and capital letters (the
// alphanumeric CNPJ, also inside the key), without punctuation.
QString ChaveOuCnpjDFe(const QString& texto);

// xml: the document or its processed form; raiz: the document element ("MDFe",
// "CTe"); nomeDocumento: as the messages name it ("MDF-e", "CT-e"). False with
// the findings in Erros; a missing schema file is a finding.
bool ValidarDocumentoEModal(TDFeSSL& ssl, const QString& xml, const QString& raiz, const QString& pastaSchemas,
                            const QString& xsd, const QString& xsdModal, const QString& nomeDocumento,
                            QString& Erros);

}  // namespace mdfe
