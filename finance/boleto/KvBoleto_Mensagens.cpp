// The default instruction lines of a printed slip: protest, negativation, rebate,
// discounts, interest, fine and the last day of payment.
#include "finance/boleto/KvBoleto.h"
#include "finance/boleto/KvBoletoTexto.h"
#include "platform/KvSysUtils.h"

namespace kvboleto {

namespace {

QString reaisMensagem(double Valor) { return FormatFloat(QStringLiteral("R$ #,##0.00"), Valor); }
QString dataMensagem(TDateTime Data) { return FormatDateTime(QStringLiteral("dd/mm/yyyy"), Data); }

// Builds the sentence for one discount from its type, date and amount, and returns an empty string
// when the type needs a date and Data is zero.
QString linhaDescontoMensagem(const TKvTitulo& T, TKvTipoDesconto Tipo, TDateTime Data, Currency Valor) {
  // These three types carry a percentage, which is turned into reais first: 5 % of 200,00 is 1000
  // cents, printed as 10,00. With the other types Valor is already an amount in reais.
  const bool percentual =
      Tipo == tdPercentualAteData || Tipo == tdPercentualValorNominalDiaCorrido || Tipo == tdPercentualValorNominalDiaUtil;
  // A percentage of the amount at the cent, as the remittance writes it (2 % of
  // 106,75 is 2,14; through the double product, 2,13499..., it printed 2,13).
  const double quantia =
      percentual ? double(CentavosDoPercentual(T.ValorDocumento(), double(Valor))) / 100.0 : double(Valor);
  const QString q = reaisMensagem(quantia);
  const QString corrido = QStringLiteral("Conceder desconto de ") + q + QStringLiteral(" por dia de antecipaçao corrido.");
  switch (Tipo) {
    // Reached with a non-zero value too, because the caller tests the amount and not the type. The
    // date then decides: with one the discount has a deadline, without one it is worded per
    // running day.
    case tdSemDesconto:
      if (Data > 0) return QStringLiteral("Conceder desconto de ") + q + QStringLiteral(" para pagamento até ") + dataMensagem(Data);
      return quantia > 0 ? corrido : QString();
    case tdValorAntecipacaoDiaCorrido:
    case tdPercentualValorNominalDiaCorrido:
      return corrido;
    case tdValorAntecipacaoDiaUtil:
    case tdPercentualValorNominalDiaUtil:
      return QStringLiteral("Conceder desconto de ") + q + QStringLiteral(" por dia de antecipaçao útil.");
    case tdValorFixoAteData:
    case tdPercentualAteData:
      if (Data > 0) return QStringLiteral("Conceder desconto de ") + q + QStringLiteral(" para pagamento até ") + dataMensagem(Data);
      return QString();
    default:
      return QString();
  }
}

}  // namespace

// Appends to Linhas without clearing it, so lines already there stay in front. The order of the
// blocks is the order of the printed lines.
void TKvBoleto::AdicionarMensagensPadroes(const TKvTitulo& T, QStringList& Linhas) const {
  if (!ImprimirMensagemPadrao) return;
  if (T.DataProtesto() > 0) {
    // Business days print the configured count, raised to at least 1, so a count of 0 reads "no 1º
    // dia útil". Running days are derived from the two dates instead.
    if (T.TipoDiasProtesto == diUteis)
      Linhas << QStringLiteral("Protestar no %1º dia útil após o vencimento").arg(qMax(T.DiasDeProtesto, 1));
    else
      Linhas << QStringLiteral("Protestar em %1 dias corridos após o vencimento").arg(DiasEntre(T.DataProtesto(), T.Vencimento()));
  }
  if (T.DataNegativacao > 0) {
    if (T.TipoDiasNegativacao == diUteis)
      Linhas << QStringLiteral("Negativar no %1º dia útil após o vencimento").arg(qMax(T.DiasDeNegativacao, 1));
    else
      Linhas << QStringLiteral("Negativar em %1 dias corridos após o vencimento").arg(DiasEntre(T.DataNegativacao, T.Vencimento()));
  }
  if (T.ValorAbatimento != 0) {
    QString l = QStringLiteral("Conceder abatimento de ") + reaisMensagem(double(T.ValorAbatimento));
    if (T.DataAbatimento > 0) l += QStringLiteral(" para pagamento ate ") + dataMensagem(T.DataAbatimento);
    Linhas << l;
  }
  if (T.ValorDesconto != 0) Linhas << linhaDescontoMensagem(T, T.TipoDesconto, T.DataDesconto, T.ValorDesconto);
  if (T.ValorDesconto2 != 0) Linhas << linhaDescontoMensagem(T, T.TipoDesconto2, T.DataDesconto2, T.ValorDesconto2);
  // The third discount passes a fixed type, so its value is read as reais and gives a sentence
  // only when DataDesconto3 is set.
  if (T.ValorDesconto3 != 0) Linhas << linhaDescontoMensagem(T, tdValorFixoAteData, T.DataDesconto3, T.ValorDesconto3);
  if (T.ValorMoraJuros != 0) {
    // Either the enumerated code or the bank's own letter or digit is enough to select the monthly
    // wording.
    const bool mensal = T.CodigoJuros == cjTaxaMensal || T.CodigoJuros == cjValorMensal || T.CodigoMoraJuros() == u"2" ||
                        T.CodigoMoraJuros() == u"B";
    const QString valor = mensal ? FloatToStr(double(T.ValorMoraJuros)) + QStringLiteral("% ao mês")
                                 : FormatFloat(QStringLiteral("R$ #,##0.00 por dia"), double(T.ValorMoraJuros));
    QString quando;
    if (T.DataMoraJuros == 0)
      quando = QStringLiteral(" por dia de atraso");
    else if (T.DataMoraJuros != T.Vencimento())
      quando = QStringLiteral("a partir de ") + dataMensagem(T.DataMoraJuros);
    else
      quando = QStringLiteral("após o vencimento");
    // Both arguments are substituted in one pass, so a percent sign inside valor is not taken for
    // a placeholder.
    Linhas << QStringLiteral("Cobrar juros de %1 de atraso para pagamento %2.").arg(valor, quando);
  }
  // With MultaValorFixo set, PercentualMulta holds reais and is printed unchanged; otherwise 2 %
  // of 250,00 gives 500 cents, printed as 5,00.
  if (T.PercentualMulta != 0) {
    // The fine the bank is sent, at the cent of the exact product.
    const double multa = T.MultaValorFixo ? T.PercentualMulta
                                          : double(CentavosDoPercentual(T.ValorDocumento(), T.PercentualMulta)) / 100.0;
    // A fine date that is zero, or not later than the due date, falls back to the "após o
    // vencimento" wording.
    const QString quando = T.DataMulta > 0 && T.DataMulta > T.Vencimento() ? QStringLiteral("a partir de ") + dataMensagem(T.DataMulta)
                                                                           : QStringLiteral("após o vencimento");
    Linhas << QStringLiteral("Cobrar multa de R$%1 para pagamento %2.").arg(FormatFloat(QStringLiteral(",0.00"), multa), quando);
  }
  if (T.DataLimitePagto > 0) {
    // Days are counted only for a limit later than the due date; an equal or earlier limit gets
    // the sentence without a number.
    if (T.DataLimitePagto > T.Vencimento())
      Linhas << QStringLiteral("Não Receber após %1 dias").arg(DiasEntre(T.DataLimitePagto, T.Vencimento()));
    else
      Linhas << QStringLiteral("Não Receber após o Vencimento");
  }
}

}  // namespace kvboleto
