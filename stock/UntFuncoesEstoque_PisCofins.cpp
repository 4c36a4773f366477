// The PIS and COFINS of a movement item and the service taxes of its header.
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

#include <QMap>
#include <QSet>
#include <utility>

using namespace kv::estoque;

namespace {

// The columns of one tax of the item: kind, code, value per unit, base, rate,
// value; and the columns of its row in tribpiscofins.
struct Colunas {
  // The tax and its substitution share one codigo column, so a list built from both can name that
  // column more than once. Whoever turns the list into an update has to drop the repeats.
  const char *tipo, *codigo, *porUnidade, *base, *aliquota, *valor;
};
const Colunas pis{"tipodecalculopis", "piscst", "pisvaliqprod", "PisVbc", "pisppis", "pisvpis"};
const Colunas pisSt{"tipodecalculopisst", "piscst", "pisstvaliqprod", "pisstvbc", "pisstppis", "pisstvpis"};
const Colunas cofins{"tipodecalculocofins", "cofcst", "cofvaliqprod", "CofVbc", "cofpcofins", "cofvcofins"};
const Colunas cofinsSt{"tipodecalculocofinsst", "cofcst", "cofstvaliqprod", "cofstvbc", "cofstpcofins", "cofstvcofins"};

QString c(const char* s) { return QString::fromLatin1(s); }

using Colunas_ = QList<QPair<QString, QVariant>>;

// A number as the column receives it: the value of its SQL text.
QVariant numeroPisCofins(double v) { return QVariant(NumeroSql(v).toDouble()); }

// The "Em Valor" or "Percentual" writing of one tax; nothing when the code row has
// neither a value nor a rate. The value is the exact amount rounded once to the
// cent: 1,65 % of 30,00 is 0,50 (the double product 0,4949... gave 0,49).
void grava(Colunas_& sets, const Colunas& k, const QString& codigo, double porUnidade, double aliquota, double qtde,
           double total) {
  // A value per unit wins over a rate when the code row has both. With 0,10 per unit and 12 units
  // the tax is 1,20, and base and rate are set to zero; with 1,65 % on a total of 200,00 the base
  // is 200,00, the tax 3,30 and the value per unit zero. Clearing the unused figures keeps one way
  // of calculating from leaving its numbers beside the other's.
  if (porUnidade > 0)
    sets << qMakePair(c(k.tipo), QVariant(QStringLiteral("Em Valor")))
         << qMakePair(c(k.porUnidade), numeroPisCofins(porUnidade)) << qMakePair(c(k.base), numeroPisCofins(0))
         << qMakePair(c(k.aliquota), numeroPisCofins(0))
         << qMakePair(c(k.valor), numeroPisCofins(double(DinheiroVezes(Currency(porUnidade), qtde))));
  else if (aliquota > 0)
    sets << qMakePair(c(k.tipo), QVariant(QStringLiteral("Percentual")))
         << qMakePair(c(k.aliquota), numeroPisCofins(aliquota)) << qMakePair(c(k.base), numeroPisCofins(total))
         << qMakePair(c(k.porUnidade), numeroPisCofins(0))
         << qMakePair(c(k.valor), numeroPisCofins(double(DinheiroVezes(Currency(total), aliquota / 100))));
  else
    return;
  // Reached only after one of the two writings above, so a substitution without value or rate adds
  // no column at all and the item keeps what it has stored there.
  sets << qMakePair(c(k.codigo), QVariant(codigo));
}

// One tax (PIS or COFINS) with its substitution, from the code's row.
void imposto(Colunas_& sets, const QString& empresa, const QString& codigo, const Colunas& normal, const Colunas& st,
             const char* sufixo, double qtde, double total, LeituraFiscal* leitura) {
  // An item without a code, or with a code that has no row in tribpiscofins, adds nothing to the
  // list. Its columns for this tax then stay as stored instead of being zeroed.
  if (codigo.trimmed().isEmpty()) return;
  QString recnoCodigo;
  TributoPisCofinsItem(empresa, codigo, recnoCodigo, leitura);
  if (recnoCodigo.isEmpty()) return;
  const Registro t = lido(QStringLiteral("select * from tribpiscofins where recno=") + q(recnoCodigo), leitura);
  // The suffix picks the tax's columns in the code row: "pis" reads valorpis and aliquotapis for
  // the normal tax, valorpisst and aliquotapisst for the substitution.
  const QString s = c(sufixo);
  // Added before the branches so that the code reaches the item even when its row is not exempt
  // and has neither value nor rate. The same pair may follow again below, with the same value.
  sets << qMakePair(c(normal.codigo), QVariant(codigo));
  // An exempt row writes zeros to all four figures, which also wipes amounts left from an earlier
  // calculation.
  if (t[QStringLiteral("isento")] == QLatin1String("S"))
    sets << qMakePair(c(normal.tipo), QVariant(QStringLiteral("Isento")))
         << qMakePair(c(normal.codigo), QVariant(codigo)) << qMakePair(c(normal.porUnidade), numeroPisCofins(0))
         << qMakePair(c(normal.base), numeroPisCofins(0)) << qMakePair(c(normal.aliquota), numeroPisCofins(0))
         << qMakePair(c(normal.valor), numeroPisCofins(0));
  else
    grava(sets, normal, codigo, t.num(QStringLiteral("valor") + s), t.num(QStringLiteral("aliquota") + s), qtde, total);
  // The substitution does not depend on the exemption: an exempt code that has a substitution rate
  // still gets its substitution columns written.
  grava(sets, st, codigo, t.num(QStringLiteral("valor") + s + QStringLiteral("st")),
        t.num(QStringLiteral("aliquota") + s + QStringLiteral("st")), qtde, total);
}

}  // namespace

// The company's own row for the code comes first. Without one, the row with the lowest recno among
// all companies serves, the ordering making that choice repeatable. Recno is left empty when no
// company has the code, and callers must test for that.
void TributoPisCofinsItem(const QString& Empresa, const QString& Codigo, QString& Recno, LeituraFiscal* Leitura) {
  Recno = valorLido(QStringLiteral("select recno from tribpiscofins where empresa=") + q(Empresa) +
                        QStringLiteral(" and codigo=") + q(Codigo),
                    Leitura);
  if (Recno.isEmpty())
    Recno = valorLido(QStringLiteral("select recno from tribpiscofins where codigo=") + q(Codigo) +
                          QStringLiteral(" order by recno limit 0,1"),
                      Leitura);
}

// Only works out column and value pairs and writes nothing. The result may be empty and may repeat
// a column, so it can't go straight into an update. Compra switches both taxes to the product's
// purchase codes.
QList<QPair<QString, QVariant>> ValoresPisCofinsItem(const QString& Empresa, const QString& Codigo, double Qtde,
                                                     double Total, bool Compra, LeituraFiscal* Leitura) {
  Colunas_ sets;
  const Registro p = produtoLido(QStringLiteral("recno,piscst,cofcst,piscstcompra,cofcstcompra,tipoproduto"), Codigo,
                                 Empresa, Leitura);
  if (p.vazio()) return sets;
  imposto(sets, Empresa, p[Compra ? QStringLiteral("piscstcompra") : QStringLiteral("piscst")], pis, pisSt, "pis", Qtde,
          Total, Leitura);
  imposto(sets, Empresa, p[Compra ? QStringLiteral("cofcstcompra") : QStringLiteral("cofcst")], cofins, cofinsSt,
          "cofins", Qtde, Total, Leitura);
  return sets;
}

void ImpostosServicoCabecalho(const QString& Itens, const QString& Cabecalho, const QString& Empresa,
                              const QString& Numero) {
  // Table names can't be bound as values, so they pass through NomeSqlSeguro before being joined
  // into the SQL text.
  const QString itens = NomeSqlSeguro(Itens), cabecalho = NomeSqlSeguro(Cabecalho);
  ExecutaLancamento([&] {
    // The document's lines that count, as its note's items are: the goods the
    // customer gave back in an exchange carry PIS and COFINS of their own,
    // which are no tax of the service the note states.
    const QString doc = QStringLiteral(" where ") + linhasQueContam(itens) + QStringLiteral(" and Numero=") + q(Numero) +
                        QStringLiteral(" and empresa=") + q(Empresa);
    // The sums read the amounts already stored in the item rows and calculate no tax here. The
    // items' own PIS and COFINS must therefore be written before this function is called, or the
    // header receives the earlier amounts.
    const double somaPis = SomaCampo(itens, QStringLiteral("coalesce(pisvpis,0)"), doc, QStringLiteral("rede"));
    const double somaCofins = SomaCampo(itens, QStringLiteral("coalesce(cofvcofins,0)"), doc, QStringLiteral("rede"));
    const QString cab = QStringLiteral(" where empresa=") + q(Empresa) + QStringLiteral(" and Numero=") + q(Numero);
    // Written even when both sums are zero, so a header whose taxed lines are gone does not keep
    // their amounts.
    ExecutaSql(QStringLiteral("update ") + cabecalho + QStringLiteral(" set servpis=") + n(somaPis) +
                   QStringLiteral(",servcofins=") + n(somaCofins) + cab,
               rede(), true);
    // IRRF and CSLL have no amount in the item: they come from the rates of the product in this
    // company, applied to each line's total. At 1,5 % a line of 1000,00 adds 15,00 to ir.
    double ir = 0, csll = 0;
    for (const Registro& x :
         registros(QStringLiteral("select codigo,total from ") + itens + doc)) {
      const Registro e = registro(QStringLiteral("select irrf,csll from estoque where empresa=") + q(Empresa) +
                                  QStringLiteral(" and codigo=") + q(x[QStringLiteral("codigo")]));
      const double t = x.num(QStringLiteral("total"));
      if (e.num(QStringLiteral("irrf")) > 0) ir += e.num(QStringLiteral("irrf")) * t / 100;
      if (e.num(QStringLiteral("csll")) > 0) csll += e.num(QStringLiteral("csll")) * t / 100;
    }
    // The cents are cut once, on the sum. Two lines of 33,33 at 1,5 % give 0,49995 each, 0,9999
    // together, and 0,99 is stored; cutting line by line would give 0,98.
    ExecutaSql(QStringLiteral("update ") + cabecalho + QStringLiteral(" set servir=") + n(TruncaCasas(ir, 2)) +
                   QStringLiteral(",servcsll=") + n(TruncaCasas(csll, 2)) + cab,
               rede(), true);
  }, rede());
}

// TotaisAntes pairs each item's recno with its total before the change. The new total is read from
// the table, so the rows must already hold it when this is called.
void PisCofinsDoNovoTotal(const QString& Itens, const QString& Cabecalho,
                          const QList<std::pair<qint64, double>>& TotaisAntes, TZConnection* Conexao) {
  if (TotaisAntes.isEmpty()) return;
  const QString itens = NomeSqlSeguro(Itens);
  QHash<qint64, double> antes;
  QStringList lista;
  for (const auto& [recno, total] : TotaisAntes) {
    // For a recno given twice the later total replaces the earlier one; its repetition in the list
    // does no harm inside the SQL "in".
    antes.insert(recno, total);
    lista << QString::number(recno);
  }
  const std::initializer_list<const Colunas*> impostos{&pis, &pisSt, &cofins, &cofinsSt};
  QString sql = QStringLiteral("select recno,empresa,numero,codigo,total");
  for (const Colunas* k : impostos)
    sql += u',' + c(k->tipo) + u',' + c(k->aliquota) + u',' + c(k->base);
  QSet<QString> documentosComServico;  // company and number of the headers whose service taxes follow
  for (const Registro& i :
       registros(sql + QStringLiteral(" from ") + itens + QStringLiteral(" where recno in (") + lista.join(u',') + u')',
                 Conexao)) {
    const qint64 recno = i[QStringLiteral("recno")].toLongLong();
    const double total = i.num(QStringLiteral("total"));
    QStringList atribuicoes;
    ParametrosSql valores;
    for (const Colunas* k : impostos) {
      const double aliquota = i.num(c(k->aliquota));
      // Only percentage taxes follow the total; those in value depend on the quantity and stay.
      // Example: total and base were 100,00, the total is now 80,00 and the rate 1,65 %, so the
      // base becomes 80,00 and the tax 1,32. Had the base been 90,00, it would differ from the old
      // total and both columns would stay.
      if (i[c(k->tipo)].compare(QLatin1String("Percentual"), Qt::CaseInsensitive) != 0 || aliquota <= 0) continue;
      // A base the line's total gave follows it; one typed apart stays.
      if (ArredondaDinheiro(Currency(i.num(c(k->base)))) != ArredondaDinheiro(Currency(antes.value(recno))))
        continue;
      // The number is the count of taxes accepted so far for this item, so the parameter names
      // stay unique even when a tax in between is skipped: the first accepted uses b0 and v0, the
      // next b1 and v1. Both names must be built before the append below changes the count.
      const QString b = QStringLiteral("b%1").arg(atribuicoes.size()), v = QStringLiteral("v%1").arg(atribuicoes.size());
      atribuicoes << c(k->base) + QStringLiteral("=:") + b + u',' + c(k->valor) + QStringLiteral("=:") + v;
      valores.append({b, numeroPisCofins(total)});
      valores.append({v, numeroPisCofins(double(DinheiroVezes(Currency(total), aliquota / 100)))});
    }
    // With no tax to change there is no update, since an empty "set" would be invalid SQL. The
    // service test below still runs, because IRRF and CSLL depend on the total alone.
    if (!atribuicoes.isEmpty()) {
      valores.append({QStringLiteral("r"), recno});
      ExecutaSqlLancamento(QStringLiteral("update ") + itens + QStringLiteral(" set ") + atribuicoes.join(u',') +
                               QStringLiteral(" where recno=:r"),
                           valores, Conexao);
    }
    if (ProdutoDeServico(i[QStringLiteral("codigo")], i[QStringLiteral("empresa")]))
      documentosComServico.insert(i[QStringLiteral("empresa")] + QChar(0) + i[QStringLiteral("numero")]);
  }
  // Runs after the loop because the header sums read the amounts the loop has just stored. The set
  // makes a document with several changed service lines be summed once; the null character splits
  // the key back into company and number.
  for (const QString& d : std::as_const(documentosComServico))
    ImpostosServicoCabecalho(Itens, Cabecalho, d.section(QChar(0), 0, 0), d.section(QChar(0), 1));
}

namespace {

// The item and header tables of a movement's type code.
std::pair<QString, QString> tabelasDoTipo(const QString& Tipo) {
  // Any type not named here falls to the sale tables without an error, so a new type with tables
  // of its own needs its own line.
  if (Tipo == QLatin1String("0") || Tipo == QLatin1String("3")) return {QStringLiteral("osdet"), QStringLiteral("os")};
  if (Tipo == QLatin1String("sardenocompra")) return {QStringLiteral("movdet"), QStringLiteral("moviment")};
  return {QStringLiteral("vendadet"), QStringLiteral("venda")};
}

}  // namespace

// The type is upper-cased before the comparison, so "Serviço" counts as well.
bool ProdutoDeServico(const QString& Codigo, const QString& Empresa) {
  return produtoLido(QStringLiteral("tipoproduto"), Codigo, Empresa, nullptr)[QStringLiteral("tipoproduto")].toUpper() ==
         QStringLiteral("SERVIÇO");
}

// Answers whether at least one counting line of the stored document is a service, stopping at the
// first found. The join asks for the same company as well as the same code, so a product
// registered only in another company does not make the document a service one.
bool DocumentoComServico(const QString& Itens, const QString& Empresa, const QString& Numero) {
  // The lines that count, as the header's sums take them.
  const QString contam = Itens.compare(QLatin1String("movdet"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral("i.tipo<>'R'")
                             : estmovdb::LinhaQueContaDe(QStringLiteral("i"));
  return !registros(QStringLiteral("select 1 from ") + NomeSqlSeguro(Itens) +
                        QStringLiteral(" i join estoque e on e.codigo=i.codigo and e.empresa=i.empresa where ") + contam +
                        QStringLiteral(" and i.numero=:n and i.empresa=:e and upper(e.tipoproduto)=:s limit 1"),
                    {{QStringLiteral("n"), Numero}, {QStringLiteral("e"), Empresa}, {QStringLiteral("s"), QStringLiteral("SERVIÇO")}})
              .isEmpty();
}

// Refreshes only the header; the items' taxes are taken as they are stored.
void ImpostosServicoDoMovimento(const QString& Tipo, const QString& Empresa, const QString& Numero) {
  const auto [itens, cabecalho] = tabelasDoTipo(Tipo);
  ImpostosServicoCabecalho(itens, cabecalho, Empresa, Numero);
}

void CalculaPisCofinsMovimento(const QString& Recno, const QString& Tipo, bool Recalcula) {
  const auto [itens, cabecalho] = tabelasDoTipo(Tipo);
  // The item's record number as the caller holds it; what is no number finds no item.
  const QString recno = QString::number(InteiroDoTexto(Recno).value_or(0));
  ExecutaLancamento([&] {
    const Registro i = registro(QStringLiteral("select recno,empresa,codigo,piscst,cofcst,sittrib,numero,qtde,total,"
                                               "vldesconto,vlacrescimo,precovenda from ") +
                                itens + QStringLiteral(" where recno=") + recno);
    if (i.vazio()) return;
    const QString empresa = i[QStringLiteral("empresa")];
    // Comes before the early returns below, so the item's tipotributo is brought up to date even
    // when its PIS and COFINS are kept or its product is not found.
    ExecutaSqlLancamento(QStringLiteral("update ") + itens + QStringLiteral(" set tipotributo=:t where recno=:r"),
                         {{QStringLiteral("t"), TipoTributoItem(empresa, i[QStringLiteral("sittrib")])},
                          {QStringLiteral("r"), recno.toLongLong()}}, rede());
    CalculaPartilhaIcms(itens, QString(), Recno);
    // An item that already has a PIS code keeps its taxes unless the caller asks for a new
    // calculation. The return leaves the whole block, so the header's service taxes are not
    // touched either.
    if (!i[QStringLiteral("piscst")].isEmpty() && !Recalcula) return;
    LeituraFiscal leitura;  // the product read once for both taxes
    const Registro p = produtoLido(QStringLiteral("tipoproduto"), i[QStringLiteral("codigo")], empresa, &leitura);
    if (p.vazio()) return;
    // The columns of both taxes in one statement, the later value of a column kept.
    const Colunas_ sets =
        ValoresPisCofinsItem(empresa, i[QStringLiteral("codigo")], i.num(QStringLiteral("qtde")),
                             i.num(QStringLiteral("total")), Tipo == QLatin1String("2"), &leitura);
    if (!sets.isEmpty()) {
      QStringList atribuicoes;
      ParametrosSql valores;
      QSet<QString> vistas;
      // Walking backwards meets the last value of a column first, and earlier ones are skipped.
      // For a percentage PIS without substitution, piscst stands at positions 0 and 6: v6 is
      // written and position 0 dropped. Parameters take their position as name, so gaps are
      // harmless. Names are compared in lower case because SQL would see two spellings as the same
      // column.
      for (qsizetype k = sets.size() - 1; k >= 0; --k) {
        if (vistas.contains(sets[k].first.toLower())) continue;
        vistas.insert(sets[k].first.toLower());
        atribuicoes << sets[k].first + QStringLiteral("=:v%1").arg(k);
        valores.append({QStringLiteral("v%1").arg(k), sets[k].second});
      }
      valores.append({QStringLiteral("r"), recno.toLongLong()});
      ExecutaSqlLancamento(QStringLiteral("update ") + itens + QStringLiteral(" set ") + atribuicoes.join(u',') +
                               QStringLiteral(" where recno=:r"),
                           valores, rede());
    }
    // The header's service taxes are those of all the document's lines: a line
    // of goods written or changed after the service's changes them too.
    if (p[QStringLiteral("tipoproduto")].toUpper() != QStringLiteral("SERVIÇO") &&
        !DocumentoComServico(itens, empresa, i[QStringLiteral("numero")]))
      return;
    // Must follow the item's update, as the header sums are read back from the item rows.
    ImpostosServicoCabecalho(itens, cabecalho, empresa, i[QStringLiteral("numero")]);
  }, rede());
}

namespace {

// The statement that writes the same columns of many item rows, each its own
// values, joined by recno: Linhas holds the recno first, then one value per
// column.
void gravaColunasPisCofins(const QString& Itens, const QStringList& Colunas, const QList<QVariantList>& Linhas) {
  QStringList nomes{QStringLiteral("c0")}, atribuicoes;
  for (qsizetype c = 0; c < Colunas.size(); ++c) {
    nomes << QStringLiteral("c%1").arg(c + 1);
    // Column number c takes x.c(c+1), as c0 is the recno. For piscst and pisvpis the text is
    // v.piscst=x.c1,v.pisvpis=x.c2, so each row of Linhas must list its values in exactly the
    // order of Colunas.
    atribuicoes << QStringLiteral("v.") + NomeSqlSeguro(Colunas[c]) + QStringLiteral("=x.c%1").arg(c + 1);
  }
  // One hundred rows go to a statement, each block with its own parameters: 250 rows make
  // statements of 100, 100 and 50.
  for (qsizetype inicio = 0; inicio < Linhas.size(); inicio += 100) {
    ParametrosSql p;
    const QString valores = LinhasDeValores(Linhas.mid(inicio, 100), nomes, p);
    ExecutaSqlLancamento(QStringLiteral("update ") + Itens + QStringLiteral(" v join (") + valores +
                             QStringLiteral(") x on v.recno=x.c0 set ") + atribuicoes.join(u','),
                         p, rede());
  }
}

}  // namespace

// Does for many items what CalculaPisCofinsMovimento does for one, but gathers the results first
// and writes them in groups. It has no test for an existing PIS code: items that already have one
// are calculated again.
void CalculaPisCofinsMovimentos(const QStringList& Recnos, const QString& Tipo, LeituraFiscal* Leitura) {
  if (Recnos.isEmpty()) return;
  const auto [itens, cabecalho] = tabelasDoTipo(Tipo);
  LeituraFiscal propria;
  // The caller may share its own readings across calls; with a null pointer the local object
  // serves for this call alone.
  LeituraFiscal* leitura = Leitura ? Leitura : &propria;
  ExecutaLancamento([&] {
    // The items as stored, five hundred to a statement.
    QHash<QString, Registro> lidos;
    for (qsizetype inicio = 0; inicio < Recnos.size(); inicio += 500) {
      QStringList lista;
      for (const QString& r : Recnos.mid(inicio, 500)) lista << QString::number(r.trimmed().toLongLong());
      for (const Registro& i :
           registros(QStringLiteral("select recno,empresa,codigo,piscst,cofcst,sittrib,numero,maquina,qtde,total "
                                    "from ") +
                     itens + QStringLiteral(" where recno in (") + lista.join(u',') + u')'))
        lidos.insert(i[QStringLiteral("recno")], i);
    }
    QStringList codigos, situacoes;
    for (const Registro& i : std::as_const(lidos)) {
      codigos << i[QStringLiteral("codigo")];
      situacoes << i[QStringLiteral("sittrib")];
    }
    // All codes and tax situations are handed over before the loop, whose calls take this same
    // object.
    leitura->LeProdutos(codigos);
    leitura->LeTributos(situacoes);
    QMap<QString, QList<qint64>> porTipoTributo;
    QList<QPair<QString, QString>> partilhas;  // header and item recnos
    QHash<QString, QString> cabecalhoComPartilha;  // by the item's company, number and workstation
    QMap<QString, QList<QVariantList>> colunasPorGrupo;  // by the columns written, in their order
    QHash<QString, QStringList> colunasDoGrupo;
    QSet<QString> servicos;  // headers whose service taxes follow their items
    for (const QString& recnoTexto : Recnos) {
      // The text is turned into a number and back, so " 007" finds the row keyed "7". A recno
      // without a row is passed over.
      const auto achado = lidos.constFind(QString::number(recnoTexto.trimmed().toLongLong()));
      if (achado == lidos.cend()) continue;
      const Registro& i = *achado;
      const qint64 recno = i[QStringLiteral("recno")].toLongLong();
      const QString empresa = i[QStringLiteral("empresa")];
      porTipoTributo[TipoTributoItem(empresa, i[QStringLiteral("sittrib")], leitura)] << recno;
      // The sharing of the ICMS between states, when the document's header
      // calls for it: then item by item, as it sums the header.
      const QString chaveCab = empresa + QChar(0) + i[QStringLiteral("numero")] + QChar(0) + i[QStringLiteral("maquina")];
      // Items of the same document share one header lookup. An empty text is stored when the
      // sharing does not apply or no header was found, so the negative answer is remembered too.
      auto cab = cabecalhoComPartilha.constFind(chaveCab);
      if (cab == cabecalhoComPartilha.cend()) {
        const QString recnoCab =
            valor(QStringLiteral("select recno from ") + cabecalho + QStringLiteral(" where empresa=") + q(empresa) +
                  QStringLiteral(" and numero=") + q(i[QStringLiteral("numero")]) + QStringLiteral(" and maquina=") +
                  q(i[QStringLiteral("maquina")]));
        const Registro c = recnoCab.isEmpty() ? Registro()
                                              : registro(QStringLiteral("select empresa,cliente from ") + cabecalho +
                                                         QStringLiteral(" where recno=") + q(recnoCab));
        const bool aplica =
            !c.vazio() && PartilhaIcmsSeAplica(c[QStringLiteral("empresa")], c[QStringLiteral("cliente")], leitura);
        cab = cabecalhoComPartilha.insert(chaveCab, aplica ? recnoCab : QString());
      }
      if (!cab->isEmpty()) partilhas << qMakePair(*cab, QString::number(recno));
      const Registro p = produtoLido(QStringLiteral("tipoproduto"), i[QStringLiteral("codigo")], empresa, leitura);
      // Skips only the PIS and COFINS of an item without a product; its tipotributo and its ICMS
      // sharing are already noted above and will still be written.
      if (p.vazio()) continue;
      const Colunas_ sets =
          ValoresPisCofinsItem(empresa, i[QStringLiteral("codigo")], i.num(QStringLiteral("qtde")),
                               i.num(QStringLiteral("total")), Tipo == QLatin1String("2"), leitura);
      if (!sets.isEmpty()) {
        // The later value of a column kept, as the one-item statement writes it.
        QStringList colunas;
        QVariantList linha{recno};
        QSet<QString> vistas;
        for (qsizetype k = sets.size() - 1; k >= 0; --k) {
          if (vistas.contains(sets[k].first.toLower())) continue;
          vistas.insert(sets[k].first.toLower());
          colunas << sets[k].first;
          linha << sets[k].second;
        }
        // The column names in their written order are the group's key. A percentage item and an
        // exempt one list their columns differently and fall into separate groups, because one
        // joined statement can only set the same columns for all its rows.
        const QString grupo = colunas.join(u',');
        colunasDoGrupo.insert(grupo, colunas);
        colunasPorGrupo[grupo] << linha;
      }
      if (p[QStringLiteral("tipoproduto")].toUpper() == QStringLiteral("SERVIÇO"))
        servicos.insert(empresa + QChar(0) + i[QStringLiteral("numero")]);
    }
    // One update serves all items of the same tipotributo, up to five hundred at a time: 1200
    // items take three statements.
    for (auto t = porTipoTributo.cbegin(); t != porTipoTributo.cend(); ++t)
      for (qsizetype inicio = 0; inicio < t.value().size(); inicio += 500) {
        QStringList lista;
        for (qint64 r : t.value().mid(inicio, 500)) lista << QString::number(r);
        ExecutaSqlLancamento(QStringLiteral("update ") + itens + QStringLiteral(" set tipotributo=:t where recno in (") +
                                 lista.join(u',') + u')',
                             {{QStringLiteral("t"), t.key()}}, rede());
      }
    for (const auto& [recnoCab, recnoItem] : partilhas) CalculaPartilhaIcms(itens, recnoCab, recnoItem, leitura);
    for (auto g = colunasPorGrupo.cbegin(); g != colunasPorGrupo.cend(); ++g)
      gravaColunasPisCofins(itens, colunasDoGrupo.value(g.key()), g.value());
    // Last of all, once the groups above are stored, since the header sums read them. Each
    // document is summed once, however many of its service items were given.
    for (const QString& s : std::as_const(servicos))
      ImpostosServicoCabecalho(itens, cabecalho, s.section(QChar(0), 0, 0), s.section(QChar(0), 1));
  }, rede());
}
