/*
 * Works out and records receipts for marked rows of recpag. LeLinhasRecibo reads the stored rows
 * and grosses their amounts by the payment form's fee, CalculaRecibo adds them up with fine and
 * interest, and FraseRecibo words a total. GravaRecibo does not reuse those sums: it locks the
 * rows again, compares them with the ones the receipt was read from, and settles the open ones
 * from their net stored amounts in one transaction. The marks come from a table on another
 * connection than recpag, so emptying them takes two separate steps.
 */
#include "finance/CprRecibo.h"

#include <cmath>

#include "common/UntFuncoesGenericas_Financeiro.h"
#include "common/core/Dinheiro.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprArqRegras.h"
#include "finance/CprLancamentoRegras.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

// An amount grossed up by its form's fee at the cent, once, a half cent above
// (DinheiroDoCalculo): through the money's fourth place 1,24 at a fee of 3,5 %
// (1,284974...) became 1,2850 and 1,29. The fine and the interest are an amount
// times a rate, taken once at the cent as well (DinheiroVezes).
Currency centavosRecibo(double Valor) { return DinheiroDoCalculo(Valor); }

// Due today is not yet overdue, and a missing date on either side means no fine and no interest.
bool vencidaRecibo(const QDate& Vencimento, const QDate& Hoje) {
  return Vencimento.isValid() && Hoje.isValid() && Vencimento < Hoje;
}

QDate dataRecibo(TField* f) {
  if (!f || f->IsNull()) return {};
  // Zero or less counts as no date. GravaRecibo takes a valid payment date as the sign of a paid
  // row, so an empty date turned into a real one would keep that row from being settled.
  return f->AsDateTime() > 0 ? DateToQDate(f->AsDateTime()) : QDate();
}

// The marked row as stored, by its recno; the receipt's read and the write's
// locked read take the same columns.
const char* const kSelectLinhaRecibo =
    "select recno,valorreal,valorprevisto,valororiginal,nf,formapagamento,datavencimento,documento,numerodocumento,"
    "historico,empresa,cliente,tipo,datapagamento from recpag where recno=:recno";

// The row's values as stored (the grossed amounts are left to the caller).
LinhaRecibo linhaGravadaRecibo(TZQuery& q, qint64 Recno) {
  const auto texto = [&q](const char* c) { return q.FieldByName(QLatin1String(c))->AsString(); };
  LinhaRecibo l;
  l.Recno = Recno;
  l.Forma = texto("formapagamento");
  l.PrevistoLiquido = Currency(q.FieldByName(QStringLiteral("valorprevisto"))->AsFloat());
  l.RealLiquido = Currency(q.FieldByName(QStringLiteral("valorreal"))->AsFloat());
  l.Original = Currency(q.FieldByName(QStringLiteral("valororiginal"))->AsFloat());
  l.Vencimento = dataRecibo(q.FieldByName(QStringLiteral("datavencimento")));
  l.Pagamento = dataRecibo(q.FieldByName(QStringLiteral("datapagamento")));
  l.Nf = texto("nf");
  l.Documento = texto("documento");
  l.NumeroDocumento = texto("numerodocumento");
  l.Historico = texto("historico");
  l.Empresa = texto("empresa");
  l.Cliente = texto("cliente");
  l.Tipo = texto("tipo");
  return l;
}

// Whether the stored values the receipt decides on are still those it read:
// the amounts it shows and settles, the form whose fee grosses them, the dates
// that make the fine and interest, the kind and the customer.
bool mesmaDecisaoRecibo(const LinhaRecibo& Lida, const LinhaRecibo& Agora) {
  // The net amounts are compared because the locked row has no grossed ones. A changed history,
  // document or cheque number does not stop the settlement.
  return Lida.PrevistoLiquido == Agora.PrevistoLiquido && Lida.RealLiquido == Agora.RealLiquido &&
         Lida.Original == Agora.Original && Lida.Forma == Agora.Forma && Lida.Vencimento == Agora.Vencimento &&
         Lida.Pagamento == Agora.Pagamento && Lida.Tipo == Agora.Tipo && Lida.Cliente == Agora.Cliente;
}

}  // namespace

bool ReciboDeFornecedor(const QString& Tipo) {
  const QString t = Tipo.trimmed();
  // The empty test is needed because contains is true for an empty text. Kinds "2" and "4" give
  // false, a customer's receipt.
  return !t.isEmpty() && QStringLiteral("1356").contains(t);
}

Currency MultaRecibo(Currency Valor, double Taxa, const QDate& Vencimento, const QDate& Hoje) {
  if (Taxa <= 0 || !vencidaRecibo(Vencimento, Hoje)) return {};
  // The fine is charged once, however late the row is: 200,00 at 2 per cent gives 4,00.
  return DinheiroVezes(Valor, Taxa / 100.0);
}

Currency JurosRecibo(Currency Valor, double Taxa, const QDate& Vencimento, const QDate& Hoje) {
  if (Taxa <= 0 || !vencidaRecibo(Vencimento, Hoje)) return {};
  // Simple interest at a rate per day: 200,00 at 0,1 per cent and 10 days late is 200,00 times
  // 0,01, so 2,00. Days and rate are multiplied first, so rounding happens once.
  return DinheiroVezes(Valor, double(Vencimento.daysTo(Hoje)) * Taxa / 100.0);
}

// Sums the raw integers to stay exact. A paid 50,00 and an overdue 100,00 at a fine of 2 per cent
// give a Principal of 150,00 and a Multa of 2,00; a row's charges are rounded before they are
// added. An empty list gives zero sums and an unfilled Ultima.
ContaRecibo CalculaRecibo(const QList<LinhaRecibo>& Linhas, double Multa, double Juros, const QDate& Hoje) {
  ContaRecibo c;
  c.Varios = Linhas.size() > 1;
  c.Bloqueado = c.Varios;
  for (const LinhaRecibo& l : Linhas) {
    if (l.Real.bruto() > 0) {
      c.Bloqueado = true;
      c.Principal = Currency::deBruto(c.Principal.bruto() + l.Real.bruto());
    } else {
      c.Multa = Currency::deBruto(c.Multa.bruto() + MultaRecibo(l.Previsto, Multa, l.Vencimento, Hoje).bruto());
      c.Juros = Currency::deBruto(c.Juros.bruto() + JurosRecibo(l.Previsto, Juros, l.Vencimento, Hoje).bruto());
      c.Principal = Currency::deBruto(c.Principal.bruto() + l.Previsto.bruto());
    }
    c.Ultima = l;
  }
  return c;
}

Currency JurosDigitado(const ContaRecibo& C, double Taxa, const QDate& Hoje) {
  // Several rows share no single due date, so the rate is a flat percentage of the principal,
  // without days.
  if (C.Varios) return DinheiroVezes(C.Principal, Taxa / 100.0);
  if (Taxa <= 0) return {};
  // For one row the meaning of the rate depends on the due date: 1 per cent on an open 100,00
  // gives 1,00 when it is not overdue and 5,00 when it is five days late.
  if (!vencidaRecibo(C.Ultima.Vencimento, Hoje)) return DinheiroVezes(C.Principal, Taxa / 100.0);
  return JurosRecibo(C.Ultima.Previsto, Taxa, C.Ultima.Vencimento, Hoje);
}

Currency TotalRecibo(Currency Principal, Currency Multa, Currency Juros, Currency Taxas, Currency Outros,
                     Currency Protesto) {
  return Currency::deBruto(Principal.bruto() + Multa.bruto() + Juros.bruto() + Taxas.bruto() + Outros.bruto() +
                           Protesto.bruto());
}

QString TextoValorRecibo(Currency Valor) {
  // Separators are set here so that the text does not follow the machine's regional settings:
  // 1234,5 becomes "1.234,50".
  TFormatSettings f;
  f.DecimalSeparator = u',';
  f.ThousandSeparator = u'.';
  return FormatFloat(QStringLiteral("#,##0.00"), double(Valor), f);
}

// In a supplier's receipt Cliente speaks, EmpresaNome pays and Parte is not used; otherwise Parte
// is the payer and the other two names are left out.
QString FraseRecibo(bool Fornecedor, const QString& Parte, const QString& Cliente, const QString& EmpresaNome,
                    const QString& Moeda, Currency Total, const QString& Historico) {
  const QString resto = QStringLiteral(" a importância de ") + Moeda + u' ' + TextoValorRecibo(Total) +
                        QStringLiteral(" (") + ValorPorExtenso(double(Total)) + QStringLiteral(") referente a ") +
                        Historico + u'.';
  if (Fornecedor) return QStringLiteral("Eu, ") + Cliente + QStringLiteral(", Recebi de ") + EmpresaNome + resto;
  return QStringLiteral("Recebemos de ") + Parte + resto;
}

ParteRecibo ProcuraParteRecibo(const SessaoFinanceiro& S, const QString& Nome, bool Fornecedor,
                               const QString& Empresa) {
  ParteRecibo r;
  const auto documento = [&r](const QString& Cpf, const QString& Cnpj) {
    r.Encontrada = true;
    // The CNPJ is written even when it is blank too, so Encontrada and not the text tells whether
    // the party was found.
    r.Documento = !Cpf.trimmed().isEmpty() ? QStringLiteral("CPF:") + Cpf : QStringLiteral("CNPJ:") + Cnpj;
  };
  TZQuery q(S.Rede);
  const ParametrosSql nome = {{QStringLiteral("nome"), Nome}, {QStringLiteral("empresa"), Empresa.trimmed()}};
  if (!Fornecedor) {
    AbreConsultaParametros(&q, S.Rede,
                           QStringLiteral("select recno,cpf,cgc from cliente where fantasia=:nome") + EmpresaPrimeiroSql(), nome);
    if (!q.IsEmpty()) documento(q.Fields(1)->AsString(), q.Fields(2)->AsString());
    return r;
  }
  AbreConsultaParametros(&q, S.Rede,
                         QStringLiteral("select recno,cpf,cgc from fornec where fantasia=:nome") + EmpresaPrimeiroSql(), nome);
  if (!q.IsEmpty()) {
    documento(q.Fields(1)->AsString(), q.Fields(2)->AsString());
    return r;
  }
  // Reached when no supplier has the name: ReciboDeFornecedor also covers the commission kinds "5"
  // and "6", whose party is a seller.
  TZQuery v(S.Rede);
  AbreConsultaParametros(&v, S.Rede, QStringLiteral("select recno,cpf from vendedor where nome=:nome") + EmpresaPrimeiroSql(),
                         nome);
  if (!v.IsEmpty()) {
    r.Encontrada = true;
    r.Documento = QStringLiteral("CPF:") + v.Fields(1)->AsString();
  }
  return r;
}

// Text that is no number is skipped and a repeated mark counts once. The ascending order gives
// callers that lock the rows in turn the same sequence on every station. A table that cannot be
// opened reads as no marks.
static QList<qint64> recnosDaTabela(TZConnection* Tmp, const QString& Tabela) {
  QList<qint64> r;
  TZQuery m(Tmp);
  if (!AbreConsulta(&m, Tmp, QStringLiteral("select marca from ") + Tabela)) return r;
  for (m.First(); !m.Eof(); m.Next()) {
    bool ok = false;
    const qint64 n = m.Fields(0)->AsString().trimmed().toLongLong(&ok);
    if (ok && !r.contains(n)) r.append(n);
  }
  std::sort(r.begin(), r.end());
  return r;
}

QList<qint64> RecnosMarcadosEntre(const SessaoFinanceiro& S, const QList<qint64>& Entre) {
  QList<qint64> r = RecnosMarcados(S);
  // An empty Entre leaves no marks; otherwise the ascending order is kept.
  r.removeIf([&Entre](qint64 n) { return !Entre.contains(n); });
  return r;
}

QList<qint64> RecnosMarcados(const SessaoFinanceiro& S) {
  return recnosDaTabela(S.Tmp, S.TabelaMaquina(QStringLiteral("marca")));
}

void EsvaziaMarcasDaEstacao(TZConnection* Rede, TZConnection* Tmp, const QString& Tabela) {
  ParametrosSql marcas;
  // The marks must be read before the table is emptied, since the command for the network database
  // is built from them.
  const QString limpa = ComandoLimpaAgrupamento(recnosDaTabela(Tmp, Tabela), marcas);
  if (!limpa.isEmpty()) {
    try {
      ExecutaLancamento([&] { ExecutaSqlLancamento(limpa, marcas, Rede); }, Rede);
    } catch (const EDatabaseError& e) {
      // A failure here is logged and goes no further, so the station's own marks are emptied all
      // the same.
      GravaLog(QStringLiteral("Marca Financeiro"), e.Message());
    }
  }
  TZQuery q(Tmp);
  q.SQL.SetText(QStringLiteral("delete from ") + Tabela);
  try {
    q.ExecSQL();
  } catch (const EDatabaseError&) {
    // No mark table yet: nothing is marked.
  }
}

void EsvaziaMarcasDaEstacao(const SessaoFinanceiro& S) {
  EsvaziaMarcasDaEstacao(S.Rede, S.Tmp, S.TabelaMaquina(QStringLiteral("marca")));
}

// A row that is gone is left out, so the result can be shorter than Marcas. No lock is taken;
// GravaRecibo checks later whether the rows still hold these values.
QList<LinhaRecibo> LeLinhasRecibo(const SessaoFinanceiro& S, const QList<qint64>& Marcas) {
  QList<LinhaRecibo> r;
  for (const qint64 recno : Marcas) {
    TZQuery q(S.Rede);
    AbreConsultaParametros(&q, S.Rede, QLatin1String(kSelectLinhaRecibo), {{QStringLiteral("recno"), recno}});
    if (q.IsEmpty()) continue;
    LinhaRecibo l = linhaGravadaRecibo(q, recno);
    const QString chave = QString::number(recno);
    const double real = double(l.RealLiquido);
    // Left at zero when nothing was paid, which is how CalculaRecibo recognises an open row.
    l.Real = real > 0
                 ? centavosRecibo(ValorComTaxaAdministracao(l.Forma, S.Rede, chave, QStringLiteral("recpag"), real))
                 : Currency();
    l.Previsto = centavosRecibo(
        ValorComTaxaAdministracao(l.Forma, S.Rede, chave, QStringLiteral("recpag"), double(l.PrevistoLiquido)));
    r.append(l);
  }
  return r;
}

// On an error Baixados is zero and Erro holds the reason. A refusal on the third row undoes the
// two before it, because the rows are written inside one transaction.
ResultadoRecibo GravaRecibo(const SessaoFinanceiro& S, const PedidoRecibo& P) {
  ResultadoRecibo r;
  QStringList logs;
  // The number shown when the receipt opened is the last row's: written on the
  // others it would give them that row's cheque or slip number.
  const bool chequeDigitado = P.Cheque.trimmed() != P.ChequeLido.trimmed();
  try {
    ExecutaLancamento(
        [&] {
          // Both are filled inside the transaction body, so they start over with it; a second run
          // must not count rows twice.
          r.Baixados = 0;
          logs.clear();
          const MomentoServidor agora = AgoraServidor(S.Rede);
          const QDate hoje = DateToQDate(agora.Data);
          if (P.Baixar && P.Dia.isValid() && P.Dia != hoje)
            throw EDatabaseError(QStringLiteral("o recibo foi calculado em ") +
                                 P.Dia.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e hoje é ") +
                                 hoje.toString(QStringLiteral("dd/MM/yyyy")) +
                                 QStringLiteral(": a multa e os juros mudaram; nada foi baixado, abra o recibo de "
                                                "novo !!!"));
          for (const qint64 recno : P.Marcas) {
            // The lock stays until the transaction ends, so no other station can change the row
            // between the comparison and the update.
            TZQuery q(S.Rede);
            AbreConsultaParametros(&q, S.Rede, QLatin1String(kSelectLinhaRecibo) + QStringLiteral(" for update"),
                                   {{QStringLiteral("recno"), recno}});
            const LinhaRecibo travada = q.IsEmpty() ? LinhaRecibo() : linhaGravadaRecibo(q, recno);
            // The receipt shows the rows as it read them: one another
            // workstation deleted, paid or changed since is not recorded
            // with amounts the receipt does not show.
            for (const LinhaRecibo& l : P.Lidas) {
              if (l.Recno != recno) continue;
              const QString doc = QStringLiteral("o lançamento [") + l.Documento + u']';
              if (q.IsEmpty())
                throw EDatabaseError(doc + QStringLiteral(" foi excluído em outra estação; nada foi baixado !!!"));
              if (!mesmaDecisaoRecibo(l, travada))
                throw EDatabaseError(doc + QStringLiteral(" foi pago ou alterado em outra estação depois de lido "
                                                          "pelo recibo; nada foi baixado, abra o recibo de novo !!!"));
            }
            if (q.IsEmpty()) continue;
            // A row already paid is left as it is, cheque number included.
            if (travada.Pagamento.isValid()) continue;
            // Without Baixar the cheque number is the one thing written, and Baixados stays at
            // zero.
            if (!P.Baixar) {
              if (chequeDigitado)
                ExecutaSqlLancamento(QStringLiteral("update recpag set numerodocumento=:cheque where recno=:recno"),
                                     {{QStringLiteral("cheque"), P.Cheque}, {QStringLiteral("recno"), recno}}, S.Rede);
              continue;
            }
            const Currency previsto = travada.PrevistoLiquido;
            const QDate vencimento = travada.Vencimento;
            // Typed fine, interest and extras belong to the receipt as a whole, so they are
            // applied when one row is marked. Over several rows each works out its own charges
            // from the rates, and the extras are left out.
            const bool umaLinha = P.Marcas.size() == 1;
            // A typed zero still replaces the computed fine, since its presence is tested and not
            // its value.
            const Currency multa = umaLinha && P.MultaDigitada ? *P.MultaDigitada
                                                               : MultaRecibo(previsto, P.Multa, vencimento, hoje);
            const Currency juros = umaLinha && P.JurosDigitado ? *P.JurosDigitado
                                                               : JurosRecibo(previsto, P.Juros, vencimento, hoje);
            // With 100,00 stored, 10 days late, a fine of 2 per cent and interest of 0,1 per cent
            // a day, this is 100,00 + 2,00 + 1,00 = 103,00; extras of -3,00 bring it to 100,00.
            const Currency real = TotalRecibo(previsto, multa, juros, umaLinha ? P.Extras : Currency(), {}, {});
            if (real < Currency())
              throw EDatabaseError(QStringLiteral("o lançamento [") + travada.Documento +
                                   QStringLiteral("] ficaria baixado com valor negativo; nada foi baixado !!!"));
            // Nor settled at nothing by a discount: a row of no value received
            // stays open, and would be left open with its payment date.
            if (real == Currency() && umaLinha && P.Extras < Currency())
              throw EDatabaseError(QStringLiteral("o lançamento [") + travada.Documento +
                                   QStringLiteral("] ficaria baixado sem nenhum valor recebido; nada foi baixado !!!"));
            ParametrosSql baixa = {{QStringLiteral("hoje"), hoje},
                                   {QStringLiteral("tipo"), TipoPeloPagamento(travada.Tipo, double(real) > 0 ? 1 : 0)},
                                   {QStringLiteral("real"), double(real)},
                                   {QStringLiteral("operador"), S.Apelido()},
                                   {QStringLiteral("agora"), DateTimeToQDateTime(agora.DataHora)},
                                   {QStringLiteral("recno"), recno}};
            // The parameter and its place in the statement both hang on chequeDigitado and must
            // change together.
            if (chequeDigitado) baixa.append({QStringLiteral("cheque"), P.Cheque});
            ExecutaSqlLancamento(QStringLiteral("update recpag set ") +
                                     (chequeDigitado ? QStringLiteral("numerodocumento=:cheque,") : QString()) +
                                     QStringLiteral("datapagamento=:hoje,tipo=:tipo,valorreal=:real,operador=:operador,"
                                                    "datahoraatualizado=:agora where recno=:recno"),
                                 baixa, S.Rede);
            // Held back until the transaction has succeeded, so that no log speaks of a settlement
            // that was undone.
            logs << QStringLiteral("Baixa via Recibo, Registro=") + QString::number(recno) + QStringLiteral(" Cliente=") +
                        travada.Cliente;
            ++r.Baixados;
          }
        },
        S.Rede);
  } catch (const EDatabaseError& e) {
    r.Baixados = 0;
    r.Erro = e.Message();
    return r;
  }
  for (const QString& l : logs) GravaLog(AutorFinanceiro(S), QStringLiteral("Baixa Pagamento"), l);
  return r;
}
