/*
 * Decides whether opening a till asks for an opening balance, words the questions and refusals,
 * and inserts the cash movement into caixa. An entry is checked by ValidaEntradaDinheiro before
 * GravaEntradaDinheiro, which does not repeat the checks. The two ends meet in the table: an
 * opening balance written here is the row VerificaSaldoInicial later looks for, so both must use
 * the same FormaPagamento text. No state is kept between calls.
 */
#include "pos/CxGeralEntradaDinheiroCaixaRegras.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <functional>

#include "app/core/FrmVariaveis.h"
#include "app/core/SessaoCaixa.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "pos/CxCaixaImpComum.h"

namespace {
using sqltexto::q;

// Whether the voucher is printed, for the system and its workstation options.
bool comprovanteDaEntrada(const QString& SistemaAtivo, const std::function<bool(const QString&)>& opcaoAtiva) {
  // A substring test on the list. An empty name is contained in any string, hence the separate
  // isEmpty check. The option is read only when the name matches.
  if (QStringLiteral("Oficina,Frente de Caixa,Temeri,Virir").contains(SistemaAtivo) && !SistemaAtivo.isEmpty() &&
      opcaoAtiva(QStringLiteral("ImprimirNotaRetiradaCaixa")))
    return true;
  return (SistemaAtivo == u"Durudud" || SistemaAtivo == u"Brisvel") &&
         opcaoAtiva(QStringLiteral("imprimirnotaretiradagourmet"));
}
}  // namespace

PedidoSaldoInicial VerificaSaldoInicial(TZConnection* Rede, const QString& Empresa, const QString& Caixa,
                                        const QString& Operador, const QString& Data) {
  // The latest opening of the day tells which shift the till is in.
  const recibo::Registro abertura(
      Rede, QStringLiteral("select recno,DataHoraEmissao,date_format(ApuradoTurno,'%Y-%m-%d %H:%i:%s') as turno from "
                           "caixa where Empresa=") +
                q(Empresa) +
                       QStringLiteral(" and NumeroCaixa=") + q(Caixa) + QStringLiteral(" and Operador=") + q(Operador) +
                       QStringLiteral(" and DataEmissao=") + DataSql(Data) + QStringLiteral(" and FormaPagamento=") +
                       q(QStringLiteral(" CAIXA INICIAL")) +
                       QStringLiteral(" order by DataHoraEmissao desc,recno desc limit 0,1"));
  // The search is per operator: another operator's opening of the same till that day does not
  // count, and this one is still asked.
  if (!abertura.Existe()) return PedidoSaldoInicial::PrimeiraAbertura;
  // The operator's closing that counted that opening; once it is closed, the
  // next opening starts a new shift.
  const QString turno = abertura[QStringLiteral("turno")];
  // An opening that carries no shift start cannot be matched to a closing, so nothing is asked.
  if (turno.isEmpty()) return PedidoSaldoInicial::Nenhum;
  // turno was formatted to the second above so that it can be compared with inicioturno. With
  // several closings of that shift, the highest recno decides.
  const recibo::Registro fechamento(
      Rede,
      QStringLiteral("select recno,fechamento from apurado where Operador=:op and NumeroCaixa=:cx and "
                     "inicioturno=:turno order by recno desc limit 0,1"),
      {{QStringLiteral("op"), Operador}, {QStringLiteral("cx"), Caixa}, {QStringLiteral("turno"), turno}});
  // A row with a blank fechamento is a shift not closed yet and falls through to Nenhum.
  if (fechamento.Existe() && !fechamento[QStringLiteral("fechamento")].trimmed().isEmpty())
    return PedidoSaldoInicial::NovoTurno;
  return PedidoSaldoInicial::Nenhum;
}

QString TextoPerguntaSaldoInicial(PedidoSaldoInicial Pedido, const QString& Caixa, const QString& Operador) {
  // Each variant closes the parenthesis opened before the till number and ends in "e ", which the
  // rest of the sentence continues. Any value but NovoTurno gets the first-opening wording.
  const QString vez = Pedido == PedidoSaldoInicial::NovoTurno
                          ? QStringLiteral(") nesse horário pela primeira vez hoje e ")
                          : QStringLiteral(") pela Primeira vez hoje e ");
  return Operador + QStringLiteral(", ") + Saudacao(AgoraServidor().HoraTexto) + QStringLiteral(", você está abrindo o Caixa (") + Caixa +
         vez +
         QStringLiteral(
             "pode informar o valor inicial de abertura do caixa. Se não informar o valor assumirei que o "
             "caixa começou zerado. Gostaria de Informar esse valor?");
}

RecusaEntrada ValidaEntradaDinheiro(double Valor, const QString& Forma, const QString& Finalidade,
                                    const QString& Operador) {
  // The first failing check wins, in the order value, form, purpose. Zero is accepted.
  if (Valor < 0)
    return {Operador + QStringLiteral(", valor não pode ser menor que zero !!!"), CampoEntrada::Valor};
  if (Forma.isEmpty())
    return {Operador + QStringLiteral(", você deve especificar qual a forma do Recebimento."),
            CampoEntrada::Forma};
  if (TiraEspacos(Finalidade).isEmpty())
    return {Operador + QStringLiteral(", você deve especificar qual a finalidade do Recebimento."),
            CampoEntrada::Finalidade};
  return {};
}

QString TextoConfirmaEntrada(const QString& ValorTexto, const QString& Finalidade, const QString& Operador) {
  return Operador + QStringLiteral(", Confirma Recebimento de (") + ValorTexto + QStringLiteral(") Finalidade (") +
         Finalidade + QStringLiteral(") ?");
}

QString FormaPagamentoEntrada(const EntradaDinheiro& Entrada) {
  // The leading space is part of the value: VerificaSaldoInicial filters on this exact text.
  // Finalidade is ignored here.
  if (Entrada.SaldoInicial) return QStringLiteral(" CAIXA INICIAL");
  // The prefix takes 6 characters, so the result never exceeds 40.
  return QStringLiteral("( + ) ") + Entrada.Finalidade.left(34);
}

bool GravaEntradaDinheiro(const EntradaDinheiro& Entrada, TZConnection* Rede) {
  // The random part runs from 0 to 99998 without padding: 14:05:09 and 731 give "14:05:09731", at
  // most 13 characters.
  const QString documento = RelogioDaLoja(Rede).toString(QStringLiteral("HH:mm:ss")) +
                            QString::number(QRandomGenerator::global()->bounded(99999));
  // The values follow the column list by position: NumeroDocumento is the empty text and Forma
  // lands in Vendedor.
  return ExecutaSql(
      QStringLiteral("insert into caixa (NumeroCaixa,DataEmissao,Empresa,Cliente,Documento,Valor,Operador,"
                     "DataHoraEmissao,FormaPagamento,NumeroDocumento,Vendedor) values (") +
          q(Entrada.Caixa) + u',' + DataSql(Entrada.Data) + u',' + q(Entrada.Empresa) + u',' +
          q(QStringLiteral("Veltrane")) + u',' + q(documento) + u',' + q(NumeroSql(Entrada.Valor)) + u',' +
          q(Entrada.Operador) + u',' + DataHoraSql(Entrada.DataHora) + u',' + q(FormaPagamentoEntrada(Entrada)) +
          QStringLiteral(",'',") + q(Entrada.Forma) + u')',
      Rede);
}

QString TextoEntradaNaoGravada(const QString& Operador) {
  return Operador +
         QStringLiteral(", o recebimento não foi gravado, nada entrou no caixa: verifique e confirme de novo !!!");
}

bool ImprimeComprovanteDaEntrada(const SessaoCaixa& Sessao) {
  return comprovanteDaEntrada(Sessao.SistemaAtivo,
                              [&Sessao](const QString& Chave) { return Sessao.Config.ConfigLocalAtiva(Chave); });
}
