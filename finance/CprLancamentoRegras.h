#pragma once
// The rules of one entry of the accounts screen that need neither a window nor
// the database: the texts the posting, deletion and write-off rules show and
// log, the kind an entry takes by its payment, the weekend due dates, the
// context letter of cost centres and plan-of-accounts items, which fields of a
// grouped entry may change, the documents and amounts of the automatic
// apportionment's shares, and the options and rows of a difference between
// expected and paid amount.
#include <QDate>
#include <QList>
#include <QString>

#include "finance/CprArqRegras.h"

// ---- Texts

// The tail of the mandatory-field messages.
QString DicaConfiguracaoCpr();
// An amount with two decimals ("1234,56"), and with thousands ("1.234,56").
QString DuasCasasCpr(double Valor);
QString MilharesCpr(double Valor);
QString MilharesCpr(Currency Valor);
// ", Ano [1949] da data de emissão incorreto !!! " (Qual: "emissão",
// "vencimento", "pagamento").
QString TextoAnoIncorreto(int Ano, const QString& Qual);
// "Text up to and including "=>", a blank, the count and " Eventos"", or
// " Nenhum Evento" for none; a caption without "=>" is given back as it is.
QString LegendaComContagem(const QString& Legenda, qint64 Quantidade);

// The lines of the inclusion and deletion logs: "Cli/For=" name, then the
// document, due date and expected amount, the payment when something was paid,
// and the history, separated by CR LF.
struct ResumoLancamento {
  QString Cliente, Documento, Historico, ClienteConta;
  QDate Vencimento, Pagamento;
  double Previsto = 0, Real = 0;
};
QString TextoLogLancamento(const ResumoLancamento& R);
// The "Retroativo" log of a payment more than ten days back.
QString TextoLogRetroativo(const ResumoLancamento& R, const QDate& Hoje);
// The release's description of a payment more than five days back, by the
// row's own kind ("Contas a Pagar Fornecedor=" ...); empty for kind 8.
QString DescricaoRetroativo(TipoConta TipoLinha, const ResumoLancamento& R);
// The right a payment more than five days back needs, by the row's own kind
// (empty for kind 8, which needs none).
QString DireitoRetroativoConta(TipoConta TipoLinha);
// Whether a pay date lies more than Dias days before today.
bool PagamentoRetroativo(const QDate& Pagamento, const QDate& Hoje, int Dias);

// ---- Kinds, context, dates

// "D" (debit) for lists 1, 3, 5 and 6, "R" (credit) for 2, 4 and 8.
QString LetraContexto(TipoConta Lista);
// Whether the list is on the paying side ("P" settings: 1 and 3) or the
// receiving side ("R" settings: 2 and 4).
bool ListaPagar(TipoConta Lista);
bool ListaReceber(TipoConta Lista);
// The kind an entry takes by its payment: paid, 1 becomes 3, 2 and 8 become 4,
// 5 becomes 6; unpaid, 3 becomes 1, 4 becomes 2, 6 becomes 5. Any other code
// (legacy letters read as their kinds) stays as it is.
QString TipoPeloPagamento(const QString& Tipo, double ValorReal);
// The weekend question of a due date: 0 none, 1 a Sunday, 2 a Saturday.
int FimDeSemana(const QDate& Data);
// The write-off's first question, when the receivable is not due yet.
bool PerdidoAntesDoVencimento(const QDate& Vencimento, const QDate& Hoje);

// ---- Deletion

// The delete right of a list and its description in the release.
QString DireitoExclusao(TipoConta Lista);
QString DescricaoExclusao(TipoConta Lista);
// The kind of the other row of a transfer pair: "4" for a row of kind 3, else "3".
QString TipoOutroDoPar(const QString& TipoLinha);
// The rows of a transfer pair under the code bound as :grupo, as a condition on
// recpag: the shares an apportionment of either side made under that code
// (DISTRIBUIDO, always reconciled, of a side's kind) are no side of the pair.
QString CondicaoLadosDoPar();

// ---- Changes of a grouped entry

// What a change of Campo (any case) is on an entry of group code Grupo while
// the reconcile command is enabled: allowed, allowed once the other row of its
// transfer pair proves not reconciled, or refused.
enum class MudancaCampo { Permitida, ConfereParDoc, Recusada };
MudancaCampo RegraMudancaCampo(const QString& Grupo, bool Conciliado, const QString& Campo);
// The document of a stock movement, service order, attendance, production
// order or fiscal note an entry's number is tied to: the prefix ("VN", "OS",
// "AT", "OP"; "NF" for a number with "-F" and no known prefix; empty for none)
// and the key, the part before "-F".
struct VinculoDocumento {
  QString Origem;
  QString Chave;
};
VinculoDocumento VinculoDoDocumento(const QString& Documento);

// ---- Automatic apportionment

// Percentual (two decimals, as rules and payment forms keep it) of an amount,
// at the cent, half away from zero, computed on the exact decimal values: 30 %
// of 1.867,15 is 560,145 and gives 560,15 (the same product in binary floating
// point falls just below and would give 560,14).
double ParteDoValor(double Percentual, double Valor);
// The kind of the shares: "3" for entries of kinds 1 and 3, "4" for 2 and 4,
// "6" for 5 and 6, empty for 8.
QString TipoDasParcelas(const QString& Tipo);
// The group code + "-" + the share's number + "/" + the number of rules, three
// digits each.
QString DocumentoParcela(const QString& Grupo, int Numero, int Total);
// The amounts of a share: Percentual of the expected amount, and of the paid
// amount (the expected share when nothing was paid), at the cent.
struct ValoresParcela {
  double Previsto = 0, Real = 0;
};
ValoresParcela ValoresDaParcela(double Percentual, double Previsto, double Real);
// The shares of every rule of an item, in the rules' order. When the rules'
// percentages add up to 100 the shares add up to the entry's amounts: the last
// of a rule above 0 % takes what the others leave, instead of its own rounded
// part (50 % and 50 % of 100,01 are 50,01 and 50,00, not 50,01 twice).
QList<ValoresParcela> ValoresDasParcelas(const QList<double>& Percentuais, double Previsto, double Real);

// ---- Difference between expected and paid amount

enum class OpcaoDiferenca { Nenhuma, Pagar, Pago, Receber, Recebido, ComissaoPagar, ComissaoPaga };
// The kind code a difference row of that option takes ("1", "3", "2", "4", "5", "6").
QString TipoDaOpcao(OpcaoDiferenca Opcao);
// The closed options (Pago, Recebido, Comissão Paga): rows settled at once.
bool OpcaoFechada(OpcaoDiferenca Opcao);
// The radio buttons of the panel as it opens: which are enabled, which is
// chosen (Anterior: the state left by the last opening, kept where the rules
// say so), and whether the due date is cleared.
struct OpcoesDiferenca {
  bool Pagar = true, Pago = true, Receber = true, Recebido = true, ComissaoPagar = true, ComissaoPaga = true;
  OpcaoDiferenca Escolhida = OpcaoDiferenca::Nenhuma;
  bool LimpaVencimento = false;
};
OpcoesDiferenca OpcoesDoPainelDiferenca(TipoConta Lista, double Previsto, double Real, const OpcoesDiferenca& Anterior);
// The refusal of "Siga" before anything is written: the message and the
// control to focus (empty text: nothing refused). Settings: the four
// "principalobriga" / "secundarioobriga" options that are on.
struct RecusaDiferenca {
  QString Texto;
  QString Controle;
};
struct PainelDiferenca {
  OpcaoDiferenca Opcao = OpcaoDiferenca::Nenhuma;
  QString Principal, Secundario, TipoLancamento;
  QDate Vencimento;
};
RecusaDiferenca RecusaPainelDiferenca(TipoConta Lista, const PainelDiferenca& P, const QString& Apelido,
                                      bool PrincipalObrigaP, bool SecundarioObrigaP, bool PrincipalObrigaR,
                                      bool SecundarioObrigaR);
// The entry whose difference is posted, and the rows the posting writes.
struct EntradaDiferenca {
  QString Empresa, Cliente, FormaPagamento, ClienteConta, Documento, Historico, CustoPrincipal, CustoSecundario;
  QDate Emissao, Vencimento, Pagamento;
  double Previsto = 0, Real = 0;
};
struct LinhaDiferenca {
  QString Tipo, CustoPrincipal, CustoSecundario, TipoLancamento, Historico;
  QDate Vencimento, Pagamento;  // Pagamento invalid: an open row (no pay date nor paid amount written)
  double Previsto = 0, Real = 0;
};
struct PlanoDiferenca {
  double Diferenca = 0;                // |paid - expected|
  QString Documento;                   // the rows' document: 18 characters of the entry's, trimmed, + "-D"
  QList<LinhaDiferenca> Linhas;
  bool EntradaDistribuidora = false;   // the entry becomes the split's origin (Pago, Recebido)
  QString Mensagem;                    // shown once the rows are written (empty: none)
};
PlanoDiferenca PlanejaDiferenca(TipoConta Lista, const EntradaDiferenca& E, const PainelDiferenca& P);
// The kind the entry takes when it becomes the origin: "1" to "3", "5" to "6",
// "2" to "4"; any other stays.
QString TipoDaOrigemDiferenca(const QString& Tipo);
