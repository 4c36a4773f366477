/*
 * Checks a typed transfer between two accounts and posts it to recpag as two rows under one
 * number. The checks work on the typed texts alone and answer with a refusal, whose empty text
 * means accepted. GravaTransferencia repeats the full check, then hands ExecutaLancamento one
 * block that looks up companies, accounts and form, draws the number, inserts both rows and logs.
 * Trouble inside that block comes out in two ways: a text in sumido when a record is gone, an
 * EDatabaseError when the database or the numbering fails. Both end with no number and Gravada
 * false.
 */
#include "finance/CprDocRegras.h"

#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprDB.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"

namespace {

const QString kValorInvalidoDoc = QStringLiteral("Valor Invalido !!!");
const QString kValorZeroDoc = QStringLiteral("Valor não pode ser menor ou igual a Zero !!!");

// The amount as typed: a negative one is read so that it is refused as such.
NumeroDigitado leValorDoc(const QString& Texto) {
  LimitesNumero l;
  l.Negativo = true;
  return LeNumeroDigitado(Texto.trimmed(), l);
}

}  // namespace

// Reads the amount exactly as ConfereTransferencia does and uses the same two texts, so leaving
// the field and confirming the dialog cannot disagree about an amount.
RecusaTransferencia ConfereValorTransferencia(const QString& Valor) {
  const NumeroDigitado n = leValorDoc(Valor);
  if (!n.Valido) return {kValorInvalidoDoc, QStringLiteral("ValorTransferencia")};
  // bruto() counts ten-thousandths, so 0,01 is 100 and the comparison with zero is between
  // integers.
  if (Currency(n.Valor).bruto() <= 0) return {kValorZeroDoc, QStringLiteral("ValorTransferencia")};
  return {};
}

// The first failing check decides the answer: with both a bad date and an amount of zero, the date
// is reported, because the zero test comes last. Valor and Data may be null, and they are written
// only on acceptance; after a refusal the caller's variables keep what they held.
RecusaTransferencia ConfereTransferencia(const Transferencia& T, Currency* Valor, QDate* Data) {
  const NumeroDigitado n = leValorDoc(T.Valor);
  if (!n.Valido) return {kValorInvalidoDoc, QStringLiteral("ValorTransferencia")};
  // The whole date, not only its day: 31/02 is no date. A two-digit year is
  // 20yy and the day's first place left blank a one-digit day.
  const QDate data = DataDigitadaDiaMesAno(T.Data);
  if (!data.isValid()) return {QStringLiteral("Data Incorreta !!!"), QStringLiteral("DataTransferencia")};
  if (T.EmpresaOrigem.trimmed().isEmpty())
    return {QStringLiteral("Nome da empresa origem não pode ficar em branco !!!"), QStringLiteral("CbEmpresaOrigem")};
  if (T.EmpresaDestino.trimmed().isEmpty())
    return {QStringLiteral("Nome da empresa destino não pode ficar em branco !!!"), QStringLiteral("CbEmpresaDestino")};
  // The zero test runs on the converted Currency and not on the number read, so what is judged is
  // the very amount handed back to be stored.
  const Currency v(n.Valor);
  if (v.bruto() <= 0) return {kValorZeroDoc, QStringLiteral("ValorTransferencia")};
  if (Valor) *Valor = v;
  if (Data) *Data = data;
  return {};
}

// Each side's history names the opposite account, since the row itself already carries its own
// account in ClienteConta. With withdrawal A and deposit B, this row says B and the other one says
// A.
QString HistoricoSaque(const Transferencia& T) {
  return QStringLiteral("Transferência para Conta ") + T.ContaDeposito + QStringLiteral("\r\n") + T.Historico;
}

QString HistoricoDeposito(const Transferencia& T) {
  return QStringLiteral("Transferência da Conta ") + T.ContaSaque + QStringLiteral("\r\n") + T.Historico;
}

// Returns a message and a title on every path, so the caller can show the result without looking
// at the cause. Controle is filled when a check refuses or a listed record is gone, and stays
// empty on a database failure, where no field is to blame.
ResultadoTransferencia GravaTransferencia(const SessaoFinanceiro& S, const Transferencia& T) {
  ResultadoTransferencia r;
  Currency valor;
  QDate data;
  const RecusaTransferencia recusa = ConfereTransferencia(T, &valor, &data);
  if (!recusa.Texto.isEmpty()) {
    r.Mensagem = recusa.Texto;
    r.Titulo = QStringLiteral("Atenção");
    r.Controle = recusa.Controle;
    return r;
  }
  // From ten-thousandths to the value bound in the SQL: 1.234,56 is held as 12345600 and becomes
  // 1234.56.
  const double quantia = double(valor.bruto()) / 10000.0;
  const QString referencia = T.Referencia.left(30);
  QString sumido, focoSumido;  // the account or form the dialog listed, gone since, and its control
  try {
    ExecutaLancamento(
        [&] {
          // Emptied at the start of the block, so that should the block run more than once, a text
          // from an earlier run cannot make this one give up. focoSumido needs no reset, because
          // it is read only when sumido has text.
          sumido.clear();
          // The two companies first, as the group's register holds them now (a
          // rename takes the company's row before the entries naming it):
          // renamed or deleted at another workstation since the dialog listed
          // them, a side of the transfer would stand under no company.
          const std::pair<const QString*, const char*> empresas[] = {{&T.EmpresaOrigem, "CbEmpresaOrigem"},
                                                                     {&T.EmpresaDestino, "CbEmpresaDestino"}};
          // Once one company is missing the other is not looked up: the user gets one message and
          // the control that belongs to it.
          for (const auto& [empresa, controle] : empresas)
            if (sumido.isEmpty() && !EmpresaDoGrupoNoLancamento(S.Rede, *empresa)) {
              sumido = TextoEmpresaSumidaNoLancamento(*empresa);
              focoSumido = QLatin1String(controle);
            }
          // Leaving here, as at the second such test below, happens before the number is drawn and
          // before any insert, so there is nothing to undo.
          if (!sumido.isEmpty()) return;
          // The accounts and the form the dialog's lists offered, as stored now
          // and held until the commit: another workstation may have deleted or
          // disabled an account, or deleted or renamed the form, since the lists
          // were read, and the money would move into or out of an account no
          // balance or statement shows, or under a form no register holds.
          const std::pair<const QString*, const char*> contas[] = {{&T.ContaSaque, "ContaSaque"},
                                                                   {&T.ContaDeposito, "ContaDeposito"}};
          // A blank account is passed over without a lookup. The coalesce lets an account whose
          // ativa is null count as active; without it the comparison with 'N' would give null and
          // the account would be reported as gone.
          for (const auto& [conta, controle] : contas)
            if (sumido.isEmpty() && !conta->trimmed().isEmpty() &&
                !CadastroNoLancamento(
                    S.Rede, QStringLiteral("select 1 from conta where clienteconta=:valor and coalesce(ativa,'')<>'N'"),
                    *conta)) {
              sumido = QStringLiteral("a conta [") + *conta +
                       QStringLiteral("] foi excluída ou desativada em outra estação: nada foi gravado !!!");
              focoSumido = QLatin1String(controle);
            }
          // A blank form of payment is passed over like a blank account.
          if (sumido.isEmpty() && !T.Forma.trimmed().isEmpty() &&
              !CadastroNoLancamento(S.Rede, QStringLiteral("select 1 from formapag where descricao=:valor"), T.Forma)) {
            sumido = QStringLiteral("a forma de pagamento [") + T.Forma +
                     QStringLiteral("] foi excluída ou alterada em outra estação: nada foi gravado !!!");
            focoSumido = QStringLiteral("CbForma");
          }
          if (!sumido.isEmpty()) return;
          QString erro;
          // Drawn after all the lookups, so a transfer given up for a missing record asks for no
          // number.
          r.Numero = ProximoNumeroConexao(SorteioFinanceiro(S), T.EmpresaOrigem, QStringLiteral("DOC"),
                                          QStringLiteral("recpag"), &erro);
          // An empty number becomes an exception, which leaves the block before any insert and
          // reaches the user through the catch below.
          if (r.Numero.isEmpty()) throw EDatabaseError(QStringLiteral("DOC: ") + erro);
          // The clock is read once for both rows, so the two sides cannot carry different days or
          // moments.
          const MomentoServidor agora = AgoraServidor(S.Rede);
          const QDate hoje = DateTimeToQDateTime(agora.Data).date();
          const QDateTime momento = DateTimeToQDateTime(agora.DataHora);
          // One statement serves both sides. :data fills due and payment date and :valor the
          // expected and the real amount, which makes the row settled from the start. The DOC
          // number goes to Documento and DocumentoAuxiliar, the typed reference to
          // NumeroDocumento. TipoLancamento 'DISTRIBUIDOR' is the mark CalculaDre leaves out, so a
          // transfer counts neither as revenue nor as expense there.
          const QString sql = QStringLiteral(
              "insert into recpag (Empresa,cliente,Documento,DataDocumento,DataVencimento,ValorPrevisto,DataPagamento,"
              "ValorReal,Conciliado,Tipo,CustoSecundario,CustoPrincipal,FormaPagamento,operador,datahoraatualizado,"
              "ClienteConta,TipoLancamento,NumeroDocumento,DocumentoAuxiliar,Historico) values (:empresa,:cliente,"
              ":documento,:hoje,:data,:valor,:data,:valor,:conciliado,:tipo,'DOC','DOC SAÍDA',:forma,:operador,:agora,"
              ":conta,'DISTRIBUIDOR',:referencia,:documento,:historico)");
          // What both rows must share. Company, type, account and history are added per row below;
          // a value moved from here to one side would let the two sides differ.
          const ParametrosSql comuns{{QStringLiteral("cliente"), QStringLiteral("Transferência entre contas")},
                                     {QStringLiteral("documento"), r.Numero},
                                     {QStringLiteral("hoje"), hoje},
                                     {QStringLiteral("data"), data},
                                     {QStringLiteral("valor"), quantia},
                                     {QStringLiteral("conciliado"), T.Conciliado},
                                     {QStringLiteral("forma"), T.Forma},
                                     {QStringLiteral("operador"), S.Apelido()},
                                     {QStringLiteral("agora"), momento},
                                     {QStringLiteral("referencia"), referencia}};
          InsereRecPagComId(S.Rede, sql,
                            comuns + ParametrosSql{{QStringLiteral("empresa"), T.EmpresaOrigem},
                                                   {QStringLiteral("tipo"), QStringLiteral("3")},
                                                   {QStringLiteral("conta"), T.ContaSaque},
                                                   {QStringLiteral("historico"), HistoricoSaque(T)}});
          InsereRecPagComId(S.Rede, sql,
                            comuns + ParametrosSql{{QStringLiteral("empresa"), T.EmpresaDestino},
                                                   {QStringLiteral("tipo"), QStringLiteral("4")},
                                                   {QStringLiteral("conta"), T.ContaDeposito},
                                                   {QStringLiteral("historico"), HistoricoDeposito(T)}});
          GravaLog(AutorFinanceiro(S), QStringLiteral("DOC"),
                   QStringLiteral("Valor=") + T.Valor + QStringLiteral(" Forma de Pagamento=") + T.Forma +
                       QStringLiteral(" Conta Origem=") + T.ContaSaque + QStringLiteral(" Conta Depósito=") +
                       T.ContaDeposito);
        },
        S.Rede);
  } catch (const EDatabaseError& e) {
    // Logged after the block has ended, so the record of the failure is not part of the
    // transaction that failed.
    GravaLog(AutorFinanceiro(S), QStringLiteral("DOC não gravado"), e.Message());
    // The number may have been drawn before the failure; it is cleared so that the caller never
    // shows a number no row carries.
    r.Numero.clear();
    r.Titulo = QStringLiteral("Atenção");
    r.Mensagem = S.Apelido() +
                 QStringLiteral(", não foi possível gravar a transferência entre contas, nada foi gravado !!!\r\n\r\n") +
                 e.Message();
    return r;
  }
  // A missing record throws nothing, so the catch does not see it and it has to be tested here
  // before success is declared.
  if (!sumido.isEmpty()) {
    r.Numero.clear();
    r.Titulo = QStringLiteral("Atenção");
    r.Mensagem = S.Apelido() + QStringLiteral(", ") + sumido;
    r.Controle = focoSumido;
    return r;
  }
  // The one place where Gravada becomes true, reached after the block ended with neither an
  // exception nor a missing record.
  r.Gravada = true;
  r.Titulo = QStringLiteral("Informação");
  r.Mensagem = QStringLiteral("DOC - Transferência entre contas foi efetivada com Sucesso, número ") + r.Numero +
               QStringLiteral(" !!!");
  return r;
}
