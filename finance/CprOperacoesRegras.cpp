/*
 * Pure decisions on account entries, computed from their arguments without the database or the
 * clock; today's date is passed in. Kinds come in open and settled pairs (1/3, 2/4, 5/6), and the
 * distribution and clone code moves between the halves through TipoQuitado and TipoEmAberto.
 * Cloning builds its copies in one pass, carrying the amount from copy to copy. The checks of a
 * bulk settlement and of a commission stop at the first failure and return a text with the field
 * to focus; an empty text means accepted, so the order of the tests decides which message appears.
 */
#include "finance/CprOperacoesRegras.h"

#include <cmath>

#include "common/core/Dinheiro.h"
#include "finance/CprArqRegras.h"

// Accepts either half of a pair, so applying it twice changes nothing. An unknown code comes back
// trimmed.
QString TipoQuitado(const QString& Tipo) {
  const QString t = Tipo.trimmed();
  if (t == u"1" || t == u"3") return QStringLiteral("3");
  if (t == u"2" || t == u"4") return QStringLiteral("4");
  if (t == u"5" || t == u"6") return QStringLiteral("6");
  return t;
}

QString TipoEmAberto(const QString& Tipo) {
  const QString t = Tipo.trimmed();
  if (t == u"1" || t == u"3") return QStringLiteral("1");
  if (t == u"2" || t == u"4") return QStringLiteral("2");
  if (t == u"5" || t == u"6") return QStringLiteral("5");
  return t;
}

bool TipoComissao(const QString& Tipo) {
  const QString t = Tipo.trimmed();
  return t == u"5" || t == u"6";
}

// A commission is tested first, so "5" with nothing paid still gives "6", while a "3" with nothing
// paid goes back to "1".
QString TipoPagamentoDistribuicao(const QString& TipoEntrada, double ValorReal) {
  if (TipoComissao(TipoEntrada)) return QStringLiteral("6");
  return ValorReal > 0 ? TipoQuitado(TipoEntrada) : TipoEmAberto(TipoEntrada);
}

QString GrupoDistribuicao(const QString& DocumentoAuxiliar) {
  const int chave = DocumentoAuxiliar.indexOf(u'{');
  return (chave < 0 ? DocumentoAuxiliar : DocumentoAuxiliar.left(chave)).trimmed();
}

QString TipoLinhaDistribuicao(int Lista, double ValorReal) {
  if (ValorReal > 0) {
    if (Lista == 1) return QStringLiteral("3");
    if (Lista == 2) return QStringLiteral("4");
    if (Lista == 5) return QStringLiteral("6");
  }
  return QString::number(Lista);
}

QList<int> LargurasDistribuicao(bool Rateio, bool Empresa, int Largura, const QList<int>& Titulos) {
  QList<int> pct = Rateio ? (Empresa ? QList<int>{5, 10, 30} : QList<int>{5, 25, 13})
                          : (Empresa ? QList<int>{5, 10, 25, 9, 9, 8, 15} : QList<int>{5, 25, 10, 9, 9, 15});
  // Without the company the first share is the indicator's, not a column's.
  if (!Empresa) pct.removeFirst();
  QList<int> l;
  int soma = 0;
  for (int i = 0; i < Titulos.size(); ++i) {
    // Integer division drops the fraction: 25 per cent of 205 pixels is 51. A title beyond the
    // percentage table gets 10 per cent.
    l << std::max(Titulos[i], Largura * pct.value(i, 10) / 100);
    soma += l.last();
  }
  // Wider than the grid: the widest columns give way, never below their titles.
  while (soma > Largura) {
    int maior = -1;
    for (int i = 0; i < l.size(); ++i)
      if (l[i] > Titulos[i] && (maior < 0 || l[i] - Titulos[i] > l[maior] - Titulos[maior])) maior = i;
    // With every column down at its title the sum stays wider than the grid.
    if (maior < 0) break;
    // The column with the most room above its title gives up that room or the excess, whichever is
    // smaller, so a pass either ends the loop or brings one column down to its title. In a grid of
    // 100 with titles of 20 and 30 and widths of 80 and 40, the first column gives 20 and ends at
    // 60.
    const int corte = std::min(soma - Largura, l[maior] - Titulos[maior]);
    l[maior] -= corte;
    soma -= corte;
  }
  return l;
}

// ---- Cloning

QDate MesSeguinteClone(const QDate& Base, int Meses, int Dia) {
  if (!Base.isValid()) return {};
  // Starting from the first of the month keeps the shift from clamping the day, which is applied
  // afterwards. From 31/01/2025 with Dia 31, one month gives 28/02/2025 and two give 31/03/2025.
  const QDate mes = QDate(Base.year(), Base.month(), 1).addMonths(Meses);
  return QDate(mes.year(), mes.month(), std::min(Dia, mes.daysInMonth()));
}

bool DocumentoCloneLongo(const QString& Documento) { return Documento.size() > 17; }

QList<CopiaClone> CopiasClone(const OrigemClone& O, const PedidoClone& P) {
  QList<CopiaClone> copias;
  // Carries the rounded amount from one copy to the next: 100,00 at 10 per cent gives 110,00,
  // 121,00 and 133,10.
  Currency valor = O.Previsto;
  qint64 proximo = 0;
  if (P.IncrementarDocumento) {
    QString digitos;
    for (QChar c : O.NumeroDocumento)
      if (c.isDigit()) digitos += c;
    // Letters, signs and leading zeros are lost: "CH-0099" counts on from 100. Eighteen digits fit
    // a qint64, and a number without digits starts at 1.
    proximo = digitos.left(18).toLongLong() + 1;
  }
  // A copy takes neither the pay date nor the paid amount: it is an open entry of
  // the entry's family, whatever the entry's own settlement ("3" and a payable with a
  // pay date give "1", "4" gives "2", "6" gives "5").
  const QString tipo = TipoEmAberto(O.Tipo);
  QDate vencimento = O.Vencimento, emissao = O.Emissao;
  for (int i = 1; i <= P.Quantidade; ++i) {
    CopiaClone c;
    if (P.Dias > 0) {
      // Day steps add up on the previous copy's date. The month step below starts from the
      // original date with i months, so a 31st cut to 28 in February returns to 31 in March.
      vencimento = vencimento.isValid() ? vencimento.addDays(P.Dias) : vencimento;
      if (P.IncrementarEmissao && emissao.isValid()) emissao = emissao.addDays(P.Dias);
    } else {
      vencimento = MesSeguinteClone(O.Vencimento, i, O.Vencimento.day());
      if (P.IncrementarEmissao) emissao = MesSeguinteClone(O.Emissao, i, O.Emissao.day());
    }
    // At the cent, rounded; the interest compounds on the copy before.
    valor = P.TemJuros ? DinheiroVezes(valor, 1.0 + P.Juros / 100.0) : ArredondaDinheiro(valor);
    c.Vencimento = vencimento;
    c.Emissao = emissao;
    c.Previsto = valor;
    // The number has at least two digits, so "NF10" gives "NF10-C01". The cut comes last and falls
    // on the suffix when the document is long.
    c.Documento = QString(O.Documento.trimmed() + QStringLiteral("-C") + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))).left(20);
    c.NumeroDocumento = P.IncrementarDocumento ? QString::number(proximo++) : O.NumeroDocumento;
    const QString numeracao =
        P.Numerar ? QStringLiteral("%1/%2").arg(i, 3, 10, QLatin1Char('0')).arg(P.Quantidade, 3, 10, QLatin1Char('0'))
                  : QString();
    c.Historico = O.Historico + QStringLiteral("\r\n") + numeracao;
    c.Tipo = tipo;
    copias.append(c);
  }
  return copias;
}

// ---- Bulk settlement

QString TipoBaixaMultipla(const QString& Tipo) {
  // Unlike TipoQuitado this compares the text untrimmed and sends everything but "2" and "5" to
  // "3", so it expects an open kind.
  if (Tipo == u"2") return QStringLiteral("4");
  if (Tipo == u"5") return QStringLiteral("6");
  return QStringLiteral("3");
}

namespace {
// A typed date: blank when nothing is typed in it; else the date (a two-digit year
// read as 20yy), invalid when it is none, one typed in part ("_5/03/2026") too.
bool preenchidaBaixa(const QString& Texto) { return !DataNaoDigitada(Texto); }
QDate leDataBaixa(const QString& Texto) { return DataDigitadaDiaMesAno(Texto); }
}  // namespace

QDate UltimoDiaPagamento(const QDate& Hoje) {
  QDate d = Hoje.addDays(1);
  while (d.dayOfWeek() > 5) d = d.addDays(1);
  return d;
}

// Inicio and Fim are written as they are read, so a refusal can leave them changed; the dates are
// usable once the returned text is empty. Pagamento is not touched until both due dates have
// passed.
RecusaBaixaMultipla ConfereBaixaMultipla(const PedidoBaixaMultipla& P, const QDate& Hoje, QDate& Inicio, QDate& Fim,
                                         QDate& Pagamento) {
  const std::pair<const QString*, const char*> vencimentos[] = {{&P.InicioVencimento, "InicioMultiVencimento"},
                                                                 {&P.FimVencimento, "FimMultiVencimento"}};
  QDate* datas[] = {&Inicio, &Fim};
  for (int i = 0; i < 2; ++i) {
    const QString& texto = *vencimentos[i].first;
    if (!preenchidaBaixa(texto))
      return {QStringLiteral(", a Data do Vencimento não pode Ficar em Branco !!!"), QLatin1String(vencimentos[i].second)};
    *datas[i] = leDataBaixa(texto);
    if (!datas[i]->isValid())
      return {QStringLiteral(" a data do Vencimento está Incorreta, por favor Verifique."),
              QLatin1String(vencimentos[i].second)};
  }
  Pagamento = QDate();
  if (preenchidaBaixa(P.Pagamento)) {
    Pagamento = leDataBaixa(P.Pagamento);
    if (!Pagamento.isValid())
      return {QStringLiteral(" a data do Pagamento está Incorreta, por favor Verifique."), QStringLiteral("MultiPagamento")};
    // A settlement typed by hand is paid already: never after today (a bank's
    // credit date comes with its return file).
    if (Pagamento > Hoje)
      return {QStringLiteral(", a Data do Pagamento não pode ser maior que a data de Hoje !!!"),
              QStringLiteral("MultiPagamento")};
  }
  return {};
}

ListaPessoaBaixa ListaPessoaBaixaMultipla(const QString& Tipo) {
  if (Tipo == u"2") return {QStringLiteral("cliente"), QStringLiteral("fantasia"), true};
  if (Tipo == u"5") return {QStringLiteral("vendedor"), QStringLiteral("nome"), false};
  return {QStringLiteral("fornec"), QStringLiteral("fantasia"), false};
}

// ---- Commission

Currency ComissaoSobreBase(Currency Base, double Percentual) { return DinheiroVezes(Base, Percentual / 100.0); }

QString AnoCompletoComissao(const QString& Texto) {
  const QString t = Texto.trimmed();
  const QStringList p = t.split(u'/');
  // left(6) takes the "dd/mm/" part, so day and month must be typed with two digits each.
  if (p.size() == 3 && p[2].size() == 2) return t.left(6) + QStringLiteral("20") + p[2];
  return t;
}

QDate DataDigitadaComissao(const QString& Texto) {
  if (DataNaoDigitada(Texto)) return {};
  return DataDigitadaDiaMesAno(Texto);
}

RecusaComissao ConfereComissao(const ComissaoDigitada& C, const QDate& Hoje) {
  if (C.Conciliado == u"SIM" && !(double(C.Real) > 0))
    return {QStringLiteral(" evento Conciliado sem Data de Pagamento !!!"), QStringLiteral("DtPagamento")};
  if (C.Pagamento.isValid() && C.Pagamento > Hoje)
    return {QStringLiteral(" data de Pagamento > que Data Atual !!!"), QStringLiteral("DtPagamento")};
  if (C.ClienteConta.trimmed().isEmpty()) return {QStringLiteral(" conta de saque em branco !!!"), QStringLiteral("DBlConta")};
  if (!C.Documento.isValid()) return {QStringLiteral(" data do documento em branco !!!"), QStringLiteral("DtDocumento")};
  if (C.Cliente.trimmed().isEmpty()) return {QStringLiteral(" nome do funcionário em branco !!!"), QStringLiteral("CbVendedor")};
  if (!(double(C.Previsto) > 0))
    return {QStringLiteral(" valor da comissão deve ser maior que zero !!!"), QStringLiteral("Percentual")};
  // Compared on the raw integers, so a commission equal to the base passes. A base of zero is
  // refused here, since the commission is already known to be above zero.
  if (C.Base.bruto() < C.Previsto.bruto())
    return {QStringLiteral(" a comissão não pode ser maior que o valor base !!!"), QStringLiteral("Percentual")};
  if (C.TipoLancamento.trimmed().isEmpty())
    return {QStringLiteral(" tipo de lancamento errado !!!"), QStringLiteral("DBLancamento")};
  if (C.FormaPagamento.trimmed().isEmpty())
    return {QStringLiteral(" Forma de pagamento em branco !!!"), QStringLiteral("DblForma")};
  if (C.CustoSecundario.trimmed().isEmpty())
    return {QStringLiteral(" Plano de contas em branco !!!"), QStringLiteral("DblSecundario")};
  if (C.CustoPrincipal.trimmed().isEmpty())
    return {QStringLiteral(" Centro de Resultado em Branco !!!"), QStringLiteral("DblPrincipal")};
  if (!C.Vencimento.isValid()) return {QStringLiteral(" Data Vencimento em Branco !!!"), QStringLiteral("DtVencimento")};
  // Both dates are known to be valid by now, which the comparison relies on; the same day passes.
  if (C.Documento > C.Vencimento)
    return {QStringLiteral(" Data Vencimento Menor que a data do Documento !!!"), QStringLiteral("DtVencimento")};
  if (C.Pagamento.isValid() && C.Documento > C.Pagamento)
    return {QStringLiteral(" Data Pagamento Menor que a data do Documento !!!"), QStringLiteral("DtPagamento")};
  return {};
}
