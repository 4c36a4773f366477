/*
 * Finds a city's fiscal code in two steps: the state's two digits come from a fixed map and then
 * narrow the query on table cidade, which tells apart cities of one name in different states.
 */
#include "common/UntFuncoesGenericas_Municipio.h"

#include <QHash>

#include "common/core/UntFuncoesGenericas.h"
#include "db/GenericoDb_Apoio.h"

QString CodigoEstadoIbge(const QString& Uf) {
  static const QHash<QString, QString> codigos{
      {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
      {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
      {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
      {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}, {"EX", "99"}};
  return codigos.value(Uf);
}

QString CodigoMunicipio(TZConnection* Rede, const QString& Uf, const QString& Cidade) {
  const QString estado = CodigoEstadoIbge(Uf);
  // Without this stop an unknown state would leave the pattern as "%" and match a city of that
  // name in any state.
  if (estado.isEmpty() || !Rede) return QString();
  QString erro;
  const auto linhas = kvschema::LeSql(Rede,
                                      QStringLiteral("select cidade, cidadecodigo from cidade where cidadecodigo "
                                                     "like %1 and cidade=%2 limit 0,1")
                                          .arg(EntreAspas(estado + u'%'), EntreAspas(Cidade)),
                                      &erro);
  if (!erro.isEmpty()) {
    // The condition as the user reads it, never run: the query above is escaped.
    MostraMensagem(QStringLiteral("Erro ao gerar comando select cidade, cidadecodigo from cidade where "
                                  "cidadecodigo like \"") +
                       estado + QStringLiteral("%\" and cidade=\"") + Cidade + u'"',
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return QString();
  }
  // value() gives an empty list or text when out of range, so a query with no row yields an empty
  // code; column 1 is cidadecodigo.
  return linhas.value(0).value(1);
}
