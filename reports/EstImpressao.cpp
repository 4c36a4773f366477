/*
 * Runs one stock listing from a request and reports how it ended. ExecutaListagemEstoque opens the
 * selection for a company, then the listing's type leads either to a generic form that previews it
 * directly or to a template fed from the query pool. For the template types, a filler may copy the
 * products into work tables and open the result in pool query 1, while currency, totals, logo and
 * other values take further pool queries. The steps share the Estoque cursor, which several of
 * them walk from its first row, and the global DbFrp, which must live from before the filler until
 * the template ends.
 */
#include "reports/EstImpressao.h"

#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMap>
#include <algorithm>
#include <memory>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/KvFotoRegras.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/CriadorTabelas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvArquivos.h"
#include "platform/KvCor.h"
#include "platform/KvImagemArquivo.h"
#include "platform/KvRelatorio.h"
#include "reports/DbFastReport.h"
#include "reports/ModelosEstoqueListagem.h"
#include "reports/ImpGenerico02.h"
#include "reports/ImpGenerico03.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "stock/GradeLancamentoRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace estimp {

namespace {

// The query is closed before its connection and text change, so one query can be used again for
// another statement. The company is bound and not joined into the text, and Sql must contain the
// ParametroEmpresa placeholder because it is bound without a test.
void abreComEmpresaEstImp(TZQuery& q, TZConnection& Rede, const QString& Sql, const QString& Empresa) {
  q.Close();
  q.SetConnection(&Rede);
  q.SQL.SetText(Sql);
  q.ParamByName(QLatin1String(ParametroEmpresa))->SetAsString(Empresa);
  q.Open();
}

void avisoEstImp(const QString& Texto) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// Gathers the program-wide price names into one value, so that NomesDasColunas and
// NomesArmazenados both start from the same settings.
NomesPrecoConfig ConfigNomesEstImp() {
  NomesPrecoConfig c;
  c.Simbolo = SimboloMoeda;
  c.NomePrecoVenda = NomePrecoVenda;
  c.NomePrecoPromocao = NomePrecoPromocao;
  c.NomePrecoRevenda = NomePrecoRevenda;
  c.NomePrecoPromocaoRevenda = NomePrecoPromocaoRevenda;
  c.NomeExtra1 = NomeExtra1;
  c.NomeExtra2 = NomeExtra2;
  c.NomeExtra3 = NomeExtra3;
  return c;
}

// The keys are the names under which the captions are handed to the template, so renaming one here
// means changing the templates that read it.
QMap<QString, QString> nomesEstImp(const NomesColunas& n) {
  return {{QStringLiteral("NomeV"), n.V},   {QStringLiteral("NomeP"), n.P},   {QStringLiteral("NomeR"), n.R},
          {QStringLiteral("NomePR"), n.PR}, {QStringLiteral("NomeCP"), n.CP}, {QStringLiteral("NomeCU"), n.CU},
          {QStringLiteral("NomeCM"), n.CM}, {QStringLiteral("NomeE1"), n.E1}, {QStringLiteral("NomeE2"), n.E2},
          {QStringLiteral("NomeE3"), n.E3}};
}

// The pool freed however the run ends.
struct PoolEstImp {
  // An existing pool is used again and not made anew; the destructor frees it either way, after
  // running the registered hook.
  PoolEstImp() { AtivaModuloFastReport(QStringLiteral("1")); }
  ~PoolEstImp() { AtivaModuloFastReport(QStringLiteral("0")); }
};

// The company's logo in the pool query n and title C: the company's full name
// when its row has a logo, else the settings' logo and shop name.
QString logoEstImp(TZConnection& Rede, int n, const QString& Empresa) {
  TZQuery* q = DbFrp->Zq(n);
  q->Close();
  q->SetConnection(&Rede);
  q->SQL.SetText(QStringLiteral("select logomarca,empresanomecompleto from empresa where descricao=:e"));
  q->ParamByName(QStringLiteral("e"))->SetAsString(Empresa);
  q->Open();
  // The query is left open on the row found, because the template reads the picture from this pool
  // slot. Both statements call that column logomarca, so it is found under one name whichever of
  // the two supplied it.
  if (!q->IsEmpty() && !q->FieldByName(QStringLiteral("logomarca"))->AsString().isEmpty())
    return q->FieldByName(QStringLiteral("empresanomecompleto"))->AsString();
  q->Close();
  q->SQL.SetText(QStringLiteral("select logomarca,empresa from configgeral"));
  q->Open();
  // Without a settings row the title is an empty text.
  return q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("empresa"))->AsString();
}

// The gauge's step after each product of a copy.
void progressoEstImp(const PedidoListagem& p, int Posicao, int Maximo) {
  // The callback is optional; a request without one runs with no gauge.
  if (p.Progresso) p.Progresso(Posicao, Maximo);
}

int linhasEstImp(TZQuery& q) { return q.Active() ? q.RecordCount() : 0; }

// Rows written into a work table many to a statement, every value bound: a
// copy of 100,000 products costs hundreds of round trips, not 100,000.
class LotesEstImp {
public:
  // The order of Colunas fixes the order of the values in each later Linha call, since the values
  // are matched by position and not by name.
  LotesEstImp(TZConnection* Conexao, const QString& Tabela, const QStringList& Colunas)
      : c_(Conexao), cabeca_(QStringLiteral("insert into ") + Tabela + QStringLiteral(" (") + Colunas.join(u',') +
                             QStringLiteral(") values ")),
        n_(int(Colunas.size())) {}
  // Rows not yet written when the copy fails are dropped with it; a copy ends with Fim.
  ~LotesEstImp() = default;
  LotesEstImp(const LotesEstImp&) = delete;
  LotesEstImp& operator=(const LotesEstImp&) = delete;
  // A text counts three bytes for each UTF-16 unit, the most UTF-8 needs for one, and numbers and
  // nulls a flat 24. A row of "A10" and 2.5 thus adds 9 + 24 = 33 to bytes_.
  void Linha(QVariantList Valores) {
    // A statement stays well under the server's packet limit (16 MB by
    // default): a picture is sent as hexadecimal text, twice its size.
    for (const QVariant& v : Valores)
      bytes_ += v.typeId() == QMetaType::QByteArray ? 2 * v.toByteArray().size()
                : v.typeId() == QMetaType::QString ? 3 * v.toString().size()
                                                   : 24;
    linhas_.append(std::move(Valores));
    // The row is already in the batch when the limit is tested, so a batch can pass 4 MB by the
    // size of its last row. Two pictures of 2 MB each fill it at the first one: 2 x 2 MB reaches
    // the limit.
    if (linhas_.size() == kPorLote || bytes_ >= kBytesPorLote) grava();
  }
  // Writes the last, incomplete batch. Without this call up to 249 rows would be missing from the
  // table; with no rows waiting it does nothing.
  void Fim() {
    if (!linhas_.isEmpty()) grava();
  }

private:
  // With the twelve columns of the break listings, a full batch binds 250 x 12 = 3,000 values.
  static constexpr int kPorLote = 250;
  static constexpr qsizetype kBytesPorLote = 4 * 1024 * 1024;
  // The placeholders are numbered straight through the rows: with three columns, two rows give
  // (:v0,:v1,:v2),(:v3,:v4,:v5). Value k of row l is therefore parameter l * n_ + k, the index
  // grava binds by.
  QString texto(int Linhas) const {
    QString t = cabeca_;
    for (int l = 0; l < Linhas; ++l) {
      t += l ? QStringLiteral(",(") : QStringLiteral("(");
      for (int k = 0; k < n_; ++k) t += (k ? QStringLiteral(",:v") : QStringLiteral(":v")) + QString::number(l * n_ + k);
      t += u')';
    }
    return t;
  }
  void grava() {
    const int linhas = int(linhas_.size());
    TZQuery parcial(c_);
    // Full batches share one query whose text is set once; a batch of another size gets a query of
    // its own. 600 small rows run cheio_ twice and then a statement of 100 rows. A batch cut short
    // by its bytes takes the second way too.
    TZQuery& q = linhas == kPorLote ? cheio_ : parcial;
    if (linhas == kPorLote && cheio_.SQL.Text().isEmpty()) {
      cheio_.SetConnection(c_);
      cheio_.SQL.SetText(texto(kPorLote));
    } else if (linhas != kPorLote) {
      parcial.SQL.SetText(texto(linhas));
    }
    for (int l = 0; l < linhas; ++l)
      for (int k = 0; k < n_; ++k) {
        // The placeholders stand in order, one name each.
        TParam* par = q.Params(l * n_ + k);
        // For a row shorter than the column list, value(k) gives an invalid variant, which ends as
        // a null below.
        const QVariant& v = linhas_[l].value(k);
        // The variant's type decides how the value is bound. An invalid variant, such as the one
        // for a product without a picture, becomes null, and so would a type not listed here, for
        // instance a date: a column of a new type needs its own case.
        switch (v.typeId()) {
          case QMetaType::QString: par->SetAsString(v.toString()); break;
          case QMetaType::QByteArray: par->SetAsBytes(v.toByteArray()); break;
          case QMetaType::Int:
          case QMetaType::LongLong: par->SetAsLargeInt(v.toLongLong()); break;
          case QMetaType::Double: par->SetAsFloat(v.toDouble()); break;
          default: par->Clear(); break;
        }
      }
    // The parameters already hold the values, so the batch can be emptied before the statement
    // runs. If it throws, these rows are not sent a second time.
    linhas_.clear();
    bytes_ = 0;
    q.ExecSQL();
  }
  TZConnection* c_;
  QString cabeca_;
  int n_;
  QList<QVariantList> linhas_;
  qsizetype bytes_ = 0;
  // Stays without connection and text until the first full batch, so a short copy does not prepare
  // it.
  TZQuery cheio_;
};

// The types that quebraEstImp fills. A type added here needs its key chosen there as well, or it
// is grouped by unit, the last choice.
bool ehQuebraEstImp(int t) {
  for (int q : {11, 12, 22, 23, 24, 33, 37, 43, 45})
    if (q == t) return true;
  return false;
}

// A key's totals in the totals work table: its balances and the balances at
// average cost, at the price of the listing and at cost, and the weights.
struct TotalChaveEstImp {
  QString chave;
  double saldo = 0, valorsaida = 0, qtdeentrada = 0, qtdesaida = 0, historico = 0, peso = 0;
  // With S 10, AC 2, Preco 5, PC 3 and W 0.5 the sums grow by 10 for saldo, 20 for both valorsaida
  // and qtdeentrada, 50 for qtdesaida, 30 for historico and 0.5 for peso. The weight is added as
  // it comes, not multiplied by the balance.
  void soma(double S, double AC, double Preco, double PC, double W) {
    saldo += S;
    valorsaida += AC * S;
    qtdeentrada += S * AC;
    qtdesaida += S * Preco;
    historico += S * PC;
    peso += W;
  }
};

// Does not empty the table, so the caller deletes the old rows first. The values follow the column
// list by position, with historico going to saldohistorico. The column valorentrada, which the sum
// statements read, is not written here and keeps the table's default.
void gravaTotaisEstImp(TZConnection* T, const QString& Tabela, const QList<TotalChaveEstImp>& Totais) {
  LotesEstImp ins(T, Tabela,
                  {QStringLiteral("descricao"), QStringLiteral("saldo"), QStringLiteral("valorsaida"),
                   QStringLiteral("qtdeentrada"), QStringLiteral("qtdesaida"), QStringLiteral("saldohistorico"),
                   QStringLiteral("peso")});
  for (const TotalChaveEstImp& t : Totais)
    ins.Linha({t.chave, t.saldo, t.valorsaida, t.qtdeentrada, t.qtdesaida, t.historico, t.peso});
  ins.Fim();
}

// The listings that print the totals work table without a break of their own
// (the monthly count sheet, the tax listings): one row of the products listed,
// written anew for the run, so that the totals are those of its products and
// never those another listing left in the table.
void totaisDaListagemEstImp(TZConnection* T, TZQuery& Estoque) {
  const QString tot = NomeTabelaMaquina(QStringLiteral("tempmovitot"));
  ExecutaSql(QStringLiteral("delete from ") + tot, T);
  const auto num = [&Estoque](const char* c) { return Estoque.FieldByName(QLatin1String(c))->AsFloat(); };
  TotalChaveEstImp t;
  // The row is written even when Estoque has no products, so the sums of its columns read 0 and
  // not null. The walk leaves the cursor at the end, and a later reader has to go back to the
  // first row.
  for (Estoque.First(); !Estoque.Eof(); Estoque.Next())
    t.soma(num("saldo"), num("customedio"), num("precovenda"), num("precocusto"), num("peso"));
  gravaTotaisEstImp(T, tot, {t});
}

// The break listings: each product's detail row and its key's totals written
// into the workstation's work tables (bound values), the keys merged whatever
// their letter case, then the detail in the pool ordered explicitly by key, the
// register's order field when the detail table has it, and row number.
void quebraEstImp(TZConnection* T, TZQuery& Estoque, int Tipo, const QString& Ordem, const PedidoListagem& p) {
  const QString det = NomeTabelaMaquina(QStringLiteral("tempmoviment"));
  const QString tot = NomeTabelaMaquina(QStringLiteral("tempmovitot"));
  ExecutaSql(QStringLiteral("delete from ") + det, T);
  ExecutaSql(QStringLiteral("delete from ") + tot, T);
  // The type picks the key: 11, 23, 24 and 45 break by group, 12, 33 and 37 by subgroup, 22 by
  // supplier, and 43, the one left, by unit.
  const bool porGrupo = Tipo == 11 || Tipo == 23 || Tipo == 24 || Tipo == 45;
  const bool porSub = Tipo == 12 || Tipo == 33 || Tipo == 37;
  const QString campoChave = porGrupo ? QStringLiteral("grupo")
                             : porSub ? QStringLiteral("subgrupo")
                             : Tipo == 22 ? QStringLiteral("fornecedor")
                                          : QStringLiteral("unidade");
  // For types 22, 23 and 24 the total at cost is written as 0, although each detail row still
  // carries its cost price.
  const bool comHistorico = Tipo != 22 && Tipo != 23 && Tipo != 24;
  const bool comPeso = porSub || Tipo == 43;
  QList<TotalChaveEstImp> totais;
  GruposComoBanco indice;
  LotesEstImp ins(T, det,
                  {QStringLiteral("grupo"), QStringLiteral("codigofornecedor"), QStringLiteral("codigo"),
                   QStringLiteral("descricao"), QStringLiteral("unidade"), QStringLiteral("saldo"),
                   QStringLiteral("precovenda"), QStringLiteral("precocustomedio"), QStringLiteral("precocusto"),
                   QStringLiteral("valorsaida"), QStringLiteral("qtdesaida"), QStringLiteral("totalvenda")});
  const auto txt = [&Estoque](const char* c) { return Estoque.FieldByName(QLatin1String(c))->AsString(); };
  const auto num = [&Estoque](const char* c) { return Estoque.FieldByName(QLatin1String(c))->AsFloat(); };
  const int total = linhasEstImp(Estoque);
  int n = 0;
  for (Estoque.First(); !Estoque.Eof(); Estoque.Next()) {
    // Counted before the test below, so that the gauge reaches its end even when products are
    // skipped.
    progressoEstImp(p, ++n, total);
    const QString chave = Estoque.FieldByName(campoChave)->AsString();
    // Products without a group or supplier are left out of the detail and of the totals. A blank
    // subgroup or unit is kept and forms a key of its own.
    if ((porGrupo || Tipo == 22) && chave.trimmed().isEmpty()) continue;
    const double S = num("saldo"), AC = num("customedio"), PV = num("precovenda"), PC = num("precocusto"),
                 PM = num("precominimo"), W = num("peso");
    // A key as the database groups it: its letter cases, accents and trailing
    // blanks merged under the first spelling met.
    const int g = indice.Grupo(chave);
    // Grupo numbers the keys in the order they are first met, so a new key's number equals the
    // size of the list: "Bebidas", "BEBIDAS" and "Doces" give 0, 0 and 1. The index and the list
    // must therefore grow together.
    if (g == totais.size()) totais.append({chave});
    TotalChaveEstImp& t = totais[g];
    // Type 45 values the stock at the minimum price, the others at the sale price.
    t.soma(S, AC, Tipo == 45 ? PM : PV, comHistorico ? PC : 0.0, comPeso ? W : 0.0);
    // The detail row under the key's first spelling, so that the group merges.
    const bool sub = porSub || Tipo == 43;
    // Type 22 stores its key in codigofornecedor and leaves grupo empty; the others do the
    // reverse. For the subgroup and unit breaks, valorsaida carries the resale price and qtdesaida
    // the weight. The last value is the row's total: a balance of 4 at a minimum price of 2.5
    // gives 10 for type 45, while type 33 uses the cost and type 37 writes 0.
    ins.Linha({Tipo == 22 ? QString() : t.chave, Tipo == 22 ? t.chave : QString(), txt("codigo"), txt("descricao"),
               Tipo == 22 ? txt("unidade") : QString(), S, Tipo == 45 ? PM : PV, Tipo == 22 ? 0.0 : AC, PC,
               sub ? num("precorevenda") : 0.0, sub ? W : 0.0,
               Tipo == 37 ? 0.0 : Tipo == 33 ? PC * S : Tipo == 45 ? PM * S : PV * S});
  }
  // Has to come before the query below, which would otherwise miss the last batch.
  ins.Fim();
  gravaTotaisEstImp(T, tot, totais);
  // The order field only when it is a detail column (the register's own
  // "atualizadodatahora" is not).
  const QString o = Ordem.trimmed().toLower();
  // Just these four names can enter the statement as text. " Codigo " gives "order by grupo,
  // codigo, recno"; a name outside the list is dropped and the rows stay in recno order within
  // their key.
  static const QStringList colunasDetalhe = {QStringLiteral("codigo"), QStringLiteral("descricao"),
                                             QStringLiteral("codigofornecedor"), QStringLiteral("unidade")};
  // The detail is sorted by the column its key was stored in above.
  const QString chaveDet = Tipo == 22 ? QStringLiteral("codigofornecedor") : QStringLiteral("grupo");
  AbreConsulta(DbFrp->Zq(1), T,
               QStringLiteral("select * from ") + det + QStringLiteral(" order by ") + chaveDet +
                   (colunasDetalhe.contains(o) ? QStringLiteral(", ") + o : QString()) + QStringLiteral(", recno"));
  // One row of grand totals, added up from the totals by key, so products skipped for a blank key
  // are missing from it too.
  AbreConsulta(DbFrp->Zq(3), T,
               QStringLiteral("SELECT sum(saldo)saldo, sum(qtdeentrada) qtdeentrada, sum(qtdesaida) qtdesaida, "
                              "sum(valorentrada) valorentrada, sum(valorsaida) valorsaida, sum(saldohistorico) "
                              "saldohistorico FROM ") +
                   tot);
}

// Types 29 (fiscal data, detail table) and 40 (purchase value, item table):
// one row per product, written with bound values.
void porProdutoEstImp(TZConnection* T, TZQuery& Estoque, int Tipo, const PedidoListagem& p) {
  const QString tabela = NomeTabelaMaquina(Tipo == 29 ? QStringLiteral("tempmoviment") : QStringLiteral("tempvendadet"));
  ExecutaSql(QStringLiteral("delete from ") + tabela, T);
  // Type 29 uses columns of the detail table for other data: totalvenda takes the ICMS rate, grupo
  // the fiscal classification and inscricaoestadual the NCM. The template has to read them under
  // these names.
  const QStringList colunas =
      Tipo == 29 ? QStringList{QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("precovenda"),
                               QStringLiteral("sittrib"), QStringLiteral("totalvenda"), QStringLiteral("grupo"),
                               QStringLiteral("inscricaoestadual")}
                 : QStringList{QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("qtde"),
                               QStringLiteral("precovenda"), QStringLiteral("total")};
  LotesEstImp ins(T, tabela, colunas);
  const auto txt = [&Estoque](const char* c) { return Estoque.FieldByName(QLatin1String(c))->AsString(); };
  const auto num = [&Estoque](const char* c) { return Estoque.FieldByName(QLatin1String(c))->AsFloat(); };
  const int total = linhasEstImp(Estoque);
  int n = 0;
  for (Estoque.First(); !Estoque.Eof(); Estoque.Next()) {
    // For type 40 the total is worked out here: a balance of 3 at a purchase price of 12.5 gives
    // 37.5.
    if (Tipo == 29)
      ins.Linha({txt("codigo"), txt("descricao"), num("precovenda"), txt("tributaria"), num("icms"),
                 txt("classificacaofiscal"), txt("ncm")});
    else
      ins.Linha({txt("codigo"), txt("descricao"), num("saldo"), num("precocompra"), num("precocompra") * num("saldo")});
    progressoEstImp(p, ++n, total);
  }
  ins.Fim();
  // Ordering by recno keeps the products as the selection had them, since they were written in
  // that order.
  AbreConsulta(DbFrp->Zq(1), T, QStringLiteral("select * from ") + tabela + QStringLiteral(" order by recno"));
}


// A company's tax code as the database matches the pair.
QString chaveTributoEstImp(const QString& Empresa, const QString& Codigo) {
  // The null character keeps the two parts apart; simply joined, "AB" with "C" and "A" with "BC"
  // would give the same key. Codigo is not trimmed here, so both callers pass it trimmed.
  return ChaveComoBanco(Empresa.trimmed()) + QChar(0) + ChaveComoBanco(Codigo);
}

// Type 25: each product's tax code looked up for its company, else the code's
// row of no company (never another company's); the fiscal printer code the
// first non-blank of the code's and the product's own.
void tributacaoEstImp(TZConnection& Rede, TZConnection* T, TZQuery& Estoque, const PedidoListagem& p) {
  const QString det = NomeTabelaMaquina(QStringLiteral("tempmoviment"));
  ExecutaSql(QStringLiteral("delete from ") + det, T);
  // The whole tax table is read once into these two maps, which spares a query for each product.
  QHash<QString, QString> porEmpresa, semEmpresa;
  TZQuery trib(&Rede);
  trib.SQL.SetText(QStringLiteral("select empresa, codigo, codigofiscal from tributo order by recno"));
  trib.Open();
  for (trib.First(); !trib.Eof(); trib.Next()) {
    const QString cod = trib.FieldByName(QStringLiteral("codigo"))->AsString().trimmed();
    const QString fiscal = trib.FieldByName(QStringLiteral("codigofiscal"))->AsString().trimmed();
    const QString chave = chaveTributoEstImp(trib.FieldByName(QStringLiteral("empresa"))->AsString(), cod);
    // The rows come in recno order and a key already present is kept, so of two rows for the same
    // pair the one with the lower recno counts.
    if (!porEmpresa.contains(chave)) porEmpresa.insert(chave, fiscal);
    // A row without a company also goes into the second map, keyed by its code alone, where
    // products of any company can find it.
    if (trib.FieldByName(QStringLiteral("empresa"))->AsString().trimmed().isEmpty() &&
        !semEmpresa.contains(ChaveComoBanco(cod)))
      semEmpresa.insert(ChaveComoBanco(cod), fiscal);
  }
  LotesEstImp ins(T, det,
                  {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("precovenda"),
                   QStringLiteral("unidade"), QStringLiteral("totalvenda")});
  const int total = linhasEstImp(Estoque);
  int n = 0;
  for (Estoque.First(); !Estoque.Eof(); Estoque.Next()) {
    const auto txt = [&Estoque](const char* c) { return Estoque.FieldByName(QLatin1String(c))->AsString(); };
    const QString cod = txt("tributaria").trimmed();
    const QString chave = chaveTributoEstImp(txt("empresa"), cod);
    // The test is whether the company has a row, not whether that row has a fiscal code. A
    // company's row with a blank code thus stops the fallback to the row of no company, and the
    // product's own code is taken below.
    const QString fiscal = porEmpresa.contains(chave) ? porEmpresa.value(chave) : semEmpresa.value(ChaveComoBanco(cod));
    // The fiscal printer code travels in the column unidade and the ICMS rate in totalvenda.
    ins.Linha({txt("codigo"), txt("descricao"), Estoque.FieldByName(QStringLiteral("precovenda"))->AsFloat(),
               fiscal.isEmpty() ? txt("codigoimpfiscal").trimmed() : fiscal,
               Estoque.FieldByName(QStringLiteral("icms"))->AsFloat()});
    progressoEstImp(p, ++n, total);
  }
  ins.Fim();
  AbreConsulta(DbFrp->Zq(1), T, QStringLiteral("select * from ") + det + QStringLiteral(" order by recno"));
}

// Type 31: the products with serials in stock, each serial with its expiry date
// when its batch has one, read in one statement for the company.
void seriaisEstImp(TZConnection& Rede, TZConnection* T, TZQuery& Estoque, const PedidoListagem& p) {
  const QString itens = NomeTabelaMaquina(QStringLiteral("tempvendadet"));
  ExecutaSql(QStringLiteral("delete from ") + itens, T);
  QHash<QString, QString> seriais;
  TZQuery s(&Rede);
  // The inner select gives the first expiry date by recno among those filled in, or null when the
  // serial has none, so each serial comes back in exactly one row.
  s.SQL.SetText(QStringLiteral(
      "select serie.codigo, serie.codigobarra, (select date_format(validade.validade,'%d/%m/%Y') from validade where "
      "validade.numeroserie=serie.codigobarra and validade.validade is not null order by validade.recno limit 1) "
      "vence from serie where serie.empresa=:e order by serie.codigo, serie.recno"));
  s.ParamByName(QStringLiteral("e"))->SetAsString(p.Empresa);
  s.Open();
  // The texts of a product's serials are joined in recno order; the map starts a code it has not
  // met with an empty text.
  for (s.First(); !s.Eof(); s.Next())
    seriais[ChaveComoBanco(s.FieldByName(QStringLiteral("codigo"))->AsString().trimmed())] +=
        TextoSerial(s.FieldByName(QStringLiteral("codigobarra"))->AsString(), s.FieldByName(QStringLiteral("vence"))->AsString());
  LotesEstImp ins(T, itens,
                  {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("qtde"),
                   QStringLiteral("precovenda"), QStringLiteral("total"), QStringLiteral("detalhada")});
  const int total = linhasEstImp(Estoque);
  int n = 0;
  for (Estoque.First(); !Estoque.Eof(); Estoque.Next()) {
    progressoEstImp(p, ++n, total);
    const QString cod = Estoque.FieldByName(QStringLiteral("codigo"))->AsString();
    // The product's serials as the database matches the code ("ABC1", "abc1").
    const auto lista = seriais.constFind(ChaveComoBanco(cod.trimmed()));
    // A product without serials is left out. When that is true of the whole selection, pool query
    // 1 stays empty and the run ends with the notice of no data.
    if (lista == seriais.constEnd()) continue;
    const double S = Estoque.FieldByName(QStringLiteral("saldo"))->AsFloat();
    const double PC = Estoque.FieldByName(QStringLiteral("precocompra"))->AsFloat();
    // The quantity is the product's balance, not the number of serials listed beside it.
    ins.Linha({cod, Estoque.FieldByName(QStringLiteral("descricao"))->AsString(), S, PC, PC * S, *lista});
  }
  ins.Fim();
  AbreConsulta(DbFrp->Zq(1), T, QStringLiteral("select * from ") + itens + QStringLiteral(" order by recno"));
}

// Type 41: the products with their pictures: the file the product names when it
// exists and keeps within 600 x 600 pixels (a larger one is refused with the
// picture check's notice), else the picture stored with the product.
void imagensEstImp(TZConnection& Rede, TZConnection* T, const QString& SqlComEmpresa, const PedidoListagem& p) {
  const QString itens = NomeTabelaMaquina(QStringLiteral("tempvendadet"));
  ExecutaSql(QStringLiteral("delete from ") + itens, T);
  TZQuery img(&Rede);
  // The products are read through a statement of their own, derived from the selection, and
  // Estoque is not walked for this type.
  img.SQL.SetText(ConsultaImagens(SqlComEmpresa));
  img.ParamByName(QLatin1String(ParametroEmpresa))->SetAsString(p.Empresa);
  img.Open();
  LotesEstImp ins(T, itens,
                  {QStringLiteral("codigo"), QStringLiteral("codigofornecedor"), QStringLiteral("descricao"),
                   QStringLiteral("unidade"), QStringLiteral("total"), QStringLiteral("precovenda"),
                   QStringLiteral("fotoproduto")});
  const int total = linhasEstImp(img);
  int n = 0;
  for (img.First(); !img.Eof(); img.Next()) {
    const auto txt = [&img](const char* c) { return img.FieldByName(QLatin1String(c))->AsString(); };
    QByteArray foto;
    const QString arquivo = txt("localfotoproduto").trimmed();
    if (!arquivo.isEmpty() && QFileInfo::exists(CaminhoSistema(arquivo))) {
      const QImage f = kv::imagem::LeImagem(CaminhoSistema(arquivo));
      // An empty text means that the picture is accepted. A file that cannot be read as an image
      // gives the format notice, and its size is then not tested.
      const QString recusa =
          f.isNull() ? kv::foto::AvisoFormato(p.Usuario) : kv::foto::ConfereLimites(p.Usuario, f.size(), 600, 600);
      // A refused file leaves foto empty: the product is still listed, without a picture, and the
      // stored one is not used in its place. At 24 bits a picture of 600 x 600 takes about 1.08
      // MB, counted twice as hexadecimal text, so two of them already fill a batch.
      if (recusa.isEmpty()) foto = kv::imagem::ImagemBmp(f);
      else avisoEstImp(recusa);
    } else {
      foto = img.FieldByName(QStringLiteral("fotoproduto"))->AsBytes();
    }
    // The balance goes into the column total. The empty variant makes LotesEstImp write a null
    // instead of a picture of no bytes.
    ins.Linha({txt("codigo"), txt("codigofornecedor"), txt("descricao"), txt("unidade"),
               img.FieldByName(QStringLiteral("saldo"))->AsFloat(), img.FieldByName(QStringLiteral("precovenda"))->AsFloat(),
               foto.isEmpty() ? QVariant() : QVariant(foto)});
    progressoEstImp(p, ++n, total);
  }
  ins.Fim();
  AbreConsulta(DbFrp->Zq(1), T, QStringLiteral("select * from ") + itens + QStringLiteral(" order by recno"));
}

// Type 44: each grid cell of the selected products in a scratch table of its
// own, with the cell's balance (entries less exits, each rounded, as the grid's
// balance is everywhere) summed in one statement; the table is dropped after the
// run, whatever its end.
class GradeEstImp {
public:
  GradeEstImp(TZConnection* Rede, TZConnection* L, const QString& IdVendedor)
      : L_(L), nome_(NomeTabelaTemporaria(Rede, IdVendedor)) {
    // A table of this name left by a run that was cut off would make the creation fail, so it is
    // dropped first.
    ExecutaSql(QStringLiteral("DROP TABLE IF EXISTS ") + nome_, L_);
    ExecutaSql(CriaTabelaGrade(nome_), L_);
  }
  ~GradeEstImp() {
    // Pool query 1 reads the scratch table and is closed before the drop. The test covers a pool
    // that has already been freed.
    if (DbFrp) DbFrp->Zq(1)->Close();
    // A destructor that lets an exception out ends the program, so a failed drop is swallowed.
    try {
      ExecutaSql(QStringLiteral("DROP TABLE IF EXISTS ") + nome_, L_);
    } catch (...) {
    }
  }
  GradeEstImp(const GradeEstImp&) = delete;
  GradeEstImp& operator=(const GradeEstImp&) = delete;
  const QString& Nome() const { return nome_; }

private:
  TZConnection* L_;
  QString nome_;
};

void gradeEstImp(TZConnection& Rede, TZConnection* L, const QString& Tabela, const QString& SqlComEmpresa,
                 const PedidoListagem& p) {
  // The balances of the cells of the selection, in the grid's own rule.
  QHash<qint64, double> saldos;
  TZQuery m(&Rede);
  // The selection joins in as a list of product record numbers, which limits the sums to its
  // cells. Movements with tipo 3 count in neither sum.
  m.SQL.SetText(QStringLiteral("select grademovimento.id_grade,") + SomasDaGradeSql() +
                QStringLiteral(" from grademovimento inner join grade on grade.recno=grademovimento.id_grade inner join (") +
                ConsultaRecnos(SqlComEmpresa) +
                QStringLiteral(") kvselecao on kvselecao.recno=grade.id_estoque left join produtos on "
                               "produtos.recno=grademovimento.id_vendadet and grademovimento.tabela='produtos' where "
                               "grademovimento.tipo<>3 group by "
                               "grademovimento.id_grade"));
  m.ParamByName(QLatin1String(ParametroEmpresa))->SetAsString(p.Empresa);
  m.Open();
  // Entries and exits are rounded before they are subtracted: 2.6 in and 1.4 out give 3 - 1 = 2,
  // whereas the rounded difference of 1.2 would be 1.
  for (m.First(); !m.Eof(); m.Next())
    saldos.insert(m.FieldByName(QStringLiteral("id_grade"))->AsLargeInt(),
                  double(qRound64(m.FieldByName(QStringLiteral("entradas"))->AsFloat()) -
                         qRound64(m.FieldByName(QStringLiteral("saidas"))->AsFloat())));
  m.Close();
  TZQuery g(&Rede);
  g.SQL.SetText(ConsultaGrade(SqlComEmpresa));
  g.ParamByName(QLatin1String(ParametroEmpresa))->SetAsString(p.Empresa);
  g.Open();
  LotesEstImp ins(L, Tabela,
                  {QStringLiteral("empresa"), QStringLiteral("codigo"), QStringLiteral("codigofornecedor"),
                   QStringLiteral("descricao"), QStringLiteral("descricao1"), QStringLiteral("descricao2"),
                   QStringLiteral("id_grade"), QStringLiteral("saldo")});
  const int total = linhasEstImp(g);
  int n = 0;
  for (g.First(); !g.Eof(); g.Next()) {
    const auto txt = [&g](const char* c) { return g.FieldByName(QLatin1String(c))->AsString(); };
    const qint64 id = g.FieldByName(QStringLiteral("id_grade"))->AsLargeInt();
    // A cell with no movement has no entry in saldos and is listed with a balance of 0.
    ins.Linha({txt("empresa"), txt("codigo"), txt("codigofornecedor"), txt("descricao"), txt("descricao1"),
               txt("descricao2"), id, saldos.value(id, 0)});
    // The gauge moves once in 250 cells and at the last one, so 600 cells report 250, 500 and 600.
    if (++n % 250 == 0 || n == total) progressoEstImp(p, n, total);
  }
  ins.Fim();
  AbreConsulta(DbFrp->Zq(1), L, QStringLiteral("select * From ") + Tabela + QStringLiteral(" order by recno"));
}

// The captions type 45 hands its template, one row of bound texts.
void legendas45EstImp(TZConnection& Rede, const PedidoListagem& p) {
  TZQuery* q = DbFrp->Zq(5);
  q->Close();
  q->SetConnection(&Rede);
  // A select without a table gives one row, and the aliases are the field names the template
  // reads. Each placeholder needs its entry in the list below.
  q->SQL.SetText(QStringLiteral(
      "select :cp Compra, :cu Custo, :cm CustoMedio, :mp MenorPreco, :r Revenda, :p Promocao, :pr PromocaoRevenda, "
      ":e1 Extra1, :e2 Extra2, :e3 Extra3"));
  // These are the stored names, not the column captions in p.Nomes that the other captions of the
  // run come from.
  const NomesColunas& n = p.NomesArmazenados;
  const std::pair<const char*, QString> valores[] = {
      {"cp", n.CP}, {"cu", n.CU}, {"cm", n.CM}, {"mp", QStringLiteral("Menor Preço")}, {"r", n.R},
      {"p", n.P},   {"pr", n.PR}, {"e1", n.E1}, {"e2", n.E2},                           {"e3", n.E3}};
  for (const auto& [nome, v] : valores) q->ParamByName(QLatin1String(nome))->SetAsString(v);
  q->Open();
}

// The company header of the generic list forms.
void cabecalhoGenericoEstImp(const QString& Empresa, TRLLabel* Nome, TRLImage* Logo) {
  // Just the name and the logo are handed over; the other header controls keep their defaults.
  ControlesCabecalho qr;
  qr.Nome = Nome;
  qr.Figura = Logo;
  CabecalhoEmpresa(SessaoDoPrograma(), Empresa, {}, qr);
}

// Type 01: the analytic listing, three lines of label and field per product on
// the record-card list form.
void analiticaEstImp(TZQuery& Estoque, const PedidoListagem& p) {
  // The form reads Estoque through this local source, so both have to live until the preview call
  // at the end has returned.
  TDataSource ds(&Estoque);
  TImpGenerico03 g(p.Usuario, &ds);
  g.TituloPrincipal->Caption = QStringLiteral("Listagem Analítica de Estoque");
  g.TituloTerciario->Caption = TituloOrdenado(p.Consulta, Subtitulo(p.Empresa, p.Filtro), p.Ordem);
  cabecalhoGenericoEstImp(p.Empresa, g.TituloSecundario, g.Imagem);
  g.BandaDados->Height = 52;
  const NomesColunas& n = p.Nomes;
  // The order of the rows is the order of the form's field places, counted from 1. The formatting
  // in the loop goes by that number, so a row put in the middle shifts it.
  const struct {
    QString rotulo;
    double top, left, width;
    const char* campo;
    double campoLeft, campoWidth;
  } linhas[] = {
      {QStringLiteral("--"), 2, 64, 7, "codigo", 4, 57},
      {QString(), 2, 0, 0, "descricao", 76, 328},
      {QStringLiteral("Grupo:"), 2, 408, 34, "grupo", 446, 119},
      {QStringLiteral("Sub-Grupo:"), 2, 576, 57, "subgrupo", 635, 114},
      {QStringLiteral("Fornec"), 18, 4, 45, "fornecedor", 54, 169},
      {QStringLiteral("Localização"), 18, 226, 59, "localizacao", 284, 69},
      {n.E1 + u':', 18, 360, 57, "estoqueextra1", 420, 79},
      {n.E2 + u':', 18, 507, 52, "estoqueextra2", 563, 63},
      {n.E3 + u':', 18, 629, 43, "estoqueextra3", 676, 63},
      {QStringLiteral("Cod Fab:"), 34, 4, 41, "codigofornecedor", 48, 99},
      {n.CU + u':', 34, 152, 48, "precocusto", 201, 51},
      {n.CP + u':', 34, 256, 58, "precocompra", 315, 51},
      {n.V, 34, 369, 52, "precovenda", 422, 54},
      {QStringLiteral("Mínimo:"), 34, 589, 36, "minimo", 629, 36},
      {QStringLiteral("Saldo:"), 34, 672, 31, "saldo", 707, 41},
  };
  // The card's last field reaches 748 units: the places shrink to the page's width.
  const double f = std::min(1.0, g.Relatorio->LarguraUtil() / 748.0);
  // The factor f is at most 1, so a wide page does not stretch the card. At a usable width of 374
  // it is 0.5: the last field moves from 707 to 353.5, is 20.5 wide and ends at 374. Heights and
  // tops are not scaled.
  int i = 0;
  for (const auto& l : linhas) {
    ++i;
    // The description has no label of its own, yet it uses up a number, so that label and field
    // numbers stay the same for the rows after it.
    if (!l.rotulo.isEmpty()) g.PoeRotulo(i, l.rotulo, l.left * f, l.top, l.width * f);
    g.PoeCampo(i, QLatin1String(l.campo), l.campoLeft * f, l.top, l.campoWidth * f);
    if (i >= 11) {
      // Places 11 to 13 are prices with two decimals; 14 and 15, the minimum and the balance, show
      // up to three and just as many as they need.
      g.Db(i)->DisplayMask = i >= 14 ? QStringLiteral("#,##0.###") : QStringLiteral("#,##0.00");
      g.Db(i)->Alignment = kv::rel::Alinhamento::Direita;
    }
  }
  ImprimeVisualizaRelatorio(p.Formulario, g.Relatorio.get(), g.TituloPrincipal, g.TituloTerciario, g.TituloSecundario,
                            QStringLiteral("V"));
  // The preview has moved the cursor, so the caller gets it back on the first product.
  Estoque.First();
}

// Type 30: the price list by group on the grouped list form: each group's line
// (the groups in order, their letter cases merged under the first met; a blank
// group under a blank caption), then its products in code order with the ICMS
// rate (the product's own, else its tax code's) and the tax code.
void grupoPrecoEstImp(TZConnection* T, TZQuery& Estoque, const PedidoListagem& p) {
  const QString det = NomeTabelaMaquina(QStringLiteral("tempmoviment"));
  const QString tot = NomeTabelaMaquina(QStringLiteral("tempmovitot"));
  ExecutaSql(QStringLiteral("delete from ") + det, T);
  ExecutaSql(QStringLiteral("delete from ") + tot, T);
  struct TotalGrupo {
    QString chave;
    double saldo = 0, valorsaida = 0, qtdeentrada = 0, qtdesaida = 0;
  };
  QList<TotalGrupo> totais;
  GruposComoBanco indice;
  // Keeps the rate found for each pair of company and tax code, so the description is looked up
  // once for a pair and not for each product.
  QHash<QString, double> aliquotas;
  LotesEstImp ins(T, det,
                  {QStringLiteral("grupo"), QStringLiteral("codigo"), QStringLiteral("unidade"), QStringLiteral("descricao"),
                   QStringLiteral("saldo"), QStringLiteral("precovenda"), QStringLiteral("precocusto"),
                   QStringLiteral("precocompra"), QStringLiteral("empresa"), QStringLiteral("precocustomedio"),
                   QStringLiteral("totalvenda")});
  const int total = linhasEstImp(Estoque);
  int n = 0;
  for (Estoque.First(); !Estoque.Eof(); Estoque.Next()) {
    const auto txt = [&Estoque](const char* c) { return Estoque.FieldByName(QLatin1String(c))->AsString(); };
    const auto num = [&Estoque](const char* c) { return Estoque.FieldByName(QLatin1String(c))->AsFloat(); };
    // Unlike the break listings, a blank group is kept here and its products are listed.
    const QString chave = txt("grupo").trimmed();
    const double S = num("saldo"), AC = num("customedio"), PV = num("precovenda");
    const int g = indice.Grupo(chave);
    if (g == totais.size()) totais.append({chave});
    TotalGrupo& t = totais[g];
    t.saldo += S;
    t.valorsaida += AC * S;
    t.qtdeentrada += S * AC;
    t.qtdesaida += S * PV;
    // The product's own rate, else its tax code's (0 when the code is not registered).
    double aliquota = num("icms");
    // The test is for null, not for 0: a product with its own rate of 0 keeps it, and one with no
    // rate takes that of its tax code.
    if (Estoque.FieldByName(QStringLiteral("icms"))->IsNull()) {
      const QString cod = txt("empresa") + u';' + txt("tributaria");
      if (!aliquotas.contains(cod))
        aliquotas.insert(cod, NumeroDaAliquota(AliquotaDaDescricao(DescricaoTributo(txt("empresa"), txt("tributaria")))));
      aliquota = aliquotas.value(cod);
    }
    const double promocao = num("precopromocao");
    // Some columns carry other data than their names say: precocompra the ICMS rate, empresa the
    // tax code, precocustomedio and totalvenda the promotion price. The column table of the form
    // below reads them under these names.
    ins.Linha({t.chave, txt("codigo"), txt("unidade"), txt("descricao"), S, PV, num("precocusto"),
               aliquota, txt("tributaria"), promocao, promocao});
    progressoEstImp(p, ++n, total);
  }
  ins.Fim();
  LotesEstImp insTot(T, tot,
                     {QStringLiteral("descricao"), QStringLiteral("saldo"), QStringLiteral("valorsaida"),
                      QStringLiteral("qtdeentrada"), QStringLiteral("qtdesaida")});
  // One row for each group; descricao holds the group's name, which both the group line and the
  // search for its products use.
  for (const TotalGrupo& t : totais) insTot.Linha({t.chave, t.saldo, t.valorsaida, t.qtdeentrada, t.qtdesaida});
  insTot.Fim();
  TZQuery grupos(T), itens(T);
  TDataSource dsGrupos(&grupos), dsItens(&itens);
  // The detail rows were stored under the group's first spelling, the same text as in the totals
  // table, so this comparison finds all products of the group.
  itens.SQL.SetText(QStringLiteral("select * from ") + det + QStringLiteral(" where grupo=:g order by codigo, recno"));
  // Each group's line is followed by its own products.
  grupos.AfterScroll = [&itens](TDataSet* d) {
    // The query is closed before the new group is bound, then opened again, so the sub-detail
    // shows the products of the group now current.
    itens.Close();
    itens.ParamByName(QStringLiteral("g"))->SetAsString(d->FieldByName(QStringLiteral("descricao"))->AsString());
    itens.Open();
  };
  grupos.SQL.SetText(QStringLiteral("select * from ") + tot + QStringLiteral(" order by descricao, recno"));
  // Opened after AfterScroll is set, so that the move to the first group can fetch its products as
  // well.
  grupos.Open();
  progressoEstImp(p, 0, total);
  TImpGenerico02 g;
  g.TituloPrincipal->Caption = QStringLiteral("Lista de Preço preço por Grupo");
  g.TituloTerciario->Caption = TituloOrdenado(p.Consulta, Subtitulo(p.Empresa, p.Filtro), p.Ordem);
  cabecalhoGenericoEstImp(p.Empresa, g.TituloSecundario, g.Imagem);
  // This listing has no subtotal: the label is hidden and the field beside it loses its binding.
  g.LbSubTotal1->Visible = false;
  g.DbSubTotal1->DataField.clear();
  g.Relatorio->DataSource = &dsGrupos;
  g.MasterLabel->Caption = QStringLiteral("Grupo:");
  g.MasterDb->DataSource = &dsGrupos;
  g.MasterDb->DataField = QStringLiteral("descricao");
  g.SubDetalhe->DataSource = &dsItens;
  const NomesColunas& nm = p.Nomes;
  // A null mask marks a text column, which keeps the form's own format and alignment; a column
  // with a mask is a number and is aligned right.
  const struct {
    QString titulo;
    double width, left;
    const char* campo;
    const char* mascara;
  } colunas[] = {{QStringLiteral("Código"), 80, 4, "codigo", nullptr},
                 {QStringLiteral("Descrição do Produto"), 300, 85, "descricao", nullptr},
                 {QStringLiteral("Unidade"), 40, 389, "unidade", nullptr},
                 {nm.CU, 70, 435, "precocusto", "#,##0.00"},
                 {nm.V, 70, 510, "precovenda", "#,##0.00"},
                 {nm.P, 70, 585, "precocustomedio", "#,##0.00"},
                 {QStringLiteral("%Aliq"), 30, 660, "precocompra", "#,##0.##"},
                 {QStringLiteral("Cód Fis"), 40, 700, "empresa", nullptr}};
  // The last column ends at 740 units: the columns shrink to the page's width.
  const double f = std::min(1.0, g.Relatorio->LarguraUtil() / 740.0);
  // As on the analytic form, f shrinks widths and left edges alike but does not enlarge them; the
  // edge of 740 is the last column's 700 + 40.
  int i = 0;
  for (const auto& c : colunas) {
    ++i;
    g.Lb(i)->Caption = c.titulo;
    g.Lb(i)->Width = c.width * f;
    g.Lb(i)->Left = c.left * f;
    g.Db(i)->DataField = QLatin1String(c.campo);
    if (c.mascara) {
      g.Db(i)->DisplayMask = QLatin1String(c.mascara);
      g.Db(i)->Alignment = kv::rel::Alinhamento::Direita;
    }
  }
  ImprimeVisualizaRelatorio(p.Formulario, g.Relatorio.get(), g.TituloPrincipal, g.TituloTerciario, g.TituloSecundario,
                            QStringLiteral("V"));
  // The function holds itens by reference, and itens is destroyed before grupos. Cutting the link
  // keeps a late scroll from reaching a query that is gone.
  grupos.AfterScroll = nullptr;
}

}  // namespace

NomesColunas NomesDoPrograma() {
  return NomesDasColunas(ConfigNomesEstImp());
}

// Fills in what the session and the settings know. Tipo, Empresa, Ordem, Formulario and Progresso
// are left to the caller; with Empresa still blank the run stops at once.
PedidoListagem PedidoDoPrograma(const SessaoPrograma& Sessao, const QString& Consulta, const QString& Filtro) {
  PedidoListagem p;
  p.Consulta = Consulta;
  p.Filtro = Filtro;
  p.Usuario = Sessao.Apelido();
  p.IdVendedor = Sessao.Login.IdVendedor;
  p.NomeLoja = NomeEmpresa;
  p.Nomes = NomesDoPrograma();
  p.NomesArmazenados = NomesArmazenados(ConfigNomesEstImp());
  return p;
}

QString AlertaGrade() { return QStringLiteral("Aguarde! Gerando Listagem..."); }

// Returns SemEmpresa or SemDados after showing a notice, SemModelo when the template run reports
// failure, and Visualizado otherwise. An exception from a query passes through, and the pool and
// the scratch table are still released on the way.
Desfecho ExecutaListagemEstoque(TZConnection& Rede, TZConnection& Tmp, TZQuery& Estoque, const PedidoListagem& p,
                                QWidget* Foco, TZConnection* Local) {
  if (p.Empresa.trimmed().isEmpty()) {
    avisoEstImp(MensagemSemEmpresa(p.Usuario));
    return Desfecho::SemEmpresa;
  }
  // The text with the company's condition is kept because the pictures, the grid and the values
  // build their own statements from it, each binding the company again.
  const QString sql = ComCondicaoEmpresa(p.Consulta);
  abreComEmpresaEstImp(Estoque, Rede, sql, p.Empresa);
  const Roteiro r = RoteiroDoTipo(p.Tipo);
  // The work tables are emptied, written and read back over this one connection.
  TZConnection* T = EscolheConexao(&Tmp, &Rede);
  progressoEstImp(p, 0, linhasEstImp(Estoque));
  // The generic list forms: the preview is theirs, no template runs.
  if (r.caminho == Caminho::GenericoAnalitico || r.caminho == Caminho::GenericoGrupo) {
    // The generic forms read the selection itself, so Estoque is tested here. The template types
    // are tested later, on pool query 1, since a filler may leave products out.
    if (Estoque.IsEmpty()) {
      avisoEstImp(MensagemSemDados(p.Usuario));
      return Desfecho::SemDados;
    }
    if (r.caminho == Caminho::GenericoAnalitico) analiticaEstImp(Estoque, p);
    else grupoPrecoEstImp(T, Estoque, p);
    return Desfecho::Visualizado;
  }
  // Comes before ExecutaRelatorioFast asks for the model named in the route.
  RegistraModelosEstoqueListagem();
  PoolEstImp pool;
  // Declared after the pool and so destroyed before it: the scratch table's destructor can still
  // close pool query 1 before it drops the table.
  std::unique_ptr<GradeEstImp> grade;
  const int t = p.Tipo;
  // One branch runs and leaves the rows for the template in pool query 1. A type without a filler
  // of its own takes the last branch, where the template reads the selection directly.
  if (ehQuebraEstImp(t)) quebraEstImp(T, Estoque, t, p.Ordem, p);
  else if (t == 29 || t == 40) porProdutoEstImp(T, Estoque, t, p);
  else if (t == 25) tributacaoEstImp(Rede, T, Estoque, p);
  else if (t == 31) seriaisEstImp(Rede, T, Estoque, p);
  else if (t == 41) imagensEstImp(Rede, T, sql, p);
  else if (t == 44) {
    // The alert stays up through the copy and is taken down by the call with an empty text further
    // on.
    MostraAlerta(AlertaGrade());
    // The scratch table goes to the Local connection when the caller gives one, else to Tmp.
    TZConnection* L = EscolheConexao(Local ? Local : &Tmp, &Rede);
    grade = std::make_unique<GradeEstImp>(&Rede, L, p.IdVendedor);
    gradeEstImp(Rede, L, grade->Nome(), sql, p);
  } else abreComEmpresaEstImp(*DbFrp->Zq(1), Rede, sql, p.Empresa);
  QString tituloC;
  if (t == 44) {
    // The grid listing has no currency query: the logo goes second.
    tituloC = logoEstImp(Rede, 2, p.Empresa);
  } else {
    TZQuery* moeda = DbFrp->Zq(2);
    moeda->SetConnection(&Rede);
    // Takes the first two characters of the sale price's name, so a name that begins with "R$"
    // gives "R$".
    moeda->SQL.SetText(QStringLiteral("select substring(nomeprecovenda,1,2) moeda from configgeral"));
    moeda->Open();
    // The logo's place depends on the totals: when pool query 3 holds them, as for type 11, the
    // logo goes to 4, else it takes 3 itself. The templates address these queries by number, so
    // the numbers are part of the agreement with them.
    const bool comTotais = r.caminho == Caminho::DiretoComTotais || ehQuebraEstImp(t) || t == 25 || t == 29;
    tituloC = logoEstImp(Rede, comTotais ? 4 : 3, p.Empresa);
    // The break types are not in this test because quebraEstImp has already written their totals
    // and opened pool query 3.
    if (r.caminho == Caminho::DiretoComTotais || t == 25 || t == 29) {
      // The totals of the workstation's totals work table, of this run's products.
      totaisDaListagemEstImp(T, Estoque);
      AbreConsulta(DbFrp->Zq(3), T,
                   QStringLiteral("SELECT sum(saldo)saldo, sum(qtdeentrada) qtdeentrada, sum(qtdesaida) qtdesaida, "
                                  "sum(valorentrada) valorentrada, sum(valorsaida) valorsaida, sum(saldohistorico) FROM ") +
                       NomeTabelaMaquina(QStringLiteral("tempmovitot")));
    }
    if (t == 45) legendas45EstImp(Rede, p);
  }
  // The values come from a statement built on the same selection and company, read from Rede and
  // not from the work tables.
  if (r.valores != Valores::Nenhum)
    abreComEmpresaEstImp(*DbFrp->Zq(4), Rede, ConsultaValores(r.valores, sql), p.Empresa);
  MostraAlerta(QString());
  // Looks at what the template is about to print, not at Estoque: type 31 can have products in the
  // selection and no row here.
  if (DbFrp->Zq(1)->IsEmpty()) {
    avisoEstImp(MensagemSemDados(p.Usuario));
    return Desfecho::SemDados;
  }
  // The route decides between the title found with the logo and the shop name of the request.
  const QString titulo = r.titulo == Titulo::Empresa ? tituloC : p.NomeLoja;
  QMap<QString, QString> valores = nomesEstImp(p.Nomes);
  valores.insert(QStringLiteral("TipoListagem"), QString::number(t));
  if (t == 44) {
    valores.insert(QStringLiteral("NomeGrade1"), TituloGrade1());
    valores.insert(QStringLiteral("NomeGrade2"), TituloGrade2());
  }
  // The pool queries, and for type 44 the scratch table, have to stay open during this call; they
  // are released when the function returns. The grid listing is given no subtitle.
  const bool ok =
      ExecutaRelatorioFast(p.Usuario, r.modelo, titulo, t == 44 ? QString() : Subtitulo(p.Empresa, p.Filtro), QString(),
                           0, QString(), QString(), Foco, QString(), valores);
  return ok ? Desfecho::Visualizado : Desfecho::SemModelo;
}

}  // namespace estimp
