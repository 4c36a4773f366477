// The PIS/COFINS detail of a movement item.
#include "stock/EstSaiComplementoRegras.h"

#include "app/core/SessaoCaixa.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/Dinheiro.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"

namespace piscofinsmov {
namespace {

// An amount times a quantity or a rate at the cent, rounded once on the exact
// product, half a cent up: 0,65 % of 370,00 is 2,41 (the double product
// 2,40499... came to 2,40).
double parteNoCentavo(double Valor, double Fator) { return double(DinheiroVezes(Currency(Valor), Fator)); }
QString colPis(const char* c) { return QString::fromLatin1(c); }
// A column that is missing from the row, or whose text is not a number, reads as 0, so the rules
// below cannot tell an absent value from a stored zero.
double numPis(const ValoresLinha& l, const char* c) { return l.value(colPis(c)).toDouble(); }

}  // namespace

// The match is exact, so an empty or unknown code also ends in the sales tables.
TabelasDetalhe TabelasDoTipo(const QString& CodigoTipo) {
  if (CodigoTipo == u"0" || CodigoTipo == u"3") return {QStringLiteral("osdet"), QStringLiteral("os")};
  if (CodigoTipo == u"sardenocompra") return {QStringLiteral("movdet"), QStringLiteral("moviment")};
  return {QStringLiteral("vendadet"), QStringLiteral("venda")};
}

// The name is matched in lower case. An unknown item table, or none, gives an empty string, which
// CarregaDetalhe reads as the signal to choose the tables by the type code instead.
QString CabecalhoDosItens(const QString& Itens) {
  static const QHash<QString, QString> m{{QStringLiteral("vendadet"), QStringLiteral("venda")},
                                         {QStringLiteral("dethst"), QStringLiteral("movihst")},
                                         {QStringLiteral("osdethst"), QStringLiteral("oshst")},
                                         {QStringLiteral("osdet"), QStringLiteral("os")},
                                         {QStringLiteral("movdet"), QStringLiteral("moviment")},
                                         {QStringLiteral("produtos"), QStringLiteral("producao")},
                                         {QStringLiteral("prodthst"), QStringLiteral("prodhst")}};
  return m.value(Itens.toLower());
}

// The initialisers of these four functions follow the field order of ColunasTributo: code, kind,
// base, rate, value per unit, total. The names are unchecked text, so two swapped entries would
// still build and write one tax value into another's column. Each object is static because callers
// keep references and pointers to it.
const ColunasTributo& ColunasPis() {
  static const ColunasTributo c{"piscst", "tipodecalculopis", "pisvbc", "pisppis", "pisvaliqprod", "pisvpis"};
  return c;
}
const ColunasTributo& ColunasCofins() {
  static const ColunasTributo c{"cofcst", "tipodecalculocofins", "cofvbc", "cofpcofins", "cofvaliqprod", "cofvcofins"};
  return c;
}
// The substitution groups have no code column, so their first name is empty. Code that loops over
// the names must skip it, as tributoAlterado does.
const ColunasTributo& ColunasPisSt() {
  static const ColunasTributo c{"", "tipodecalculopisst", "pisstvbc", "pisstppis", "pisstvaliqprod", "pisstvpis"};
  return c;
}
const ColunasTributo& ColunasCofinsSt() {
  static const ColunasTributo c{"", "tipodecalculocofinsst", "cofstvbc", "cofstpcofins", "cofstvaliqprod",
                                "cofstvcofins"};
  return c;
}

CodigoPisCofins LeCodigo(TZConnection* Rede, const QString& Codigo, bool Cofins, const QString& Empresa) {
  // The code's row of the item's company, else the first row of the code, as
  // the item's own PIS/COFINS takes it: the stores of a group keep their rates
  // apart under one code (a store under another regime, 0,65 % where this one
  // pays 1,65 %).
  const QString colunas = Cofins ? QStringLiteral("select recno,valorcofins v,aliquotacofins a,descricao from tribpiscofins ")
                                 : QStringLiteral("select recno,valorpis v,aliquotapis a,descricao from tribpiscofins ");
  // The aliases v and a let the lines below read either tax by the same names. Ordering by recno
  // makes the choice repeatable when a company holds the code twice: the lowest recno wins.
  estmovdb::LinhaLida l = estmovdb::LeLinha(
      Rede, colunas + QStringLiteral("where codigo=:c and empresa=:e order by recno limit 0,1"),
      {{QStringLiteral("c"), Codigo}, {QStringLiteral("e"), Empresa}});
  // This runs only when the company has no row of its own, and the rate it brings may then be the
  // one of another company.
  if (!l.Achou)
    l = estmovdb::LeLinha(Rede, colunas + QStringLiteral("where codigo=:c order by recno limit 0,1"),
                          {{QStringLiteral("c"), Codigo}});
  // Callers that need to know whether the code exists must test Achou. AplicaCodigo looks only at
  // Valor and Aliquota, and treats a code with neither above 0 as one without tax.
  CodigoPisCofins r;
  r.Achou = l.Achou;
  r.Descricao = l.Texto("descricao");
  r.Valor = l.Numero("v");
  r.Aliquota = l.Numero("a");
  return r;
}

// Nothing is written to Item here: the new values come back in Campos and the flags say which
// edits stay open. A value per unit wins over a rate when the code has both. For example, Valor
// 0,05 with a quantity of 200 gives a total of 10,00, whatever the rate says.
EstadoGrupo AplicaCodigo(const CodigoPisCofins& C, const ValoresLinha& Item, const ColunasTributo& Col, bool Cofins) {
  EstadoGrupo e;
  const double q = numPis(Item, "qtde");
  if (C.Valor > 0) {
    e.Campos.insert(colPis(Col.Tipo), QStringLiteral("Em Valor"));
    e.Campos.insert(colPis(Col.ValorUnidade), C.Valor);
    e.Campos.insert(colPis(Col.Base), 0.0);
    // Only COFINS gets its rate zeroed at this point. For PIS the rate column is absent from
    // Campos; the "Em Valor" branch of RegraTipo is the one that zeroes it for both taxes.
    if (Cofins) e.Campos.insert(colPis(Col.Aliquota), 0.0);
    e.Campos.insert(colPis(Col.Total), parteNoCentavo(C.Valor, q));
    // The code has decided the kind, and base and rate play no part in a tax per unit, so those
    // three edits close. The value per unit and the total can still be typed over.
    e.Base = e.Aliquota = e.Tipo = false;
  } else if (C.Aliquota > 0) {
    const double base = numPis(Item, "total");
    e.Campos.insert(colPis(Col.Tipo), QStringLiteral("Percentual"));
    e.Campos.insert(colPis(Col.Aliquota), C.Aliquota);
    e.Campos.insert(colPis(Col.Base), base);
    e.Campos.insert(colPis(Col.ValorUnidade), 0.0);
    // The table keeps the rate as a percentage, hence the division: 1,65 on a base of 200,00 is
    // 200,00 times 0,0165, a total of 3,30.
    e.Campos.insert(colPis(Col.Total), parteNoCentavo(base, C.Aliquota / 100));
    e.Tipo = e.ValorUnidade = false;
  } else {
    // With neither a value nor a rate the kind goes blank and no edit is closed. Base and value
    // per unit are not in Campos, so the row keeps what it had there.
    e.Campos.insert(colPis(Col.Tipo), QString());
    e.Campos.insert(colPis(Col.Total), 0.0);
    e.Campos.insert(colPis(Col.Aliquota), 0.0);
  }
  return e;
}

// Applies a kind chosen directly rather than through a code. The comparison is exact, and Campos
// holds only the columns the kind forces: the total is not worked out here, only zeroed for
// "Isento".
EstadoGrupo RegraTipo(const QString& Tipo, const ValoresLinha& Item, const ColunasTributo& Col, bool Cofins) {
  EstadoGrupo e;
  if (Tipo == u"Percentual") {
    e.ValorUnidade = false;
    // The item's total is proposed as base only when the base is 0, so a base already set
    // survives. With a total of 150,00, a base of 0 becomes 150,00, while a reduced base of 120,00
    // stays.
    if (numPis(Item, Col.Base) == 0) e.Campos.insert(colPis(Col.Base), numPis(Item, "total"));
    e.Campos.insert(colPis(Col.ValorUnidade), 0.0);
  } else if (Tipo == u"Em Valor") {
    e.Base = e.Aliquota = false;
    // PIS also closes its kind edit here and under "Isento", while COFINS leaves it open so
    // another kind can be chosen directly.
    if (!Cofins) e.Tipo = false;
    e.Campos.insert(colPis(Col.Base), 0.0);
    e.Campos.insert(colPis(Col.Aliquota), 0.0);
  } else if (Tipo == u"Isento") {
    e.Base = e.Aliquota = e.ValorUnidade = e.Total = false;
    if (!Cofins) e.Tipo = false;
    // An exempt item must keep no leftover figures, so the four numbers are zeroed along with
    // closing their edits. The kind itself is not in Campos.
    for (const char* c : {Col.Base, Col.Aliquota, Col.ValorUnidade, Col.Total}) e.Campos.insert(colPis(c), 0.0);
  } else {
    // A blank or unknown kind closes base, rate and value per unit but zeroes nothing, and the
    // total stays open.
    e.Base = e.Aliquota = e.ValorUnidade = false;
  }
  return e;
}

// Only flags are set: Campos stays empty, so changing the substitution kind clears no figures.
// There is no exempt kind here, and "Isento" would be handled as blank.
EstadoGrupo RegraTipoSt(const QString& Tipo) {
  EstadoGrupo e;
  if (Tipo == u"Percentual") e.ValorUnidade = false;
  else if (Tipo == u"Em Valor") e.Base = e.Aliquota = false;
  else e.Base = e.Aliquota = e.ValorUnidade = false;
  return e;
}

bool IcmsAlterado(const ValoresLinha& Antes, const ValoresLinha& Depois) {
  // The first difference found decides. GravaDetalhe does not call this itself; it takes the
  // decision to mark each row through MarcaItem and MarcaCabecalho.
  for (const char* c : {"valorbcicms", "valoricms", "valorbcicmsst", "valoricmsst"})
    if (!MesmoValorAuditado(Antes.value(colPis(c)), Depois.value(colPis(c)))) return true;
  return false;
}

namespace {

// The state sits inside a longer text, so it is searched for as a substring. The search is case
// sensitive and relies on estadoDaNota having upper-cased the text. An empty state matches nothing
// and counts as open.
bool estadoFechado(const QString& EstadoNota) {
  for (const char* s : {"AUTORIZADO", "DPEC", "FSDA", "CANCELADA"})
    if (EstadoNota.contains(QLatin1String(s))) return true;
  return false;
}

// The note state of the document's note Nf ("key(STATE)" upper-cased, empty
// without a note).
QString estadoDaNota(TZConnection* Rede, const ValoresLinha& Item, const QString& Nf) {
  if (Nf.trimmed().isEmpty()) return {};
  return ChaveNfeMovimento(Rede, Item.value(QStringLiteral("empresa")).toString(),
                           Item.value(QStringLiteral("numero")).toString(), Nf)
      .toUpper();
}

// Whether the save writes the item's PIS or COFINS: its codes, kinds, bases,
// rates, values per unit or totals, which the window works out from the
// item's quantity and total as it read them.
bool tributoAlterado(const ValoresLinha& Antes, const ValoresLinha& Depois) {
  // Taking addresses is valid because the four functions return references to static objects. The
  // test on the first character skips the empty code column of the two substitution groups.
  for (const ColunasTributo* g : {&ColunasPis(), &ColunasCofins(), &ColunasPisSt(), &ColunasCofinsSt()})
    for (const char* c : {g->Cst, g->Tipo, g->Base, g->Aliquota, g->ValorUnidade, g->Total})
      if (*c && !MesmoValorAuditado(Antes.value(colPis(c)), Depois.value(colPis(c)))) return true;
  return false;
}

// Both rows as stored now, nothing typed kept.
void releLinhas(TZConnection* c, DetalheItem& D) {
  // The recno is taken from the old row before the assignment replaces it. The read copy and the
  // edited copy start equal again, so a later save finds only what is changed from here on.
  D.ItemLido = D.Item = LeLinhaAuditada(c, D.Tabelas.Itens, D.ItemLido.value(QStringLiteral("recno")));
  if (!D.CabecalhoLido.isEmpty())
    D.CabecalhoLido = D.Cabecalho = LeLinhaAuditada(c, D.Tabelas.Cabecalho, D.CabecalhoLido.value(QStringLiteral("recno")));
}

}  // namespace

// Answers from the state held in memory, which may be older than the database. GravaDetalhe looks
// the state up again before it writes.
bool DetalheItem::NotaFechada() const { return estadoFechado(EstadoNota); }

std::optional<DetalheItem> CarregaDetalhe(const SessaoCaixa& S, const QString& RecnoItem, const QString& CodigoTipo,
                                          const QString& RecnoCabecalho, const QString& TabelaItens) {
  DetalheItem d;
  const QString cabecalho = CabecalhoDosItens(TabelaItens);
  // An item table that CabecalhoDosItens does not know is ignored, and the type code decides both
  // tables, so items and header always come as a matching pair.
  d.Tabelas = cabecalho.isEmpty() ? TabelasDoTipo(CodigoTipo) : TabelasDetalhe{TabelaItens.toLower(), cabecalho};
  d.ItemLido = LeLinhaAuditada(S.Rede, d.Tabelas.Itens, RecnoItem);
  if (d.ItemLido.isEmpty()) return std::nullopt;
  d.Item = d.ItemLido;
  // The item points to its header by company and number, not by recno. This lookup supplies the
  // note number, and also the header's recno when the caller gave none.
  const estmovdb::LinhaLida cab = estmovdb::LeLinha(
      S.Rede,
      QStringLiteral("select recno,nf from ") + NomeSqlSeguro(d.Tabelas.Cabecalho) +
          QStringLiteral(" where empresa=:e and numero=:n limit 0,1"),
      {{QStringLiteral("e"), d.Item.value(QStringLiteral("empresa"))},
       {QStringLiteral("n"), d.Item.value(QStringLiteral("numero"))}});
  // A recno given by the caller takes precedence for the header row that is loaded and later
  // saved.
  const QString recnoCab = RecnoCabecalho.isEmpty() ? cab.Texto("recno") : RecnoCabecalho;
  d.EstadoNota = estadoDaNota(S.Rede, d.Item, cab.Texto("nf"));
  // An empty header row is accepted, unlike an empty item row: GravaDetalhe and releLinhas test
  // for it and then work on the item alone.
  d.CabecalhoLido = LeLinhaAuditada(S.Rede, d.Tabelas.Cabecalho, recnoCab);
  d.Cabecalho = d.CabecalhoLido;
  return d;
}

// Checks the codes as edited, not as read. PIS goes first, so when both are unknown only PIS is
// reported. A blank code is looked up like any other, and a row of another company is enough,
// since LeCodigo falls back to it.
RecusaCodigo ChecaCodigos(const SessaoCaixa& S, const DetalheItem& D) {
  const QString pis = D.Item.value(QStringLiteral("piscst")).toString();
  if (!LeCodigo(S.Rede, pis, false, D.Item.value(QStringLiteral("empresa")).toString()).Achou)
    return {S.Login.Apelido + QStringLiteral(", código tributário Pis [ ") + pis +
                QStringLiteral(" ] não encontrado na tabela, operação abortada!"),
            QStringLiteral("TabPis"), QStringLiteral("DBEditpiscst")};
  const QString cof = D.Item.value(QStringLiteral("cofcst")).toString();
  if (!LeCodigo(S.Rede, cof, true, D.Item.value(QStringLiteral("empresa")).toString()).Achou)
    return {S.Login.Apelido + QStringLiteral(", código tributário cofins [ ") + cof +
                QStringLiteral(" ] não encontrado na tabela, operação abortada!"),
            QStringLiteral("TabCofins"), QStringLiteral("DBEditcofcst")};
  return {};
}

QString GravaDetalhe(const SessaoCaixa& S, DetalheItem& D, bool MarcaItem, bool MarcaCabecalho) {
  TZConnection* c = S.Rede;
  // The marks go into copies, so D does not carry them unless the save succeeds and releLinhas
  // reads them back. Only ERecusaLancamento is caught below; another exception leaves D with the
  // values as typed.
  ValoresLinha item = D.Item, cab = D.Cabecalho;
  if (MarcaItem) item.insert(QStringLiteral("useraltbasereg"), QStringLiteral("S"));
  if (MarcaCabecalho) cab.insert(QStringLiteral("useraltbasereg"), QStringLiteral("S"));
  QString fechada;  // the state of the note another workstation closed
  try {
    ExecutaLancamento(
        [&] {
          // The note as stored now, the header held: its authorisation (which
          // writes the header too) either committed before and is seen, or
          // waits for this save.
          if (D.FechadaSoLeitura && !D.CabecalhoLido.isEmpty()) {
            // The lock lasts until the transaction ends, which is why this read belongs inside the
            // block. The note number is read again as well, since it may have been given after the
            // window opened.
            const QString nf = estmovdb::LeLinha(c,
                                                 QStringLiteral("select nf from ") +
                                                     NomeSqlSeguro(D.Tabelas.Cabecalho) +
                                                     QStringLiteral(" where recno=:r for update"),
                                                 {{QStringLiteral("r"), D.CabecalhoLido.value(QStringLiteral("recno"))}})
                                   .Texto("nf");
            const QString estado = estadoDaNota(c, D.ItemLido, nf);
            if (estadoFechado(estado)) {
              // Set before the throw so the handler can tell the two refusals apart: a changed
              // quantity or total leaves it empty, and EstadoNota then stays as it was.
              fechada = estado;
              // Keeps only the state for the message: from "123(AUTORIZADO)" the part after the
              // last bracket is "AUTORIZADO)", and dropping the closing bracket leaves
              // "AUTORIZADO".
              QString situacao = estado.section(u'(', -1);
              if (situacao.endsWith(u')')) situacao.chop(1);
              throw ERecusaLancamento(S.Apelido() + QStringLiteral(", a nota fiscal [") + nf.trimmed() +
                                      QStringLiteral("] deste movimento foi fechada em outra estação depois que a "
                                                     "janela a leu (") +
                                      situacao +
                                      QStringLiteral("), os tributos do ítem e da nota ficam como estão, nada foi "
                                                     "gravado !!!"));
            }
          }
          // The item's quantity and total as stored now, the item held: the
          // PIS and COFINS this user set were worked out on those the window
          // read, and another workstation's new quantity or total would be
          // left with the taxes of the old one.
          if (tributoAlterado(D.ItemLido, D.Item)) {
            // A save that changes only ICMS values skips this check. The stored figures are
            // compared with the row as read, not with the edited one: if the window read quantity
            // 10 and the table now holds 12, the save is refused even when the total is the same.
            const estmovdb::LinhaLida agora = estmovdb::LeLinha(
                c,
                QStringLiteral("select qtde,total from ") + NomeSqlSeguro(D.Tabelas.Itens) +
                    QStringLiteral(" where recno=:r for update"),
                {{QStringLiteral("r"), D.ItemLido.value(QStringLiteral("recno"))}});
            if (agora.Achou && (!MesmoValorAuditado(agora.Valores.value(QStringLiteral("qtde")),
                                                    D.ItemLido.value(QStringLiteral("qtde"))) ||
                                !MesmoValorAuditado(agora.Valores.value(QStringLiteral("total")),
                                                    D.ItemLido.value(QStringLiteral("total")))))
              throw ERecusaLancamento(
                  S.Apelido() + QStringLiteral(", o ítem foi alterado em outra estação depois que a janela o leu "
                                               "(quantidade ") +
                  FormatFloat(QStringLiteral("#,##0.###"), agora.Numero("qtde")) + QStringLiteral(", total ") +
                  FormatFloat(QStringLiteral("#,##0.00"), agora.Numero("total")) +
                  QStringLiteral("), o Pis e o Cofins calculados sobre ele ficariam errados, nada foi gravado !!!"));
          }
          // Both checks come before the first write. The item and header updates share the
          // transaction, so a failure on the header undoes the item too.
          AtualizaAuditado(c, D.Tabelas.Itens, D.ItemLido.value(QStringLiteral("recno")), D.ItemLido, item,
                           AutorLogDaSessao(S), S.Apelido());
          if (!D.CabecalhoLido.isEmpty())
            AtualizaAuditado(c, D.Tabelas.Cabecalho, D.CabecalhoLido.value(QStringLiteral("recno")), D.CabecalhoLido,
                             cab, AutorLogDaSessao(S), S.Apelido());
        },
        c);
  } catch (const ERecusaLancamento& e) {
    // The rows as the closing or the other workstation left them (a closing's
    // note rewrote the item's ICMS), and the note closed when it was.
    if (!fechada.isEmpty()) D.EstadoNota = fechada;
    // Runs after the transaction has ended. What the user typed is dropped on a refusal and has to
    // be entered again over the fresh rows.
    releLinhas(c, D);
    return e.mensagem();
  }
  // Needed after a successful save too: without it the next save from the same window would
  // compare against values that are no longer stored.
  releLinhas(c, D);
  return {};
}

}  // namespace piscofinsmov
