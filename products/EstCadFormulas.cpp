/*
 * Works out sale and resale prices and stores both the prices and the formulas behind them. The
 * two fixed calculations are plain arithmetic on ValoresPreco. A custom formula is normalised, has
 * its letters replaced by numbers, is split into expressions and evaluated; PrecosParaGravar then
 * picks the results fit to store and GravaPrecosFormula writes them. Both writers run inside
 * ExecutaLancamento and lock their row before changing it, so what they decide rests on the row as
 * it is at that moment.
 */
#include "products/EstCadFormulas.h"

#include <algorithm>

#include "common/EditExpRegras.h"
#include "common/core/CasasDecimais.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "db/ConflitoAlteracao.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

double t2(double v) { return TruncaDuasCasas(v); }

// A share of the price: the price grossed up so that Pct of it pays the share.
// A share of 100 or more cannot be grossed up; the step is left out. The rates
// are compared on their places: shares that add up to 100 leave nothing.
bool cabe(double Pct) { return ComparaNasCasas(100, Pct, CasasPercentual) > 0; }

}  // namespace

PrecosCalculados Calcular1(const ValoresPreco& V) {
  const double vlFrete = V.CustoFrete * V.PrecoCusto / 100;
  const double vlIpi = V.Ipi * V.PrecoCusto / 100;
  // The credit is taken on the cost with IPI included but without freight.
  const double vlCredito = (V.CreditoIcms / 100) * (V.PrecoCusto + vlIpi);
  const double ci = V.PrecoCusto + vlFrete + vlIpi - vlCredito;
  double pv = t2(ci);
  // Dividing by 100 - Pct makes the share a part of the final price: 90 with a share of 10 gives
  // 100, whose tenth leaves the 90. cabe keeps the divisor above zero here and in the steps below,
  // each of which builds on the price left by the one before.
  if (V.CustoOperacional > 0 && cabe(V.CustoOperacional)) pv = t2(pv * 100 / (100 - V.CustoOperacional));
  const double vlOperacional = pv * V.ComissaoProduto / 100;
  if (V.ComissaoProduto > 0 && cabe(V.ComissaoProduto))
    pv = t2((V.ComissaoProduto / 100 * vlOperacional + pv) * 100 / (100 - V.ComissaoProduto));
  const double vlComissao = pv * V.ComissaoProduto / 100;
  if (V.DebitoIcms > 0 && cabe(V.DebitoIcms))
    pv = t2(((vlOperacional + vlComissao + vlFrete) * V.DebitoIcms / 100 + pv) * 100 / (100 - V.DebitoIcms));
  const double vlDebito = pv * V.DebitoIcms / 100;
  if (V.Impostos > 0 && cabe(V.Impostos))
    pv = t2(((vlOperacional + vlComissao + vlFrete + vlDebito) * V.Impostos / 100 + pv) * 100 / (100 - V.Impostos));

  PrecosCalculados r;
  // The price built step by step survives only in the last branch below; the first two start again
  // from ci, the initial cost.
  r.PrecoVenda = pv;
  const double t = V.Impostos + V.DebitoIcms + V.ComissaoProduto + V.CustoOperacional;
  if (t == 0) {
    // With no shares there is nothing to gross up, and the margin is a plain markup on the initial
    // cost.
    r.PrecoVenda = t2(V.MargemLucro * ci / 100 + ci + V.ValorAdicional);
  } else if (cabe(V.MargemLucro + t)) {
    r.PrecoVenda = t2(100 * ci / (100 - V.MargemLucro - t) + V.ValorAdicional);
  } else {
    // Reached when margin and shares take the whole price, as with shares of 60 and a margin of
    // 40: the divisor would be 0, so the sale price becomes pv plus 40 percent. The resale price
    // set here may still be replaced just below.
    r.PrecoRevenda = t2(pv * V.MargemLucroRevenda / 100 + pv);
    r.PrecoVenda = t2(pv * V.MargemLucro / 100 + pv);
  }
  // The resale margin is tested apart from the sale margin. With shares of 30, a sale margin of 20
  // and a resale margin of 70, the sale price is grossed up but the resale price stays unset,
  // which tells the caller to leave the stored one alone.
  if (t > 0) {
    if (cabe(V.MargemLucroRevenda + t))
      r.PrecoRevenda = t2(100 * ci / (100 - V.MargemLucroRevenda - t) + V.ValorAdicional);
  } else {
    r.PrecoRevenda = t2(V.MargemLucroRevenda * ci / 100 + ci + V.ValorAdicional);
  }
  return r;
}

// Each rate acts on the amount left by the one before: 100 with operating cost 10 and freight 5
// goes to 110 and then 115.5, not 115. A rate of zero or less is skipped. ValorAdicional is added
// after the cut to two places, and without a resale margin no resale price is given.
PrecosCalculados Formula2(const ValoresPreco& V) {
  double e = V.PrecoCusto;
  const auto soma = [&e](double Pct) {
    if (Pct > 0) e = e + e * Pct / 100;
  };
  soma(V.CustoOperacional);
  soma(V.CustoFrete);
  soma(V.ComissaoProduto);
  if (V.CreditoIcms > 0) e = e - e * V.CreditoIcms / 100;
  soma(V.DebitoIcms);
  soma(V.Impostos);
  soma(V.Ipi);
  PrecosCalculados r;
  if (V.MargemLucroRevenda > 0) r.PrecoRevenda = t2(e + e * V.MargemLucroRevenda / 100) + V.ValorAdicional;
  r.PrecoVenda = V.MargemLucro > 0 ? t2(e + e * V.MargemLucro / 100) + V.ValorAdicional : e + V.ValorAdicional;
  return r;
}

// This text repeats the steps of Calcular1 by hand, so a change to that calculation has to be made
// here as well.
QString ExplicacaoCalcular1(const QString& Simbolo) {
  static const char* const linhas[] = {
      "(VL Frete = ¤ de Custo * Custo Frete) / 100 ",
      "(VL IPI = ¤ de Custo * IPI ) /100 ",
      "(VL Crédito Icms =(Credito Icms/100)*(¤ Custo + VL IPI)",
      "(¤ Venda =(¤ de Custo)+(VL Frete)+(VL IPI)-(VL Crédito Icms)",
      "(¤ Custo Inicial =(¤ Custo)+(VL Frete)+(VL IPI)-(VL Crédito Icms)",
      " Se Custo Operacional>0 então ",
      "(¤ Venda =(100*(¤ Venda))/(100-Custo Operacional)",
      "(Se Comissão Produto>0 então ",
      "(¤ Venda =(100*(¤ Venda+(Comissão Produto/100*VL Operacional)))/(100-Comissão Produto)",
      "(VL Operacional = ¤ Venda * Comissão Produto/100)",
      "(VL Comissão = ¤ Venda * Comissão Produto/100)",
      " Se Déb Icms>0 então ",
      "(¤ Venda =(100*(¤ Venda+(Déb Icms/100*(VL Operacional+VL Comissão+VL Frete))))/(100-Déb Icms)",
      "(VL Déb Icms = ¤ Venda * Déb Icms/100)",
      " Se Imposto>0 então ",
      "(¤ Venda =((100*(¤ Venda+(Imposto/100*(VL Operacional+VL Comissão+VL Frete+VL Déb Icms))))/(100-Imposto)",
      "(VL Imposto = ¤ Venda * Imposto/100)",
      " Se Imposto+Déb Icms+Comissão Produto+Custo Operacional<>0 então ",
      "(¤ Venda = (100*¤ Custo Inicial)/(100-Margem Lucro-(Imposto+Déb Icms+Comissão Produto+Custo "
      "Operacional))+Valor Adicional",
      " Caso Contrário ",
      "(¤ Venda = (Margem Lucro * ¤ Custo Inicial/100)+¤ Custo Inicial+Valor Adicional)",
      " Se Imposto+Déb Icms+Comissão Produto+Custo Operacional>0 então ",
      "(¤ Revenda = (100*¤ Custo Inicial)/(100-Margem Lucro Revenda-(Imposto+Déb Icms+Comissão Produto+Custo "
      "Operacional))+Valor Adicional)",
      " Caso Contrário ",
      "(¤ Revenda =(Margem Lucro Revenda * ¤ Custo Inicial/100)+¤ Custo Inicial+Valor Adicional)",
  };
  // The sign ¤ marks in each line where the currency symbol goes; an empty symbol falls back to
  // "R$".
  const QString s = Simbolo.isEmpty() ? QStringLiteral("R$") : Simbolo;
  QString texto;
  for (const char* l : linhas) texto += QString::fromUtf8(l).replace(QChar(0x00A4), s) + QStringLiteral("\r\n");
  return texto;
}

// ---- Custom formulas

QString NormalizaFormula(const QString& Formula) {
  // Upper case is needed by the next steps, which look for capital letters and for markers such as
  // "V="; removing blanks lets "V = C" be recognised too.
  QString f;
  for (const QChar c : Formula)
    if (!c.isSpace()) f += c;
  return f.toUpper();
}

QString TransformaFormula(const QString& Formula, const ValoresPreco& V) {
  // V, R, X and Z must stay out of this table, because they mark the results ("V=", "R=", "X=",
  // "Z="): a value put in their place would leave the later split with no marker to find.
  const std::pair<QChar, double> letras[] = {
      {u'P', V.PrecoCompra}, {u'C', V.PrecoCusto},      {u'O', V.CustoOperacional}, {u'F', V.CustoFrete},
      {u'S', V.ComissaoProduto}, {u'G', V.CreditoIcms}, {u'D', V.DebitoIcms},       {u'I', V.Impostos},
      {u'H', V.Ipi},         {u'M', V.MargemLucro},     {u'K', V.MargemLucroRevenda}, {u'Y', V.CustoMedio}};
  QString t = Formula;
  for (const auto& [letra, valor] : letras) {
    // Every place the register keeps (four): a cost of 5,899 enters the formula
    // as 5.899, never as 5.90.
    const QString numero = FormatFloat(QStringLiteral("0.00##"), valor);
    // The search restarts from the beginning after each replacement and ends because the number
    // put in holds no letter. With cost 50 and margin 20, "V=C*(1+M/100)" becomes
    // "V=50.00*(1+20.00/100)".
    for (qsizetype i = t.indexOf(letra); i >= 0; i = t.indexOf(letra)) t.replace(i, 1, numero);
  }
  return t.replace(u',', u'.');
}

ExpressoesPrincipais SeparaFormulaPrincipal(const QString& Transformada) {
  ExpressoesPrincipais e;
  const qsizetype v = Transformada.indexOf(QStringLiteral("V="));
  const qsizetype r = Transformada.indexOf(QStringLiteral("R="));
  const qsizetype pv = Transformada.indexOf(u';');
  // Without ";" there is one expression only, and "V=" is looked for before "R=". Text with
  // neither marker counts as the sale price.
  if (pv < 0) {
    if (v >= 0) e.Venda = Transformada.mid(v + 2, 300).trimmed();
    else if (r >= 0) e.Revenda = Transformada.mid(r + 2).trimmed();
    else e.Venda = Transformada.trimmed();
    return e;
  }
  // The sale expression runs from after "V=" for as many characters as the
  // position of ";" minus 3 (1-based): exactly up to ";" when the formula
  // starts with "V=".
  if (v >= 0) e.Venda = Transformada.mid(v + 2, std::max<qsizetype>(0, (pv + 1) - 3)).trimmed();
  // In "V=50.00*2;R=50.00*3" the ";" is at index 9, so the sale part takes 7 characters,
  // "50.00*2", and the resale part is "50.00*3". A text with ";" but no marker leaves both empty,
  // and so gives no result.
  if (r >= 0) e.Revenda = Transformada.mid(r + 2, 500).trimmed();
  return e;
}

QString ExpressaoPromocional(const QString& Transformada, const QString& Marcador) {
  const qsizetype m = Transformada.indexOf(Marcador);
  // Whatever stands before the marker is dropped along with it.
  if (m >= 0) return Transformada.mid(m + Marcador.size(), 900).trimmed();
  return Transformada.trimmed();
}

std::optional<ResultadoFormula> AvaliaExpressao(const QString& Expressao) {
  // No result means there was nothing to evaluate; a formula that fails still gives a result, with
  // its error code, so the screen can tell the two apart.
  if (Expressao.trimmed().isEmpty()) return std::nullopt;
  const kv::exp::ResultadoExpressao r = kv::exp::Calcula(Expressao);
  return ResultadoFormula{r.Valor, r.CodigoErro, kv::exp::TextoResultado(r.Valor, QStringLiteral("#,##0.00"))};
}

// The same values V serve the three formulas, and each is normalised before its letters are
// replaced. A missing or failed formula does not stop the others.
ResultadosFormulas TestaFormulas(const QString& Formula, const QString& FormulaPro, const QString& FormulaProRev,
                                 const ValoresPreco& V) {
  ResultadosFormulas r;
  r.Transformado = TransformaFormula(NormalizaFormula(Formula), V);
  const ExpressoesPrincipais e = SeparaFormulaPrincipal(r.Transformado);
  r.Venda = AvaliaExpressao(e.Venda);
  r.Revenda = AvaliaExpressao(e.Revenda);
  r.TransformadoPro = TransformaFormula(NormalizaFormula(FormulaPro), V);
  r.Promocao = AvaliaExpressao(ExpressaoPromocional(r.TransformadoPro, QStringLiteral("X=")));
  r.TransformadoProRev = TransformaFormula(NormalizaFormula(FormulaProRev), V);
  r.PromocaoRevenda = AvaliaExpressao(ExpressaoPromocional(r.TransformadoProRev, QStringLiteral("Z=")));
  return r;
}

// An absent result, an evaluation error and a value of zero or less are all left out, so the
// stored price of that column is kept. A sale price of 10 with a promotion of 0 yields precovenda
// alone.
QList<PrecoParaGravar> PrecosParaGravar(const ResultadosFormulas& R) {
  QList<PrecoParaGravar> precos;
  const std::pair<const char*, const std::optional<ResultadoFormula>*> colunas[] = {
      {"precovenda", &R.Venda},
      {"precorevenda", &R.Revenda},
      {"precopromocao", &R.Promocao},
      {"precopromocaorevenda", &R.PromocaoRevenda}};
  for (const auto& [coluna, resultado] : colunas)
    if (*resultado && (*resultado)->CodigoErro == 0 && (*resultado)->Valor > 0)
      precos << PrecoParaGravar{QString::fromLatin1(coluna), (*resultado)->Valor};
  return precos;
}

bool GravaPrecosFormula(TZConnection* Conexao, const QList<PrecoParaGravar>& Precos, const QString& Recno) {
  // Nothing to write counts as success, and the product is not looked up.
  if (Precos.isEmpty()) return true;
  // One statement: a price the server refuses (past the column) leaves the
  // others as they were, never a product with half its new prices. The columns
  // come from the fixed list above, never from the formula.
  QStringList sets;
  // Two prices give "precovenda=:v0,precopromocao=:v1". The names are built from the position in
  // the list here and again where the values are bound, so both loops must number them alike.
  for (qsizetype i = 0; i < Precos.size(); ++i) sets << Precos[i].Coluna + QStringLiteral("=:v") + QString::number(i);
  ParametrosSql v{{QStringLiteral("recno"), Recno.toLongLong()}};
  for (qsizetype i = 0; i < Precos.size(); ++i) v.append({QStringLiteral("v") + QString::number(i), Precos[i].Valor});
  // The product held while its prices are written: one deleted at another
  // workstation takes none, and the caller says so instead of a silent nothing.
  bool achou = false;
  ExecutaLancamento(
      [&] {
        TZQuery produto(Conexao);
        AbreConsultaParametros(&produto, Conexao, QStringLiteral("select recno from estoque where recno=:recno for update"),
                               {{QStringLiteral("recno"), Recno.toLongLong()}});
        // Assigned on each run of the posting rather than only raised to true, so the answer
        // reflects the latest read of the row.
        achou = !produto.IsEmpty();
        if (achou)
          ExecutaSqlLancamento(QStringLiteral("update estoque set ") + sets.join(u',') +
                                   QStringLiteral(" where recno=:recno"),
                               v, Conexao);
      },
      Conexao);
  return achou;
}

namespace {
// The three versions of the formulas pass through here under the same column names, so that they
// can be compared column by column. GravaFormulas matches these names again when it copies back
// what was written; a new column has to be added there too.
ValoresColunas colunasFormulas(const FormulasPreco& F) {
  return {{QStringLiteral("FormulaCalculo"), F.Formula},
          {QStringLiteral("FormulaCalculoPro"), F.FormulaPro},
          {QStringLiteral("FormulaCalculoProRev"), F.FormulaProRev}};
}
}  // namespace

// Three versions meet here: what the screen read, what the user leaves, and what the locked row
// holds now. If the screen read A and the user kept A while the row now has B, B stays; if the
// user typed C, C is written and the conflict is reported.
FormulasPreco GravaFormulas(TZConnection* Conexao, const FormulasPreco& Lidas, const FormulasPreco& Novas,
                            const QString& Apelido) {
  FormulasPreco agora;
  ExecutaLancamento(
      [&] {
        TZQuery q(Conexao);
        q.SQL.SetText(QStringLiteral(
            "select FormulaCalculo,FormulaCalculoPro,FormulaCalculoProRev from configgeral limit 0,1 for update"));
        q.Open();
        // Filled by position: the order of the columns in the select must match the order of the
        // members of FormulasPreco.
        agora = {q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString()};
        q.Close();
        const GravacaoDeColunas g = ColunasParaGravar(colunasFormulas(Lidas), colunasFormulas(Novas),
                                                      colunasFormulas(agora));
        ParametrosSql v;
        const QStringList campos = AtribuicoesDasColunas(g.Colunas, v);
        // This leaves the posting only; agora already holds the row just read, so the caller still
        // receives formulas stored meanwhile by another workstation.
        if (campos.isEmpty()) return;
        ExecutaSqlLancamento(QStringLiteral("update configgeral set ") + campos.join(u','), v, Conexao);
        // The values written are laid over the row read under lock, so the answer matches what is
        // stored without a second select. The last branch takes any other name as
        // FormulaCalculoProRev.
        for (const ColunaAlterada& c : g.Colunas) {
          QString& f = c.Nome == u"FormulaCalculo"      ? agora.Formula
                       : c.Nome == u"FormulaCalculoPro" ? agora.FormulaPro
                                                        : agora.FormulaProRev;
          f = c.Atual.toString();
        }
        AvisaConflitosAlteracao(nullptr, Apelido, QStringLiteral("as fórmulas de cálculo de preço"), g.Conflitos);
      },
      Conexao);
  return agora;
}

QString MensagemSemFormula(const QString& Apelido) {
  return Apelido + QStringLiteral(", você não definiu a fórmula personalizada impossível calcular !!!");
}
