#pragma once
// The rules of the payment terms window (TPagamentoVenda, pos/gui/Pagar.h):
// the document whose terms are set, its party, the forms of payment, the
// distributions of the four pages (cash, pre-dated instalments, card, the
// client's running account) into rows of the workstation's instalment scratch
// table, the checks of a row before it is saved, and the posting of the rows to
// payables and receivables (recpag) with their till movements (caixa). No
// widgets: a refusal names the control (or the grid column and row) the window
// puts the focus in. Each works in the session the window was opened with
// (AberturaPagar::Sessao): its user names the messages, its connections are
// read and written, its workstation's scratch table holds the rows, its
// settings decide.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/core/SessaoCaixa.h"
#include "platform/KvCurrency.h"

// Receivables (a client) or payables (a supplier): the callers say which.
enum class ModoPagar { Recebimentos, Pagamentos };
// The pages of the window, in their order.
enum class PaginaPagar { AVista, APrazo, Cartao, ContaCliente };

struct RecusaPagar {
  QString Texto;
  QString Campo;   // object name of the control, or the grid column's field
  int Linha = -1;  // the grid row (from 0) when Campo is a column
  QString Tipo = QStringLiteral("OK");
  bool Recusou() const { return !Texto.isEmpty() || !Campo.isEmpty(); }
};

// The document whose terms are set: a row of venda, os, producao, atendcli or concluid.
struct DocumentoPagar {
  bool Existe = false;
  QString Tabela, Empresa, Numero, Cliente, Nf, Tipo;
  qint64 Recno = 0;  // the row read, that a refusal follows when it left the company
  QDate Data;
  Currency Total = 0, DescontoTotal = 0;
};
// An organizer activity's table, open (atendcli) or archived (concluid): its
// number alone names the row, whatever the company, and it is no till document.
bool TabelaDeAtividade(const QString& Tabela);
// The table of a till sale's number: producao for "OP", os for "OS", else venda.
QString TabelaDocumentoVenda(const QString& Numero);
// The end of a refusal of the document Numero of Tabela found no more under
// Empresa inside a posting, after "o documento [" + Numero: where another
// workstation moved it when its row Recno (the one read) still holds that
// number under another company (the document switched, or its company
// renamed), else that it was deleted. Another company's own document of the
// same number is no trace of it.
QString DocumentoForaDaEmpresa(TZConnection* Rede, const QString& Tabela, const QString& Empresa, const QString& Numero,
                               qint64 Recno);
DocumentoPagar LeDocumentoPagar(const SessaoCaixa& S, const QString& Tabela, const QString& Empresa, const QString& Numero);
// Writes the document's TOTAL and DESCONTOTOTAL (the discount of the window)
// while the stored total is still TotalLido, the one the window shows, checked
// on the locked row: refused with nothing written (the message names the total
// stored now) when another workstation changed it meanwhile.
RecusaPagar GravaTotaisDocumento(const SessaoCaixa& S, const DocumentoPagar& d, Currency TotalLido);

// What the caller gives the window (the opening call's values, in its order).
struct AberturaPagar {
  ModoPagar Modo = ModoPagar::Recebimentos;
  QString Tabela;  // the document's table
  QString Empresa, Numero, CustoPrincipal, CustoSecundario, Conta, Forma;
  QString Paginas;  // "Vista", "Pre", "Cartao", "Conta" switch the pages on; empty: all
  QString Parte, Vendedor;
  QDate Emissao;
  double DescontoItens = 0;
  QString EmpresaLancamento;  // replaces the document's company in the rows when set
  QString Maquina;            // recpag.maquina
  // A document paid only once (a movement): entries of its number, but its
  // freight payable, stored meanwhile refuse the posting.
  bool SoSemPagamentos = false;
  // The opener's own refusal (its check before opening, such as "already
  // paid"), made again inside the posting on the locked document; empty: none.
  std::function<QString(TZConnection* Rede)> RecusaAoLancar;
  // The opener's own writes that go with the entries (a note on the document),
  // made inside the posting after them: a refusal they raise leaves nothing
  // written; empty: none.
  std::function<void(TZConnection* Rede)> AoLancar;
  // The session the window works in: its user, connections, workstation and
  // settings (the currency's symbol, the main card, the largest discount ...).
  SessaoCaixa Sessao;
};
bool PaginaOferecida(const QString& Paginas, PaginaPagar Pagina);
QString TituloPagar(ModoPagar Modo, const QString& Numero, const QString& Empresa);

// The party: the client (receivables) or the supplier (payables) by trade name.
struct PartePagar {
  bool Existe = false;
  QString Dias[8];  // DiasPagar1..7 ([1]..[7])
  QString Forma, Historico, Vencimento;
  Currency Limite = 0;
};
// The party of the posting's company Empresa, else the first entered of the
// name (another shop's party of that name keeps terms of its own).
PartePagar LeParte(const SessaoCaixa& S, ModoPagar Modo, const QString& Fantasia, const QString& Empresa);

// A form of payment of formapag, by description (case ignored), for the company
// the rows are posted in: its own row, else the row of no company.
struct FormaPagar {
  bool Existe = false;
  QString Descricao, ClienteConta;
  double Administracao = 0;
  int Dias = 0;
};
FormaPagar LeFormaPagar(const SessaoCaixa& S, const QString& Descricao, const QString& Empresa);
QStringList DescricoesFormas(const SessaoCaixa& S);

// One distribution row (a row of the scratch table).
struct LinhaPagar {
  QString Cliente;
  QDate Vencimento, Pagamento;
  Currency Previsto = 0, Real = 0;
  QString Forma, Documento, Conciliado = QStringLiteral("NÃO"), ClienteConta, NumeroDocumento, Historico,
                                        CustoPrincipal, CustoSecundario, Nf;
  Currency TaxaCartao = 0;
  bool Paga() const { return Pagamento.isValid(); }
};
// The values every row of a distribution gets.
struct ComumPagar {
  QString Cliente, ClienteConta, CustoPrincipal, CustoSecundario, Nf;
};

// The rows of a distribution and its refusal, when any (the rows made before a
// refusal stay in the grid, as the window leaves them).
struct DistribuicaoPagar {
  QList<LinhaPagar> Linhas;
  RecusaPagar Recusa;
};

DistribuicaoPagar DistribuiAVista(const SessaoCaixa& S, const QString& Forma, const QString& Cheque, const QString& Referencia,
                                  Currency Total, const QDate& Hoje, const ComumPagar& Comum);
DistribuicaoPagar DistribuiContaCliente(const SessaoCaixa& S, const QString& Forma, const QString& Cheque, const QString& Referencia,
                                        Currency Total, const QDate& Hoje, const ComumPagar& Comum);

// The page "A Prazo" as typed.
struct EntradaPrazo {
  QString DataEntrada, Entrada, FormaEntrada, QtdeParcelas, Frequencia;
  bool IncrementarMes = false;
  QString P[8];  // P1..P7 ([1]..[7])
  QString DataContagem, FormaParcela, Juros;
};
DistribuicaoPagar DistribuiPrazo(const SessaoCaixa& S, const EntradaPrazo& e, const QString& Referencia, Currency Total, const QDate& Hoje,
                                 const ComumPagar& Comum);

// The page "Cartão" as typed.
struct EntradaCartao {
  QString Valor, Data, FormaEntrada, Nome, NumeroCartao;
  QString P[7];  // CartaoP1..CartaoP6 ([1]..[6])
  QString DataContagem;
};
DistribuicaoPagar DistribuiCartao(const SessaoCaixa& S, const EntradaCartao& e, const QString& Referencia,
                                  Currency Total, const QDate& Hoje, const ComumPagar& Comum,
                                  const std::function<FormaPagar(const QString&)>& Forma);

// The rules a row passes before it is saved: the refusal (column and text), or
// the row completed (cash due today paid, the card fee, the linked account).
struct OpcoesLinhaPagar {
  bool CartaoPrincipal = false;  // the card fee's cost centre is set
  bool ContaVinculada = false;   // contacorrenteviculada
};
RecusaPagar ConfereLinhaPagar(const SessaoCaixa& S, LinhaPagar& l, const QDate& Hoje, const OpcoesLinhaPagar& o,
                              const std::function<FormaPagar(const QString&)>& Forma,
                              const std::function<bool(const QString&)>& ContaValida);
// Whether the current account may take postings (conta: tipo not "I", active).
bool ContaCorrenteValida(const SessaoCaixa& S, const QString& Conta);
// Days that move a due date on a weekend to the Monday (0 on a weekday).
int DiasAteSegunda(const QDate& Vencimento);
QString PerguntaFimDeSemana(const SessaoCaixa& S, const QDate& Vencimento);
// The document of a row added by "Ins": the kept text with its last character
// replaced by that digit + 1 ("-F09" gives "-F010").
QString DocumentoSeguinte(const QString& Documento);

// The session's workstation's scratch table: emptied and read.
QString TabelaPagarTmp(const SessaoCaixa& S);
void LimpaPagarTmp(const SessaoCaixa& S);
QList<LinhaPagar> LePagarTmp(const SessaoCaixa& S);

// The posting of the rows (F8).
struct LancamentoPagar {
  ModoPagar Modo = ModoPagar::Recebimentos;
  PaginaPagar Pagina = PaginaPagar::AVista;
  DocumentoPagar Documento;
  QString Empresa, EmpresaLancamento, Maquina, Vendedor, Parte, Usuario;
  QDate Emissao;
  Currency SaldoConta = 0;   // the client's account balance shown (CCSaldo)
  Currency LimiteConta = 0;  // the client's credit limit shown (CCCredito)
  bool TicketOrganizador = false;
  // The supervisor released the open rows beyond the client's credit at the
  // check before the posting (ConfereLancamentoPagar's LimiteLiberado), over
  // the credit left then (LimiteLiberadoSobre): the posting lets it pass only
  // while the credit left is no less.
  bool LimiteLiberado = false;
  Currency LimiteLiberadoSobre = 0;
  bool SoSemPagamentos = false;  // AberturaPagar's
  std::function<QString(TZConnection* Rede)> RecusaAoLancar;  // AberturaPagar's
  std::function<void(TZConnection* Rede)> AoLancar;           // AberturaPagar's
};
// The checks before anything is written (the credit limit asks the supervisor;
// LimiteLiberado, when given, tells whether the release was granted, and
// LiberadoSobre over which credit left).
RecusaPagar ConfereLancamentoPagar(const SessaoCaixa& S, const LancamentoPagar& p, const QList<LinhaPagar>& Linhas,
                                   const QString& TotalTexto, bool* LimiteLiberado = nullptr,
                                   Currency* LiberadoSobre = nullptr);
// The recpag and caixa rows, the card fees and the client's form of payment, in
// one posting: stored whole or not at all (a failure raises after the rollback).
// Open receivables of a client are posted with the client's row locked first,
// so that two workstations posting for one client run one after the other; the
// credit limit is checked again there, on what the other one stored, unless the
// supervisor released it: found exceeded, ERecusaLancamento names the credit
// left now and nothing is written. Before all, the document's header row is
// locked and the total read again: a total other than the one the window shows
// (an item stored at another workstation), a document deleted, or, for a
// document paid only once, entries another workstation posted for it refuse the
// posting the same way.
void LancaPagamentos(const SessaoCaixa& S, const LancamentoPagar& p, const QList<LinhaPagar>& Linhas);
// The type of a row in recpag.
QString TipoRecPag(ModoPagar Modo, const QString& Numero, const LinhaPagar& l);

// The lists of the cost-centre and account edits.
QStringList ListaCentrosResultado(const SessaoCaixa& S, ModoPagar Modo);
QStringList ListaPlanosDeConta(const SessaoCaixa& S, ModoPagar Modo, const QString& Principal);
QStringList ListaContasCorrentes(const SessaoCaixa& S);
// The client's open running account at Empresa (the company a posting to it
// goes to, whose open rows that posting takes in): its open "C.CLIENTE"
// receivables.
Currency SaldoContaCliente(const SessaoCaixa& S, const QString& Cliente, const QString& Empresa);

// The discount typed in money: whether it passes the settings' maximum (the
// document kinds "VN", "OS", "PD" and "PP" only), and the percentage it makes
// (with the items' discount) of the document before the window's discount.
struct DescontoPagar {
  bool PedeLiberacao = false;
  double Percentual = 0, Maximo = 0;
};
DescontoPagar ConfereDescontoPagar(double Desconto, const DocumentoPagar& d, double DescontoItens, double Maximo);
// The document after a discount in money (TOTAL from the gross total).
void AplicaDescontoPagar(DocumentoPagar& d, double Desconto, Currency Bruto);
