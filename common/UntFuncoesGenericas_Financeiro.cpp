#include "common/UntFuncoesGenericas_Financeiro.h"

#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBanco.h"
#include "platform/KvSysUtils.h"

double ValorComTaxaAdministracao(const QString& Forma, const QString&, const QString& Recno, const QString& SqlOuTabela,
                                 double Valor) {
  if (!KvDb) return Valor;
  const double taxa = TextoParaDecimal(LocalizaCampo(
      QStringLiteral("formapag"), &KvDb->Rede, QStringLiteral("Descricao"), Forma, QStringLiteral("Administracao")));
  // A fee of 100 would divide by zero: nothing is left after it, so no amount
  // before it can be told.
  if (taxa <= 0 || taxa >= 100) return Valor;
  const double bruto = Valor * 100 / (100 - taxa);
  QString tabela = NomeTabelaSql(SqlOuTabela);
  if (tabela.isEmpty()) tabela = SqlOuTabela.trimmed().toLower();
  TZQuery q(&KvDb->Rede);
  if (tabela.isEmpty() || !AbreConsulta(&q, &KvDb->Rede,
                                        QStringLiteral("select valororiginal,valorprevisto,valorreal from ") + tabela +
                                            QStringLiteral(" where recno=") + EntreAspas(Recno))) {
    q.Close();
    return bruto;
  }
  q.First();
  const double original = q.Eof() ? 0 : q.FieldByName(QStringLiteral("valororiginal"))->AsFloat();
  const double real = q.Eof() ? 0 : q.FieldByName(QStringLiteral("valorreal"))->AsFloat();
  const QString textoReal = q.Eof() ? QString() : q.FieldByName(QStringLiteral("valorreal"))->AsString();
  const QString textoPrevisto = q.Eof() ? QString() : q.FieldByName(QStringLiteral("valorprevisto"))->AsString();
  q.Close();
  if (original <= 0) return bruto;
  if (real <= 0 || textoReal == textoPrevisto) return original;
  return bruto;
}

double CotacaoDolar(TDateTime Data, double Valor) {
  if (!KvDb) return 0;
  TZQuery q(&KvDb->Rede);
  if (!AbreConsulta(&q, &KvDb->Rede,
                    QStringLiteral("select * from dolar where Data<=") +
                        DataSql(FormatDateTime(QStringLiteral("dd/mm/yyyy"), Data)) +
                        QStringLiteral(" order by data desc limit 0,1")))
    return 0;
  q.First();
  const double cotacao = q.Eof() ? 0 : q.FieldByName(QStringLiteral("Valor"))->AsFloat();
  q.Close();
  return cotacao > 0 ? Valor / cotacao : 0;
}
