#pragma once
// The slips of the receivables, without windows: the account's slip settings and its
// bank, the own numbers drawn from the account's counter, the checks and the work
// table of an issuing, the remittance file of the account, and the settlement of
// receivables from a bank's return file.
//
// Every value reaches SQL bound by name. A drawing of own numbers, the file number
// of a remittance and a settlement each run as one transaction on the session's
// shared connection: two workstations never get one number, and a settlement is
// written whole or not at all, each receivable once.
#include <QHash>
#include <QList>
#include <functional>
#include <QString>
#include <QStringList>

#include "finance/SessaoFinanceiro.h"
#include "finance/boleto/KvBoletoTipos.h"
#include "platform/KvCurrency.h"
#include "platform/KvDateTime.h"

namespace kvboleto {
class TKvBoleto;
}

namespace boletobancario {

// The slip settings of a bank account (conta) and its bank (the banco row named by
// nomebanco).
struct ContaBoleto {
  bool Existe = false;
  QString ClienteConta, NomeBanco, CodigoBanco;
  QString NomeCedente, CpfCnpj, Agencia, NumeroConta, CodigoCedente, Convenio, Empresa;
  QString Especie, LocalPagamento, LayoutCnab, ModalidadeCedente, ModalidadeOutros, Carteira;
  QString CodInstrucao1, CodInstrucao2, LayoutBoleto;
  QString Operacao;  // the account's operation (operacaodeposito), which some banks print and send
  QString TipoCobranca;  // a correspondent's collection chosen in the register (tipocobranca), or empty
  double Multa = 0, JurosMora = 0;
  int DiasLimiteRetorno = 0, DiasProtesto = 0;
  // The protest days as the register holds them when they are no whole number of
  // days ("5,", "1."): a slip to be protested is then refused, never sent without it.
  QString DiasProtestoRecusado;
};
ContaBoleto LeContaBoleto(TZConnection* Rede, const QString& ClienteConta);

// The bank class of a bank code ("001", "237", "748"): the program's table where it
// names the code (003 is Banco da Amazônia), else the component's lookup by number and
// the account's wallet (Pine's wallet 9 goes through Bradesco).
kvboleto::TKvTipoCobranca TipoCobrancaDoCodigo(const QString& CodigoBanco, const QString& Carteira = QString());
// The bank class of an account: the correspondent's collection its register names
// beside the bank ("Caixa SICOB", "Bic Banco", "Bradesco SICOOB", "Safra Bradesco",
// "Banco do Brasil SICOOB", "Cresol SC/RS", "Unicred SC"; letter case and blanks
// aside), which no bank code gives; with none, its bank code's. A name the list
// does not hold is no collection (cobNenhum): the slip is refused, never issued by
// the bank code instead.
kvboleto::TKvTipoCobranca TipoCobrancaDaConta(const ContaBoleto& Conta);

// The remittance file's name: by the bank code, the file number and the day
// ("CB7120324.rem" for 237, file 7, 12/03/2024; "Remessa7.rem" for a code without
// a name of its own).
QString NomeArquivoRemessa(const QString& CodigoBanco, int NumeroArquivo, TDateTime Hoje);
// The bank's remittance file of the day already in Pasta, which refuses a second
// one: a file named as the remittances are (NomeArquivoRemessa: the bank's
// prefix, a file number, the day as ddmmyy, ".rem"; also without the number),
// letter case aside, unless its header names another bank (Itaú and Santander
// share "LT"); its path, empty when there is none or the code names no file of
// its own.
QString LoteDoDia(const QString& Pasta, const QString& CodigoBanco, TDateTime Hoje);

// The component set to the account's bank and beneficiary, with its layout: the
// branch and the account split at their "-", the beneficiary a person or a company
// by the digits of cpfcnpj, the address of the account's company.
void PreencheDadosBanco(kvboleto::TKvBoleto& Boleto, const ContaBoleto& Conta, TZConnection* Rede);

// ---- Own numbers ----

// The next own number of the account, drawn in one transaction: the counter plus
// one, skipping the numbers held by open or received receivables of the account;
// the counter is advanced and, when Recno is above 0, the receivable takes the
// number (unless one was typed, all digits, in its field: then that one is answered
// and the counter stays; a note such as "BOLETO" gives way to the number). Concurrent
// draws never give one number twice.
QString SorteiaNossoNumero(const SessaoFinanceiro& S, const QString& ClienteConta, int Recno);
// The same for several receivables of the account in one transaction, in order.
QList<QString> SorteiaNossosNumeros(const SessaoFinanceiro& S, const QString& ClienteConta, const QList<int>& Recnos);

// ---- Issuing ----

// The outcome of the checks of an issuing: the messages (empty when it may go on)
// and the receivables taken, in the caller's order.
struct SelecaoBoleto {
  QStringList Mensagens;
  bool ModoMarca = false;
  QList<int> Recnos;
  // Each receivable as the checks read it (its kind, own number, document,
  // account and customer): the filling reads them again on the locked rows and
  // refuses what another workstation settled, deleted, numbered or passed to
  // another account or customer since. ComCliente is false where the list read
  // no customer.
  struct Lido {
    QString Tipo, Numero, Documento, Conta, Cliente;
    bool ComCliente = false;
  };
  QHash<int, Lido> Lidos;
};
// The receivables of the caller's list (its SQL) or, when the workstation's mark
// table holds marks, the marked ones: one account, payment forms allowed for slips.
SelecaoBoleto ChecaRecebiveisBoleto(const SessaoFinanceiro& S, const QString& Sql);
// Fills the workstation's slip work table with the selection, drawing the own
// number of each receivable without one; the rows carry their receivable's recno.
// The receivables are read on their locked rows in the draw's transaction: one
// another workstation deleted, settled (its kind changed), numbered or passed to
// another account or customer since the checks read it refuses the whole filling (ERecusaLancamento, naming it), with no
// number drawn and the work table left empty. Progresso is told each row. Answers
// the rows written.
int PreencheTabelaBoletos(const SessaoFinanceiro& S, const SelecaoBoleto& Selecao,
                          const std::function<void(int, int)>& Progresso = {});
// The work table filled from the workstation's marks, when it holds marks and the
// work table is empty (a screen that marked receivables without opening the
// window): the marked open receivables in document order, numbered as an issuing
// numbers them; given a Documento, only the marked receivables of that document
// of the Empresa. Answers the rows written (0 when it was not filled here).
int PreencheTabelaDasMarcas(const SessaoFinanceiro& S, const std::function<void(int, int)>& Progresso = {},
                            const QString& Documento = {}, const QString& Empresa = {});
// The slip's "Nº do Documento" of a receivable's document: the digits after its
// two-letter prefix, whole, so each instalment of one sale keeps its own
// ("VN-00000001/a0-2" gives 0000000102); past ten digits the leading zeros give way
// until ten remain (the width the remittance files carry).
QString NumeroDocumentoBoleto(const QString& Documento);
// The payer's text of a slip (name and document, address on one or two lines):
// the customer of company Empresa, else the first of the trade name.
QString TextoSacado(TZConnection* Rede, const QString& Fantasia, const QString& Empresa = QString());
// The accounts of the work table.
QStringList ContasDaTabelaBoletos(const SessaoFinanceiro& S);
// What the user is told of a work table holding the slips of more than one account
// (slips go under one beneficiary and bank).
QString MensagemContasDaTabelaBoletos(const QString& Apelido);

// ---- Remittance ----

struct ResultadoRemessa {
  QString Arquivo;   // the file written (empty on a refusal)
  QString Mensagem;  // what the user is told
  int NumeroArquivo = 0;
  int Titulos = 0;
};
// The work table's slips as a remittance file of their account, in the program
// folder's "txt" folder: the own numbers the rows lack, the file number and the file
// are one outcome (drawn in one transaction, the file written under a partial name
// that takes its own once the commit is done); an existing file of the name is never
// replaced. Instrucao goes before each slip's message. AposGravar runs between the
// commit and the rename (a test stops there as a kill would).
// A datum of the beneficiary's account a remittance refused for (as the bank's
// layout names it), told with the column of the account register that holds it
// and where that register opens; any other text as it is.
QString OndeInformarDadoDaConta(const QString& Falta, const QString& Conta);

ResultadoRemessa GeraRemessaBoletos(const SessaoFinanceiro& S, const QString& Instrucao,
                                    const std::function<void()>& AposGravar = {});
// The remittances a stop left under their partial name in the "txt" folder: one whose
// number was committed takes its name, another is removed. Answers what the user is
// told of each.
QStringList ConcluiRemessasPendentes(const SessaoFinanceiro& S);
// The work table's slips as titles of the component, set to their account (used by
// the remittance and the print).
int MontaTitulosBoletos(const SessaoFinanceiro& S, kvboleto::TKvBoleto& Boleto, const ContaBoleto& Conta,
                        const QString& Instrucao, bool Remessa);

// The work table's slips printed through the slip layout of the account
// (conta.layoutboleto): written as the PDF file ArquivoPdf when SalvarPdf (which has
// precedence), else shown in the report preview (Visualizar) or printed. Answers
// the slips printed; the component's refusals reach the caller, and so does a work
// table of more than one account.
int ImprimeBoletos(const SessaoFinanceiro& S, const QString& Instrucao, bool Visualizar, bool SalvarPdf,
                   const QString& ArquivoPdf, QObject* Formulario = nullptr);
// The slips of an issuing: shown or printed (Visualizar), the remittance file
// (GerarRemessa, which has precedence) or a PDF file (SalvarPdf to ArquivoPdf; blank:
// the program folder's pdf/boleto_ + the server's day and time + .pdf). The work
// table is filled from the marks first when it is empty.
struct PedidoBoletos {
  bool Visualizar = false, GerarRemessa = false, SalvarPdf = false;
  QString ArquivoPdf, Instrucao;
  // With an empty work table the slips are of the marks; given these, of the marked
  // receivables of this document of this company only (an invoice's sale).
  QString DocumentoDasMarcas, EmpresaDasMarcas;
};
struct ResultadoBoletos {
  QString Mensagem;  // what the user is told (a refusal, or the remittance's outcome)
  QString Arquivo;   // the remittance or PDF file written
  int Boletos = 0;
};
ResultadoBoletos GeraBoletoKv(const SessaoFinanceiro& S, const PedidoBoletos& Pedido, QObject* Formulario = nullptr);
// The layout a conta.layoutboleto text names ("CARNE", "RECIBO", "FATURA", "TERMICA",
// "SERVICO"; the standard slip otherwise).
kvboleto::TKvBolLayOut LayoutDaConta(const QString& LayoutBoleto);

// The window's check digits: of an agency, a two-character code, a text of up to
// seven characters and a number (weights 0 1 9 7 over the agency, 3 1 over the
// code, 9 7 3 1 9 7 3 over the text and 1 over its last character again, 9 7 3 1 9 7 3
// over the number in seven digits); and of a Bradesco rural lot (the prefix and the
// number in seven digits, "-" removed, weights 0 1 9 7 3 1 9 7 3 ... from the left).
// Both are 10 - (sum mod 10), 0 for a multiple of 10.
QString CalculoDigitoVerificador(const QString& Agencia, const QString& Codigo, const QString& Texto, qint64 Numero);
QString CalculoDigitoVerificadorLoteBradescoRural(const QString& Prefixo, qint64 Numero);

// ---- Settlement from a return file ----

struct OpcoesBaixaRetorno {
  QString Arquivo;  // the return file's full name
  QString Conta;    // conta.clienteconta
  QString JurosCentro, JurosPlano, TarifaCentro, TarifaPlano;
  bool UsarDataCredito = false;
  bool Interpretar = false;
  bool BaixaUsarValorPrevisto = false;  // the network option "baixausarvalorprevisto"
};

struct ResultadoBaixaRetorno {
  QStringList Relatorio;  // the report, line by line
  int Baixados = 0;       // receivables settled
  bool Falhou = false;    // nothing was settled (the report says why)
};

// How a return's branch or account stands against the account's register.
enum class CampoContaRetorno {
  Mesmo,  // the register's (or the register holds none)
  Outro,  // another number or digit, or no number at all
  Vazio,  // blank or zeros where the register holds one
};
// The file's field (its number, and the digit where the layout gives it a place of its
// own) against the register's (the digit after a dash, or none): the numbers without
// the zeros on the left, the register's last digits where the field has fewer
// positions than it; the digits, where both have one, letter case aside. The number is
// never taken with its digit for another number: 12345 is not the account 1234-5.
CampoContaRetorno ConfereCampoRetorno(const QString& NumeroArquivo, const QString& DigitoArquivo,
                                      const QString& Registro);

// Reads the file and settles, in one transaction, the open receivables of the
// account it reports paid; the fee and the interest go as entries of their own when
// both destinations of each are given. Logged after the commit.
ResultadoBaixaRetorno LerRetornoBaixa(const SessaoFinanceiro& S, const OpcoesBaixaRetorno& Opcoes);

}  // namespace boletobancario

namespace kv::teste {
// The settlement of a return written step by step, for a benchmark's check that
// the fast road writes the same rows: each receivable settled by an update of
// its own, each entry's number drawn by itself and the entry inserted alone.
// Off unless set.
void definePassoAPassoBaixa(bool PassoAPasso);
}  // namespace kv::teste
