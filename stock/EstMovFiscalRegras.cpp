/*
 * Decides, by plain tests on text and flags, whether a movement may go on to its fiscal note, and
 * builds the number that note takes. The Recusa functions return an empty string to let the
 * movement pass, or a message that begins with the caller's apelido. RecusaNumeroFiscal belongs
 * before NumeroFiscal, which does not refuse an nf without digits but merely returns it trimmed.
 */
#include "stock/EstMovFiscalRegras.h"

#include <QRegularExpression>
#include <QStringList>

#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Texto.h"

namespace movfiscal {

bool DocumentoDeFornecedor(const QString& numero) {
  // The first two characters decide, in upper or lower case: "df10" matches DF, and a text shorter
  // than two characters matches nothing.
  static const QStringList prefixos{QStringLiteral("DF"), QStringLiteral("CP"), QStringLiteral("FR"),
                                    QStringLiteral("EI"), QStringLiteral("CC")};
  return prefixos.contains(numero.left(2).toUpper());
}

bool PerguntaSemEntradas(bool semEntradas, const QString& textoTipo) {
  return semEntradas && textoTipo != u"Devolução do Cliente";
}

QString RecusaNumeroEndereco(const QString& apelido, const QString& numero, bool fornecedor) {
  const QString n = numero.trimmed();
  if (!fornecedor)
    return n.isEmpty() ? apelido + QStringLiteral(" O número do endereço do cliente não pode ficar zerado.")
                       : QString();
  // "S/N" leaves here, before the number is read; below, a text that yields no integer counts as 0
  // and is refused.
  if (n.startsWith(u'S', Qt::CaseInsensitive)) return QString();
  // The register's number as the shop writes it: "1.200" is no zero.
  return InteiroDoTexto(n).value_or(0) == 0
             ? apelido + QStringLiteral(" O número do endereço do fornecedor não pode ficar zerado.")
             : QString();
}

QString RecusaNumeroEnderecoNFSe(const QString& apelido, const QString& codigoTipo, const QString& numero) {
  if (codigoTipo == u"S" || codigoTipo == u"F" || codigoTipo == u"2") return QString();
  const QString n = numero.trimmed();
  if (n.startsWith(u'S', Qt::CaseInsensitive)) return QString();
  return InteiroDoTexto(n).value_or(0) == 0
             ? apelido + QStringLiteral(" O Número do endereço do cliente não pode ficar zerado.")
             : QString();
}

QString RecusaNFCeSemEntradas(const QString& apelido, bool semEntradas) {
  return semEntradas ? apelido + QStringLiteral(" não é permitido emitir Nfce sem financeiro. Verifique !!!") : QString();
}

QString NumeroFiscal(const QString& nf) {
  const QString digitos = SoNumeros(nf);
  if (digitos.isEmpty()) return nf.trimmed();
  QString resto = nf;
  // Slashes are dropped but other signs stay: "123/4-A" has the digits 1234 and the rest "-A",
  // which gives "00001234-A".
  resto.remove(QRegularExpression(QStringLiteral("[0-9\\\\/]")));
  return CompletaZeros(digitos.toLongLong(), 8) + resto.trimmed();
}

QString RecusaNumeroFiscal(const QString& apelido, const QString& nf) {
  if (nf.trimmed().isEmpty() || !SoNumeros(nf).isEmpty()) return QString();
  return apelido + QStringLiteral(" o número [") + nf + QStringLiteral("] não é um número de Nota Fiscal válido.");
}

}  // namespace movfiscal
