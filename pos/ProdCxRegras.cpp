/*
 * Builds the SQL text of the product list and works out the prices, colours and widths its rows
 * show. A search supplies a where clause, a condition that begins with " and " and an order, and
 * SqlListaProdutos joins them into one statement for the caller to run. The filter from
 * FiltroDoModo shapes the conditions and also decides whether the description index can serve. The
 * functions that take a connection run their own statements with the values bound as parameters;
 * the others compute from their arguments alone, so nothing is remembered between calls.
 */
#include "db/UntFuncoesSql_Lancamento.h"
#include "pos/ProdCxRegras.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

using sqltexto::q;

// The column of each search field, in the order the conditions are joined.
constexpr CampoBusca ordemCampos[] = {CampoBusca::Descricao, CampoBusca::Codigo,        CampoBusca::SubGrupo,
                                      CampoBusca::Extra1,    CampoBusca::CodigoFabrica, CampoBusca::Fornecedor};
QString colunaDe(CampoBusca c) {
  switch (c) {
    case CampoBusca::Descricao: return QStringLiteral("descricao");
    case CampoBusca::Codigo: return QStringLiteral("codigo");
    case CampoBusca::SubGrupo: return QStringLiteral("SubGrupo");
    case CampoBusca::Extra1: return QStringLiteral("estoqueextra1");
    case CampoBusca::CodigoFabrica: return QStringLiteral("codigofornecedor");
    case CampoBusca::Fornecedor: return QStringLiteral("fornecedor");
  }
  // Reached only by a value outside the enumeration; the switch has no default, so a compiler can
  // warn when a new field lacks its column.
  return {};
}

}  // namespace

QString ColunasListaProdutos() {
  return QStringLiteral(
      "codigo,codigofornecedor,empresa,unidade,descricao,saldo,reservado,precocusto,precovenda,minimo,precocompra,"
      "cobraricms,tributaria,detalhada,atualizado,subgrupo,grupo,localizacao,comissaoproduto,observacao,"
      "estoqueextra1,precopromocao,tipoproduto,precovenda,precopromocaorevenda,precorevenda,pesavel,fornecedor,"
      "recno,cobraricmssubstituicao,embalagem");
}

// The clause opens with "where", so whatever follows it must begin with " and ". A row whose Ativo
// is null fails the "<>" comparison as well and stays out of the list.
QString OndeListaProdutos(const QString& Empresa, const QString& CondicaoExtra) {
  QString onde = QStringLiteral("where Empresa=") + q(Empresa) + QStringLiteral(" and Ativo<>") + q(QStringLiteral("N"));
  // The extra condition goes in as it stands, without parentheses: one that contains "or" has to
  // bring its own, or it would loosen the company and active tests.
  if (!CondicaoExtra.trimmed().isEmpty()) onde += QStringLiteral(" and ") + CondicaoExtra;
  return onde;
}

// Condicao is either empty or starts with " and ", because it lands right behind Onde. Ordem comes
// without "order by", while Limite is the whole clause, its keyword included.
QString SqlListaProdutos(const QString& Onde, const QString& Condicao, const QString& Ordem, const QString& Limite,
                         bool PeloIndiceDescricao) {
  // The index is forced by name, so the server refuses the statement if estoque has no index
  // called descricaoemp.
  QString sql = QStringLiteral("select ") + ColunasListaProdutos() + QStringLiteral(" from estoque ") +
                (PeloIndiceDescricao ? QStringLiteral("force index (descricaoemp) ") : QString()) + Onde +
                QStringLiteral(" ") + Condicao + QStringLiteral(" order by ") + Ordem;
  if (!Limite.isEmpty()) sql += QStringLiteral(" ") + Limite;
  return sql;
}

// Operator and order are compared to the letter: " like " with its spaces, as FiltroDoModo writes
// it, and "descricao" alone, so "saldo desc,descricao" gives false. A prefix rules the index out
// because a pattern such as '%cabo%' has no fixed start to seek.
bool BuscaPeloIndiceDescricao(const FiltroLista& Filtro, const QString& Descricao, const QString& Ordem,
                              bool Detalhada) {
  return !Detalhada && Ordem == u"descricao" && !Descricao.isEmpty() && Filtro.Operador == u" like " &&
         Filtro.Prefixo.isEmpty();
}

QString OrdemInicialLista(bool SaldoMaior) {
  return SaldoMaior ? QStringLiteral("saldo desc,descricao") : QStringLiteral("descricao");
}

// Lower case matters beyond looks: BuscaPeloIndiceDescricao recognises only "descricao", so a
// title field "Descricao" must arrive there in that form. With SaldoMaior the balance stays the
// first key and the column clicked only breaks ties.
QString OrdemDaColunaProduto(const QString& Campo, bool SaldoMaior) {
  const QString campo = Campo.toLower();
  return SaldoMaior ? QStringLiteral("saldo desc,") + campo : campo;
}

// FiltroDoModo compares these same texts literally; a name changed here alone would fall into its
// last branch and keep the earlier filter.
QStringList ModosFiltroLista() {
  return {QStringLiteral("começando com"), QStringLiteral("descrição detalhada"), QStringLiteral("diferente"),
          QStringLiteral("em qualquer parte"), QStringLiteral("exatamente igual")};
}

FiltroLista FiltroDoModo(const QString& Modo, const FiltroLista& Anterior) {
  // Starts from the struct's defaults, " like " with the suffix "%", which is why the modes of
  // equality and difference have to clear the suffix: "=" would take the "%" as an ordinary
  // character.
  FiltroLista f;
  if (Modo == u"começando com") {
    f.Operador = QStringLiteral(" like ");
    f.Sufixo = QStringLiteral("%");
  } else if (Modo == u"em qualquer parte") {
    f.Operador = QStringLiteral(" like ");
    f.Prefixo = QStringLiteral("%");
    f.Sufixo = QStringLiteral("%");
  } else if (Modo == u"exatamente igual") {
    f.Operador = QStringLiteral("=");
    f.Sufixo.clear();
  } else if (Modo == u"diferente") {
    f.Operador = QStringLiteral("<>");
    f.Sufixo.clear();
  } else {
    // Taken by "descrição detalhada" and by any unknown name.
    f = Anterior;
  }
  return f;
}

// The wildcards are joined to the text before quoting, so they end up inside the literal: "cabo"
// with "%" on both sides becomes '%cabo%'.
QString ValorFiltro(const FiltroLista& Filtro, const QString& Texto) {
  return q(Filtro.Prefixo + Texto + Filtro.Sufixo);
}

QString& TextosBusca::de(CampoBusca c) {
  switch (c) {
    case CampoBusca::Descricao: return Descricao;
    case CampoBusca::Codigo: return Codigo;
    case CampoBusca::SubGrupo: return SubGrupo;
    case CampoBusca::Extra1: return Extra1;
    case CampoBusca::CodigoFabrica: return CodigoFabrica;
    case CampoBusca::Fornecedor: return Fornecedor;
  }
  // Only a value outside the enumeration gets here; a reference has to refer to something, so it
  // falls back to the description.
  return Descricao;
}

// The cast lets both overloads share one switch; the other one merely selects a member and writes
// nothing.
const QString& TextosBusca::de(CampoBusca c) const { return const_cast<TextosBusca*>(this)->de(c); }

QString CondicaoIncremental(const TextosBusca& Textos, CampoBusca Digitado, const FiltroLista& Filtro,
                            bool Detalhada) {
  if (Detalhada) {
    // The detailed description only: with the wildcard after the text typed in
    // the description, without it when typed elsewhere.
    const QString valor = Digitado == CampoBusca::Descricao
                              ? q(QStringLiteral("%") + Textos.Descricao + QStringLiteral("%"))
                              : q(QStringLiteral("%") + Textos.Descricao);
    // In this mode the texts of the other fields and the filter's operator play no part.
    return QStringLiteral(" and  detalhada like ") + valor;
  }
  QStringList partes;
  for (CampoBusca c : ordemCampos) {
    const QString& texto = Textos.de(c);
    // The field being typed in takes part even when empty: under " like " with "%" it gives like
    // '%', under "=" it asks for an empty column. With Descricao "cabo" typed, Codigo "12" and the
    // default filter, the two parts are like 'cabo%' and like '12%'.
    if (texto.isEmpty() && c != Digitado) continue;
    partes << QStringLiteral(" ") + colunaDe(c) + QStringLiteral(" ") + Filtro.Operador + QStringLiteral(" ") +
                  ValorFiltro(Filtro, texto);
  }
  return partes.isEmpty() ? QString() : QStringLiteral(" and ") + partes.join(QStringLiteral(" and "));
}

// Condicao and Ordem are written only when the result is true; on false they keep what the caller
// had in them.
bool CondicaoOtimizada(const TextosBusca& Textos, const FiltroLista& Filtro, const QString& OrdemAtual,
                       QString& Condicao, QString& Ordem) {
  // The rows hold references into Textos, valid for this call only. A null order means the
  // description search keeps the current sorting.
  const struct {
    const QString& texto;
    const char* coluna;
    const char* ordem;
  } campos[] = {{Textos.Descricao, "descricao", nullptr},
                {Textos.Codigo, "codigo", "codigo"},
                {Textos.CodigoFabrica, "CodigoFornecedor", "CodigoFornecedor"}};
  // The array's order is the priority: with Codigo "12" and CodigoFabrica "A7" filled in, only
  // codigo is searched. Spaces count as text, since nothing is trimmed.
  for (const auto& c : campos) {
    if (c.texto.isEmpty()) continue;
    Condicao = QStringLiteral(" and ") + QLatin1String(c.coluna) + QStringLiteral(" ") + Filtro.Operador +
               QStringLiteral(" ") + ValorFiltro(Filtro, c.texto);
    Ordem = c.ordem ? QString::fromLatin1(c.ordem) : OrdemAtual;
    return true;
  }
  return false;
}

// The parentheses are essential: "and" binds tighter than "or", so without them a matching factory
// code would bring in products of other companies and inactive ones.
QString CondicaoLeitor(const QString& Texto) {
  return QStringLiteral(" and (codigo=") + q(Texto) + QStringLiteral(" or codigofornecedor=") + q(Texto) +
         QStringLiteral(")");
}

// The subquery keeps each product to one row even if the barcode is registered for it twice, where
// a join would repeat it.
QString SqlReferenciaLista(const QString& Onde, const QString& Referencia, const QString& Ordem) {
  return QStringLiteral("select ") + ColunasListaProdutos() + QStringLiteral(" from estoque ") + Onde +
         QStringLiteral(" and recno in (select id_estoque from estoquereferencia where codigobarra=") + q(Referencia) +
         QStringLiteral(") order by ") + Ordem;
}

bool ConsomeReferencia(TZConnection* Rede, bool Consome, const QString& Referencia, const QString& RecnoProduto) {
  // With nothing to consume the choice stands, so these cases answer true without touching the
  // database.
  if (!Consome || Referencia.trimmed().isEmpty() || RecnoProduto.trimmed().isEmpty()) return true;
  // Counted: a code another till took first is gone already.
  return ExecutaSqlLancamentoContando(
             QStringLiteral("delete from estoquereferencia where CodigoBarra=:codigo and id_estoque=:recno"),
             {{QStringLiteral("codigo"), Referencia}, {QStringLiteral("recno"), RecnoProduto.toLongLong()}}, Rede) > 0;
}

QString ProdutoDaReferencia(TZConnection* Rede, const QString& Referencia, const QString& Empresa) {
  TZQuery c(Rede);
  // The company is tested inside the join, so an earlier registration by another company cannot
  // hide this one's; among its own, the oldest reference recno wins.
  c.SQL.SetText(QStringLiteral("select e.recno from estoquereferencia r join estoque e on e.recno=r.id_estoque where "
                               "r.codigobarra=:codigo and e.empresa=:empresa order by r.recno limit 0,1"));
  c.ParamByName(QStringLiteral("codigo"))->SetAsString(Referencia);
  c.ParamByName(QStringLiteral("empresa"))->SetAsString(Empresa);
  c.Open();
  return c.IsEmpty() ? QString() : c.FieldByName(QStringLiteral("recno"))->AsString();
}

QString TextoReferenciaUsada(const QString& Apelido, const QString& Referencia) {
  return Apelido + QStringLiteral(", o código [") + Referencia +
         QStringLiteral("] acabou de ser usado em outra estação e não vale mais, verifique !!!");
}

QList<SaldoEmpresa> SaldosOutrasEmpresas(TZConnection* Rede, const QString& Codigo, const QString& Empresa,
                                         bool ComSaldoNegativo) {
  TZQuery c(Rede);
  // ComSaldoNegativo drops the balance test altogether, which lets in zero balances as well as
  // negative ones.
  c.SQL.SetText(QStringLiteral("select saldo,empresa from estoque where Codigo=:codigo") +
                (ComSaldoNegativo ? QString() : QStringLiteral(" and Saldo>0 ")) +
                QStringLiteral(" and Empresa<>:empresa order by Saldo desc,empresa"));
  c.ParamByName(QStringLiteral("codigo"))->SetAsString(Codigo);
  c.ParamByName(QStringLiteral("empresa"))->SetAsString(Empresa);
  c.Open();
  QList<SaldoEmpresa> saldos;
  for (c.First(); !c.Eof(); c.Next())
    saldos.append({c.FieldByName(QStringLiteral("empresa"))->AsString(), c.FieldByName(QStringLiteral("saldo"))->AsFloat()});
  return saldos;
}

QString TextoSemSaldoOutrasEmpresas(const QString& Apelido, const QString& Descricao) {
  return Apelido + QStringLiteral(", O Código (") + Descricao +
         QStringLiteral(") não existe disponível em outras Empresas !!! Tecle (Enter).");
}

QString TextoCapturaProibida(const QString& Apelido) {
  return Apelido + QStringLiteral(", a captura de produtos de outra empresa só ") +
         QStringLiteral("funciona nos módulos de PDV em outras situações só pode ser utilizado pra ") +
         QStringLiteral("pesquisar saldo em outra empresa !!! Tecle (Enter).");
}

QList<FormaPagamentoPreco> FormasPagamentoPreco(TZConnection* Conexao, const QString& Empresa) {
  QList<FormaPagamentoPreco> formas;
  TZQuery c(Conexao);
  // Each form once: the company's own row, else the row of no company (the
  // first entered among equals), never another company's row of that name.
  c.SQL.SetText(QStringLiteral("select descricao,PERCENTUALPRECO from formapag where empresa=:empresa or "
                               "coalesce(empresa,'')='' order by descricao,coalesce(empresa,'')='',recno"));
  c.ParamByName(QStringLiteral("empresa"))->SetAsString(Empresa);
  c.Open();
  for (c.First(); !c.Eof(); c.Next()) {
    const QString descricao = c.Fields(0)->AsString();
    // Relies on the statement's order: equal names are neighbours, and the flag
    // coalesce(empresa,'')='' is 0 for the company's own row and 1 for the general one, so the own
    // row comes first and the next is skipped.
    if (!formas.isEmpty() && formas.last().Descricao.compare(descricao, Qt::CaseInsensitive) == 0) continue;
    formas.append({descricao, c.Fields(1)->AsFloat()});
  }
  return formas;
}

QList<PrecoForma> PrecosPorForma(double Venda, double Revenda, const QList<FormaPagamentoPreco>& Formas) {
  QList<PrecoForma> linhas;
  // A percentage of 5 turns 10.00 into 10.50; a negative one lowers the price. A resale price of
  // zero stays zero, which PrecoDaForma reads as "no resale price".
  for (const FormaPagamentoPreco& f : Formas)
    linhas.append({f.Descricao, double(DinheiroVezes(Currency(Venda), 1 + f.Percentual / 100)),
                   double(DinheiroVezes(Currency(Revenda), 1 + f.Percentual / 100))});
  return linhas;
}

std::optional<double> PrecoDaForma(const PrecoForma& Linha, QChar Tecla, int ColunaCursor) {
  if (Tecla == u'1') return Linha.Venda;
  if (Tecla == u'2') return Linha.Revenda > 0 ? Linha.Revenda : Linha.Venda;
  if (Tecla == u'\r') return ColunaCursor == 2 && Linha.Revenda > 0 ? Linha.Revenda : Linha.Venda;
  // No value, rather than zero, tells the caller that the key chose nothing.
  return std::nullopt;
}

// Always searches from the top, so repeating a letter finds the same row again.
int LinhaDaLetra(const QList<PrecoForma>& Linhas, QChar Letra) {
  const QString l = QString(Letra).toUpper();
  for (int i = 0; i < Linhas.size(); ++i)
    if (Linhas.at(i).Forma.toUpper().startsWith(l)) return i;
  return -1;
}

// Each later rule replaces both colours of the earlier ones: a "Serviço" below its minimum shows
// the service colours, and a selected row is yellow whatever else holds.
CorProduto CorLinhaProduto(double Saldo, double Minimo, const QString& TipoProduto, bool CelulaPromocao,
                           double PrecoPromocao, bool Selecionada) {
  CorProduto c;
  // A balance equal to the minimum is not marked.
  if (Saldo < Minimo) c = {clWhite, clRed};
  if (TipoProduto == u"Serviço") c = {TColor(16747146), clWhite};
  else if (TipoProduto == u"Matéria Prima") c = {TColor(9830293), clBlack};
  else if (TipoProduto == u"Patrimônio") c = {clPurple, clWhite};
  else if (TipoProduto == u"Consumo") c = {clAqua, clBlack};
  else if (TipoProduto == u"Locação") c = {TColor(8235263), clBlack};
  if (CelulaPromocao && PrecoPromocao > 0) c = {clLime, clBlack};
  if (Selecionada) c = {clYellow, clBlack};
  return c;
}

QList<int> LargurasListaProdutos(int Largura, int Colunas) {
  static const int partes[] = {11, 9, 5, 35, 5, 9};
  QList<int> larguras;
  // Multiplies before dividing because the arithmetic is whole: 333 * 11 / 100 gives 36, while 11
  // / 100 first would give 0.
  for (int i = 0; i < Colunas; ++i) larguras << Largura * (i < 6 ? partes[i] : 9) / 100;
  return larguras;
}

QList<UnidadeRelacionadaLista> UnidadesRelacionadasLista(TZConnection* Rede, const QString& Recno,
                                                         const QString& UnidadeProduto) {
  TZQuery c(Rede);
  c.SQL.SetText(QStringLiteral("select * from estoqueunidade where id_estoque=:recno order by recno"));
  c.ParamByName(QStringLiteral("recno"))->SetAsString(Recno);
  c.Open();
  QList<UnidadeRelacionadaLista> unidades;
  // Reads from the row the query stands on at the time of the call, so it is useful only inside
  // the loop.
  const auto f = [&c](const char* n) { return c.FieldByName(QString::fromLatin1(n)); };
  // The values follow the member order of UnidadeRelacionadaLista; the four prices share one type,
  // so a swap would compile unnoticed. A qtde read as "12" with the product unit "UN" shows "12 x
  // UN".
  for (c.First(); !c.Eof(); c.Next())
    unidades.append({f("unidade")->AsString(),
                     f("qtde")->AsString() + QStringLiteral(" x ") + UnidadeProduto, f("descricao")->AsString(),
                     f("precovenda")->AsFloat(), f("precopromocao")->AsFloat(), f("precorevenda")->AsFloat(),
                     f("precopromocaorevenda")->AsFloat()});
  return unidades;
}
