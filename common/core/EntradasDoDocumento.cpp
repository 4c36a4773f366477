/*
 * Ties entries to a document by text alone: an entry carries the document's number, either bare or
 * followed by a dash and a suffix. The conditions find such entries, the suffix functions read the
 * tail, and the renumbering functions put the same tail behind another number. Suffix reading and
 * renumbering exist both in C++ and as SQL text, so a change of rule on one side has to reach the
 * other.
 */
#include "common/core/EntradasDoDocumento.h"

#include "common/core/UntFuncoesGenericas_Texto.h"

QString CondicaoEntradasDoDocumento(const QString& Coluna, const QString& Parametro) {
  return CondicaoEntradasDaExpressao(Coluna, u':' + Parametro);
}

QString FreteDoDocumento(const QString& Numero) { return Numero + QStringLiteral("-FR"); }

bool EntradaDeFrete(const QString& Documento) { return Documento.trimmed().endsWith(QLatin1String("-FR")); }

// Numero is SQL text and appears twice in the result. Its wildcards are escaped, so 12_3 finds
// 12_3-F1 but not 12X3-F1.
QString CondicaoEntradasDaExpressao(const QString& Coluna, const QString& Numero) {
  return u'(' + Coluna + u'=' + Numero + QStringLiteral(" or ") + Coluna +
         QStringLiteral(" like concat(replace(replace(replace(") + Numero +
         QStringLiteral(",'!','!!'),'%','!%'),'_','!_'),'-%') escape '!')");
}

QString CondicaoEntradasDoDocumentoLiteral(const QString& Coluna, const QString& Numero) {
  QString padrao = Numero;
  // The escape mark is doubled first; done later, it would also double the marks just put before %
  // and _.
  padrao.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
  return u'(' + Coluna + u'=' + EntreAspas(Numero) + QStringLiteral(" or ") + Coluna + QStringLiteral(" like ") +
         EntreAspas(padrao + QStringLiteral("-%")) + QStringLiteral(" escape '!')");
}

QString SufixoDaEntrada(const QString& Documento) {
  const qsizetype f = Documento.indexOf(QLatin1String("-F"));
  return f < 0 ? QString() : SufixoDaEntradaEm(Documento, f);
}

QString SufixoDaEntradaEm(const QString& Documento, qsizetype Inicio) {
  if (Inicio < 0 || Inicio >= Documento.size()) return {};
  qsizetype fim = Inicio + 2;
  if (Documento.mid(Inicio, 2) == u"-F")
    while (fim < Documento.size() && Documento.at(fim).isDigit()) ++fim;
  // Digits after "-F" are taken whole, as in "-F12"; otherwise at most four characters are, which
  // gives "-FR" for "123-FR".
  return fim > Inicio + 2 ? Documento.mid(Inicio, fim - Inicio) : Documento.mid(Inicio, 4);
}

namespace {
constexpr int kTamanhoDocumentoEntrada = 20;  // recpag.documento
}  // namespace

QString DocumentoDaEntradaNoNovoNumero(const QString& Documento, const QString& Numero, const QString& Novo) {
  const QString numero = Numero.trimmed();
  if (numero.isEmpty()) return {};
  QString resto;
  if (Documento.compare(numero, Qt::CaseInsensitive) != 0) {
    // The dash keeps number 12 from claiming "123-F1".
    if (!Documento.startsWith(numero + u'-', Qt::CaseInsensitive)) return {};
    resto = Documento.mid(numero.size());
  }
  const QString novo = Novo + resto;
  // A result too long is refused, never cut: "123-F2" moved to 4567 is "4567-F2", while more than
  // 20 characters gives an empty text.
  return novo.size() <= kTamanhoDocumentoEntrada ? novo : QString();
}

QString ExpressaoDocumentoNoNovoNumero(const QString& Coluna, const QString& Numero, const QString& Novo,
                                       const QString& Senao) {
  // The expression does not test that the column begins with Numero, so the statement using it has
  // to select such rows.
  const QString n = u'(' + Numero + u')', c = u'(' + Coluna + u')';
  return QStringLiteral("if(char_length(%1)+char_length(%2)-char_length(%3)<=%4,concat(%1,substring(%2,"
                        "char_length(%3)+1)),%5)")
      .arg(u'(' + Novo + u')', c, n, QString::number(kTamanhoDocumentoEntrada), Senao);
}

QString ExpressaoSufixoDaEntradaEm(const QString& Coluna, const QString& Posicao) {
  const QString p = u'(' + Posicao + u')';
  // Posicao counts from 1, as substring does, unlike Inicio in SufixoDaEntradaEm, which counts
  // from 0.
  return QStringLiteral("if(substring(%1,%2,2)=binary '-F' and substring(%1,%2+2,1) between '0' and '9',"
                        "regexp_substr(substring(%1,%2),'^-F[0-9]+'),substring(%1,%2,4))")
      .arg(Coluna, p);
}
