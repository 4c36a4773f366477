// The catalogue of conversions, what the window offers, the small rules of the
// numbers and totals, the checks made before a conversion is written, and the
// helpers the conversion and the cancellation share.
#include "stock/EstMovConverterRegras.h"

#include <QSet>

#include <QHash>

#include "common/core/CasasDecimais.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/TextoComoBanco.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvCor.h"
#include "stock/EstMovConverter_Interno.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"

// ---------------------------------------------------------------------------
// Shared helpers
// ---------------------------------------------------------------------------

namespace convmov {

// Reads the table's column names from information_schema, lowercased and in table order, and keeps
// them in a static hash for the rest of the process. The key is the lowercased table name alone,
// so "Venda" and "venda" share one entry and a later call does no query. The other helpers compare
// lowercased names against this list.
const QStringList& ColunasDe(TZConnection* Rede, const QString& Tabela) {
  static QHash<QString, QStringList> lidas;
  const QString chave = Tabela.toLower();
  auto i = lidas.find(chave);
  if (i != lidas.end()) return *i;
  QStringList c;
  for (const LinhaLida& l :
       LeLinhas(Rede,
                QStringLiteral("select lower(column_name) c from information_schema.columns where "
                               "table_schema=database() and table_name=:t order by ordinal_position"),
                {{QStringLiteral("t"), chave}}))
    c << l.Texto("c");
  // The entry goes under a prefixed key that the lookup above does not search for, so the next
  // call queries again, and a table created in the meantime is then found. The insertion also
  // gives the function something to return a reference to.
  if (c.isEmpty()) return *lidas.insert(QStringLiteral("\x1f") + chave, c);  // not kept: a missing table
  return *lidas.insert(chave, c);
}

namespace {

// The columns of V that Tabela has (a later value of a column replacing the
// earlier one) and their values in that order.
QPair<QStringList, QVariantList> colunasDaLinha(const QSet<QString>& existem, const Valores& V) {
  QStringList colunas;
  QVariantList valores;
  // Maps a column to its position in both lists. With V as A=1, b=2, a=3 the result is columns a,
  // b with values 3, 2: the later value takes the place of the first and the order stays that of
  // first appearance.
  QHash<QString, int> vistas;
  for (const auto& [coluna, valor] : V) {
    const QString c = coluna.toLower();
    // A value for a column the table lacks is dropped without an error, so a caller may pass one
    // set of values to tables whose columns differ.
    if (!existem.contains(c)) continue;
    if (vistas.contains(c)) {
      valores[vistas[c]] = valor;
      continue;
    }
    vistas.insert(c, int(valores.size()));
    colunas << NomeSqlSeguro(c);
    valores << valor;
  }
  return {colunas, valores};
}

QSet<QString> colunasExistentes(TZConnection* Rede, const QString& Tabela) {
  const QStringList& c = ColunasDe(Rede, Tabela);
  return QSet<QString>(c.cbegin(), c.cend());
}

}  // namespace

// Writes one row and returns its id. The values go as parameters v0, v1 and so on, in the order of
// the columns. last_insert_id() belongs to the connection, so it must be read on the same Rede and
// before another insert is made there.
qint64 Insere(TZConnection* Rede, const QString& Tabela, const Valores& V) {
  const auto [colunas, valores] = colunasDaLinha(colunasExistentes(Rede, Tabela), V);
  ParametrosSql p;
  QStringList marcas;
  for (qsizetype k = 0; k < valores.size(); ++k) {
    marcas << QStringLiteral(":v%1").arg(k);
    p.append({QStringLiteral("v%1").arg(k), valores[k]});
  }
  ExecutaSqlLancamento(QStringLiteral("insert into ") + NomeSqlSeguro(Tabela) + QStringLiteral(" (") +
                           colunas.join(u',') + QStringLiteral(") values (") + marcas.join(u',') + u')',
                       p, Rede);
  return LeLinha(Rede, QStringLiteral("select last_insert_id() r")).Valor("r").toLongLong();
}

// Writes the rows in lots of 100, one insert per lot, and returns their recnos in the order of
// Linhas, so the caller can pair row k with id k. Each row must carry Numero in its numero column,
// because the ids are found again by it. 250 rows go as lots of 100, 100 and 50; an empty list
// writes nothing and returns an empty list.
QList<qint64> InsereLinhas(TZConnection* Rede, const QString& Tabela, const QList<Valores>& Linhas,
                           const QString& Numero) {
  QList<qint64> recnos;
  const QSet<QString> existem = colunasExistentes(Rede, Tabela);
  for (qsizetype inicio = 0; inicio < Linhas.size(); inicio += 100) {
    const QList<Valores> lote = Linhas.mid(inicio, 100);
    QStringList colunas;
    QList<QVariantList> valores;
    for (const Valores& v : lote) {
      auto [c, l] = colunasDaLinha(existem, v);
      // One insert has a single column list, so the first row of the lot sets it and the others
      // must match it in names and in order. Without this test a row with its columns in another
      // order would put values under the wrong columns. The list starts anew with each lot.
      if (valores.isEmpty()) colunas = c;
      else if (c != colunas) throw EDatabaseError(QStringLiteral("linhas de colunas diferentes numa só gravação"));
      valores << l;
    }
    ParametrosSql p;
    const QString marcas = ParametrosLinhas(valores, p);
    ExecutaSqlLancamento(QStringLiteral("insert into ") + NomeSqlSeguro(Tabela) + QStringLiteral(" (") +
                             colunas.join(u',') + QStringLiteral(") values ") + marcas,
                         p, Rede);
    // The statement's rows, in the order written (their ids grow in it).
    const QList<LinhaLida> lidas =
        LeLinhas(Rede,
                 QStringLiteral("select recno from ") + NomeSqlSeguro(Tabela) +
                     QStringLiteral(" where recno>=last_insert_id() and numero=:n order by recno limit ") +
                     QString::number(lote.size()),
                 {{QStringLiteral("n"), Numero}});
    // For an insert of several rows last_insert_id() is the id of the first, hence the reading
    // from there upwards. The limit stops it from giving too many, so a difference here means too
    // few rows were found, as when a row was written with another numero. Going on would pair ids
    // with the wrong rows.
    if (lidas.size() != lote.size())
      throw EDatabaseError(QStringLiteral("as linhas gravadas não puderam ser lidas de volta"));
    for (const LinhaLida& l : lidas) recnos << l.Valor("recno").toLongLong();
  }
  return recnos;
}

// Reads the products of several codes in one query. The company is not filtered, so a code may
// bring rows of several companies, and the caller tells them apart with ChaveDoProduto. The order
// by recno lets a caller that keeps the first row of a key keep the one with the lowest recno.
// With Trava the rows are read "for update", which holds them only until the transaction ends.
QList<LinhaLida> ProdutosDosCodigos(TZConnection* Rede, const QStringList& Codigos, const QString& Colunas,
                                    bool Trava) {
  QStringList codigos = Codigos;
  codigos.removeDuplicates();
  // An "in ()" with nothing inside is not valid SQL, so no codes means no query.
  if (codigos.isEmpty()) return {};
  ParametrosSql p;
  QStringList marcas;
  // Codes go as parameters, while Colunas is placed in the statement exactly as given and must be
  // a column list written in the code.
  for (qsizetype k = 0; k < codigos.size(); ++k) {
    marcas << QStringLiteral(":c%1").arg(k);
    p.append({QStringLiteral("c%1").arg(k), codigos[k]});
  }
  return LeLinhas(Rede,
                  QStringLiteral("select ") + Colunas + QStringLiteral(" from estoque where codigo in (") +
                      marcas.join(u',') + QStringLiteral(") order by recno") +
                      (Trava ? QStringLiteral(" for update") : QString()),
                  p);
}

// Both the filling of a hash and the search in it must build their keys here, so that both parts
// pass through ChaveComoBanco. The zero character between them keeps company "1" with code "23"
// apart from company "12" with code "3".
QString ChaveDoProduto(const QString& Empresa, const QString& Codigo) {
  return ChaveComoBanco(Empresa) + QChar(0) + ChaveComoBanco(Codigo);
}

// Copies rows from one table to another in a single insert ... select, without bringing them to
// the program. The destination's columns lead: a value given in Dados wins, else the source's
// column of the same name is copied, else the column is left out and takes its default. Condicao
// filters the source and finds its values in Parametros.
void CopiaLinhas(TZConnection* Rede, const QString& Origem, const QString& Destino, const QString& Condicao,
                 const ParametrosSql& Parametros, const Valores& Dados) {
  const QStringList& de = ColunasDe(Rede, Origem);
  const QStringList& para = ColunasDe(Rede, Destino);
  QHash<QString, int> dados;
  // Keeps the position in Dados, which also names the parameter: the value at position 2 becomes
  // :d2. The names d0, d1 and so on are therefore taken and must not be used in Parametros. When a
  // column is given twice, the later position stays.
  for (int i = 0; i < Dados.size(); ++i) dados.insert(Dados[i].first.toLower(), i);
  ParametrosSql p = Parametros;
  QStringList colunas, valores;
  for (const QString& c : para) {
    // The copy must get an id of its own; copying recno would clash with the source's id when the
    // rows stay in the same table. It is skipped even if Dados brings one.
    if (c == u"recno") continue;
    if (dados.contains(c)) {
      colunas << NomeSqlSeguro(c);
      valores << QStringLiteral(":d%1").arg(dados[c]);
      p.append({QStringLiteral("d%1").arg(dados[c]), Dados[dados[c]].second});
    } else if (de.contains(c)) {
      colunas << NomeSqlSeguro(c);
      valores << NomeSqlSeguro(c);
    }
  }
  ExecutaSqlLancamento(QStringLiteral("insert into ") + NomeSqlSeguro(Destino) + QStringLiteral(" (") +
                           colunas.join(u',') + QStringLiteral(") select ") + valores.join(u',') +
                           QStringLiteral(" from ") + NomeSqlSeguro(Origem) + QStringLiteral(" where ") + Condicao +
                           QStringLiteral(" order by recno"),
                       p, Rede);
}

// The time comes from the database server, so that stations whose clocks differ write the same
// time.
QDateTime AgoraNoServidor(TZConnection* Rede) {
  return LeLinha(Rede, QStringLiteral("select now() a")).Valor("a").toDateTime();
}

}  // namespace convmov

// ---------------------------------------------------------------------------
// The catalogue
// ---------------------------------------------------------------------------

const QList<ConversaoCatalogo>& CatalogoConversoes() {
  using C = ConversaoCatalogo;
  // Texto, Origem, Tipo, Prefixo, Contador, Modo, TabelasOs, RegraOs, Credito, Saldo, FonteFica
  static const QList<ConversaoCatalogo> c = {
      {"Orçamento -> Venda", "Orçamento", "1", "VN", "Venda", C::Copia, false, false, true, true, false},
      {"Orçamento -> Pedido", "Orçamento", "6", "PD", "Venda", C::Copia, false, false, true, true, false},
      {"Orçamento -> Ordem de Serviço", "Orçamento", "0", "OS", "Os", C::Copia, true, true, true, true, false},
      {"Orçamento -> Adesão", "Orçamento", "0", "OS", "Os", C::Copia, true, true, true, true, false},
      {"Orçamento -> Consignação", "Orçamento", "A", "VC", "Venda", C::Copia, false, false, true, true, false},
      {"Orçamento -> Saída Interna", "Orçamento", "5", "SI", "Venda", C::Copia, false, false, true, true, false},
      {"Orçamento -> Pedido de Fornecedor", "Orçamento", "9", "PF", "Venda", C::Copia, false, false, false, false,
       false},
      {"Orçamento -> Pré-Pedido", "Orçamento", "D", "PP", "Venda", C::Copia, false, false, false, false, false},
      {"Orçamento -> Reserva", "Orçamento", "H", "RS", "Venda", C::Copia, false, false, true, true, false},
      {"Pré-Pedido -> Venda", "Pré-Pedido", "1", "VN", "Venda", C::Copia, false, false, false, false, false},
      {"Pré-Pedido -> Venda Única", "Pré-Pedido", "1", "VN", "Venda", C::Copia, false, false, false, false, false},
      {"Pré-Pedido -> Pedido", "Pré-Pedido", "6", "PD", "Venda", C::Copia, false, false, false, false, false},
      {"Pré-Pedido -> Ordem de Serviço", "Pré-Pedido", "0", "OS", "Os", C::Copia, true, false, false, false, false},
      {"Pedido Cliente -> Venda", "Pedido Cliente", "1", "VN", "Venda", C::NoLugar, false, false, false, false, false},
      {"Pedido Cliente -> Simples Remessa", "Pedido Cliente", "S", "FR", "Venda", C::Copia, false, false, false, false,
       true},
      {"Venda -> Simples Remessa", "Venda", "S", "FR", "Venda", C::Copia, false, false, false, false, true},
      {"Pedido Fornecedor -> Compra", "Pedido para Fornecedor", "2", "CP", "Venda", C::Copia, false, false, false,
       false, false},
      {"Pedido Fornecedor -> Entrada Interna", "Pedido para Fornecedor", "4", "EI", "Venda", C::Copia, false, false,
       false, false, false},
      {"Reserva -> Venda", "Reserva", "1", "VN", "Venda", C::NoLugar, false, false, true, false, false},
      // The order is drawn from the order counter; its duplicates are sought
      // in venda, where it is written.
      {"Reserva -> Pedido", "Reserva", "6", "PD", "Venda", C::NoLugar, false, false, true, false, false},
      {"Venda Consignada -> Venda", "Venda Consignada", "1", "VN", "Venda", C::ConsignacaoVenda, false, false, false,
       false, false},
      {"Venda Consignada -> Pedido", "Venda Consignada", "6", "PD", "Venda", C::ConsignacaoVenda, false, false, false,
       false, false},
      {"Devolução de Venda Consignada -> Venda", "Devolução Venda Consignada", "1", "VN", "Venda",
       C::DevolucaoConsignada, false, false, false, false, false},
      {"Devolução de Venda Consignada -> Pedido", "Devolução Venda Consignada", "6", "PD", "Venda",
       C::DevolucaoConsignada, false, false, false, false, false},
  };
  // The list is built on first use and lives as long as the process; ConversaoDoTexto gives out
  // pointers into it, so it must stay static and unchanged.
  return c;
}

// The text must match the catalogue's exactly, accents and spaces included. An unknown text gives
// nullptr, which the caller must test for.
const ConversaoCatalogo* ConversaoDoTexto(const QString& Texto) {
  for (const ConversaoCatalogo& c : CatalogoConversoes())
    if (Texto == QString::fromUtf8(c.Texto)) return &c;
  return nullptr;
}

// Gives the list in the form the settings use, the origin in brackets and then the text. The
// origin can differ from the words before the arrow: "[Pedido para Fornecedor] Pedido Fornecedor
// -> Compra". ConversoesOferecidas filters by the bracketed part and cuts it off again.
QStringList TotalConversoes() {
  QStringList r;
  for (const ConversaoCatalogo& c : CatalogoConversoes()) {
    const QString texto = QString::fromUtf8(c.Texto);
    if (texto == u"Orçamento -> Adesão") continue;  // offered for every quotation, not a setting
    r << u'[' + QString::fromUtf8(c.Origem) + QStringLiteral("] ") + texto;
  }
  r.sort();
  return r;
}

OfertaConversao ConversoesOferecidas(const QString& TipoOrigem, const QString& Fixa, const QStringList& Habilitadas) {
  OfertaConversao o;
  o.ManterPrePedido = TipoOrigem == u"Pré-Pedido";
  o.ManterPedidoFornecedor = TipoOrigem == u"Pedido para Fornecedor";
  // A fixed conversion is the only one offered: the origin and the enabled list are not looked at.
  if (!Fixa.isEmpty()) {
    o.Itens << Fixa;
    o.ManterOrcamento = true;
    return o;
  }
  if (TipoOrigem == u"Orçamento") o.Itens << QStringLiteral("Orçamento -> Adesão");
  // An empty list of enabled conversions means that nothing was restricted, so the whole catalogue
  // counts.
  const QStringList lista = Habilitadas.isEmpty() ? TotalConversoes() : Habilitadas;
  // The brackets are part of the search, so that "[Venda]" does not also find the entries of
  // "[Venda Consignada]".
  const QString marca = u'[' + TipoOrigem + u']';
  for (const QString& e : lista) {
    if (!e.contains(marca)) continue;
    const int fim = e.indexOf(u']');
    // The mark was found, so a closing bracket exists and fim is not -1. From "[Reserva] Reserva
    // -> Venda" this leaves " Reserva -> Venda", whose leading space goes next, because
    // ConversaoDoTexto compares the text exactly.
    QString texto = e.mid(fim + 1);
    if (texto.startsWith(u' ')) texto.remove(0, 1);
    texto = texto.left(200);
    // Adesão may already be in the list from above, and a setting may be repeated; each text is
    // offered once.
    if (!o.Itens.contains(texto)) o.Itens << texto;
    if (texto.contains(QStringLiteral("Orçamento -"))) o.ManterOrcamento = true;
  }
  return o;
}

// Swaps the first three characters of the source's number for "OS-" and keeps at most 11:
// "XX-00001234" becomes "OS-00001234". An empty result means that no similar number applies,
// either because the numbering is not of that kind or because the number exists already.
QString NumeroOsSimilar(const QString& NumeroOrigem, bool NumeracaoSimilar, bool Existe) {
  if (!NumeracaoSimilar || Existe) return {};
  return QString(QStringLiteral("OS-") + NumeroOrigem.mid(3)).left(11);
}

Currency TotalDaConversao(const QList<ItemTotalConversao>& Itens, Currency Acrescimo, Currency Desconto,
                          Currency Importacao, double IcmsRetido, bool UsaRetido) {
  // Products with freight, IPI and substitution tax are summed apart and each is rounded once at
  // the end. Rounding line by line could move the total by some cents.
  double soma = 0, ipi = 0, st = 0;
  for (const ItemTotalConversao& i : Itens) {
    // A removed line and one given back in an exchange ("X", or its detail
    // marked "[Troca]") count for nothing.
    if (const QString tipo = i.Tipo.trimmed().toUpper();
        tipo == u"R" || tipo == u"X" || i.Detalhada.contains(QLatin1String("[Troca]")))
      continue;
    soma += i.Total + i.ValorFrete;
    ipi += i.VlIpi;
    // The rate is a percentage but Mva is used as a factor. A total of 100 with freight 10, Mva
    // 0,4 and rate 18 has a base of 100 + 10 + 40 = 150 and a tax of 27; the margin is not applied
    // to the freight.
    st += i.IcmsSubstituicao * (i.Total + i.ValorFrete + i.Mva * i.Total) / 100;
  }
  // A retained amount above zero replaces the tax summed from the lines and is not added to it;
  // with zero the lines' tax stands.
  if (UsaRetido && IcmsRetido > 0) st = IcmsRetido;
  return Importacao + Currency(ArredondaDuasCasas(soma)) + Currency(ArredondaDuasCasas(ipi)) + Acrescimo - Desconto +
         Currency(ArredondaDuasCasas(st));
}

// The share as the exact product rounded once to the cent: half of 2,01 is
// 1,01 (in double 1,00499... came to 1,00).
double ParteDoValorDaQuantidade(double Valor, double Parte, double Inteira) {
  // The whole quantity gives the value back untouched, with no division or rounding, and a zero
  // quantity does the same because it cannot be divided by.
  if (Inteira == 0 || Parte == Inteira) return Valor;
  return double(DinheiroVezes(Currency(Valor), Parte / Inteira));
}

// Splits a header value, such as a discount, between the new document (first field) and what
// remains in the source (second), in proportion to their amounts. With no positive whole there is
// no proportion, and both sides receive the full value.
RepartoCabecalho RepartoDoCabecalho(Currency Valor, Currency Inteira, Currency Novo, Currency Resto) {
  if (Inteira <= Currency()) return {Valor, Valor};
  const Currency novo(ParteDoValorDaQuantidade(double(Valor), double(Novo), double(Inteira)));
  // When the two parts make up the whole, the rest is found by subtraction, so that no cent
  // appears or is lost: 2,01 split into 5 and 5 of 10 gives 1,01 and 1,00, where two separate
  // roundings would give 1,01 twice. When they do not add up, as with 5 and 3 of 10, each takes
  // its own share: 10,00 gives 5,00 and 3,00.
  if (Novo + Resto == Inteira) return {novo, Valor - novo};
  return {novo, Currency(ParteDoValorDaQuantidade(double(Valor), double(Resto), double(Inteira)))};
}

Currency TotalDaParte(double Parte, double Qtde, double PrecoVenda, double Total, double VlDesconto,
                      double VlAcrescimo) {
  // The whole line keeps the total it was stored with, even if price times quantity would give
  // another. A true part is calculated: 3 of 10 units at 5,00, with 2,00 discount and 1,00
  // addition on the line, is 15,00 - 0,60 + 0,30 = 14,70.
  if (Qtde == 0 || Parte == Qtde) return Currency(Total);
  // The part's units at the price, the exact product rounded once, as the
  // line's own total is: 0,21 at 22,50 is 4,73 (in double 4,7249... came to 4,72).
  return DinheiroVezes(Currency(PrecoVenda), Parte) - Currency(ParteDoValorDaQuantidade(VlDesconto, Parte, Qtde)) +
         Currency(ParteDoValorDaQuantidade(VlAcrescimo, Parte, Qtde));
}

// ---------------------------------------------------------------------------
// The window's source and checks
// ---------------------------------------------------------------------------

ConversaoMovimento::ConversaoMovimento(const SessaoMovimento& Sessao, const PedidoConversao& Pedido)
    : sessao_(Sessao), pedido_(Pedido) {
  const convmov::LinhaLida l =
      convmov::LeLinha(sessao_.Rede(),
                       QStringLiteral("select numero,empresa from ") + NomeSqlSeguro(pedido_.Tabela) +
                           QStringLiteral(" where recno=:r"),
                       {{QStringLiteral("r"), pedido_.Recno}});
  // Must be set before the marks are taken below, since MarcasDosItens leaves out the items of any
  // other number.
  numero_ = l.Texto("numero");
  empresa_ = l.Texto("empresa");
  // The lines and their marks as the window opens on them: the posting
  // converts them only while they are still so.
  marcas_ = convmov::MarcasDosItens(convmov::itensDaOrigem(sessao_.Rede(), pedido_.Itens), numero_);
}

ConversaoMovimento::~ConversaoMovimento() = default;

namespace convmov {
// The source's items as the movement screen's statement gives them.
bool LinhaSemValor(const LinhaLida& Item) {
  // Removed ("R") or given back in an exchange ("X", or its detail marked "[Troca]").
  const QString tipo = Item.Texto("tipo").trimmed().toUpper();
  // The same rule is written out in TotalDaConversao for its own item type; a change to one must
  // be made in the other, or the checks and the total would count different lines.
  return tipo == u"R" || tipo == u"X" || Item.Texto("detalhada").contains(QLatin1String("[Troca]"));
}
// Turns the items into one text, a row for each, to be compared with a later reading. A change in
// one of the seven fields, a line added or removed, or another order of the lines makes the text
// differ.
QString MarcasDosItens(const QList<LinhaLida>& Itens, const QString& Numero) {
  QStringList r;
  for (const LinhaLida& i : Itens)
    if (i.Texto("numero") == Numero)
      r << QStringList{i.Texto("recno"),         i.Texto("codigo"),   i.Texto("tipo"),  i.Texto("qtde"),
                       i.Texto("qtd_cancelado"), i.Texto("converte"), i.Texto("altura")}
               .join(u'|');
  return r.join(u'\n');
}
QList<LinhaLida> itensDaOrigem(TZConnection* Rede, const ConsultaMovimento& Itens) {
  ParametrosSql p;
  for (auto i = Itens.Parametros.cbegin(); i != Itens.Parametros.cend(); ++i) p.append({i.key(), i.value()});
  return LeLinhas(Rede, Itens.Sql, p);
}
void avisoConversao(const QString& Texto, const QString& Titulo, const QString& Tipo) {
  MostraMensagem(Texto, Titulo, Tipo, 0, clRed, 0, 0);
}
}  // namespace convmov

// Returns whether the conversion may go on. The limit is compared with the customer's open
// receivables plus the lines of this document that count; above it, the answer is that of the
// supervisor's release.
bool ConversaoMovimento::ChecaCredito() {
  TZConnection* rede = sessao_.Rede();
  const QString& cliente = pedido_.Cliente;
  // The customer of the document's company, else the first entered of that
  // trade name: another shop's customer of the name entered first gave this one
  // its limit.
  const convmov::LinhaLida c = convmov::LeLinha(
      rede, QStringLiteral("select limitecredito from cliente where fantasia=:c") + EmpresaPrimeiroSql(),
      {{QStringLiteral("c"), cliente}, {QStringLiteral("empresa"), empresa_}});
  // Amounts summed at the money's places: in double, lines of 0,01, 0,38 and
  // 0,75 came to more than a limit of 1,14 and the supervisor was asked for it.
  const Currency limite(c.Numero("limitecredito"));
  // Zero means that the customer has no limit to check, not that no credit is allowed; a negative
  // limit is what blocks, and no supervisor is asked then.
  if (limite == Currency(0)) return true;
  if (limite < Currency(0)) {
    convmov::avisoConversao(
        QStringLiteral("O cliente está com limite de crédito negativo não será possível fazer conversão !!!"));
    return false;
  }
  const Currency aberto(
      convmov::LeLinha(rede,
                       QStringLiteral("select coalesce(sum(valorprevisto),0) s from recpag where cliente=:c and tipo='2'"),
                       {{QStringLiteral("c"), cliente}})
          .Numero("s"));
  // What the document brings: its lines that count (a removed one counts in no
  // total of a movement).
  Currency documento(0);
  for (const convmov::LinhaLida& i : convmov::itensDaOrigem(rede, pedido_.Itens))
    if (!convmov::LinhaSemValor(i)) documento += Currency(i.Numero("total"));
  // Reaching the limit exactly is allowed: with a limit of 1000,00 and 700,00 open, a document of
  // 300,00 passes and one of 300,01 asks for the release.
  if (limite >= aberto + documento) return true;
  return LiberacaoSupervisor(sessao_.Base, QStringLiteral("Liberação de Limite de crédito"),
                             QStringLiteral("caixaliberalimite"), QString(), 1, clRed, 0,
                             QStringLiteral("Liberada venda com limite de crédito estourado cliente ") + cliente);
}

// Returns false, after a message, at the first item whose product lacks balance. When the settings
// allow negative stock nothing is read or checked.
bool ConversaoMovimento::ChecaSaldo() {
  if (sessao_.Config.EstoqueNegativo) return true;
  TZConnection* rede = sessao_.Rede();
  const QList<convmov::LinhaLida> itens = convmov::itensDaOrigem(rede, pedido_.Itens);
  // Found in a pass of its own, because a single marked line changes what the others mean: with at
  // least one marked only the marked are converted and checked, and with none marked the whole
  // document is.
  bool parcial = false;
  for (const convmov::LinhaLida& i : itens)
    if (!convmov::LinhaSemValor(i) && (i.Texto("converte") == u"*" || i.Numero("altura") > 0)) parcial = true;
  // The items' products read at once: the first row of each company and code.
  QStringList codigos;
  for (const convmov::LinhaLida& i : itens) codigos << i.Texto("codigo");
  QHash<QString, convmov::LinhaLida> produtos;
  for (const convmov::LinhaLida& p :
       convmov::ProdutosDosCodigos(rede, codigos, QStringLiteral("recno,empresa,codigo,saldo,descricao,tipoproduto"))) {
    const QString chave = convmov::ChaveDoProduto(p.Texto("empresa"), p.Texto("codigo"));
    // The rows come in order of recno, so keeping the one already there keeps the first entered of
    // each company and code.
    if (!produtos.contains(chave)) produtos.insert(chave, p);
  }
  for (const convmov::LinhaLida& i : itens) {
    if (convmov::LinhaSemValor(i)) continue;
    if (parcial && !(i.Texto("converte") == u"*" || i.Numero("altura") > 0)) continue;
    // The line as the writing takes it: from its stock company's row, in its
    // product's units (a box of 12 takes 12).
    const convmov::LinhaLida p = produtos.value(convmov::ChaveDoProduto(
        itensmov::empresaDoEstoque(i.Texto("empresabaixa"), i.Texto("empresa")), i.Texto("codigo")));
    // A product missing from the hash comes back as an empty row with Achou false. That stops a
    // partial conversion with the message below, while in a whole conversion the line is passed
    // over.
    if (p.Achou) {
      // What the line takes from the balance, in the product's units: the part
      // of a quotation's line converted (altura) or the whole line.
      const double qtde = i.Numero("altura") > 0 ? i.Numero("altura") : i.Numero("qtde");
      // On the places quantities keep: 3 packs of 0,1 are 0,30000000000000004
      // in double, which a balance of 0,3 covers.
      if (p.Texto("tipoproduto") != QStringLiteral("Serviço") &&
          ComparaNasCasas(p.Numero("saldo"), qtde * itensmov::fatorEstoque(i.Numero("qtderelacionada")),
                          CasasQuantidade) < 0) {
        convmov::avisoConversao(QStringLiteral("O ítem [") + p.Texto("descricao") +
                                QStringLiteral("] não tem saldo suficiente em estoque conversão abortada."));
        return false;
      }
    } else if (parcial) {
      convmov::avisoConversao(QStringLiteral("O ítem [") + i.Texto("descricao") +
                              QStringLiteral("] não encontrado no arquivo de Estoque."));
      return false;
    }
  }
  return true;
}

// Stops a pre-order from being converted twice. The nf is read from the database at the time of
// the call, so a conversion made after the window opened is seen too.
bool ConversaoMovimento::ChecaVendaUnica() {
  const QString nf = convmov::LeLinha(sessao_.Rede(), QStringLiteral("select nf from venda where recno=:r"),
                                      {{QStringLiteral("r"), pedido_.Recno}})
                         .Texto("nf");
  // "VN" is the prefix the catalogue gives to sales, so an nf that begins with it holds the number
  // of the sale already made. An empty nf, or one with another prefix, lets the conversion go on.
  if (!nf.startsWith(QLatin1String("VN"))) return true;
  convmov::avisoConversao(sessao_.Apelido() + QStringLiteral(" este Pré-Pedido ja foi convertido !!!"),
                          QStringLiteral("Atenção !!!"), QStringLiteral("OK"));
  return false;
}
