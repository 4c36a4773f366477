#include "common/core/EntradasDoDocumento.h"

#include "common/core/UntFuncoesGenericas_Texto.h"

QString CondicaoEntradasDoDocumento(const QString& Coluna, const QString& Parametro) {
  return CondicaoEntradasDaExpressao(Coluna, u':' + Parametro);
}

QString CondicaoEntradasDaExpressao(const QString& Coluna, const QString& Numero) {
  return u'(' + Coluna + u'=' + Numero + QStringLiteral(" or ") + Coluna +
         QStringLiteral(" like concat(replace(replace(replace(") + Numero +
         QStringLiteral(",'!','!!'),'%','!%'),'_','!_'),'-%') escape '!')");
}

QString CondicaoEntradasDoDocumentoLiteral(const QString& Coluna, const QString& Numero) {
  QString padrao = Numero;
  padrao.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
  return u'(' + Coluna + u'=' + EntreAspas(Numero) + QStringLiteral(" or ") + Coluna + QStringLiteral(" like ") +
         EntreAspas(padrao + QStringLiteral("-%")) + QStringLiteral(" escape '!')");
}

QString SufixoDaEntrada(const QString& Documento) {
  const qsizetype f = Documento.indexOf(QLatin1String("-F"));
  if (f < 0) return {};
  qsizetype fim = f + 2;
  while (fim < Documento.size() && Documento.at(fim).isDigit()) ++fim;
  return fim > f + 2 ? Documento.mid(f, fim - f) : Documento.mid(f, 4);
}
