/*
 * Turns one payment into rows that either replace a single instalment or settle several marked
 * ones together. AbreDistribuicao fixes the total, NovaLinha proposes a row for what is left, the
 * typing helpers keep paid value and payment date in step, and GravaLinha checks the row, splits
 * it if needed and stores it in D.Linhas. That list is the real state: opening, storing and
 * deleting copy it whole to the workstation's table, and the posting reads the list, not the
 * table. ExecutaDistribuicao asks first, posts inside one ExecutaLancamento call, and only then
 * logs and offers receipts. B.Marcadas must keep its order from opening to posting, since the
 * marked values are matched to it by position.
 */
#include "customers/VidaDistribuirRegras.h"

#include <QDateTime>
#include <cmath>
#include <stdexcept>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/Dinheiro.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "customers/VidaRecibosRegras.h"
#include "db/CriadorTabelas.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "products/AutorDaSessao.h"

namespace {

// The whole part of Data counts days from 30/12/1899 and the fraction is the time of day, which
// floor drops: 45000.75 gives 15/03/2023.
QDate diaDistribuicao(const MomentoServidor& m) { return QDate(1899, 12, 30).addDays(qint64(std::floor(m.Data))); }
QString textoDataDistribuicao(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// An invalid date becomes a null variant, so an open row is written with no payment date at all.
QVariant dataParamDistribuicao(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// Each text passed in starts with a comma because the user's Apelido is put in front of it. The
// column is the one the refusal is about.
AvisoBaixa avisoDistribuicao(const SessaoPrograma& sessao, const QString& texto, const QString& coluna) {
  return {sessao.Apelido() + texto, QStringLiteral("Atenção..."), QStringLiteral("ERRO"), coluna};
}

TZConnection* tmpDistribuicao(const SessaoPrograma& sessao) { return EscolheConexao(sessao.Tmp, sessao.Rede); }

// The work table holds what the grid holds.
void espelhaDistribuicao(const DistribuicaoVida& D) {
  // One connection serves the delete, the inserts and the surrounding ExecutaLancamento; splitting
  // them would take the statements out of its control.
  TZConnection* tmp = tmpDistribuicao(D.Sessao);
  ExecutaLancamento(
      [&] {
        // The table is emptied and written again in full, so there is no row-by-row matching to
        // keep. recno follows the list position: with the second of three rows removed, the former
        // third is written as 2.
        ExecutaSqlLancamento(QStringLiteral("delete from ") + TabelaDistribuicao(D.Sessao), {}, tmp);
        int n = 0;
        // A paid value that is not set goes in as null, which keeps it apart from a paid value of
        // 0.
        for (const LinhaDistribuicao& l : D.Linhas)
          ExecutaSqlLancamento(
              QStringLiteral("insert into ") + TabelaDistribuicao(D.Sessao) +
                  QStringLiteral(" (recno,documento,datavencimento,datapagamento,valorprevisto,valorreal,"
                                 "formapagamento,tipolancamento,clienteconta,numerodocumento,taxacartao) values "
                                 "(:r,:doc,:dv,:dp,:vp,:vr,:f,:t,:c,:nd,:tx)"),
              {{QStringLiteral("r"), ++n},
               {QStringLiteral("doc"), l.Documento},
               {QStringLiteral("dv"), dataParamDistribuicao(l.Vencimento)},
               {QStringLiteral("dp"), dataParamDistribuicao(l.Pagamento)},
               {QStringLiteral("vp"), double(l.Previsto)},
               {QStringLiteral("vr"), l.ComReal ? QVariant(double(l.Real)) : QVariant()},
               {QStringLiteral("f"), l.Forma},
               {QStringLiteral("t"), l.TipoLancamento},
               {QStringLiteral("c"), l.Conta},
               {QStringLiteral("nd"), l.NumeroDocumento},
               {QStringLiteral("tx"), double(l.Taxa)}},
              tmp);
      },
      tmp);
}

// False both when no such account exists and when the query cannot be opened; ChecaLinha refuses
// the row in either case.
bool contaExisteDistribuicao(const QString& conta, TZConnection* rede) {
  TZQuery q(rede);
  return AbreConsultaParametros(&q, rede, QStringLiteral("select recno from conta where clienteconta=:c limit 0,1"),
                                {{QStringLiteral("c"), conta}}) &&
         !q.Eof();
}

}  // namespace

QString TabelaDistribuicao(const SessaoPrograma& Sessao) { return Sessao.TabelaMaquina(QStringLiteral("temppagar")); }

// Besides building the distribution this writes B.TotalMarcado, which single mode sets to 0. Hoje
// matters only in multiple mode, where it drives the updated values.
DistribuicaoVida AbreDistribuicao(BaixaVida& B, bool Multipla, const QDate& Hoje) {
  DistribuicaoVida d;
  d.Sessao = B.Sessao;
  d.Multipla = Multipla;
  d.Empresa = EmpresaDaBaixa(B);
  if (Multipla) {
    // Each instalment at the value the single panel would settle it for (with
    // the customer's grace days): the total and the settlement use the same.
    Currency total = 0;
    // ValoresMarcados gets one value per marked instalment in the same order. ExecutaDistribuicao
    // reads them back by index, so B.Marcadas must not be sorted or trimmed in between.
    for (const ParcelaVida& p : B.Marcadas) {
      const Currency v = ValorAtualizadoParcela(p.Valor, p.Vencimento, Hoje, B.Taxas, B.Cliente.DiasJuros);
      d.ValoresMarcados << v;
      total += v;
    }
    d.Total = total;
    B.TotalMarcado = total;
  } else {
    // Text that does not read as a valid amount falls back to the instalment's updated value, so
    // the distribution still opens with a total.
    const NumeroDigitado n = LeNumeroDigitado(B.ValorPago.trimmed(), LimitesNumero{2, 999999999.99, false});
    d.Total = n.Valido ? n.Valor : double(B.ValorAtualizado);
    B.TotalMarcado = 0;
  }
  // The row list is still empty here, so this only clears what an earlier distribution left in the
  // work table.
  espelhaDistribuicao(d);
  return d;
}

Currency Restante(const DistribuicaoVida& D) {
  // Summed as money (exact), never through double.
  Currency soma = 0;
  // A row with a paid value counts for what it pays, not for its forecast: of a total of 100,00, a
  // row forecast at 60,00 and paid 40,00 leaves 60,00 to distribute.
  for (const LinhaDistribuicao& l : D.Linhas) soma += l.ComReal ? l.Real : l.Previsto;
  const Currency r = D.Total - soma;
  return r > 0 ? r : Currency(0);
}

// Proposes the remaining value, due today: with 30,00 of 100,00 already in rows, the new one gets
// 70,00. When nothing remains the forecast is 0, which ChecaLinha refuses until a value is typed.
LinhaDistribuicao NovaLinha(const DistribuicaoVida& D, const BaixaVida& B, const QDate& Hoje) {
  LinhaDistribuicao l;
  const Currency r = Restante(D);
  l.Vencimento = Hoje;
  l.Previsto = r;
  // Several instalments together are taken as paid today, with the form left for the user to
  // choose. A single instalment starts as an open row with the instalment's own form.
  if (D.Multipla) {
    l.Pagamento = Hoje;
    l.ComReal = true;
    l.Real = r;
  } else {
    l.Forma = B.Parcela().Forma;
  }
  // last() needs at least one marked instalment in multiple mode. It is the same instalment the
  // posting takes as its base.
  l.Documento = D.Multipla ? B.Marcadas.last().Documento : B.Parcela().Documento;
  return l;
}

// GravaLinha runs this first, so no stored row pays more than its forecast. ValorPagoAlterado has
// to see the value before this cut: 120,00 on a forecast of 100,00 is change of 20,00, but after
// the cut there is none to report.
void AjustaPagoAoTeclar(LinhaDistribuicao& L) {
  if (L.ComReal && L.Real > L.Previsto) L.Real = L.Previsto;
}

QDate LeDataDistribuicao(const QString& Texto) {
  const QDate d = DataDigitadaDiaMesAno(Texto);
  // Looks at the typed year, not the parsed one, so that only a two-digit year can be moved back:
  // 05/12/2050 stays as typed, while a 50 parsed as 2050 becomes 1950.
  const bool anoCurto = Texto.trimmed().section(u'/', 2).size() == 2;
  return d.isValid() && anoCurto && d.year() >= 2050 ? d.addYears(-100) : d;
}

AvisoBaixa DataPagamentoDigitada(const SessaoPrograma& Sessao, LinhaDistribuicao& L, const QString& Texto,
                                 const QDate& Hoje) {
  // Date and paid value are cleared together, so a refused date cannot leave a paid value without
  // its day.
  const auto limpa = [&] {
    L.Pagamento = QDate();
    L.ComReal = false;
    L.Real = 0;
  };
  // Only the mask left wholly empty clears the date: " 5/12/26" is the 5th.
  if (DataNaoDigitada(Texto)) {
    limpa();
    return {};
  }
  const QDate d = LeDataDistribuicao(Texto);
  if (!d.isValid()) {
    limpa();
    return {QStringLiteral("Data Invalida !!!"), kvtextos::kAtencao, QStringLiteral("OK"), QStringLiteral("DATAPAGAMENTO")};
  }
  // Later days are refused here and earlier ones by ChecaLinha, so a typed payment date can only
  // be stored as today. Rows of a card split get their later dates in GravaLinha without passing
  // here.
  if (d > Hoje) {
    limpa();
    return {Sessao.Apelido() + QStringLiteral(", a Data do Pagamento não pode ser maior que a data de hoje !!!"),
            kvtextos::kAtencao, QStringLiteral("OK"), QStringLiteral("DATAPAGAMENTO")};
  }
  L.Pagamento = d;
  // A paid value already typed is kept: with a forecast of 100,00, a paid 40,00 stays 40,00, while
  // an unset or zero one becomes 100,00.
  if (!L.ComReal || L.Real == 0) {
    L.ComReal = true;
    L.Real = L.Previsto;
  }
  return {};
}

// Keeps the date in step with the value: a positive paid value with no date takes today, and a
// date already there stays. The notice of change is information only and leaves the row as typed;
// the excess is cut later by AjustaPagoAoTeclar.
AvisoBaixa ValorPagoAlterado(LinhaDistribuicao& L, const QDate& Hoje) {
  if (L.ComReal && L.Real > 0) {
    if (!L.Pagamento.isValid()) L.Pagamento = Hoje;
    // Money against money, exact: no double difference to read as change.
    const Currency troco = L.Real - L.Previsto;
    if (troco > 0)
      return {QStringLiteral(" Troco = ") + TextoValorBaixa(troco), QStringLiteral("Troco..."), QStringLiteral("ERRO"),
              QString()};
  } else {
    // Nothing paid means no payment date; otherwise the posting, which picks the entry's tipo by
    // that date, would write the row as paid.
    L.Pagamento = QDate();
  }
  return {};
}

void FormaAlterada(LinhaDistribuicao& L, const QString& Empresa, TZConnection* Rede) {
  if (L.Forma.trimmed().isEmpty()) return;
  const FormaBaixa f = LeFormaBaixa(L.Forma, Empresa, Rede);
  // A form that is found replaces the account even if one was typed by hand. A blank or unknown
  // form leaves the account alone.
  if (f.Achada) L.Conta = f.Conta;
}

// Stops at the first failed check and returns its notice. The only field of the row it changes is
// Taxa, so the fee is right only after this has run on the row's final values.
AvisoBaixa ChecaLinha(const SessaoPrograma& Sessao, LinhaDistribuicao& L, const QString& Empresa, const QDate& Hoje,
                      TZConnection* Rede) {
  if (!(L.Previsto > 0))
    return avisoDistribuicao(Sessao, QStringLiteral(", Valor Previsto não pode ser <= Zero !!!"),
                             QStringLiteral("VALORPREVISTO"));
  if (!L.Vencimento.isValid())
    return avisoDistribuicao(Sessao, QStringLiteral(", Data de Vencimento não pode ficar em Branco !!!"),
                             QStringLiteral("DATAVENCIMENTO"));
  if (L.Vencimento < Hoje)
    return avisoDistribuicao(Sessao, QStringLiteral(", Data de Vencimento não pode ser menor que a data de hoje !!!"),
                             QStringLiteral("DATAVENCIMENTO"));
  // An open row may have no account yet, but a row with a payment date needs one, since the money
  // has to land somewhere.
  if (L.Pagamento.isValid() && L.Conta.trimmed().isEmpty())
    return avisoDistribuicao(
        Sessao, QStringLiteral(", é necessário definir a conta Corrente para Registros com Valor Pago !!!"),
        QStringLiteral("clienteconta"));
  if (L.Pagamento.isValid() && L.Pagamento < Hoje)
    return avisoDistribuicao(Sessao, QStringLiteral(", a data de Pagamento não pode ser menor que a data de hoje  !!!"),
                             QStringLiteral("DATAPAGAMENTO"));
  // A blank account is not looked up; the check above has already refused it where it is required.
  if (!L.Conta.trimmed().isEmpty() && !contaExisteDistribuicao(L.Conta.trimmed(), Rede))
    return avisoDistribuicao(Sessao, QStringLiteral(", Conta de Depósito não encontrada !!!"),
                             QStringLiteral("clienteconta"));
  if (L.Forma.trimmed().isEmpty())
    return avisoDistribuicao(Sessao, QStringLiteral(", Forma de Pagamento não pode ficar em Branco !!!"),
                             QStringLiteral("formapagamento"));
  const FormaBaixa f = LeFormaBaixa(L.Forma, Empresa, Rede);
  if (!f.Achada) {
    // The fee of the former form must not stay on a row whose form is unknown.
    L.Taxa = 0;
    return avisoDistribuicao(
        Sessao, QStringLiteral(", Forma de Pagamento [") + L.Forma + QStringLiteral("] não encontrada !!!"),
        QStringLiteral("formapagamento"));
  }
  // The fee is worked out on what is paid: 200,00 at 3 % gives 6,00, and an open row gives 0. A
  // row of a card split keeps the share GravaLinha gave it.
  if (!L.DaDivisao) L.Taxa = DinheiroVezes(L.ComReal ? L.Real : Currency(0), f.Administracao / 100.0);
  return {};
}

// L is a copy and D changes only after the last refusal, so a refused row leaves the caller's row,
// the list and the work table as they were.
AvisoBaixa GravaLinha(DistribuicaoVida& D, int Indice, LinhaDistribuicao L, const QDate& Hoje, TZConnection* Rede) {
  AjustaPagoAoTeclar(L);
  // A card split's row keeps the split's share of the fee only while it is the
  // split's: moved to another form it is a row of its own (split again when that
  // form is a divided card), and paid another amount it takes the fee on what it
  // pays (a share of a 4 % card moved to cash kept its fee and was stored as
  // received less 4 %).
  bool outroPago = false;
  // Compares the edited row with its stored version. This has to come before ChecaLinha, which
  // reads DaDivisao to decide whether to work the fee out again.
  if (L.DaDivisao && Indice >= 0 && Indice < D.Linhas.size()) {
    const LinhaDistribuicao& antes = D.Linhas[Indice];
    if (L.Forma.trimmed() != antes.Forma.trimmed()) L.DaDivisao = false;
    else outroPago = L.ComReal != antes.ComReal || L.Real != antes.Real;
  }
  if (AvisoBaixa a = ChecaLinha(D.Sessao, L, D.Empresa, Hoje, Rede); !a.vazio()) return a;
  QList<LinhaDistribuicao> novas;
  // The form is known to exist by now, as ChecaLinha refuses one that is not found. It is read
  // again for its fee, division, days and account.
  const FormaBaixa f = LeFormaBaixa(L.Forma, D.Empresa, Rede);
  // ChecaLinha leaves the fee of a split row alone, so a changed payment is charged here: a share
  // of 33,33 at 4 % edited to pay 20,00 goes from a fee of 1,33 to 0,80.
  if (outroPago) L.Taxa = DinheiroVezes(L.ComReal ? L.Real : Currency(0), f.Administracao / 100.0);
  if (!L.DaDivisao && f.QtdeDiv > 1) {
    // One row per day the card pays on (p1 to p6), each a share of the count
    // the card divides in: a form whose filled days are not that count would
    // make rows that do not add up to the payment (four days of a card in three
    // took 133,33 of 100,00 and released the posting; no day at all left the
    // row out of the grid). The form is to be put right first.
    int dias = 0;
    for (int k = 0; k < 6; ++k)
      if (f.Prazos[k] > 0) ++dias;
    if (dias != f.QtdeDiv)
      return avisoDistribuicao(D.Sessao,
                               QStringLiteral(", a forma de pagamento [") + L.Forma +
                                   QStringLiteral("] divide o pagamento em %1 parcelas do cartão mas tem %2 prazo(s) "
                                                  "(p1 a p6) preenchido(s): corrija a forma de pagamento, nada foi "
                                                  "lançado !!!")
                                       .arg(f.QtdeDiv)
                                       .arg(dias),
                               QStringLiteral("formapagamento"));
    // The card pays the row in its instalments, each on its own day: each at the
    // cent, the card's last instalment taking what the others leave, so that
    // they add up to the row (100,00 in 3: 33,33 + 33,33 + 33,34) and the fee
    // likewise.
    const Currency taxa = DinheiroVezes(L.Previsto, f.Administracao / 100.0);
    // Counts filled days, not positions: with days 30, 0 and 60 the third position is instalment
    // 2. ParteDoCartao needs that number to know which instalment is the last and takes the
    // remainder.
    int parcela = 0;
    for (int k = 0; k < 6; ++k) {
      if (f.Prazos[k] <= 0) continue;
      ++parcela;
      LinhaDistribuicao n;
      n.Documento = L.Documento;
      // Days run from the row's due date, not from today: a row due 01/03 with 30 days falls on
      // 31/03. The card pays on that day, so due and payment dates are the same.
      n.Vencimento = n.Pagamento = L.Vencimento.addDays(f.Prazos[k]);
      n.Previsto = ParteDoCartao(L.Previsto, f.QtdeDiv, parcela);
      n.ComReal = true;
      n.Real = n.Previsto;
      n.Forma = L.Forma;
      // The posting compares this type in capitals, so it counts as NORMAL and gives way to
      // DISTRIBUIDOR in multiple mode.
      n.TipoLancamento = QStringLiteral("Normal");
      // The account is the form's, whatever account the row had.
      n.Conta = f.Conta;
      n.NumeroDocumento = L.NumeroDocumento;
      n.Taxa = ParteDoCartao(taxa, f.QtdeDiv, parcela);
      // Keeps a later edit from splitting the share again and ChecaLinha from replacing its part
      // of the fee.
      n.DaDivisao = true;
      novas << n;
    }
  } else {
    novas << L;
  }
  // The old row goes first so the new ones take its place: row 1 split in three fills positions 1
  // to 3, and the row that was at 2 moves to 4. An index outside the list, such as -1, means a new
  // row at the end.
  if (Indice >= 0 && Indice < D.Linhas.size()) D.Linhas.removeAt(Indice);
  else Indice = int(D.Linhas.size());
  for (int i = 0; i < novas.size(); ++i) D.Linhas.insert(Indice + i, novas[i]);
  espelhaDistribuicao(D);
  return {};
}

void ExcluiLinha(DistribuicaoVida& D, int Indice) {
  // An index outside the list, as when no row is selected, changes nothing and leaves the table
  // unwritten.
  if (Indice < 0 || Indice >= D.Linhas.size()) return;
  D.Linhas.removeAt(Indice);
  espelhaDistribuicao(D);
}

// Returns an empty notice when the total is acceptable. With no marked instalment there is no
// value to measure against, so only the check of the amount itself applies.
AvisoBaixa TotalDistribuirRecusado(const BaixaVida& B, TZConnection* Rede) {
  if (AvisoBaixa a = ValorPagoRecusado(B); !a.vazio()) return a;
  if (B.Marcadas.isEmpty()) return {};
  const NumeroDigitado n = LeNumeroDigitado(B.ValorPago.trimmed(), LimitesNumero{2, 999999999.99, false});
  // Blank or unreadable text stands for the updated value, the same fallback AbreDistribuicao
  // uses.
  const Currency total = n.Valido ? Currency(n.Valor) : B.ValorAtualizado;
  // The lowest total accepted, before the one-cent tolerance: an updated value of 100,00 lets
  // 99,99 through and refuses 99,98. The extra 0.00005 keeps the double comparison from refusing
  // an exact cent.
  Currency piso = B.ValorAtualizado;
  if (ComDesconto(B)) {
    // A discount the user may give (its right and limit checked as the panel
    // checks it) leaves the instalment's value less the discount owed.
    BaixaVida c = B;
    // Works on a copy because the discounted amount is read back from its ValorPago after the
    // call, while B has to stay as it is. A refused discount leaves the floor at the full value,
    // and an accepted one can only lower it: 100,00 with 10,00 off gives 90,00.
    if (SaidaDesconto(c, Rede).vazio()) {
      const NumeroDigitado d = LeNumeroDigitado(c.ValorPago.trimmed(), LimitesNumero{2, 999999999.99, false});
      if (d.Valido && d.Valor < double(piso)) piso = d.Valor;
    }
  }
  // The single panel settles in full a shortfall up to a cent.
  if (double(total) >= double(piso) - 0.01 - 0.00005) return {};
  return avisoDistribuicao(B.Sessao,
                           QStringLiteral(", o valor a distribuir [") + TextoValorBaixa(total) +
                               QStringLiteral("] é menor que o valor atualizado da parcela [") + TextoValorBaixa(piso) +
                               QStringLiteral("]: distribua o valor todo deixando em aberto o que não foi pago, e "
                                              "para abater use o desconto !!!"),
                           QStringLiteral("EdValorReal"));
}

// Gravada stays false on a refused total, a no to the question or a failed posting; the no is the
// one with an empty Aviso. Once posted, B is changed too: Prorrogacao may be set and, in multiple
// mode, TotalMarcado returns to 0.
ResultadoDistribuicao ExecutaDistribuicao(BaixaVida& B, DistribuicaoVida& D, const PerguntaBaixa& Pergunta,
                                          TZConnection* Rede) {
  ResultadoDistribuicao r;
  // Single mode: the rows replace the instalment, so together they hold at
  // least what it is owed now.
  if (!D.Multipla) {
    // TotalDistribuirRecusado reads the amount from ValorPago, so the total is handed over as text
    // in a copy and B keeps what was typed.
    BaixaVida total = B;
    total.ValorPago = TextoValorBaixa(D.Total);
    if (AvisoBaixa a = TotalDistribuirRecusado(total, Rede); !a.vazio()) {
      r.Aviso = a;
      return r;
    }
  }
  // Runs before the question, so it takes effect even when the user says no.
  LimpaReciboVida(B.Sessao);
  if (Pergunta(AvisoBaixa{B.Sessao.Apelido() + QStringLiteral(", Deseja distribuir os valores agora ? "),
                          QStringLiteral("Responda-me"), QStringLiteral("?"), QString()}) != QLatin1String("SIM"))
    return r;
  // The server's clock is read once, so the rows, the receipts and the settlement all carry the
  // same day and time whatever the workstation's clock says.
  const MomentoServidor agora = AgoraServidor(Rede);
  const QDate hoje = diaDistribuicao(agora);
  const QVariant dh = QDateTime::fromString(agora.DataHoraTexto, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  // In multiple mode the last marked instalment lends its document, company, cost centres and
  // history to every row. It is a copy, so it outlives the deletion of the entry in single mode.
  const ParcelaVida base = D.Multipla ? B.Marcadas.last() : B.Parcela();
  const QString doc = base.Documento;
  const QString fantasia = B.Cliente.Fantasia;
  // When active, all rows keep the document date of the base instalment instead of today's.
  const bool manterData = ConfigRedeAtiva(QStringLiteral("vidaclientebaixamanterdatadocumento"), QString(), Rede);
  const QList<ParcelaVida> travadas = D.Multipla ? B.Marcadas : QList<ParcelaVida>{B.Parcela()};

  QString log = QStringLiteral("Venc:") + textoDataDistribuicao(base.Vencimento) + QStringLiteral(" Vl:") +
                TextoValorBaixa(base.Valor) + QStringLiteral(" Doc:") + doc + QStringLiteral(" Forma:") + base.Forma +
                QStringLiteral("\r\n");
  Currency pagoTotal = 0;
  bool prorrogou = false;
  try {
    ExecutaLancamento(
        [&] {
          // Reset inside the body, so that running it again would not add the payments twice.
          pagoTotal = 0;
          prorrogou = false;
          // The locks come before any read or write below, so the values read are those of
          // instalments nobody else can settle meanwhile.
          TravaParcelasAbertas(travadas, fantasia, Rede);
          // Settled together, each marked instalment becomes DISTRIBUIDO: the
          // origin of an apportionment or a distribution of the accounts screen
          // (DISTRIBUIDOR under a group code) would then count beside its shares
          // and leave them with no origin. It is refused, as read under its lock now.
          if (D.Multipla)
            for (const ParcelaVida& m : B.Marcadas) {
              TZQuery o(Rede);
              AbreConsultaParametros(&o, Rede,
                                     QStringLiteral("select documento,documentoauxiliar from recpag where recno=:r and "
                                                    "tipolancamento='DISTRIBUIDOR' and coalesce(documentoauxiliar,'')<>'' "
                                                    "for update"),
                                     {{QStringLiteral("r"), m.Recno}});
              // Throwing is the way out of the body: it ends the posting, and the catch below
              // shows the text, decoded from the same UTF-8 that toStdString wrote.
              if (!o.IsEmpty())
                throw std::runtime_error(
                    QString(QStringLiteral("a parcela [") + o.Fields(0)->AsString() +
                            QStringLiteral("] é a origem do rateio ou distribuição [") + o.Fields(1)->AsString() +
                            QStringLiteral("] do financeiro: desfaça-o para distribuí-la junto com outras parcelas !!!"))
                        .toStdString());
            }
          TZQuery q(Rede);
          AbreConsultaParametros(&q, Rede,
                                 QStringLiteral("select empresa,custoprincipal,custosecundario,historico,valorprevisto,"
                                                "datadocumento,tipolancamento,documentoauxiliar from recpag where "
                                                "recno=:r"),
                                 {{QStringLiteral("r"), base.Recno}});
          // Copied into locals now because in single mode the entry they come from is deleted
          // before the rows that need them are inserted.
          const QString empresa = q.FieldByName(QStringLiteral("empresa"))->AsString();
          const QString cp = q.FieldByName(QStringLiteral("custoprincipal"))->AsString();
          const QString cs = q.FieldByName(QStringLiteral("custosecundario"))->AsString();
          const QString historico = q.FieldByName(QStringLiteral("historico"))->AsString();
          const double previsto = q.FieldByName(QStringLiteral("valorprevisto"))->AsFloat();
          const QDate emissao = q.FieldByName(QStringLiteral("datadocumento"))->Value().toDate();
          // Only single mode removes the original entry; marked instalments stay and are updated
          // after the rows are in.
          if (!D.Multipla) {
            // An instalment apportioned automatically takes its shares along, as
            // its deletion in the accounts screen does: they would stay as
            // received revenue of no entry beside the new instalments of the
            // same debt.
            ExcluiLancamentosComRateio(Rede, QStringLiteral("recno=:r"), {{QStringLiteral("r"), base.Recno}});
          }
          int n = 0;
          for (const LinhaDistribuicao& l : D.Linhas) {
            ++n;
            // Names the row in receipts and logs: document 123 gives 123D1. The document stored in
            // recpag is built apart, from at most 17 characters and a two-digit number (123D01),
            // and goes through DocumentoLivreVida.
            const QString dn = doc + QStringLiteral("D") + QString::number(n);
            const bool pago = l.ComReal && l.Real > 0;
            QString tipoLanc = D.Multipla ? QStringLiteral("DISTRIBUIDOR") : QStringLiteral("NORMAL");
            // A type set on the row wins over the mode's own, unless it is blank or NORMAL in any
            // mix of capitals.
            if (!l.TipoLancamento.trimmed().isEmpty() && l.TipoLancamento.trimmed().toUpper() != QLatin1String("NORMAL"))
              tipoLanc = l.TipoLancamento;
            // An open row with the same forecast as the original is the same debt, so it keeps the
            // original document date. Out of 100,00, an open row of 100,00 keeps it and one of
            // 50,00 takes today.
            const bool mantem = !l.Pagamento.isValid() && std::abs(double(l.Previsto) - previsto) < 0.00005;
            // tipo is 4 for a row with a payment date and 2 for an open one. valorreal is net of
            // the card fee: 100,00 paid with a fee of 4,00 is stored as 96,00, and an open row as
            // 0.
            ExecutaSqlLancamento(
                QStringLiteral("insert into recpag (empresa,custosecundario,custoprincipal,historico,tipolancamento,"
                               "tipo,documento,datadocumento,formapagamento,clienteconta,cliente,conciliado,"
                               "datavencimento,valorprevisto,datapagamento,valorreal,operador,datahoraatualizado,"
                               "numerodocumento) values (:e,:cs,:cp,:h,:tl,:t,:doc,:dd,:f,:c,:cli,'NÃO',:dv,:vp,:dp,"
                               ":vr,:o,:dh,:nd)"),
                {{QStringLiteral("e"), empresa},
                 {QStringLiteral("cs"), cs},
                 {QStringLiteral("cp"), cp},
                 {QStringLiteral("h"), historico},
                 {QStringLiteral("tl"), tipoLanc},
                 {QStringLiteral("t"), l.Pagamento.isValid() ? QStringLiteral("4") : QStringLiteral("2")},
                 {QStringLiteral("doc"), DocumentoLivreVida(doc.left(17) + QStringLiteral("D") +
                                                                QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')),
                                                            empresa, Rede)},
                 {QStringLiteral("dd"), dataParamDistribuicao(mantem || manterData ? emissao : hoje)},
                 {QStringLiteral("f"), l.Forma},
                 {QStringLiteral("c"), l.Conta},
                 {QStringLiteral("cli"), fantasia},
                 {QStringLiteral("dv"), dataParamDistribuicao(l.Vencimento)},
                 {QStringLiteral("vp"), double(l.Previsto)},
                 {QStringLiteral("dp"), dataParamDistribuicao(l.Pagamento)},
                 {QStringLiteral("vr"), (l.ComReal ? double(l.Real) : 0.0) - double(l.Taxa)},
                 {QStringLiteral("o"), B.Operador},
                 {QStringLiteral("dh"), dh},
                 {QStringLiteral("nd"), l.NumeroDocumento}},
                Rede);
            if (pago) {
              // Adds the gross payment, before the card fee; this is the amount the receipt and
              // the result show.
              pagoTotal += l.Real;
              // The fee is posted only when CartaoPrincipal is filled in, while the receipt of the
              // money is posted for each paid row.
              if (!CartaoPrincipal.trimmed().isEmpty())
                LancaTaxaCartao(B.Sessao, doc, empresa, fantasia, l.Forma, textoDataDistribuicao(l.Vencimento), l.Conta,
                                l.Taxa, l.Real, false, agora);
              LancarRecebimento(B.Sessao, dn, fantasia + QStringLiteral(" (") + dn + QStringLiteral(")"), l.Real,
                                l.Forma, agora, Rede);
            } else {
              // A single row left unpaid is enough for the postponement receipt to be offered.
              prorrogou = true;
            }
          }
          // Each marked instalment is closed at the updated value worked out on opening, not at
          // one recalculated now, so the settlement matches the total that was distributed.
          if (D.Multipla)
            for (int i = 0; i < B.Marcadas.size(); ++i)
              ExecutaSqlLancamento(
                  QStringLiteral("update recpag set datapagamento=:dp,valorreal=:v,tipo='4',"
                                 "tipolancamento='DISTRIBUIDO',operador=:o,datahoraatualizado=:dh where recno=:r"),
                  {{QStringLiteral("dp"), hoje},
                   {QStringLiteral("v"), double(D.ValoresMarcados.value(i))},
                   {QStringLiteral("o"), B.Operador},
                   {QStringLiteral("dh"), dh},
                   {QStringLiteral("r"), B.Marcadas[i].Recno}},
                  Rede);
        },
        Rede);
  } catch (const std::exception& e) {
    r.Aviso = {B.Sessao.Apelido() + QStringLiteral(", a distribuição não foi gravada, nada foi alterado: ") +
                   QString::fromUtf8(e.what()),
               QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"), QString()};
    // Leaves before any log, receipt row or question, so a failed posting leaves no trace of a
    // payment.
    return r;
  }
  r.Gravada = true;
  r.Pago = pagoTotal;

  // After the commit: the logs, the receipt rows and the receipts.
  int n = 0;
  // Numbers the rows again from 1 over the unchanged list, so each gets the same name it had in
  // the posting.
  for (const LinhaDistribuicao& l : D.Linhas) {
    ++n;
    const QString dn = doc + QStringLiteral("D") + QString::number(n);
    log += QStringLiteral(" Venc:") + textoDataDistribuicao(l.Vencimento) + QStringLiteral("   Vl:") +
           TextoValorBaixa(l.Previsto) + QStringLiteral("  Doc:") + dn;
    if (l.Pagamento.isValid())
      log += QStringLiteral("  Pag:") + textoDataDistribuicao(l.Pagamento) + QStringLiteral(" Vl  :") +
             TextoValorBaixa(l.Real);
    log += QStringLiteral(" Forma:") + l.Forma + QStringLiteral("\r\n");
    // Only paid rows go to the payment receipt, each net of its fee.
    if (l.ComReal && l.Real > 0)
      MontaRecPagTp(B.Sessao, dn, hoje, l.Vencimento, double(l.Real) - double(l.Taxa), QStringLiteral("DISTRIBUIDOR"));
  }
  GravaLog(AutorDaSessao(B.Sessao), QStringLiteral("Distribuir"), log);
  if (D.Multipla) {
    QString baixas;
    for (int i = 0; i < B.Marcadas.size(); ++i) {
      const ParcelaVida& p = B.Marcadas[i];
      const Currency v = D.ValoresMarcados.value(i);
      MontaRecPagTp(B.Sessao, p.Documento, p.Emissao, p.Vencimento, v, QStringLiteral("DISTRIBUIDO"));
      baixas += QStringLiteral("Documento:") + p.Documento + QStringLiteral(" Vencimento:") +
                textoDataDistribuicao(p.Vencimento) + QStringLiteral(" Previsto:") + TextoValorBaixa(p.Valor) +
                QStringLiteral(" Real:") + TextoValorBaixa(v) + QStringLiteral("\r\n");
    }
    if (!baixas.isEmpty())
      GravaLog(AutorDaSessao(B.Sessao), QStringLiteral("Baixa Pagamento"),
               baixas + QStringLiteral("Cliente:") + fantasia);
  }
  // Only ever sets the flag, so a postponement already recorded in B stays. It comes before the
  // receipt data is taken from B.
  if (prorrogou) B.Prorrogacao = true;
  const DadosRecibo recibo = DadosReciboDe(B);
  // Any answer other than SIM counts as a no, which is then logged as the operator's choice.
  const auto pergunta = [&](const QString& t) {
    return Pergunta(AvisoBaixa{B.Sessao.Apelido() + t, QStringLiteral("Responda-me"), QStringLiteral("?"),
                               QString()}) == QLatin1String("SIM");
  };
  if (pagoTotal > 0) {
    if (pergunta(QStringLiteral(", Deseja Imprimir Recibo de Pagamento ? ")))
      ImprimirReciboTotal(recibo, pagoTotal, Pergunta);
    else
      GravaLog(AutorDaSessao(B.Sessao), QStringLiteral("Prorrogação Impressão"),
               QStringLiteral("Não imprimiu Recibo de Pagamento do Cliente = ") + fantasia +
                   QStringLiteral(" por desistência do operador"));
  }
  // Tests the flag in B, not the local one, so a postponement recorded before this posting is
  // asked about as well.
  if (B.Prorrogacao) {
    if (pergunta(QStringLiteral(", deseja imprimir recibo de prorrogação de Pagamento ? "))) {
      // Clears the paid rows used by the receipt above, so it must come after that one is printed;
      // the postponement receipt then lists only the open rows.
      LimpaReciboVida(B.Sessao);
      for (const LinhaDistribuicao& l : D.Linhas)
        if (!(l.ComReal && l.Real > 0))
          MontaRecPagTp(B.Sessao, l.Documento, hoje, l.Vencimento, l.Previsto, QStringLiteral("DISTRIBUIDOR"));
      ImprimirReciboProrrogacaoDistribuido(recibo, Pergunta);
    } else {
      GravaLog(AutorDaSessao(B.Sessao), QStringLiteral("Prorrogação Impressão"),
               QStringLiteral("Não imprimiu Recibo de Prorrogação do Cliente = ") + fantasia +
                   QStringLiteral(" por desistência do operador"));
    }
  }
  // The marked instalments are settled, so their total no longer stands. A refusal, a no or a
  // failed posting returns earlier and keeps it.
  if (D.Multipla) B.TotalMarcado = 0;
  return r;
}
