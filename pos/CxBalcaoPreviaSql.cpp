/*
 * Runs the counter's SQL with values bound by name, and hands out the session's connections and
 * work tables. Abre binds and opens a select, Existe does so on a query of its own and tests for a
 * row, and Executa passes the statement to the posting routine. The other functions are thin
 * passages to the session, the message box and the receipt helpers.
 */
#include "pos/CxBalcaoPreviaSql.h"

#include <QDate>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxGeralPagamentoRegras.h"
#include "pos/CxSessaoCaixa.h"
#include "stock/UntFuncoesEstoque.h"

namespace balcao {

namespace {
void ligaBalcao(TZQuery& z, const Valores& V) {
  for (const auto& [nome, valor] : V) z.ParamByName(nome)->SetValue(valor);
}
}  // namespace

void Abre(TZQuery& Consulta, TZConnection* Conexao, const QString& Sql, const Valores& V) {
  // The query may come in still open from an earlier select, so it is closed before its connection
  // and text change; the values can be bound only once the text with their placeholders is in.
  Consulta.Close();
  Consulta.SetConnection(Conexao);
  Consulta.SQL.SetText(Sql);
  ligaBalcao(Consulta, V);
  Consulta.Open();
}

bool Existe(TZConnection* Conexao, const QString& Sql, const Valores& V) {
  TZQuery z(Conexao);
  Abre(z, Conexao, Sql, V);
  return !z.IsEmpty();
}

void Executa(TZConnection* Conexao, const QString& Sql, const Valores& V) {
  ParametrosSql p;
  for (const auto& [nome, valor] : V) p.append({nome, valor});
  ExecutaSqlLancamento(Sql, p, Conexao);
}

QString Txt(const TDataSet& D, const QString& Campo) { return recibo::Txt(D, Campo); }
double Num(const TDataSet& D, const QString& Campo) { return recibo::Num(D, Campo); }

QString Mensagem(const SessaoCaixa& S, const QString& Texto, const QString& Titulo, const QString& Tipo) {
  return MostraMensagem(S.Apelido() + Texto, Titulo, Tipo, 0, Tipo == u"?" ? clYellow : clRed, 0, 0);
}
bool Pergunta(const SessaoCaixa& S, const QString& Texto) {
  return Mensagem(S, Texto, QStringLiteral("Responda-me"), QStringLiteral("?")) == u"SIM";
}

TZConnection* Local(const SessaoCaixa& S) { return S.Local; }
TZConnection* Temporaria(const SessaoCaixa& S) { return S.Tmp; }
TZConnection* Rede(const SessaoCaixa& S) { return S.Rede; }
QString TabelaItens(const SessaoCaixa& S) { return S.TabelaMaquina(QStringLiteral("itbalcao")); }
QString TabelaCabecalho(const SessaoCaixa& S) { return recibo::TabelaBalcao(S); }
QString TabelaPlano(const SessaoCaixa& S) { return ::TabelaParcelas(S); }

QVariant DataIso(const QString& DiaMesAno) {
  // Ten characters are kept, so a time after the date is dropped; a text that is no date gives a
  // null QVariant.
  const QDate d = DataDigitadaDiaMesAno(DiaMesAno.trimmed().left(10));
  return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
}

}  // namespace balcao
