/*
 * Pure calculations for a movement's header: each function works only on its arguments and a
 * constant table, so they keep no state and need no order of calls. Amounts are added as Currency,
 * while percentages go through double. Divisions are guarded, so a base of zero or less gives a
 * zero share instead of an error.
 */
#include "stock/EstMovCabecalhoRegras.h"

#include <QLocale>

#include "common/core/UntFuncoesGenericas_Texto.h"

NumeracaoTipo NumeracaoDoTipo(TipoMovimento Tipo) {
  using T = TipoMovimento;
  // A type missing here falls through to an empty result, which Vazia() reports. The flag picks
  // the family: "OR" and "OS" count under "Os", the others under "Venda".
  static const struct {
    T Tipo;
    const char* Prefixo;
    bool Os;
  } numeracao[] = {
      {T::Teste, "TE", false},           {T::Reserva, "RS", false},        {T::Consumo, "US", false},
      {T::Transportes, "TR", false},     {T::Venda, "VN", false},          {T::VendaConsignada, "VC", false},
      {T::Locacao, "LO", false},         {T::Compra, "CP", false},         {T::FreteRemessa, "FR", false},
      {T::CompraConsignada, "CC", false}, {T::Orcamento, "OR", true},      {T::PrePedido, "PP", false},
      {T::PedidoCliente, "PD", false},   {T::EntradaInterna, "EI", false}, {T::SaidaInterna, "SI", false},
      {T::Perdas, "PE", false},          {T::DevolucaoCliente, "DV", false},
      {T::DevolucaoVendaConsignada, "CD", false},                          {T::DevolucaoFornecedor, "DF", false},
      {T::OrdemServico, "OS", true},     {T::GradeSaida, "GS", false},     {T::GradeEntrada, "GE", false},
      {T::PedidoFornecedor, "PF", false}, {T::Expedicao, "EX", false},
  };
  for (const auto& n : numeracao)
    if (n.Tipo == Tipo)
      return {QString::fromLatin1(n.Prefixo), n.Os ? QStringLiteral("Os") : QStringLiteral("Venda")};
  return {};
}

bool TipoTotalComFrete(TipoMovimento Tipo) {
  return Tipo == TipoMovimento::DevolucaoFornecedor || Tipo == TipoMovimento::VendaConsignada ||
         Tipo == TipoMovimento::DevolucaoCliente;
}

// I.Itens already holds the items' freight; C.Frete is added only for the three types. Items 100,
// IPI 10, surcharge 2 and discount 7 give 105, or 125 with a header freight of 20.
Currency TotalDoMovimento(TipoMovimento Tipo, const SomasItensMovimento& I, const ValoresCabecalho& C) {
  Currency t = I.Itens + I.Ipi + I.IcmsSt + C.Importacao + C.Acrescimo - C.Desconto;
  if (TipoTotalComFrete(Tipo)) t = t + C.Frete;
  else if (Tipo == TipoMovimento::Compra) t = t + I.Importacao;
  return t;
}

// Mva is a fraction: rate 18, total 100, freight 10 and Mva 0.4 give 18 x 150 / 100 = 27.
double IcmsStEstimadoItem(double Aliquota, double Total, double ValorFrete, double Mva) {
  return Aliquota * (Total + ValorFrete + Mva * Total) / 100;
}

QString PartilhaDesconto(Currency Desconto, Currency TotalItens) {
  const Currency base = Desconto + TotalItens;
  if (!(base > Currency())) return QStringLiteral("0,00");
  return QLocale(QLocale::Portuguese, QLocale::Brazil)
      .toString(double(Desconto) * 100 / double(base), 'f', 2);
}

bool DescontoPedeLiberacao(const QString& CodigoTipo, double Maximo, Currency Desconto,
                           const SomasItensMovimento& Itens, double* Percentual) {
  const double base = double(Itens.Descontos + Itens.Itens);
  const double p = base > 0 ? double(Desconto + Itens.Descontos) * 100 / base : 0;
  // Filled before the refusals below, so the caller gets the percentage even when the answer is
  // false.
  if (Percentual) *Percentual = p;
  // The size test matters because contains() also accepts an empty text or a run such as "06".
  if (CodigoTipo.size() != 1 || !QStringLiteral("06135BDH").contains(CodigoTipo)) return false;
  if (!(Maximo > 0) || !(base > 0) || !(Desconto > Currency())) return false;
  // A share equal to the maximum passes (the division may leave a trace).
  return p - Maximo > 1e-9;
}

Currency ValorComissao(Currency Total, Currency Ipi, double Percentual) {
  return Currency(double(Total - Ipi) * Percentual / 100);
}

// Undoes ValorComissao only when Total comes without the IPI.
double PercentualComissao(Currency Valor, Currency Total) {
  return Total > Currency() ? double(Valor) * 100 / double(Total) : 0;
}

namespace {
QString digitosNotaMov(const QString& Digitado, int Largura) {
  QString d;
  for (const QChar c : Digitado)
    if (c.isDigit()) d += c;
  // The digits as an integer: leading zeros go, a longer number keeps its digits.
  while (d.size() > 1 && d.startsWith(u'0')) d.remove(0, 1);
  if (d.isEmpty()) d = QStringLiteral("0");
  // Pads but never cuts: "1234567" stays whole at width 6.
  return d.rightJustified(Largura, u'0');
}
}  // namespace

QString NumeroNotaFiscal(const QString& Digitado) { return digitosNotaMov(Digitado, 6); }
QString NotaFiscalDanfe(const QString& Digitado) { return digitosNotaMov(Digitado, 8); }

// The first receivable that asks decides. With C at 10, T is not consulted: 7 days pass and 12
// give DiasDoCliente. With C at 0 and T at 5, 7 days give Tolerancia.
AtrasoCliente AvaliaAtrasoCliente(int T, int C, const QList<int>& Atrasos) {
  for (const int D : Atrasos) {
    if (T > D || C > 0) {
      if (D >= C) return {AtrasoCliente::DiasDoCliente};
    } else {
      return {AtrasoCliente::Tolerancia};
    }
  }
  return {};
}
