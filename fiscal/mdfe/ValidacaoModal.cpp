/*
 * Reduces keys and CNPJs to their significant characters, and checks a document in two schema
 * passes. Missing schema files or a missing document element end the check early with a single
 * message. Otherwise the whole document goes through the first schema and its rodo group, cut out
 * as a root of its own, through the second.
 */
#include "fiscal/mdfe/ValidacaoModal.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "fiscal/mdfe/MDFeXmlArvore.h"
#include "platform/KvDFeSSL.h"

namespace mdfe {

// Upper-casing comes first so that small letters survive the filter: "12.abc.345/01de-35" gives
// "12ABC34501DE35".
QString ChaveOuCnpjDFe(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  for (QChar c : texto.toUpper())
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) r += c;
  return r;
}

bool ValidarDocumentoEModal(TDFeSSL& ssl, const QString& xml, const QString& raiz, const QString& pastaSchemas,
                            const QString& xsd, const QString& xsdModal, const QString& nomeDocumento,
                            QString& Erros) {
  Erros.clear();
  const QDir pasta(pastaSchemas);
  const QString arqXsd = pasta.filePath(xsd), arqModal = pasta.filePath(xsdModal);
  if (!QFileInfo::exists(arqXsd) || !QFileInfo::exists(arqModal)) {
    Erros = QStringLiteral("Schemas do %1 não encontrados em %2")
                .arg(nomeDocumento, QDir::toNativeSeparators(pastaSchemas));
    return false;
  }
  const XmlNo arvore = LerArvoreXml(xml);
  if (arvore.nome != raiz && !arvore.acha(raiz)) {
    Erros = QStringLiteral("O texto não contém um ") + nomeDocumento;
    return false;
  }
  // The document alone (a processed one is validated by its document element).
  const QString doc = arvore.nome == raiz ? xml : ExtrairElementoXml(xml, raiz);
  QString e1, e2;
  // A failure here does not stop the modal pass, so one call reports the findings of both.
  bool ok = ssl.Validar(doc.toUtf8(), arqXsd, e1);
  const QString rodo = ExtrairElementoXml(doc, QStringLiteral("rodo"));
  if (rodo.isEmpty()) {
    e2 = QStringLiteral("Grupo do modal rodoviário ausente");
    ok = false;
  } else if (!ssl.Validar(rodo.toUtf8(), arqModal, e2)) {
    ok = false;
  }
  // Blank texts are dropped so that a single finding carries no stray line break.
  Erros = QStringList({e1, e2}).filter(QRegularExpression(QStringLiteral("\\S"))).join(u'\n');
  return ok;
}

}  // namespace mdfe
