// The ICMS and ICMS-ST bases and values of a movement's items and header, with
// the movement's tax totals, and the classes of the ICMS codes.
#include <algorithm>
#include <cmath>

#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/SessaoCaixa.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/ConfigFiscalPadrao.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

namespace {

// The code of an item read as CST (up to three characters: the last two) or as
// origin and CSOSN (more: the last three).
bool codigoEm(const QString& codigo, const QStringList& cst, const QStringList& csosn) {
  // An empty code is turned away here, so an item without a tax code belongs to neither list in
  // whichever class it is asked about.
  const QString c = codigo.trimmed().toUpper();
  if (c.isEmpty()) return false;
  // The length alone decides the reading: "0102" is compared as CSOSN "102", while "060" and "60"
  // are both compared as CST "60". A bare three-digit CSOSN would be taken for a CST ("102" as
  // "02"), so callers that may hold one pass it through CodigoTributarioDoRegime first.
  if (c.size() > 3) return csosn.contains(c.right(3));
  return cst.contains(c.right(2));
}

// Gives the header table that belongs to an items table, whatever the case of the name. An unknown
// table gives an empty string, which calculaIcmsMovimento takes as "no header to update".
const QString& cabecalhoDe(const QString& itens) {
  static const QHash<QString, QString> pares = {
      {QStringLiteral("vendadet"), QStringLiteral("venda")},    {QStringLiteral("dethst"), QStringLiteral("movihst")},
      {QStringLiteral("osdethst"), QStringLiteral("oshst")},    {QStringLiteral("osdet"), QStringLiteral("os")},
      {QStringLiteral("produtos"), QStringLiteral("producao")}, {QStringLiteral("prodthst"), QStringLiteral("prodhst")},
      {QStringLiteral("movdet"), QStringLiteral("moviment")}};
  // Static because the function returns a reference: a local empty string would be gone by the
  // time the caller read it.
  static const QString nenhum;
  const auto i = pares.constFind(itens.toLower());
  return i == pares.constEnd() ? nenhum : *i;
}

// The ICMS columns of one item: its key and ValorBCIcms, ValorIcms, ValorBCIcmsST,
// ValorIcmsST (null QVariants for NULL).
using ValoresItem = QPair<qint64, QVariantList>;

// A number as the column receives it: the value of its SQL text.
QVariant numero(double v) { return QVariant(NumeroSql(v).toDouble()); }

// The ICMS columns of all the items in one statement.
void gravaValores(const QString& itens, const QList<ValoresItem>& valores, TZConnection* c) {
  // With no items the statement would end in "in ()", which MySQL rejects.
  if (valores.isEmpty()) return;
  // The order matters: the column at each place takes the value at the same place of the item's
  // list, so calculaLinhasIcms must append base, ICMS, ST base and ST value in this order.
  static const char* const colunas[] = {"ValorBCIcms", "ValorIcms", "ValorBCIcmsST", "ValorIcmsST"};
  ParametrosSql p;
  QStringList chaves, sets;
  for (qsizetype k = 0; k < valores.size(); ++k) {
    chaves << QStringLiteral(":k%1").arg(k);
    p.append({QStringLiteral("k%1").arg(k), valores[k].first});
  }
  // Each placeholder once: the key of each item is bound again in every column.
  for (int col = 0; col < 4; ++col) {
    // The case has no "else", which would give null to a row it does not name. The where clause
    // admits just the keys listed in the case, so no row falls through.
    QString caso = QString::fromLatin1(colunas[col]) + QStringLiteral("=case recno");
    for (qsizetype k = 0; k < valores.size(); ++k) {
      // For the third item and the first column this gives "when :r2_0 then :v2_0".
      caso += QStringLiteral(" when :r%1_%2 then :v%1_%2").arg(k).arg(col);
      p.append({QStringLiteral("r%1_%2").arg(k).arg(col), valores[k].first});
      p.append({QStringLiteral("v%1_%2").arg(k).arg(col), valores[k].second[col]});
    }
    sets << caso + QStringLiteral(" end");
  }
  // By the key only: a scan of a small table would lock rows of other postings.
  // An item another workstation gave its values by hand since it was read (its
  // tax window marks it "S") keeps them, as one read so marked does.
  ExecutaSqlLancamento(QStringLiteral("update ") + itens + QStringLiteral(" force index (primary) set ") + sets.join(u',') +
                           QStringLiteral(" where recno in (") + chaves.join(u',') +
                           QStringLiteral(") and (useraltbasereg is null or useraltbasereg<>binary 'S')"),
                       p, c);
}

}  // namespace

// Tells whether the item's own ICMS enters the base. CST 30 and 60 are left out, as are CSOSN 102,
// 203 and 500, so calculaLinhasIcms gives such items no domestic base of their own.
bool CstSomaIcms(const QString& Codigo) {
  return codigoEm(
      Codigo,
      {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("41"),
       QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("70"), QStringLiteral("90")},
      {QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("900")});
}

// Differs from CstSomaIcms on purpose of the calculation: CST 30 and CSOSN 203 are in this list
// but not in that one, so such an item can have a substitution base while its own base stays zero.
bool CstTemSubstituicao(const QString& Codigo) {
  return codigoEm(Codigo, {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("70"), QStringLiteral("90")},
                  {QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203"), QStringLiteral("900")});
}

// Puts origin 0 before a code stored without one, by the list of the company's regime. For a
// Simples company "102" becomes "0102"; for another company "40" becomes "040". A code already
// carrying its origin is in neither list and comes back just trimmed.
QString CodigoTributarioDoRegime(const QString& Codigo, bool SimplesNacional) {
  const QString c = Codigo.trimmed();
  static const QStringList csosn = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                                    QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203"),
                                    QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("500"),
                                    QStringLiteral("900")};
  static const QStringList cst = {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"),
                                  QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("41"),
                                  QStringLiteral("45"), QStringLiteral("50"), QStringLiteral("51"),
                                  QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("80"),
                                  QStringLiteral("81"), QStringLiteral("90")};
  return (SimplesNacional ? csosn : cst).contains(c) ? u'0' + c : c;
}

bool RegimeDeCsosn(const QString& Empresa, TZConnection* Conexao, LeituraFiscal* Leitura) {
  // The left join keeps the company's row when it has no fiscal configuration, so the company's
  // own Simples flag still reaches CrtDaEmpresa. With several configurations the lowest recno
  // counts.
  const Registro r =
      lido(QStringLiteral("select f.crt,e.empresasimplesnacional from empresa e left join configfiscal f on "
                          "f.id_empresa=e.recno where e.descricao=") +
               q(Empresa) + QStringLiteral(" order by f.recno limit 1"),
           Leitura, Conexao);
  return configfiscal::CrtDaEmpresa(r[QStringLiteral("crt")],
                                    r[QStringLiteral("empresasimplesnacional")].trimmed().toUpper() == u"T") == u"1";
}

bool CstIcmsCobradoAnteriormente(const QString& Codigo) {
  return codigoEm(Codigo, {QStringLiteral("60")}, {QStringLiteral("500")});
}

namespace {
TotaisImpostos calculaIcmsMovimento(bool arredonda, const QString& AtividadesIpi, const QString& TabelaItens,
                                    const QString& Cliente, const QString& Empresa, const QString& Numero,
                                    double Acrescimo, double Importacao, const QString& Recno,
                                    TZConnection* Conexao, LeituraFiscal* Leitura);
}  // namespace

TotaisImpostos CalculaIcmsMovimento(const QString& TabelaItens, const QString& Cliente, const QString& Empresa,
                                    const QString& Numero, double Acrescimo, double Importacao, const QString& Recno,
                                    TZConnection* Conexao, LeituraFiscal* Leitura) {
  // This overload takes the rounding method and the activity list from the global configuration;
  // the next one takes them from the caller's Config. Method "A" rounds each item's values, and
  // any other setting cuts them.
  return calculaIcmsMovimento(metodoaproximacao == QLatin1String("A"), atividadenfeipibaseicms, TabelaItens, Cliente,
                              Empresa, Numero, Acrescimo, Importacao, Recno, Conexao, Leitura);
}

TotaisImpostos CalculaIcmsMovimento(const ConfiguracaoCaixa& Config, const QString& TabelaItens, const QString& Cliente,
                                    const QString& Empresa, const QString& Numero, double Acrescimo, double Importacao,
                                    const QString& Recno, TZConnection* Conexao, LeituraFiscal* Leitura) {
  return calculaIcmsMovimento(Config.metodoaproximacao == QLatin1String("A"), Config.atividadenfeipibaseicms,
                              TabelaItens, Cliente, Empresa, Numero, Acrescimo, Importacao, Recno, Conexao, Leitura);
}

namespace {

// What the ICMS of a movement's items depends on beyond the items: the
// company's options, the customer, the header's freight and surcharge.
struct ContextoIcms {
  // Each flag is read once per movement and holds for all its items, so calculaLinhasIcms does not
  // ask for the options again row by row.
  bool arredonda = false, simples = false, reducaoCpf = false, comFrete = false, comAcrescimo = false, comIpi = false,
       retido = false, temCpf = false, atividadeIpi = false, estrangeiro = false;
  // H is the header's freight and A the surcharge. importacaoArgumento is only compared with zero,
  // never added to a base. mvaEstado is the least margin an item can have, as a fraction: 0.4
  // means 40 %.
  double H = 0, A = 0, importacaoArgumento = 0, mvaEstado = 0;
};

ContextoIcms contextoIcms(bool arredonda, const QString& AtividadesIpi, const QString& Cliente, const QString& Empresa,
                          const QString& Numero, double Acrescimo, double Importacao, TZConnection* c,
                          LeituraFiscal* Leitura) {
  ContextoIcms x;
  x.arredonda = arredonda;
  const auto opcao = [&](const char* chave) { return configLida(QString::fromLatin1(chave), Empresa, Leitura, c); };
  x.simples = RegimeDeCsosn(Empresa, c, Leitura);
  x.reducaoCpf = opcao("calcularreducaoicmscpf");
  x.comFrete = opcao("nfebasecalculocomfrete");
  x.comAcrescimo = opcao("nfebasecalculocomacrescimo");
  x.comIpi = opcao("nfebasecalculocomipi");
  // The option is looked up under two spellings of its key, and either one turned on is enough.
  x.retido = opcao("calcularicmsretido") || opcao("CalcularIcmsRetido");
  const bool importacaoAlternativa = opcao("nfecalcimportacaoalternativo");
  // A freight set beforehand in Leitura wins over the query. CalculaIcmsItens depends on this,
  // since it passes an empty Numero that could find no sale of its own.
  x.H = Leitura && Leitura->dados().freteDoCabecalho
            ? *Leitura->dados().freteDoCabecalho
            : registro(QStringLiteral("select frete from venda where empresa=") + q(Empresa) +
                           QStringLiteral(" and numero=") + q(Numero),
                       c)
                  .num(QStringLiteral("frete"));
  x.A = Acrescimo;
  x.importacaoArgumento = Importacao;
  const Registro cliente = clienteLido(QStringLiteral("cpf,uf,atividade"), Cliente, Empresa, Leitura, c);
  x.temCpf = !SoNumeros(cliente[QStringLiteral("cpf")]).trimmed().isEmpty();
  const QString atividade = cliente[QStringLiteral("atividade")];
  // The activity is looked for as text inside the configured list. The test for an empty one is
  // needed because every string contains the empty string, and a customer without an activity
  // would otherwise match.
  x.atividadeIpi = !atividade.isEmpty() && AtividadesIpi.contains(atividade);
  // A customer without a state has no state row to read (in a posting: not asked).
  const QString uf = cliente[QStringLiteral("uf")];
  x.mvaEstado =
      Leitura && uf.trimmed().isEmpty()
          ? 0
          : lido(QStringLiteral("select mva from estado where codigo=") + q(uf), Leitura, c).num(QStringLiteral("mva"));
  // The customer's country matters only to the alternative import calculation.
  const QString pais = importacaoAlternativa
                           ? valorLido(QStringLiteral("select pais from fornec where fantasia=") + q(Cliente) +
                                           DaEmpresaPrimeiro(Empresa),
                                       Leitura, c)
                           : QString();
  // A blank country counts as domestic. As the country is left blank when the alternative import
  // calculation is off, that option also keeps the foreign branch closed.
  x.estrangeiro = !pais.trimmed().isEmpty() && pais.trimmed() != QLatin1String("BRASIL");
  return x;
}

// The ICMS of the items' rows: the four values of each row whose base the user
// did not set (by the row's index), the totals and the sums the header takes.
struct CalculoIcms {
  // The index is the row's place in the list given to calculaLinhasIcms, not its key: one caller
  // turns it into a recno, the other into a place in its result. Skipped rows leave gaps in the
  // numbers.
  QList<QPair<qsizetype, QVariantList>> valores;
  TotaisImpostos t;
  // Sums of the items' values after rounding or cutting, while the totals in t add amounts not yet
  // brought to the cent. cabecalhoIcms replaces the latter with these, so that the header agrees
  // with its items.
  double somaB = 0, somaV = 0, somaBs = 0, somaVs = 0;
};

// Works each row in two stages. The substitution comes first, from its own rate; then one of three
// branches gives the own ICMS: foreign customer, imported item or domestic product. The import
// branches may replace the substitution values of the first stage. At the end the row's values are
// brought to the cent and summed.
CalculoIcms calculaLinhasIcms(const ContextoIcms& x, const QList<Registro>& linhas, TZConnection* c,
                              LeituraFiscal* Leitura) {
  CalculoIcms k;
  // These are references into k, so whatever is added to them below is already in the returned
  // result.
  TotaisImpostos& t = k.t;
  double &somaB = k.somaB, &somaV = k.somaV, &somaBs = k.somaBs, &somaVs = k.somaVs;
  const bool simples = x.simples, reducaoCpf = x.reducaoCpf, comFrete = x.comFrete, comAcrescimo = x.comAcrescimo,
             comIpi = x.comIpi, retido = x.retido, temCpf = x.temCpf, atividadeIpi = x.atividadeIpi,
             estrangeiro = x.estrangeiro;
  const double H = x.H, A = x.A, importacaoArgumento = x.importacaoArgumento, mvaEstado = x.mvaEstado;
  // A base times a rate at the cent, half a cent up, on the exact amount: 18 %
  // of 2,75 is 0,50, where the double product (0,4949...) came to 0,49. The
  // cutting method cuts the same exact amount (0,495 is 0,49).
  const auto r2 = [](double v) { return double(DinheiroDoCalculo(v)); };
  const auto r4 = [](double v) { return ArredondaQuatroCasas(v); };
  const auto corta = [&](double v) { return x.arredonda ? double(DinheiroDoCalculo(v)) : TruncaCasas(v, 2); };
  for (qsizetype indice = 0; indice < linhas.size(); ++indice) {
    const Registro& i = linhas[indice];
    // The query for a whole movement leaves these rows out, but a read by recno and the list built
    // by CalculaIcmsItens do not. Such a row adds to no total and gets no entry in valores.
    if (i[QStringLiteral("tipo")] == QLatin1String("R")) continue;
    // Not const, unlike the other amounts: the domestic branch may add the IPI to it.
    double T = i.num(QStringLiteral("total"));
    // Rates and reductions are percentages, but the margin M is a fraction, used as S + S * M. The
    // larger of the item's and the state's margin applies.
    const double F = i.num(QStringLiteral("valorfrete")), I = i.num(QStringLiteral("vlipi")),
                 q_ = i.num(QStringLiteral("icms")), qs = i.num(QStringLiteral("icmssubstituicao")),
                 R = i.num(QStringLiteral("reducaobase")), RS = i.num(QStringLiteral("reducaoicmssubstituicao")),
                 M = std::max(i.num(QStringLiteral("mva")), mvaEstado),
                 importacao = i.num(QStringLiteral("valorimportacao"));
    // The code as the notes read it: a Simples company's CSOSN stored without
    // its origin is no CST of its last two digits.
    const QString codigo = CodigoTributarioDoRegime(i[QStringLiteral("sittrib")], simples);
    const bool soma = CstSomaIcms(codigo), substituicao = CstTemSubstituicao(codigo);
    double b = 0, v = 0, bs = 0, vs = 0;
    t.TotalPis += i.num(QStringLiteral("pisvpis"));
    t.TotalPisST += i.num(QStringLiteral("pisstvpis"));
    t.TotalCofins += i.num(QStringLiteral("cofvcofins"));
    t.TotalCofinsST += i.num(QStringLiteral("cofstvcofins"));
    double X = F + T + H;
    if (qs > 0) {
      double S;
      if (temCpf && R > 0 && reducaoCpf) S = comFrete ? X - X * R / 100 : T - T * R / 100;
      else S = comFrete ? X : T;
      if (RS > 0) {
        // The reduction comes before the IPI and the margin. With S = 100, RS = 10, I = 5 and M =
        // 0.4 the steps give 90, 95 and 133; at qs = 18 the substitution is 23.94.
        S = S - S * RS / 100;
        S = S + I;
        S = S + S * M;
        if (substituicao) {
          if (!retido) {
            t.TotalBaseIcmsST += S;
            t.TotalIcmsST = r2(t.TotalIcmsST + qs * S / 100);
            bs = S;
            vs = r2(qs * S / 100);
          } else {
            // The own ICMS to take off is worked out here because b and v are not known until the
            // second stage.
            const double proprio = q_ / 100 * (T - T * R / 100);
            vs = std::fabs(r2(qs * S / 100 - proprio));
            t.TotalBaseIcmsST += S;
            t.TotalIcmsST += vs;
            bs = S;
          }
        }
      } else {
        // Without a reduction, S = 100, I = 5 and M = 0.4 give a base of 147, and 26.46 at qs =
        // 18.
        S = S + I;
        S = S + S * M;
        if (substituicao) {
          t.TotalBaseIcmsST = r4(t.TotalBaseIcmsST + S);
          t.TotalIcmsST += qs * S / 100;
          bs = r4(S);
          vs = qs * S / 100;
          // Continuing that example, an own rate of 12 on 100 takes off 12 and leaves 14.46. The
          // amount follows the freight option, as the base S does.
          if (retido) {
            const double proprio = comFrete ? q_ * X / 100 : q_ * T / 100;
            t.TotalIcmsST = r2(t.TotalIcmsST - proprio);
            vs = r2(vs - proprio);
          }
        }
      }
    }
    // The import base divides by (100 - rate): a rate of 100 leaves no base.
    const auto baseImportacao = [&](double parcelas) { return q_ >= 100 ? 0.0 : parcelas / (100 - q_) * 100; };
    // The substitution of an import starts from the grossed-up base and uses the item's own rate
    // q_, not qs. With bi = 200, vi = 36, M = 0.4, RS = 0 and q_ = 18, the base is 280 and the
    // value 50.40 - 36 = 14.40. Without a margin the first stage's values stand.
    const auto substituicaoImportacao = [&](double bi, double vi) {
      if (M <= 0) return;
      double S = bi + bi * M;
      S = S - S * RS / 100;
      if (!substituicao) return;
      t.TotalBaseIcmsST += S;
      t.TotalIcmsST = r2(t.TotalIcmsST + q_ * S / 100 - vi);
      bs = S;
      vs = r2(q_ * S / 100 - vi);
    };
    if (estrangeiro) {
      // The alternative base also takes in freight, PIS, COFINS and customs expenses, which the
      // plain import base below leaves out.
      const double bi =
          baseImportacao(T + F + I + importacao + i.num(QStringLiteral("pisvpis")) +
                         i.num(QStringLiteral("cofvcofins")) + i.num(QStringLiteral("despesaaduaneira")));
      const double vi = q_ * bi / 100;
      t.TotalImportacaoAlternativa += bi;
      t.TotalBaseIcms += bi;
      t.TotalIcms += vi;
      b = bi;
      v = vi;
      substituicaoImportacao(bi, vi);
    } else if (importacao > 0) {
      // The division puts the tax inside its own base: parts of 164 at a rate of 18 give 164 / 82
      // * 100 = 200, of which 18 % is 36, and 200 - 36 is 164 again.
      const double bi = baseImportacao(T + importacao + I);
      double vi = 0;
      if (soma) {
        vi = q_ * bi / 100;
        t.TotalBaseIcms += bi;
        t.TotalIcms += vi;
        b = bi;
        v = vi;
      }
      // When the code does not sum ICMS, vi is still zero here, so nothing is taken off the
      // substitution.
      substituicaoImportacao(bi, vi);
    } else if (q_ > 0) {
      // An item whose product is not found gets no own ICMS, but keeps the substitution worked out
      // above.
      const Registro p = produtoLido(QStringLiteral("BaseCalculoIcmsFixa,tipoproduto"),
                                     i[QStringLiteral("codigo")], i[QStringLiteral("empresa")], Leitura, c);
      if (!p.vazio()) {
        const double fixa = p.num(QStringLiteral("basecalculoicmsfixa"));
        // A fixed base on the product stands in for the item's total. Only freight may be added to
        // it; the reduction, the IPI and the surcharge are passed over.
        if (fixa > 0 && soma) {
          const double base = comFrete ? fixa + F + H : fixa;
          t.TotalBaseIcms += base;
          t.TotalIcms += q_ * base / 100;
          b = base;
          v = q_ * base / 100;
        } else {
          // The IPI enters the own base for a type 2 item of a "Consumo" product, for a customer
          // with a CPF when the option is on, or for a listed activity.
          if (i[QStringLiteral("tipo")] == QLatin1String("2") &&
              p[QStringLiteral("tipoproduto")] == QLatin1String("Consumo")) {
            if (soma) T += I;
          } else if (soma && ((comIpi && temCpf) || atividadeIpi)) {
            T += I;
          }
          X = F + T + H;
          if (R > 0) {
            if (soma) {
              const double Y = comFrete ? (comAcrescimo ? X + A : X) : T;
              // For example, Y = 200 with R = 50 gives a base of 100, and at a rate of 18 an ICMS
              // of 18.
              b = Y - Y * R / 100;
              v = q_ / 100 * b;
              t.TotalBaseIcms += b;
              t.TotalIcms += v;
              // With freight, the retained substitution leaves out the item's own ICMS.
              if (comFrete && retido && M > 0 && substituicao) {
                vs = r2(vs - v);
                t.TotalIcmsST = r2(t.TotalIcmsST - v);
              }
            }
          } else if (codigo.mid(1, 2) != QLatin1String("40")) {
            // CST 40 does not get this far, though CstSomaIcms accepts it: the test above finds it
            // at places 1 and 2 of the code, as in "040". That relies on the origin
            // CodigoTributarioDoRegime puts before a bare "40".
            if (comFrete && soma) {
              b = comAcrescimo ? X + A : X;
              v = q_ / 100 * b;
              t.TotalBaseIcms += b;
              t.TotalIcms += v;
            } else if (!comFrete && importacaoArgumento == 0 && soma) {
              // Reached only when the caller passed no import amount; with one, an unreduced item
              // without freight in the base gets no own ICMS here.
              b = comAcrescimo ? T + A : T;
              v = q_ * b / 100;
              t.TotalBaseIcms += b;
              t.TotalIcms += v;
            }
          }
        }
      }
    }
    // A row set by hand still adds its calculated values to the sums; only its own columns are
    // left unwritten.
    const bool manual = i[QStringLiteral("useraltbasereg")] == QLatin1String("S");
      if (b > 0 || bs > 0) {
      // Brought to the cent before summing, not after. Three items of 0.495 make 1.50 when
      // rounding and 1.47 when cutting, and the header shows the same sum as its items.
      b = corta(b);
      v = corta(v);
      bs = corta(bs);
      vs = corta(vs);
      somaB += b;
      somaV += v;
      somaBs += bs;
      somaVs += vs;
      if (!manual) {
        // For a Simples company the columns become null, yet the sums above have grown, so the
        // returned totals still carry the amounts.
        if (simples) k.valores.append({indice, {QVariant(), QVariant(), QVariant(), QVariant()}});
        else k.valores.append({indice, {numero(b), numero(v), numero(bs), numero(vs)}});
      }
    } else if (!manual) {
      // A row without any base is written too; otherwise it would keep the values of an earlier
      // calculation.
      k.valores.append({indice, {numero(b), numero(v), numero(bs), numero(vs)}});
    }
    t.TotalIpi += i.num(QStringLiteral("vlipi"));
  }
  // A negative base counts as none, and without a base its tax is dropped too. cabecalhoIcms
  // relies on this when it tests the bases alone.
  t.TotalBaseIcms = std::max(t.TotalBaseIcms, 0.0);
  if (t.TotalBaseIcms == 0) t.TotalIcms = 0;
  if (t.TotalBaseIcmsST == 0) t.TotalIcmsST = 0;
  return k;
}

// The header's four values (null ones for a company of the Simples Nacional or
// without any base), the totals rounded as the header holds them.
QVariantList cabecalhoIcms(const ContextoIcms& x, CalculoIcms& k) {
  TotaisImpostos& t = k.t;
  // The uncut totals only decide whether there is a base at all; the figures then come from the
  // sums. This changes k.t, so callers copy the totals after the call.
  if (t.TotalBaseIcms > 0 || t.TotalBaseIcmsST > 0) {
    t.TotalBaseIcms = ArredondaDuasCasas(k.somaB);
    t.TotalIcms = ArredondaDuasCasas(k.somaV);
    t.TotalBaseIcmsST = ArredondaDuasCasas(k.somaBs);
    t.TotalIcmsST = ArredondaDuasCasas(k.somaVs);
    if (!x.simples)
      return {numero(t.TotalBaseIcms), numero(t.TotalIcms), numero(t.TotalBaseIcmsST), numero(t.TotalIcmsST)};
  }
  return {QVariant(), QVariant(), QVariant(), QVariant()};
}

TotaisImpostos calculaIcmsMovimento(bool arredonda, const QString& AtividadesIpi, const QString& TabelaItens,
                                    const QString& Cliente, const QString& Empresa, const QString& Numero,
                                    double Acrescimo, double Importacao, const QString& Recno,
                                    TZConnection* Conexao, LeituraFiscal* Leitura) {
  // Everything is read and written on the caller's connection (the shared one
  // when none is given), so a caller on a connection of its own stays on it.
  TZConnection* c = Conexao ? Conexao : rede();
  // The table name is joined into the SQL text and cannot be bound as a value, so it passes
  // through NomeSqlSeguro before any use, the header lookup included.
  const QString itens = NomeSqlSeguro(TabelaItens);
  const QString cabecalho = cabecalhoDe(itens);
  const ContextoIcms x =
      contextoIcms(arredonda, AtividadesIpi, Cliente, Empresa, Numero, Acrescimo, Importacao, c, Leitura);
  const QString colunas = QStringLiteral(
      "select despesaaduaneira, valorimportacao, valorfrete,Reducaoicmssubstituicao,vldesconto, userAltBaseReg,"
      "cofstvcofins,cofvcofins,pisvpis,pisstvpis,qtde,sittrib,mva,IcmsSubstituicao,Total,vlipi,LucroPresumido,Icms,"
      "empresa,codigo,reducaobase,tipo,recno,natureza from ");
  const QList<Registro> linhas =
      Recno.isEmpty() ? registros(colunas + itens + QStringLiteral(" where tipo<>'R' and tipo<>'X' and Empresa=") +
                                      q(Empresa) + QStringLiteral(" and numero=") + q(Numero),
                                  c)
                      : registros(colunas + itens + QStringLiteral(" where recno=") + q(Recno), c);
  TotaisImpostos t;
  ExecutaLancamento(
      [&] {
        // The result is built inside the lambda and assigned to t, not added to it, so a repeated
        // run would start again from zero.
        CalculoIcms k = calculaLinhasIcms(x, linhas, c, Leitura);
        QList<ValoresItem> valores;
        for (const auto& [indice, v] : k.valores)
          valores.append({linhas[indice][QStringLiteral("recno")].toLongLong(), v});
        gravaValores(itens, valores, c);
        t = k.t;
        // An items table without a header ends here, and the caller gets the running totals, not
        // the sums of the items' rounded values.
        if (cabecalho.isEmpty()) return;
        const QVariantList h = cabecalhoIcms(x, k);
        t = k.t;
        // The test for null is needed: in SQL null<>'S' is not true, and a header never marked
        // would be left out of the update.
        const QString onde = QStringLiteral(" where numero=") + q(Numero) + QStringLiteral(" and empresa=") +
                             q(Empresa) + QStringLiteral(" and  (userAltBaseReg<>'S' or userAltBaseReg is null)");
        // One value is enough to test, because cabecalhoIcms returns either four numbers or four
        // nulls.
        if (h.value(0).isNull())
          ExecutaSql(QStringLiteral("update ") + cabecalho +
                         QStringLiteral(" set ValorBCIcms=null,ValorIcms=null,ValorBCIcmsST=null,ValorIcmsST=null") + onde,
                     c, true);
        else
          ExecutaSql(QStringLiteral("update ") + cabecalho + QStringLiteral(" set ValorBCIcms=") + n(t.TotalBaseIcms) +
                         QStringLiteral(",ValorIcms=") + n(t.TotalIcms) + QStringLiteral(",ValorBCIcmsST=") +
                         n(t.TotalBaseIcmsST) + QStringLiteral(",ValorIcmsST=") + n(t.TotalIcmsST) + onde,
                     c, true);
      },
      c);
  return t;
}
}  // namespace

// Runs the same calculation on items held in memory and writes nothing to the tables. The
// customer, options and products are still read through the connection or Leitura.
IcmsDosItens CalculaIcmsItens(const ConfiguracaoCaixa& Config, const QList<ItemIcms>& Itens, const QString& Cliente,
                              const QString& Empresa, double Frete, TZConnection* Conexao, LeituraFiscal* Leitura) {
  TZConnection* c = Conexao ? Conexao : rede();
  // The header's freight is the caller's: nothing of it is read.
  LeituraFiscal vazia;
  LeituraFiscal* leitura = Leitura ? Leitura : &vazia;
  // When the caller gives a Leitura, the freight is set on that very object, not on a copy.
  leitura->DefineFreteDoCabecalho(Frete);
  // Surcharge and import amount are zero here, so the surcharge option adds nothing and the
  // domestic branch without freight stays open.
  const ContextoIcms x = contextoIcms(Config.metodoaproximacao == QLatin1String("A"), Config.atividadenfeipibaseicms,
                                      Cliente, Empresa, QString(), 0, 0, c, leitura);
  // Each row as the table would give it back: its numbers at the column's
  // places.
  const auto casas = [](double v, int d) {
    // Rounds half away from zero: 1.23456 at four places becomes 1.2346.
    const double f = std::pow(10.0, d);
    return std::round(v * f) / f;
  };
  QList<Registro> linhas;
  for (const ItemIcms& i : Itens) {
    // calculaLinhasIcms looks these columns up by name, so a name must stay the same in both
    // places. Freight, import and PIS/COFINS columns are not set for these items.
    Registro r;
    r.define(QStringLiteral("codigo"), i.Codigo);
    r.define(QStringLiteral("empresa"), i.Empresa);
    r.define(QStringLiteral("sittrib"), i.SitTrib.left(4));
    r.define(QStringLiteral("tipo"), i.Tipo.left(1));
    r.defineNumero(QStringLiteral("total"), casas(i.Total, 4));
    r.defineNumero(QStringLiteral("icms"), casas(i.Icms, 4));
    r.defineNumero(QStringLiteral("icmssubstituicao"), casas(i.IcmsSubstituicao, 7));
    r.defineNumero(QStringLiteral("reducaobase"), casas(i.ReducaoBase, 4));
    r.defineNumero(QStringLiteral("mva"), casas(i.Mva, 7));
    r.defineNumero(QStringLiteral("vlipi"), casas(i.VlIpi, 4));
    linhas.append(r);
  }
  CalculoIcms k = calculaLinhasIcms(x, linhas, c, leitura);
  IcmsDosItens r;
  // One place per item, in the caller's order. An item of type "R" gets no values and keeps an
  // empty list, so check the size before taking an element.
  r.Itens = QList<QVariantList>(Itens.size());
  for (const auto& [indice, v] : k.valores) r.Itens[indice] = v;
  // Must come before the totals are copied, since it replaces those in k with the rounded sums.
  r.Cabecalho = cabecalhoIcms(x, k);
  r.Totais = k.t;
  return r;
}
